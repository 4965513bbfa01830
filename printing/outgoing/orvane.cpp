// Orvane outgoing invoices: a form of 66 lines at 17 characters per inch on the window's second printer, one report
// for the whole selection, the stored number (or the window's outside numbering mode 0) printed as plain digits, 18
// counted body lines on the first sheet and 17 after the brought-forward line on the next, then the printed status
// without a commit of its own (the host commits after the export).
#include <optional>
#include <string>

#include "platform/text/text.h"
#include "printing/common/blocos_comuns.h"
#include "printing/common/formulario_orvane.h"
#include "printing/common/rotulos_transporte.h"
#include "printing/common/outgoing_texts.h"
#include "printing/engine/engine.h"
#include "printing/engine/leitura.h"
#include "printing/engine/regras_comuns.h"
#include "printing/outgoing/documento_nota_faturada.h"
#include "printing/outgoing/corpo_de_itens.h"
#include "printing/outgoing/layouts.h"
#include "printing/outgoing/nota_por_lista.h"
#include "printing/outgoing/regras.h"

namespace vorna {
namespace {

using namespace outgoing;
using namespace engine;

// The window's second printer and the order-item query.
class DocumentoOrvane : public DocumentoNotaFaturada {
 public:
  explicit DocumentoOrvane(TF_Nota_Faturada** form)
      : DocumentoNotaFaturada(form, &TF_Nota_Faturada::RDprint2, "RDprint2") {}
  TQuery& Itens() override { return Consulta("Q_Item_Pedido"); }
};

// ---- the form ------------------------------------------------------------------------------------------------

// First-sheet and continuation header, with the number and the workstation's time.
constexpr auto kCabecalho = comum::Cabecalho({.documento = PorRegra(DocumentoDoClientePorPosicao), .marca = "XX"});

// Instalments two to a line from line 17, as many as there are.
constexpr Campo kParcelaEsquerda[] = {
    {0, 2, Consulta("Q_TituloNota", "numero_titulo")},
    {0, 24, Consulta("Q_TituloNota", "vencimento")},
    {0, 44, Consulta("Q_TituloNota", "valor_parcela"), kMascaraValor, 21, Ajuste::AlignRight},
};
constexpr Campo kParcelaDireita[] = {
    {0, 66, Consulta("Q_TituloNota", "numero_titulo")},
    {0, 88, Consulta("Q_TituloNota", "vencimento")},
    {0, 108, Consulta("Q_TituloNota", "valor_parcela"), kMascaraValor, 21, Ajuste::AlignRight},
};
constexpr Mapa kParcelas[] = {kParcelaEsquerda, kParcelaDireita};

constexpr Campo kItem[] = {
    {0, 1, Item("CODIGO_PRODUTO"), nullptr, 8, Ajuste::AlignRight},
    {0, 10, Item("NOME_PRODUTO"), nullptr, 50, Ajuste::Corta},
    {0, 62, Item("CLASSIFICACAO_FISCAL")},
    {0, 67, Item("CODIGO_SITUACAO_TRIBUTARIA")},
    {0, 74, Item("CODIGO_UNIDADE_MEDIDA")},
    {0, 84, Item("QUANTIDADE"), ",0.00", 6, Ajuste::AlignRight},
    {0, 95, Item("VALOR_UNITARIO"), "#,##0.00####", 12, Ajuste::AlignRight},
    {0, 119, Item("VALOR_TOTAL_PRODUTO"), "##,###,##0.00#", 14, Ajuste::AlignRight},
    {.coluna = 132, .dado = Item("ALIQUOTA_ICMS"), .mascara = "0%", .largura = 5, .ajuste = Ajuste::AlignRight,
     .condicao = SeNaoNulo()},
    {.coluna = 132, .dado = Item("ALIQUOTA_ICMS"), .mascara = "##%", .largura = 5, .ajuste = Ajuste::AlignRight,
     .condicao = SeNulo()},
};
// An observation row: its text one line below the row's own line, which stays blank.
constexpr Campo kObservacaoItem[] = {{.linha = 1, .coluna = 15, .dado = Item("OBSERVACAO"), .filtro = Filtro::JoinLines}};

constexpr auto kATransportar = comum::ATransportar({0, 28});
constexpr auto kDeTransporte = comum::DeTransporte({0, 10});

// A sheet that goes on: the totals and carrier boxes voided, and the number at the foot.
constexpr auto kFolhaQueContinua = Junta(comum::kAnuladoOrvane, comum::kCanhotoOrvane);

// The foot, the carrier's tax number from its entity; the invoice's observation and the number under it.
constexpr Campo kObservacaoNota[] = {
    {.linha = 54, .coluna = 10, .dado = Cab("OBSERVACAO_NOTA"), .filtro = Filtro::JoinLines}};
constexpr auto kFecho = Junta(
    Junta(comum::Fecho({.cgc = PorRegra(DocumentoDaTransportadoraPorEntidade, "documento_transportadora_orvane")}),
          ComoMapa(kObservacaoNota)),
    ComoMapa(comum::kCanhotoOrvane));

// 18 counted lines from line 21 on the first sheet; the brought-forward line at 21 takes a place on the next. An
// observation row prints one line below its own and takes that line as well.
constexpr Quebra kQuebra = Transporta(kPorLinhasComTotal.Com(&Regras::peso, PesoDoCorpoDeItens()),
                                      {.areas = {{{.linhaInicial = 20,
                                                   .limite = 18,
                                                   .aTransportar = kATransportar,
                                                   .deTransporte = kDeTransporte,
                                                   .linhaContinuacao = 20}}},
                                       .rodapeFolha = kFolhaQueContinua,
                                       .cabecalhoFolha = kCabecalho});

struct Orvane {};
using LayoutOrvane = Layout<DocumentoOrvane, Orvane>;

void seleciona(DocumentoOrvane& nota, const Orvane&) {
  SelecionaPorLista(nota.Cabecalho(), SqlSemSelecao("cabecalho_nota_orvane"),
                    nota.Janela("ListaNotasSelecionadas").toString());
}

void imprimeNota(DocumentoOrvane& nota, const Orvane&) {
  AbreDaNota(nota, nota.Itens(), "seq_nota");
  ImprimeMapa(nota, kCabecalho);
  TQuery& titulos = AbreDaNota(nota, nota.Consulta("Q_TituloNota"), "Sequencial_Nota_Saida");
  comum::ImprimeParcelasPorLinha(nota, titulos, 17, kParcelas);
  titulos.Close();
  // A discount row leaves its line blank.
  ImprimeCorpoDeItens(nota, kQuebra, {.produto = kItem, .observacao = kObservacaoItem});
  ImprimeMapa(nota, kFecho);
}

// The printed status for every invoice printed (preview and reprints too), series "U" as well outside mode 0, on a
// query of its own and without a commit: the host commits after the export.
void escreve(DocumentoOrvane& nota, const Orvane&, bool) {
  const bool serieU = nota.Janela("ModoNumeracao").toDouble() != 0;
  constexpr Parametro kNota[] = {{"1", Cab("SEQUENCIAL_NOTA_SAIDA")}};
  Executa(nota, {.instrucao = serieU ? "marca_nota_impressa_serie_u" : "marca_nota_impressa", .parametros = kNota});
}

constexpr Run kRunOrvane = [] {
  Run r = ComGeometria(kRunNotaPorLista, {.linhas = 66, .colunas = 136, .lpp = kLppDoComponente,
                                          .tamanhoPadrao = TamanhoFonte::Cpi17,
                                          .gerenciadorDoHost = true});
  r.regra = RegraNumero::ArmazenadoOuJanela;
  return r;
}();

constexpr LayoutOrvane kOrvane{
    .run = kRunOrvane,
    .seleciona = seleciona,
    .imprime = imprimeNota,
    .escreve = escreve,
};

}  // namespace

RegistroLayout outgoing::RegistroOrvane() {
  return {.geometria = kOrvane.run.geometria,
          .mapas = {{"cabecalho", kCabecalho},
                    {"parcela esquerda", kParcelaEsquerda, Linhas::DaBase},
                    {"parcela direita", kParcelaDireita, Linhas::DaBase},
                    {"item", kItem, Linhas::DaBase},
                    {"observacao do item", kObservacaoItem, Linhas::DaBase},
                    {"a transportar", kATransportar, Linhas::DaBase},
                    {"de transporte", kDeTransporte, Linhas::DaBase},
                    {"folha que continua", kFolhaQueContinua},
                    {"fecho", kFecho}}};
}

void ImpressaoNotaSaidaOrvane(TF_Nota_Faturada** form) { ExecutaNoDocumento(kOrvane, form); }

}  // namespace vorna
