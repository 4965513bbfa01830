// Lusvar outgoing invoices: a form of 68 lines at 17 characters and 8 lines per inch on the window's second printer,
// one report for the whole selection, each invoice numbered and marked printed in its own transaction before its
// form is placed, 20 counted body rows on a sheet with the carried total between sheets. The newer form ("novo")
// moves the item columns, adds the IPI columns and takes the rural property's CNPJ.
#include "printing/outgoing/lusvar.h"

#include <string>

#include "platform/text/text.h"
#include "printing/common/outgoing_texts.h"
#include "printing/engine/engine.h"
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

// ---- the header query ----------------------------------------------------------------------------------------

std::string sqlCabecalho(bool cnpjPropriedade) {
  std::string s =
      " SELECT /*PRG#4492*/ "
      " NOTA_SAIDA.SITUACAO, NOTA_SAIDA.NOTA_SAIDA, NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA.SEQUENCIAL_PEDIDO,"
      " NOTA_SAIDA.DATA_EMISSAO, NOTA_SAIDA.DATA_SAIDA, NOTA_SAIDA.OBSERVACOES, NOTA_SAIDA.FRETE,"
      " NOTA_SAIDA.QUANTIDADE_VOLUMES, NOTA_SAIDA.ESPECIE_VOLUMES, NOTA_SAIDA.VALOR_ICMS_FRETE,"
      " NOTA_SAIDA.PESO_BRUTO, NOTA_SAIDA.PESO_LIQUIDO, NOTA_SAIDA.TOTAL_PRODUTOS, NOTA_SAIDA.VALOR_TOTAL,"
      " CLIENTE.CODIGO_CLIENTE, CLIENTE.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE,"
      " NVL(PROPRIEDADE_RURAL.ENDERECO, CLIENTE.ENDERECO ||' '|| CLIENTE.NUMERO) ENDERECO_CLIENTE,"
      " NVL(PROPRIEDADE_RURAL.BAIRRO, CLIENTE.BAIRRO) BAIRRO_CLIENTE,"
      " NVL(PROPRIEDADE_RURAL.CIDADE, CLIENTE.CIDADE) CIDADE_CLIENTE,"
      " DECODE(CLIENTE.UF, 'EX', '', NVL(PROPRIEDADE_RURAL.CNPJ, CLIENTE.CGC)) CGC_CLIENTE,";
  if (cnpjPropriedade) s += " PROPRIEDADE_RURAL.CNPJ CNPJ_PR,";
  s +=
      " DECODE(CLIENTE.UF, 'EX', '', NVL(PROPRIEDADE_RURAL.INSCRICAO_ESTADUAL, CLIENTE.INSCRICAO_ESTADUAL))"
      " INSCRICAO_ESTADUAL_CLIENTE,"
      " DECODE(CLIENTE.UF, 'EX', '', NVL(PROPRIEDADE_RURAL.TELEFONE, CLIENTE.FONE)) FONE_CLIENTE,"
      " DECODE(CLIENTE.UF, 'EX', '', NVL(PROPRIEDADE_RURAL.CEP, CLIENTE.CEP)) CEP_CLIENTE,"
      " DECODE(CLIENTE.UF, 'EX', '', NVL(PROPRIEDADE_RURAL.UF, CLIENTE.UF)) UF_CLIENTE,"
      " DECODE(NOTA_SAIDA.SEQUENCIAL_TRANSPORTADORA, NULL, 'O PROPRIO', TRANSPORTADORA.RAZAO_SOCIAL)"
      " RAZAO_SOCIAL_TRANSPORTADORA,"
      " TRANSPORTADORA.ENDERECO ||' '|| TRANSPORTADORA.NUMERO ENDERECO_TRANSPORTADORA,"
      " TRANSPORTADORA.CIDADE CIDADE_TRANSPORTADORA, TRANSPORTADORA.UF UF_TRANSPORTADORA,"
      " TRANSPORTADORA.CGC CGC_TRANSPORTADORA, TRANSPORTADORA.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRANSP,"
      " DECODE(NOTA_SAIDA.TIPO_FRETE, 'C','1','2') TIPO_FRETE,"
      " ROMANEIO.PLACA_VEICULO, ROMANEIO.TIPO_TRANSPORTE,"
      " PEDIDO.CODIGO_EMPRESA, PEDIDO.NUMERO_PEDIDO, PEDIDO.PEDIDO_CLIENTE, PEDIDO.OBSERVACAO_NOTA,"
      " REPRESENTANTE.CODIGO_REPRESENTANTE || '-' || REPRESENTANTE.NOME_FANTASIA REPRESENTANTE_FANTASIA,"
      " VORNA_VEN.CODIGO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) CODIGO_NATUREZA_OPERACAO,"
      " VORNA_VEN.DESCRICAO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) DESCRICAO_NATUREZA_OPERACAO,"
      " VORNA_FIS.BASE_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) BASE_ICMS,"
      " VORNA_FIS.VALOR_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) IMPOSTO_ICMS,"
      " VORNA_FIS.BASE_ICMS_SUBSTITUICAO(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) BASE_ICMS_SUBSTITUICAO,"
      " VORNA_FIS.VALOR_ICMS_SUBSTITUICAO(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) IMPOSTO_ICMS_SUBSTITUICAO,"
      " CONDICAO_PAGAMENTO.DESCRICAO DESCRICAO_CONDICAO, V_PARCELA_CONDICAO.DIAS, LOCAL_ENTREGA.ENDERECO"
      " ENDERECO_ENTREGA, TIPO_CLIENTE.DESCRICAO TIPO_CLIENTE, ESPECIE_COBRANCA.DESCRICAO ESPECIE_COBRANCA,"
      " CATEGORIA_PEDIDO.DESCRICAO CATEGORIA, ENTIDADE.NOME NOME_ENTIDADE,"
      " ENTIDADE_TRANSPORTADORA.NOME NOME_ENTIDADE_TRANSPORTADORA, CONFIG_VORNA.IMPRESSAO_VENCIMENTO_FAT"
      " FROM VORNA_VEN.CATEGORIA_PEDIDO, VORNA_VEN.CONDICAO_PAGAMENTO, VORNA_FIN.TIPO_CLIENTE,"
      " VORNA_FIN.ESPECIE_COBRANCA, VORNA.CONFIG_VORNA, VORNA_VEN.TRANSPORTADORA, VORNA_VEN.PEDIDO,"
      " VORNA_FIN.REPRESENTANTE, VORNA_FIN.CLIENTE, VORNA_COOP.PROPRIEDADE_RURAL, VORNA_VEN.ENTIDADE,"
      " VORNA_VEN.ROMANEIO, VORNA_MAT.NOTA_SAIDA, VORNA_FIN.LOCAL_ENTREGA, VORNA_VEN.ENTIDADE ENTIDADE_TRANSPORTADORA,"
      " (SELECT SEQUENCIAL_CONDICAO_PAGAMENTO, SUM(QUANTIDADE_DIAS) DIAS FROM VORNA_VEN.PARCELA_CONDICAO"
      " GROUP BY SEQUENCIAL_CONDICAO_PAGAMENTO) V_PARCELA_CONDICAO"
      " WHERE NOTA_SAIDA.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO (+)"
      " AND TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA (+) = NOTA_SAIDA.SEQUENCIAL_TRANSPORTADORA"
      " AND ROMANEIO.SEQUENCIAL_ROMANEIO = NOTA_SAIDA.SEQUENCIAL_ROMANEIO"
      " AND CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE"
      " AND REPRESENTANTE.CODIGO_REPRESENTANTE = PEDIDO.CODIGO_REPRESENTANTE"
      " AND PEDIDO.SEQUENCIAL_CONDICAO_PAGAMENTO = CONDICAO_PAGAMENTO.SEQUENCIAL_CONDICAO_PAGAMENTO (+)"
      " AND NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO = CATEGORIA_PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO"
      " AND CLIENTE.SEQUENCIAL_TIPO_CLIENTE = TIPO_CLIENTE.SEQUENCIAL_TIPO_CLIENTE (+)"
      " AND CONDICAO_PAGAMENTO.SEQUENCIAL_CONDICAO_PAGAMENTO = V_PARCELA_CONDICAO.SEQUENCIAL_CONDICAO_PAGAMENTO (+)"
      " AND PEDIDO.SEQUENCIAL_LOCAL_ENTREGA = LOCAL_ENTREGA.SEQUENCIAL_LOCAL_ENTREGA (+)"
      " AND ESPECIE_COBRANCA.ID_ESPECIE_COBRANCA = PEDIDO.ID_ESPECIE_COBRANCA"
      " AND CLIENTE.ID_ENTIDADE = ENTIDADE.ID_ENTIDADE"
      " AND NOTA_SAIDA.ID_PROPRIEDADE_RURAL = PROPRIEDADE_RURAL.ID_PROPRIEDADE_RURAL (+)"
      " AND TRANSPORTADORA.ID_ENTIDADE = ENTIDADE_TRANSPORTADORA.ID_ENTIDADE (+)";
  return s;
}

