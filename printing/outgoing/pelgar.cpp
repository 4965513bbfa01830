// Pelgar outgoing invoices: a form of 66 lines at 12 characters per inch on the window's third printer, one report
// for the whole selection, each invoice not yet printed numbered in its own transaction before its form is placed
// (the form bears no number), 16 counted body lines on the first sheet and 15 after the brought-forward line on the
// next, then a status block that marks the invoice printed and stamps its number on the product current accounts.
#include <optional>
#include <string>
#include <vector>

#include "platform/report/rdprint.h"
#include "platform/text/text.h"
#include "printing/common/blocos_comuns.h"
#include "printing/common/outgoing_texts.h"
#include "printing/engine/engine.h"
#include "printing/engine/leitura.h"
#include "printing/outgoing/documento_nota_faturada.h"
#include "printing/outgoing/layouts.h"
#include "printing/outgoing/nota_por_lista.h"
#include "printing/outgoing/regras.h"
#include "shell/text_helpers.h"

namespace vorna {
namespace {

using namespace outgoing;
using namespace engine;

constexpr int k17 = FonteImpressao::Comprimir17;

// The window's third printer and the order-item query; the index factor of the invoice's instalments.
class DocumentoPelgar : public DocumentoNotaFaturada {
 public:
  explicit DocumentoPelgar(TF_Nota_Faturada** form)
      : DocumentoNotaFaturada(form, &TF_Nota_Faturada::RDprint3, "RDprint3") {}
  TQuery& Itens() override { return Consulta("Q_Item_Pedido"); }
  double fator = 1;
};

// ---- rules ---------------------------------------------------------------------------------------------------

std::optional<std::string> ValorParcela(Documento& nota, const char*) {
  const double valor = nota.Consulta("Q_TituloNota").FieldByName("valor_parcela").AsFloat();
  return FormatFloat(kMascaraValor, valor * static_cast<DocumentoPelgar&>(nota).fator);
}

std::optional<std::string> Registro(Documento&, const char*) { return RegistroMinisterioPelgar(); }

// The product and its line: the first 25 characters of the one, "/", the first 20 of the other.
std::optional<std::string> ProdutoELinha(Documento& nota, const char*) {
  TQuery& i = nota.Itens();
  return Copy(i.FieldByName("NOME_PRODUTO").AsString(), 1, 25) + "/" + Copy(i.FieldByName("NOME_LINHA").AsString(), 1, 20);
}

std::optional<std::string> Declaracao(Documento&, const char*) { return common::TextoDeclaracaoEmbalagem(); }

// ---- the form ------------------------------------------------------------------------------------------------

// First-sheet and continuation header.
constexpr Campo kCabecalho[] = {
    {2, 63, Lit("XX")},
    {7, 2, Cab("DESCRICAO_NATUREZA_OPERACAO")},
    {7, 34, Cab("CODIGO_NATUREZA_OPERACAO")},
    {10, 2, Cab("RAZAO_SOCIAL_CLIENTE")},
    {10, 64, PorRegra(DocumentoDoClientePorPosicao)},
    {10, 87, Cab("DATA_EMISSAO")},
    {12, 2, Cab("ENDERECO_CLIENTE")},
    {12, 48, Cab("BAIRRO_CLIENTE")},
    {12, 73, Cab("CEP_CLIENTE")},
    {12, 87, Cab("DATA_SAIDA"), nullptr, 10, Ajuste::Corta},
    {14, 2, Cab("CIDADE_CLIENTE")},
    {14, 60, Cab("UF_CLIENTE")},
    {14, 64, Cab("INSCRICAO_ESTADUAL_CLIENTE")},
};

// Four instalment places: the first two on the left, the next two on the right.
constexpr Campo kParcelaEsquerda[] = {
    {0, 2, Consulta("Q_TituloNota", "numero_titulo")},
    {0, 17, Consulta("Q_TituloNota", "vencimento")},
    {0, 31, PorRegra(ValorParcela), nullptr, 15, Ajuste::AlignRight},
};
constexpr Campo kParcelaDireita[] = {
    {0, 50, Consulta("Q_TituloNota", "numero_titulo")},
    {0, 65, Consulta("Q_TituloNota", "vencimento")},
    {0, 78, PorRegra(ValorParcela), nullptr, 21, Ajuste::AlignRight},
};
constexpr comum::LugarParcela kLugaresParcela[] = {{17}, {18}, {17, true}, {18, true}};

constexpr Campo kItem[] = {
    {0, 2, Item("CODIGO_PRODUTO")},
    {.coluna = 8, .dado = PorRegra(ProdutoELinha), .fonte = k17},
    {0, 48, Item("CODIGO_SITUACAO_TRIBUTARIA")},
    {0, 52, Item("CODIGO_UNIDADE_MEDIDA")},
    {0, 55, Item("QUANTIDADE"), ",0.00", 6, Ajuste::AlignRight},
    {0, 65, Item("VALOR_UNITARIO"), "#,##0.000000", 12, Ajuste::AlignRight},
    {0, 79, Item("VALOR_TOTAL_PRODUTO"), "##,###,##0.00#", 14, Ajuste::AlignRight},
    {.coluna = 92, .dado = Item("ALIQUOTA_ICMS"), .mascara = "0%", .largura = 5, .ajuste = Ajuste::AlignRight,
     .condicao = SeNaoNulo()},
    {.coluna = 92, .dado = Item("ALIQUOTA_ICMS"), .mascara = "##%", .largura = 5, .ajuste = Ajuste::AlignRight,
     .condicao = SeNulo()},
};
// A product's observation: 55 characters on the row's next line, characters 56 to 175 on the line after.
std::optional<std::string> RestoDaObservacao(Documento& nota, const char*) {
  const std::string resto = Copy(nota.Itens().FieldByName("OBSERVACAO_PRODUTO").AsString(), 56, 120);
  if (resto.empty()) return std::nullopt;
  return resto;
}
constexpr Campo kObservacaoProduto[] = {
    {.linha = 1, .coluna = 7, .dado = Item("OBSERVACAO_PRODUTO"), .largura = 55, .ajuste = Ajuste::Corta, .fonte = k17},
    {.linha = 2, .coluna = 7, .dado = PorRegra(RestoDaObservacao), .fonte = k17},
};

constexpr Campo kObservacao[] = {{.coluna = 2, .dado = Consulta("Q_Obs_Tibrun", "Observacao"), .filtro = Filtro::JoinLines}};

// Carry-forward labels: the carried total one line below the last body line, and before the next sheet's rows.
constexpr Campo kATransportar[] = {{1, 28, Trab(ValorTrabalho::Soma), "##,###,##0.00", 0, Ajuste::Nenhum,
                                    Filtro::Nenhum, "A TRANSPORTAR....    "}};
constexpr Campo kDeTransporte[] = {{0, 1, Trab(ValorTrabalho::Soma), kMascaraValor, 0, Ajuste::Nenhum,
                                    Filtro::Nenhum, "DE TRANSPORTE .....  "}};

// A sheet that goes on: the totals and carrier boxes voided, with the order number and the registration.
constexpr Campo kFolhaQueContinua[] = {
    {42, 8, Lit("******")}, {42, 24, Lit("******")}, {42, 50, Lit("******")}, {42, 70, Lit("******")},
    {39, 8, Cab("NUMERO_PEDIDO"), nullptr, 0, Ajuste::Nenhum, Filtro::Nenhum, "Nr. Pedido: "},
    {40, 78, PorRegra(Registro)},
    {42, 82, Lit("******")},
    {44, 8, Lit("******")}, {44, 24, Lit("******")}, {44, 50, Lit("******")}, {44, 70, Lit("******")},
    {44, 82, Lit("******")},
    {47, 4, Lit("****************")}, {47, 58, Lit("**")}, {47, 60, Lit("********")}, {47, 75, Lit("***")},
    {49, 4, Lit("****************")}, {49, 48, Lit("****************")}, {49, 71, Lit("***")},
    {49, 75, Lit("*********")},
    {51, 10, Lit("***")}, {51, 20, Lit("*****")}, {51, 72, Lit("*******")}, {51, 85, Lit("*******")},
};

// The order number, totals, carrier and volumes, the order's note and the packaging declaration.
constexpr Campo kFecho[] = {
    {39, 8, Cab("NUMERO_PEDIDO"), nullptr, 0, Ajuste::Nenhum, Filtro::Nenhum, "Nr. Pedido: "},
    {40, 78, PorRegra(Registro)},
    {42, 3, Cab("BASE_ICMS"), kMascaraValor},
    {42, 22, Cab("IMPOSTO_ICMS"), kMascaraValor},
    {42, 50, Lit("0,00")},
    {42, 70, Lit("0,00")},
    {42, 82, Cab("TOTAL_PRODUTOS"), kMascaraValor},
    {44, 3, Cab("FRETE"), kMascaraValor},
    {44, 22, Lit("0,00")},
    {44, 50, Lit("0,00")},
    {44, 70, Lit("0,00")},
    {44, 82, Cab("VALOR_TOTAL"), kMascaraValor},
    {.linha = 47, .coluna = 4, .dado = Cab("TRANSPORTATORA_E_MOTORISTA"), .fonte = k17},
    {47, 58, Cab("TIPO_FRETE")},
    {47, 60, Cab("PLACA_VEICULO")},
    {47, 75, PorRegra(DocumentoDaTransportadoraPorEntidade, "documento_transportadora")},
    {49, 4, Cab("ENDERECO_TRANSPORTADORA")},
    {49, 48, Cab("CIDADE_TRANSPORTADORA")},
    {49, 71, Cab("UF_TRANSPORTADORA")},
    {49, 75, Cab("INSCRICAO_ESTADUAL_TRANSP")},
    {51, 10, Cab("QUANTIDADE_VOLUMES")},
    {51, 20, Cab("ESPECIE_VOLUMES")},
    {51, 72, Cab("PESO_BRUTO"), "#,##0.000", 9, Ajuste::AlignRight},
    {51, 85, Cab("PESO_LIQUIDO"), "#,##0.000", 9, Ajuste::AlignRight},
    {.linha = 54, .coluna = 10, .dado = Cab("OBSERVACAO_NOTA"), .filtro = Filtro::JoinLines},
};
// Six lines of 60 and one of 40, each piece cleaned of special characters.
constexpr CampoFatiado kDeclaracao{.campo = {.linha = 53, .coluna = 2, .dado = PorRegra(Declaracao), .fonte = k17},
                                   .largura = 60, .fatias = 7, .filtroFatia = Filtro::StripSpecialChars};

// 16 counted lines on the first sheet from line 21; on the next ones the brought-forward line at 22 takes a place.
// A product's observation takes its lines under the row, one, or two past 55 characters, each a place.
constexpr Quebra kQuebra = Transporta(kPorLinhasComTotal.Com(&Regras::peso, {.texto = "OBSERVACAO_PRODUTO",
                                                                             .comTexto = {1, 1},
                                                                             .largura = 55}),
                                      {.areas = {{{.linhaInicial = 20,
                                                   .limite = 16,
                                                   .aTransportar = kATransportar,
                                                   .deTransporte = kDeTransporte,
                                                   .linhaContinuacao = 21}}},
                                       .rodapeFolha = kFolhaQueContinua,
                                       .cabecalhoFolha = kCabecalho});

// The invoices of the list, in the order of their stored number, read through the load that meets invoice and order.
constexpr Selecao kSelecao{.coluna = "N.SEQUENCIAL_NOTA_SAIDA", .ordem = "N.NOTA_SAIDA"};

struct Pelgar {};
using LayoutPelgar = Layout<DocumentoPelgar, Pelgar>;

// The instalments' index factor: 1 for a receivable in reais ("REAL" in any case) or without an index row, else the
// index's value on the emission date.
double fatorIndice(Documento& nota) {
  constexpr Parametro kNota[] = {{"p_sequencial_nota_saida", Cab("SEQUENCIAL_NOTA_SAIDA")}};
  auto q = Abre(nota, {.instrucao = "indice_titulos_nota", .parametros = kNota},
                {{"p_data_base", Variant::fromDate(nota.Cabecalho().FieldByName("DATA_EMISSAO").AsDateTime())}});
  if (q->IsEmpty() || UpperCase(q->FieldByName("descricao").AsString()) == "REAL") return 1;
  return q->FieldByName("valor_indice").AsFloat();
}

// The body from line 21: a product row and its observation lines stay together; a row that is not a product prints
// nothing and takes a place.
void imprimeCorpo(Documento& nota) {
  Corpo corpo(nota, kQuebra);
  corpo.Inicia();
  TQuery& itens = nota.Itens();
  for (itens.First(); !itens.Eof(); itens.Next()) {
    if (itens.FieldByName("ID_ITEM_SAIDA_PRODUTO").AsFloat() == 0) {
      corpo.Lugar();
      continue;
    }
    const int linha = corpo.Linha();
    ImprimeMapa(nota, kItem, linha);
    if (!itens.FieldByName("OBSERVACAO_PRODUTO").IsNull()) ImprimeMapa(nota, kObservacaoProduto, linha);
    corpo.Soma(itens.FieldByName("VALOR_TOTAL_PRODUTO").AsFloat());
  }
  corpo.Fim();
}

void seleciona(DocumentoPelgar& nota, const Pelgar&) {
  SelecionaPorLista(nota.Cabecalho(), SqlSemSelecao("cabecalho_nota_pelgar", kSelecao),
                    nota.Janela("ListaNotasSelecionadas").toString(), kSelecao);
}

void imprimeNota(DocumentoPelgar& nota, const Pelgar&) {
  AbreDaNota(nota, nota.Itens(), "seq_nota");
  ImprimeMapa(nota, kCabecalho);

  TQuery& titulos = AbreDaNota(nota, nota.Consulta("Q_TituloNota"), "Sequencial_Nota_Saida");
  nota.fator = fatorIndice(nota);
  comum::ImprimeParcelas(nota, titulos, kLugaresParcela, kParcelaEsquerda, kParcelaDireita);
  titulos.Close();

  imprimeCorpo(nota);

  ImprimeLinhas(nota, AbreDaNota(nota, nota.Consulta("Q_Obs_Tibrun"), "seq_nota"), kObservacao, 34);

  ImprimeMapa(nota, kFecho);
  ImprimeFatiado(nota, kDeclaracao);
}

// The status block, for every invoice printed (preview and reprints too), on a query of its own with its commit:
// series "U" as well outside numbering mode 0.
void escreve(DocumentoPelgar& nota, const Pelgar&, bool) {
  const bool serieU = nota.Janela("ModoNumeracao").toDouble() != 0;
  constexpr Parametro kMarca[] = {{"sequencial_nota_saida", Cab("SEQUENCIAL_NOTA_SAIDA")}, {"nota_saida", Numero()}};
  Executa(nota, {.instrucao = serieU ? "marca_nota_impressa_pelgar_serie_u" : "marca_nota_impressa_pelgar",
                 .parametros = kMarca});
}

constexpr Run kRunPelgar = [] {
  Run r = ComGeometria(kRunNotaPorLista, {.linhas = 66, .colunas = 100, .lpp = kLppDoComponente,
                                          .tamanhoPadrao = TamanhoFonte::Cpi12,
                                          .gerenciadorDoHost = true});
  r.regra = RegraNumero::EmTransacao;
  r.blocoNumero = kAtualizaNotaNumerada;
  return r;
}();

constexpr LayoutPelgar kPelgar{
    .run = kRunPelgar,
    .seleciona = seleciona,
    .imprime = imprimeNota,
    .escreve = escreve,
};

}  // namespace

RegistroLayout outgoing::RegistroPelgar() {
  return {.geometria = kPelgar.run.geometria,
          .mapas = {{"cabecalho", kCabecalho},
                    {"observacao do produto", kObservacaoProduto, Linhas::DaBase},
                    {"parcela esquerda", kParcelaEsquerda, Linhas::DaBase},
                    {"parcela direita", kParcelaDireita, Linhas::DaBase},
                    {"item", kItem, Linhas::DaBase},
                    {"observacao", kObservacao, Linhas::DaBase},
                    {"a transportar", kATransportar, Linhas::DaBase},
                    {"de transporte", kDeTransporte, Linhas::DaBase},
                    {"folha que continua", kFolhaQueContinua},
                    {"fecho", kFecho}}};
}

void ImpressaoNotaSaidaPelgar(TF_Nota_Faturada** form) {
  // The next number with the form's own tag, read once from its statement file.
  static const std::vector<std::string> proxima = Sql("proxima_nota_pelgar");
  static const std::vector<const char*> linhas = [] {
    std::vector<const char*> l;
    for (const std::string& s : proxima) l.push_back(s.c_str());
    return l;
  }();
  LayoutPelgar layout = kPelgar;
  layout.run.numeracao.proxima = linhas;
  DocumentoPelgar nota(form);
  Executa(nota, layout);
}

}  // namespace vorna
