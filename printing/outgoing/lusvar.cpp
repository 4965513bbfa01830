// Lusvar outgoing invoices: a form of 68 lines at 17 characters and 8 lines per inch on the window's second printer,
// one report for the whole selection, each invoice numbered and marked printed in its own transaction before its
// form is placed, 20 counted body rows on a sheet with the carried total between sheets. The newer form ("novo")
// moves the item columns, adds the IPI columns and takes the rural property's CNPJ.
#include "printing/outgoing/lusvar.h"

#include <string>

#include "platform/text/text.h"
#include "printing/common/outgoing_texts.h"
#include "printing/engine/engine.h"
#include "printing/engine/layout.h"
#include "printing/engine/leitura.h"
#include "printing/engine/sql.h"
#include "printing/outgoing/layouts.h"
#include "printing/outgoing/documento_nota_faturada.h"
#include "shell/text_helpers.h"

namespace vorna {
namespace {

using namespace outgoing;
using namespace engine;

// The window's second printer and the Lusvar item query.
class DocumentoLusvar : public DocumentoNotaFaturada {
 public:
  using DocumentoNotaFaturada::DocumentoNotaFaturada;
  TRDprint& RD() override { return membro(F().RDprint1, "RDprint1"); }
  TQuery& Itens() override { return Consulta("Q_Item_Nota_Lusvar"); }
};

// ---- rules ---------------------------------------------------------------------------------------------------

constexpr int kMarcaCnpj = 0;  // the customer's number prints as a CNPJ (looked up once per invoice)

std::optional<std::string> NumeroImpresso(Documento& nota, const char*) { return UltimosSeis(nota.Trabalho().Numero); }

std::optional<std::string> Cliente(Documento& nota, const char*) {
  return nota.S("CODIGO_CLIENTE") + "- " + nota.S("RAZAO_SOCIAL_CLIENTE");
}

std::optional<std::string> DocumentoCliente(Documento& nota, const char*) {
  const std::string c = nota.S("CGC_CLIENTE");
  if (nota.Trabalho().marca(kMarcaCnpj))
    return Copy(c, 1, 2) + "." + Copy(c, 3, 3) + "." + Copy(c, 6, 3) + "/" + Copy(c, 9, 4) + "-" + Copy(c, 13, 2);
  return Copy(c, 1, 3) + "." + Copy(c, 4, 3) + "." + Copy(c, 7, 3) + "-" + Copy(c, 10, 2);
}

std::optional<std::string> HoraSaida(Documento& nota, const char*) { return Copy(nota.S("DATA_SAIDA"), 11, 20); }

std::optional<std::string> PedidoCliente(Documento& nota, const char*) {
  const std::string p = nota.S("PEDIDO_CLIENTE");
  if (p == "S/N" || p == "-") return std::nullopt;
  return "Ref. Pedido Nº " + p;
}

std::optional<std::string> PostoFiscal(Documento&, const char*) {
  return "CODIGO DO POSTO FISCAL: " + PostoFiscalLusvar();
}

std::optional<std::string> IcmsFrete(Documento& nota, const char*) {
  return "ICMS do Frete R$ " + FormatFloat(kMascaraValor, nota.N("VALOR_ICMS_FRETE")) + " , a ser recolhido em conta";
}

std::optional<std::string> Parcela(Documento& nota, const char*) {
  auto q = Abre(nota, {.instrucao = "parcelas_pedido", .parametros = kPeloPedido});
  if (q->IsEmpty()) return std::nullopt;
  return TituloLusvar(nota.Trabalho().Numero, *q);
}

bool TransporteProprio(Documento& nota) { return nota.S("TIPO_TRANSPORTE") == "PR"; }
bool TransporteDeTerceiro(Documento& nota) { return !TransporteProprio(nota); }

// ---- the form ------------------------------------------------------------------------------------------------

// First-sheet and continuation header.
constexpr Campo kCabecalho[] = {
    {3, 130, PorRegra(NumeroImpresso)},
    {3, 104, Lit("X")},
    {8, 24, Cab("DESCRICAO_NATUREZA_OPERACAO"), nullptr, 25, Ajuste::Corta},
    {8, 50, Cab("CODIGO_NATUREZA_OPERACAO")},
    {11, 24, PorRegra(Cliente)},
    {11, 101, PorRegra(DocumentoCliente)},
    {11, 126, Cab("DATA_EMISSAO")},
    {13, 24, Cab("ENDERECO_CLIENTE")},
    {13, 81, Cab("BAIRRO_CLIENTE")},
    {13, 109, Cab("CEP_CLIENTE")},
    {13, 126, Cab("DATA_SAIDA"), nullptr, 10, Ajuste::Corta},
    {15, 24, Cab("CIDADE_CLIENTE")},
    {15, 75, Cab("FONE_CLIENTE")},
    {15, 92, Cab("UF_CLIENTE")},
    {15, 102, Cab("INSCRICAO_ESTADUAL_CLIENTE")},
    {15, 126, PorRegra(HoraSaida)},
};
constexpr Campo kParcela[] = {{16, 45, PorRegra(Parcela)}};

// Item columns of a product row: the first ones are where both forms have them, the others where each form has them.
constexpr Campo kItem[] = {
    {0, 20, Item("CODIGO_GRUPO")},
    {0, 24, Item("CODIGO_PRODUTO"), "######", 7, Ajuste::AlignRight},
    {0, 33, Item("NOME_PRODUTO"), nullptr, 25, Ajuste::Corta},
    {0, 60, Item("QUANTIDADE"), "###", 3, Ajuste::AlignRight},
    {0, 65, Lit("PC")},
};
constexpr Campo kItemLusvar[] = {
    {0, 89, Item("CODIGO_SITUACAO_TRIBUTARIA")},
    {0, 93, Item("CODIGO_UNIDADE_MEDIDA")},
    {0, 95, Item("PESO_LIQUIDO"), "##0.000#", 10, Ajuste::AlignRight},
    {0, 107, Item("VALOR_UNITARIO"), kMascaraValor, 10, Ajuste::AlignRight},
    {0, 122, Item("VALOR_TOTAL_PRODUTO"), kMascaraValor, 11, Ajuste::AlignRight},
    {.coluna = 133, .dado = Item("ALIQUOTA_ICMS"), .mascara = "0%", .largura = 5, .ajuste = Ajuste::AlignRight,
     .condicao = SeNaoNulo()},
    {.coluna = 133, .dado = Item("ALIQUOTA_ICMS"), .mascara = "###%", .largura = 5, .ajuste = Ajuste::AlignRight,
     .condicao = SeNulo()},
};
constexpr Campo kItemLusvarNovo[] = {
    {0, 80, Item("CODIGO_SITUACAO_TRIBUTARIA")},
    {0, 88, Item("CODIGO_UNIDADE_MEDIDA")},
    {0, 89, Item("PESO_LIQUIDO"), "##0.000#", 10, Ajuste::AlignRight},
    {0, 96, Item("VALOR_UNITARIO"), kMascaraValor, 10, Ajuste::AlignRight},
    {0, 111, Item("VALOR_TOTAL_PRODUTO"), kMascaraValor, 11, Ajuste::AlignRight},
    {.coluna = 123, .dado = Item("ALIQUOTA_ICMS"), .mascara = "0%", .largura = 3, .ajuste = Ajuste::AlignRight,
     .condicao = SeNaoNulo()},
    {.coluna = 123, .dado = Item("ALIQUOTA_ICMS"), .mascara = "##%", .largura = 3, .ajuste = Ajuste::AlignRight,
     .condicao = SeNulo()},
    {.coluna = 127, .dado = Item("ALIQUOTA_IPI"), .mascara = "0%", .largura = 3, .ajuste = Ajuste::AlignRight,
     .condicao = SeNaoNulo()},
    {.coluna = 127, .dado = Item("ALIQUOTA_IPI"), .mascara = "##%", .largura = 3, .ajuste = Ajuste::AlignRight,
     .condicao = SeNulo()},
    {0, 129, Item("VALOR_IPI"), "###,##0.00", 9, Ajuste::AlignRight},
};
constexpr Campo kDesconto[] = {
    {0, 33, Item("NOME_PRODUTO"), nullptr, 35, Ajuste::Corta},
    {0, 101, Item("VALOR_TOTAL_PRODUTO"), kMascaraValor, 11, Ajuste::AlignRight},
};
constexpr Campo kObservacaoItem[] = {{.coluna = 24, .dado = Item("OBSERVACAO"), .filtro = Filtro::JoinLines}};

// Carry-forward labels.
constexpr Campo kATransportar[] = {{0, 32, Trab(ValorTrabalho::Soma), "##,###,##0.00", 0, Ajuste::Nenhum,
                                    Filtro::Nenhum, "A TRANSPORTAR....    "}};
constexpr Campo kDeTransporte[] = {{0, 32, Trab(ValorTrabalho::Soma), kMascaraValor, 0, Ajuste::Nenhum,
                                    Filtro::Nenhum, "DE TRANSPORTE .....  "}};

// A sheet that goes on: the totals and carrier boxes voided, then the invoice's foot.
constexpr Campo kFolhaQueContinua[] = {
    {41, 24, Lit("******")}, {41, 52, Lit("******")}, {41, 72, Lit("******")}, {41, 94, Lit("******")},
    {41, 115, Lit("******")},
    {43, 24, Lit("******")}, {43, 52, Lit("******")}, {43, 94, Lit("******")}, {43, 115, Lit("******")},
    {46, 24, Lit("****************")}, {46, 95, Lit("*******")}, {46, 114, Lit("********")},
    {48, 24, Lit("****************")}, {48, 81, Lit("*******")}, {48, 114, Lit("*********")},
    {50, 30, Lit("***")}, {50, 46, Lit("*****")}, {50, 64, Lit("DIVERSAS")}, {50, 83, Cab("NUMERO_PEDIDO")},
    {50, 102, Lit("*******")}, {50, 119, Lit("*******")},
    {51, 55, PorRegra(PedidoCliente)},
    {53, 78, PorRegra(PostoFiscal)},
    {59, 78, Cab("REPRESENTANTE_FANTASIA")},
    {64, 124, PorRegra(NumeroImpresso)},
};

constexpr Campo kObservacaoNota[] = {{.coluna = 24, .dado = Cab("OBSERVACAO_NOTA"), .filtro = Filtro::JoinLines}};

// Totals (T), carrier and volumes (C), the invoice's foot (E).
constexpr Campo kFecho[] = {
    {.linha = 39, .coluna = 45, .dado = Cab("OBSERVACOES"), .condicao = SeNaoNulo()},
    {41, 24, Cab("BASE_ICMS"), kMascaraValor, 15, Ajuste::AlignRight},
    {41, 41, Cab("IMPOSTO_ICMS"), kMascaraValor, 15, Ajuste::AlignRight},
    {41, 72, Cab("BASE_ICMS_SUBSTITUICAO"), kMascaraValor, 15, Ajuste::AlignRight},
    {41, 94, Cab("IMPOSTO_ICMS_SUBSTITUICAO"), kMascaraValor, 15, Ajuste::AlignRight},
    {41, 105, Cab("TOTAL_PRODUTOS"), kMascaraValor, 21, Ajuste::AlignRight},
    {43, 24, Cab("FRETE"), kMascaraValor, 15, Ajuste::AlignRight},
    {43, 52, Lit("0,00")},
    {43, 94, Lit("0,00")},
    {43, 105, Cab("VALOR_TOTAL"), kMascaraValor, 21, Ajuste::AlignRight},
    {.linha = 44, .coluna = 65, .dado = Lit("CARGA PROPRIA"), .condicao = Se(TransporteProprio)},
    {46, 24, Cab("RAZAO_SOCIAL_TRANSPORTADORA")},
    {.linha = 46, .coluna = 91, .dado = Cab("TIPO_FRETE"), .condicao = Se(TransporteDeTerceiro)},
    {46, 95, Cab("PLACA_VEICULO")},
    {46, 109, Cab("UF_TRANSPORTADORA")},
    {46, 114, Cab("CGC_TRANSPORTADORA")},
    {48, 24, Cab("ENDERECO_TRANSPORTADORA")},
    {48, 81, Cab("CIDADE_TRANSPORTADORA")},
    {48, 114, Cab("INSCRICAO_ESTADUAL_TRANSP")},
    {50, 30, Cab("QUANTIDADE_VOLUMES")},
    {50, 46, Cab("ESPECIE_VOLUMES")},
    {50, 64, Lit("DIVERSAS")},
    {50, 83, Cab("NUMERO_PEDIDO")},
    {50, 102, Cab("PESO_BRUTO"), "#,##0.000", 9, Ajuste::AlignRight},
    {50, 119, Cab("PESO_LIQUIDO"), "#,##0.000", 9, Ajuste::AlignRight},
    {51, 55, PorRegra(PedidoCliente)},
    {53, 78, PorRegra(PostoFiscal)},
    {.linha = 58, .coluna = 24, .dado = PorRegra(IcmsFrete), .condicao = SeNaoZero(Cab("VALOR_ICMS_FRETE"))},
    {.linha = 59, .coluna = 24, .dado = Lit(" grafica."), .condicao = SeNaoZero(Cab("VALOR_ICMS_FRETE"))},
    {64, 124, PorRegra(NumeroImpresso)},
    {59, 78, Cab("REPRESENTANTE_FANTASIA")},
};

// 20 counted rows on a sheet; the brought-forward label waits for a carried total and then takes a place.
constexpr Quebra kQuebra{
    .estilo = EstiloQuebra::QuebraTransporte,
    .transporte = {.areas = {{{.linhaInicial = 18,
                                .limite = 20,
                                .aTransportar = kATransportar,
                                .deTransporte = kDeTransporte,
                                .quandoDeTransporte = Quando::AdiadoAteTotal}}},
                   .rodapeFolha = kFolhaQueContinua,
                   .cabecalhoFolha = kCabecalho},
};

constexpr Parametro kParametrosNota[] = {
    {"nota", Numero()},
    {"empresa", Cab("CODIGO_EMPRESA")},
    {"sequencial_pedido", Cab("SEQUENCIAL_PEDIDO")},
    {"sequencial_nota_saida", Cab("SEQUENCIAL_NOTA_SAIDA")},
};
constexpr Bloco kAtualizaNota{.consulta = "Q_Atualiza_Nota", .parametros = kParametrosNota};

// What the family adds to its run: the header statement and the item columns of its form.
struct Lusvar {
  const char* cabecalho = nullptr;  // the header statement's file
  bool cnpjPropriedade = false;     // the header carries CNPJ_PR and a rural property's CNPJ makes it a CNPJ
  Mapa item;
};
using LayoutLusvar = Layout<DocumentoLusvar, Lusvar>;

bool clienteJuridico(Documento& nota) {
  constexpr Parametro kCliente[] = {{"codigo_cliente", Cab("CODIGO_CLIENTE")}};
  auto q = Abre(nota, {.instrucao = "tipo_pessoa_cliente", .parametros = kCliente});
  return !q->IsEmpty() && q->FieldByName("tipo_pessoa").AsString() == "J";
}

// The body from line 18: product rows add to the carried total; a discount row weighs two places on one line, an
// observation row two places and a blank line after it. Gives the line of the last body line.
int imprimeCorpo(Documento& nota, const Lusvar& L) {
  Corpo corpo(nota, kQuebra);
  corpo.Inicia();
  TQuery& itens = nota.Itens();
  for (itens.First(); !itens.Eof(); itens.Next()) {
    const int linha = corpo.Linha();
    if (itens.FieldByName("ID_ITEM_SAIDA_PRODUTO").AsFloat() != 0) {
      ImprimeMapa(nota, kItem, linha);
      ImprimeMapa(nota, L.item, linha);
      corpo.Soma(itens.FieldByName("VALOR_TOTAL_PRODUTO").AsFloat());
    } else if (itens.FieldByName("OBSERVACAO").IsNull()) {
      ImprimeMapa(nota, kDesconto, linha);
      corpo.Ocupa(1);
    } else {
      ImprimeMapa(nota, kObservacaoItem, linha);
      corpo.Ocupa(1, 1);
    }
  }
  corpo.Fim();
  return corpo.LinhaDaArea();
}

// The invoices of the window's list, in the order of their stored number.
void seleciona(DocumentoLusvar& nota, const Lusvar& L) {
  SelecionaPorLista(nota.Cabecalho(), SqlSemSelecao(L.cabecalho), nota.Janela("ListaNotasSelecionadas").toString());
}

void imprimeNota(DocumentoLusvar& nota, const Lusvar& L) {
  const bool cnpj = clienteJuridico(nota) || (L.cnpjPropriedade && !nota.S("CNPJ_PR").empty());
  nota.Trabalho().defineMarca(kMarcaCnpj, cnpj);
  TQuery& itens = nota.Itens();
  constexpr Parametro kItens[] = {{"seq_nota", Cab("SEQUENCIAL_NOTA_SAIDA")}};
  Reabre(nota, itens, "Q_Item_Nota", kItens);
  ImprimeMapa(nota, kCabecalho);
  ImprimeMapa(nota, kParcela);
  const int linha = imprimeCorpo(nota, L);
  if (!nota.Nulo("OBSERVACAO_NOTA")) ImprimeMapa(nota, kObservacaoNota, linha + 1);
  ImprimeMapa(nota, kFecho);
}

// The family's run: the selection before the one report of the run, opened without the set-up dialog; each invoice
// numbered and marked printed (Q_Atualiza_Nota) in its own transaction before its form is placed; nothing written
// after it.
constexpr Run kRunLusvar{
    .relatorio = {.posse = PosseRelatorio::UmParaARun, .setup = false},
    .regra = RegraNumero::EmTransacao,
    .blocoNumero = kAtualizaNota,
};

constexpr LayoutLusvar kLusvar{
    .run = ComGeometria(kRunLusvar, {.linhas = 68, .colunas = 137, .lpp = 1, .tamanhoPadrao = TamanhoFonte::Cpi17}),
    .familia = {.cabecalho = "cabecalho_nota_lusvar", .item = kItemLusvar},
    .seleciona = seleciona,
    .imprime = imprimeNota,
};
constexpr LayoutLusvar kLusvarNovo{
    .run = ComGeometria(kRunLusvar, {.linhas = 68, .colunas = 137, .lpp = 1, .tamanhoPadrao = TamanhoFonte::Cpi17, .usaGerenciadorImpr = true}),
    .familia = {.cabecalho = "cabecalho_nota_lusvar_novo", .cnpjPropriedade = true, .item = kItemLusvarNovo},
    .seleciona = seleciona,
    .imprime = imprimeNota,
};

RegistroLayout registro(const LayoutLusvar& layout) {
  return {.geometria = layout.run.geometria,
          .mapas = {{"cabecalho", kCabecalho},
                    {"parcela", kParcela},
                    {"item", kItem, Linhas::DaBase},
                    {"item do formulario", layout.familia.item, Linhas::DaBase},
                    {"desconto", kDesconto, Linhas::DaBase},
                    {"observacao do item", kObservacaoItem, Linhas::DaBase},
                    {"a transportar", kATransportar, Linhas::DaBase},
                    {"de transporte", kDeTransporte, Linhas::DaBase},
                    {"folha que continua", kFolhaQueContinua},
                    {"observacao da nota", kObservacaoNota, Linhas::DaBase},
                    {"fecho", kFecho}}};
}

}  // namespace

RegistroLayout outgoing::RegistroLusvar() { return registro(kLusvar); }
RegistroLayout outgoing::RegistroLusvarNovo() { return registro(kLusvarNovo); }

void ImpressaoNotaSaidaLusvar(TF_Nota_Faturada** form) {
  DocumentoLusvar nota(form);
  Executa(nota, kLusvar);
}
void ImpressaoNotaSaidaLusvarNovo(TF_Nota_Faturada** form) {
  DocumentoLusvar nota(form);
  Executa(nota, kLusvarNovo);
}

}  // namespace vorna