constexpr const char* kTiposPessoa[] = {
    "select tipo_pessoa from vorna_fin.cliente where codigo_cliente = :codigo_cliente"};

constexpr const char* kParcelas[] = {
    " SELECT  T.SEQUENCIAL_TITULO_RECEBER,  T.NUMERO_TITULO, decode(C.IMPRESSAO_VENCIMENTO_FAT, 'O', "
    "T.DATA_VENCIMENTO_ORIGINAL, T.DATA_VENCIMENTO) DATA_VENCIMENTO, ",
    "         T.VALOR,   R.SEQUENCIAL_NOTA_SAIDA",
    " FROM VORNA_FIN.RELACIONAMENTO_TITULO_RECEBER R, VORNA_FIN.TITULO_RECEBER T, VORNA.CONFIG_VORNA C ",
    " WHERE T.SEQUENCIAL_TITULO_RECEBER  =  R.SEQUENCIAL_TITULO_RECEBER ",
    " AND   R.SEQUENCIAL_PEDIDO     = :SEQUENCIAL_PEDIDO ",
    " ORDER BY T.DATA_VENCIMENTO  ",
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
  auto q = ConsultaPropria(kParcelas);
  q->ParamByName("SEQUENCIAL_PEDIDO").AsFloat(nota.N("SEQUENCIAL_PEDIDO"));
  q->Open();
  if (q->IsEmpty()) return std::nullopt;
  const std::string titulo = q->FieldByName("NUMERO_TITULO").AsString();
  const auto traco = Pos("-", titulo);
  const std::string parte = traco == 0 ? titulo : Copy(titulo, static_cast<long>(traco) + 1, 1000);
  return "Titulo : " + FloatToText(nota.Trabalho().Numero) + "-" + parte + "  VENC : " +
         q->FieldByName("DATA_VENCIMENTO").AsString() + " Valor : " + FloatToText(q->FieldByName("VALOR").AsFloat());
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

struct LayoutLusvar {
  Geometria geometria;
  bool cnpjPropriedade = false;  // the header carries CNPJ_PR and a rural property's CNPJ makes it a CNPJ
  Mapa item;
};

constexpr LayoutLusvar kLusvar{.geometria = {.linhas = 68, .colunas = 137, .lpp = 1, .fonte = 3},
                               .item = kItemLusvar};
constexpr LayoutLusvar kLusvarNovo{
    .geometria = {.linhas = 68, .colunas = 137, .lpp = 1, .fonte = 3, .usaGerenciadorImpr = true},
    .cnpjPropriedade = true,
    .item = kItemLusvarNovo};

// ---- the run -------------------------------------------------------------------------------------------------

bool clienteJuridico(Documento& nota) {
  auto q = ConsultaPropria(kTiposPessoa);
  q->ParamByName("codigo_cliente").AsFloat(nota.N("CODIGO_CLIENTE"));
  q->Open();
  return !q->IsEmpty() && q->FieldByName("tipo_pessoa").AsString() == "J";
}

// The body from line 18: product rows add to the carried total; a discount row weighs two places on one line, an
// observation row two places and a blank line after it. Gives the line of the last body line.
int imprimeCorpo(Documento& nota, const LayoutLusvar& L) {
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

void imprimeNota(Documento& nota, const LayoutLusvar& L) {
  NumeraEmTransacao(nota, kAtualizaNota);
  const bool cnpj = clienteJuridico(nota) || (L.cnpjPropriedade && !nota.S("CNPJ_PR").empty());
  nota.Trabalho().defineMarca(kMarcaCnpj, cnpj);
  TQuery& itens = nota.Itens();
  itens.Close();
  itens.ParamByName("seq_nota").AsFloat(nota.N("SEQUENCIAL_NOTA_SAIDA"));
  itens.Open();
  ImprimeMapa(nota, kCabecalho);
  ImprimeMapa(nota, kParcela);
  const int linha = imprimeCorpo(nota, L);
  if (!nota.Nulo("OBSERVACAO_NOTA")) ImprimeMapa(nota, kObservacaoNota, linha + 1);
  ImprimeMapa(nota, kFecho);
}

void executa(TF_Nota_Faturada** form, const LayoutLusvar& L) {
  DocumentoLusvar nota(form);
  SelecionaPorLista(nota.Cabecalho(), sqlCabecalho(L.cnpjPropriedade), nota.Janela("ListaNotasSelecionadas").toString());
  AplicaGeometria(nota.RD(), L.geometria);
  ParaCadaDocumento(nota, {.posse = PosseRelatorio::UmParaARun, .setup = false},
                    {.imprime = [&](Documento& d) { imprimeNota(d, L); }, .escreve = {}});
}

}  // namespace

void ImpressaoNotaSaidaLusvar(TF_Nota_Faturada** form) { executa(form, kLusvar); }
void ImpressaoNotaSaidaLusvarNovo(TF_Nota_Faturada** form) { executa(form, kLusvarNovo); }

}  // namespace vorna
