// Orvane outgoing invoices: a form of 66 lines at 17 characters per inch on the window's second printer, one report
// for the whole selection, the stored number (or the window's outside numbering mode 0) printed as plain digits, 18
// counted body lines on the first sheet and 17 after the brought-forward line on the next, then the printed status
// without a commit of its own (the host commits after the export).
#include <optional>
#include <string>

#include "platform/text/text.h"
#include "printing/common/blocos_comuns.h"
#include "printing/common/outgoing_texts.h"
#include "printing/engine/engine.h"
#include "printing/engine/leitura.h"
#include "printing/outgoing/documento_nota_faturada.h"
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

// ---- rules ---------------------------------------------------------------------------------------------------

std::optional<std::string> NumeroImpresso(Documento& nota, const char*) { return UltimosSeis(nota.Trabalho().Numero); }
std::optional<std::string> Hora(Documento&, const char*) { return TimeToStr(Now()); }

// ---- the form ------------------------------------------------------------------------------------------------

// First-sheet and continuation header, with the number and the workstation's time.
constexpr Campo kCabecalho[] = {
    {2, 90, Lit("XX")},
    {3, 124, PorRegra(NumeroImpresso)},
    {7, 2, Cab("DESCRICAO_NATUREZA_OPERACAO")},
    {7, 47, Cab("CODIGO_NATUREZA_OPERACAO")},
    {10, 2, Cab("RAZAO_SOCIAL_CLIENTE")},
    {10, 90, PorRegra(DocumentoDoClientePorPosicao)},
    {10, 125, Cab("DATA_EMISSAO")},
    {12, 2, Cab("ENDERECO_CLIENTE")},
    {12, 65, Cab("BAIRRO_CLIENTE")},
    {12, 104, Cab("CEP_CLIENTE")},
    {12, 125, Cab("DATA_SAIDA"), nullptr, 10, Ajuste::Corta},
    {14, 2, Cab("CIDADE_CLIENTE")},
    {14, 84, Cab("UF_CLIENTE")},
    {14, 90, Cab("INSCRICAO_ESTADUAL_CLIENTE")},
    {14, 126, PorRegra(Hora)},
};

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

constexpr Campo kATransportar[] = {{0, 28, Trab(ValorTrabalho::Soma), "##,###,##0.00", 0, Ajuste::Nenhum,
                                    Filtro::Nenhum, "A TRANSPORTAR....    "}};
constexpr Campo kDeTransporte[] = {{0, 10, Trab(ValorTrabalho::Soma), kMascaraValor, 0, Ajuste::Nenhum,
                                    Filtro::Nenhum, "DE TRANSPORTE .....  "}};

// A sheet that goes on: the totals and carrier boxes voided, and the number at the foot.
constexpr Campo kFolhaQueContinua[] = {
    {42, 14, Lit("******")}, {42, 40, Lit("******")}, {42, 63, Lit("******")}, {42, 93, Lit("******")},
    {42, 123, Lit("******")},
    {44, 14, Lit("******")}, {44, 40, Lit("******")}, {44, 63, Lit("******")}, {44, 93, Lit("******")},
    {44, 123, Lit("******")},
    {47, 6, Lit("****************")}, {47, 82, Lit("***")}, {47, 87, Lit("********")}, {47, 102, Lit("***")},
    {47, 114, Lit("********")},
    {49, 6, Lit("****************")}, {49, 65, Lit("****************")}, {49, 102, Lit("***")},
    {49, 114, Lit("*********")},
    {51, 6, Lit("***")}, {51, 28, Lit("*****")}, {51, 103, Lit("*******")}, {51, 127, Lit("*******")},
    {63, 124, PorRegra(NumeroImpresso)},
};

constexpr Campo kFecho[] = {
    {42, 10, Cab("BASE_ICMS"), kMascaraValor, 15, Ajuste::AlignRight},
    {42, 35, Cab("IMPOSTO_ICMS"), kMascaraValor, 15, Ajuste::AlignRight},
    {42, 72, Lit("0,00")},
    {42, 99, Lit("0,00")},
    {42, 114, Cab("TOTAL_PRODUTOS"), kMascaraValor, 21, Ajuste::AlignRight},
    {44, 10, Cab("FRETE"), kMascaraValor, 15, Ajuste::AlignRight},
    {44, 72, Lit("0,00")},
    {44, 91, Cab("VALOR_TOTAL_IPI"), kMascaraValor, 12, Ajuste::AlignRight},
    {44, 114, Cab("VALOR_TOTAL"), kMascaraValor, 21, Ajuste::AlignRight},
    {47, 2, Cab("RAZAO_SOCIAL_TRANSPORTADORA")},
    {47, 81, Cab("TIPO_FRETE")},
    {47, 85, Cab("PLACA_VEICULO")},
    {47, 107, PorRegra(DocumentoDaTransportadoraPorEntidade, "documento_transportadora_orvane")},
    {49, 2, Cab("ENDERECO_TRANSPORTADORA")},
    {49, 64, Cab("CIDADE_TRANSPORTADORA")},
    {49, 101, Cab("UF_TRANSPORTADORA")},
    {49, 107, Cab("INSCRICAO_ESTADUAL_TRANSP")},
    {51, 4, Cab("QUANTIDADE_VOLUMES")},
    {51, 21, Cab("ESPECIE_VOLUMES")},
    {51, 103, Cab("PESO_BRUTO"), "#,##0.000", 9, Ajuste::AlignRight},
    {51, 126, Cab("PESO_LIQUIDO"), "#,##0.000", 9, Ajuste::AlignRight},
    {.linha = 54, .coluna = 10, .dado = Cab("OBSERVACAO_NOTA"), .filtro = Filtro::JoinLines},
    {63, 124, PorRegra(NumeroImpresso)},
};

// 18 counted lines from line 21 on the first sheet; the brought-forward line at 21 takes a place on the next.
constexpr Quebra kQuebra{
    .estilo = EstiloQuebra::QuebraTransporte,
    .transporte = {.areas = {{{.linhaInicial = 20,
                                .limite = 18,
                                .aTransportar = kATransportar,
                                .deTransporte = kDeTransporte,
                                .quandoDeTransporte = Quando::AdiadoAteTotal,
                                .linhaContinuacao = 20}}},
                   .rodapeFolha = kFolhaQueContinua,
                   .cabecalhoFolha = kCabecalho},
};

struct Orvane {};
using LayoutOrvane = Layout<DocumentoOrvane, Orvane>;

// Every row takes its line; a product prints and adds to the carried total, an observation row prints one line
// below and takes that line as well, a discount row leaves its line blank.
void imprimeCorpo(Documento& nota) {
  Corpo corpo(nota, kQuebra);
  corpo.Inicia();
  TQuery& itens = nota.Itens();
  for (itens.First(); !itens.Eof(); itens.Next()) {
    const int linha = corpo.Linha();
    if (itens.FieldByName("ID_ITEM_SAIDA_PRODUTO").AsFloat() != 0) {
      ImprimeMapa(nota, kItem, linha);
      corpo.Soma(itens.FieldByName("VALOR_TOTAL_PRODUTO").AsFloat());
    } else if (!itens.FieldByName("OBSERVACAO").IsNull()) {
      ImprimeMapa(nota, kObservacaoItem, linha);
      corpo.Ocupa(1, 1);
    }
  }
  corpo.Fim();
}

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
  imprimeCorpo(nota);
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
