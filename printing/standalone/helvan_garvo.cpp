// Helvan's combined goods-and-services form (72 lines by 83 columns at 6 lines and 10 characters per inch) and
// Garvo's wide one (96 by 175 at 8 lines and 20 characters per inch): one layout with two sets of data.
//
// Both go to the preview unless the set-up dialog switches it off; the preview's print button is inactive, and an
// invoice is written back only when it really went to the printer (a previewed run marks nothing printed). Both
// print the stored numbers. Garvo asks the host's print confirmation once the invoice query is open.
//
// Products (items "P") and services (items "S") go through the two-list loop (printing/engine/duas_listas.h): ten
// product lines a sheet, the services five lines at a time with each service's withholding line under its text,
// each list with its own running total carried from sheet to sheet. A sheet the invoice leaves gets asterisks in the
// boxes only the last one fills and the number in its stub; the next one the header again with the server's time.
//
// Helvan's last sheet: the additional data from line 59 (a public-body sale: the ICMS the buyer deducts, then the
// additional observations; any other sale: its reduced-base lines, or the additional observations when there are
// none and no item names a product), the ICMS-group texts, the body observation, the ISS and services boxes (with
// services), totals, carrier, volumes and stub. Garvo's products query carries one row per ICMS-group text after the
// products, each keeping a product line; its body observation and those texts follow the last product line, its
// additional observations stand at the foot.
#include <string>

#include "platform/text/text.h"
#include "printing/engine/atalhos.h"
#include "printing/common/formulario_helvan_garvo.h"
#include "printing/common/outgoing_texts.h"
#include "printing/engine/duas_listas.h"
#include "printing/engine/fatias.h"
#include "printing/standalone/blocos.h"
#include "printing/standalone/layouts.h"
#include "printing/standalone/nota_avulsa.h"
#include "shell/text_helpers.h"

namespace vorna {
namespace {

using namespace engine;
using namespace standalone;

constexpr const char* kDescontoIcms = "DescontoIcms";
constexpr const char* kBasesReduzidas = "BasesReduzidas";
constexpr const char* kProdutoDaNota = "ProdutoDaNota";
constexpr const char* kEtiquetaTextos = "/*PRG#7962*/";  // Garvo's ICMS-group text query
constexpr int kComServicos = 0;                          // Trabalho::marcas: the invoice has services
constexpr int k8 = FonteImpressao::Expandido;
constexpr int k12 = FonteImpressao::Comprimir12;
constexpr int k17 = FonteImpressao::Comprimir17;
constexpr int k20 = FonteImpressao::Comprimir20;

// ---- rules -------------------------------------------------------------------------------------------------------

// The carrier's tax number: nothing when empty, "." as it is, any other text as a CNPJ (an empty box when it holds no
// digit, such as "ISENTO", instead of stopping the run halfway).
std::optional<std::string> CnpjTransportadora(Documento& doc, const char*) {
  const std::string cgc = doc.S("CGC_TRANSPORTADORA");
  if (cgc.empty()) return std::nullopt;
  if (cgc == ".") return cgc;
  const std::string cnpj = common::CnpjOuVazio(cgc);
  if (cnpj.empty()) return std::nullopt;
  return cnpj;
}

// A row of Garvo's products query that stands for an ICMS-group text.
bool LinhaDeTexto(TQuery& itens) { return itens.FieldByName("TIPO").AsString() != "I"; }


// ---- what both forms share: the service lines and the carry labels -------------------------------------------------

constexpr Campo kRetencaoPartes[] = {
    {.dado = Lit("Imposto de Renda Retido na Fonte ")},
    {.dado = Trab(ValorTrabalho::Soma3), .mascara = kMascaraValor},
};
constexpr Campo kRetencao[] = {{.coluna = 8, .dado = Juncao(kRetencaoPartes), .fonte = k12}};

// Each list's labels only with its total; the services' brought-forward line is no line of the next pass.
constexpr Quebra quebra(int linhaProdutos, int linhaServicos, Mapa rodape, Mapa cabecalho) {
  return Transporta(kDuasListas, {.areas = {{{.linhaInicial = linhaProdutos - 1,
                                              .aTransportar = kATransportar,
                                              .deTransporte = kDeTransporteProdutosDuasListas},
                                             {.linhaInicial = linhaServicos - 1,
                                              .aTransportar = kATransportarServicosDuasListas,
                                              .deTransporte = kDeTransporteServicosDuasListas,
                                              .lugarDeTransporte = LugarDoDeTransporte::Fora}}},
                                  .rodapeFolha = rodape,
                                  .cabecalhoFolha = cabecalho});
}

constexpr DuasListas listas(Mapa produto, int colunaDescricao, int fonteDescricao, PulaLinha semProduto) {
  return {.produto = produto,
          .colunaDescricao = colunaDescricao,
          .larguraDescricao = 27,
          .fatiasDescricao = 4,
          .limiteProdutos = 10,
          .servicosComUltimoProduto = 12,
          .servicos = kServicos,
          .colunaServico = 8,
          .larguraServico = 27,
          .fonteServico = k12,
          .passes = 5,
          .retencao = kRetencao,
          .larguraContinuacao = 32,
          .linhasDescricao = 7,
          .fonteDescricao = fonteDescricao,
          .semProduto = semProduto};
}

// ==== Helvan ========================================================================================================

namespace helvan {

constexpr Campo kTopo[] = {
    {6, 52, Lit("XX")},
    {.linha = 6, .coluna = 70, .dado = Numero(), .mascara = kMascaraNumeroNota, .fonte = k8},
};
using LC = LugaresCliente;
constexpr Propria<LC> kClienteProprio[] = {
    {&LC::cfop, {.dado = PorRegra(Cfop), .fonte = k20}},
    {&LC::nome, {.dado = Cab("NOME_CLIENTE"), .largura = 94, .ajuste = Ajuste::Corta, .fonte = k17}},
    {&LC::endereco, {.dado = Cab("ENDERECO_CLIENTE"), .largura = 77, .ajuste = Ajuste::Corta, .fonte = k17}},
    {&LC::bairro, {.dado = Cab("BAIRRO_CLIENTE"), .largura = 23, .ajuste = Ajuste::Corta, .fonte = k17}},
    {&LC::fone, {.dado = Cab("FONE_CLIENTE"), .fonte = k17}},
};
constexpr LugaresCliente kCliente{.natureza = {11, 2}, .cfop = {11, 28}, .nome = {14, 2}, .documento = {14, 53},
    .emissao = {14, 73}, .endereco = {16, 2}, .bairro = {16, 49}, .cep = {16, 62}, .saida = {16, 73},
    .cidade = {18, 2}, .fone = {18, 38}, .uf = {18, 49}, .inscricao = {18, 53}, .fonteNatureza = k17,
    .proprias = kClienteProprio};
constexpr auto kCabecalho = Junta(ComoMapa(kTopo), Cliente(kCliente, kFormatoNotaAvulsa));
constexpr Campo kHora[] = {{18, 74, PorRegra(HoraServidorComSegundos)}};
constexpr auto kCabecalhoContinuacao = Junta(kCabecalho, ComoMapa(kHora));

// Three instalments to a line from line 21, as many lines as there are instalments.
constexpr int kLinhaParcelas = 21;
constexpr Campo parcela(int coluna, int a) {
  return a == 0 ? Campo{0, coluna, Consulta(kParcelas, "data_vencimento")}
                : Campo{.coluna = coluna, .dado = Consulta(kParcelas, "VALOR"), .mascara = kMascaraValor,
                        .largura = 10, .ajuste = Ajuste::AlignRight};
}
constexpr Campo kParcela1[] = {parcela(8, 0), parcela(19, 1)};
constexpr Campo kParcela2[] = {parcela(34, 0), parcela(45, 1)};
constexpr Campo kParcela3[] = {parcela(60, 0), parcela(71, 1)};
constexpr Mapa kParcelasPorLinha[] = {kParcela1, kParcela2, kParcela3};

constexpr Campo kProduto[] = {
    {.coluna = 2, .dado = Item("CODIGO_PRODUTO"), .mascara = "#####", .largura = 5, .ajuste = Ajuste::PadLeftSpaces,
     .fonte = k12, .condicao = SeNaoNulo()},
    {.coluna = 31, .dado = Item("CODIGO_NATUREZA_OPERACAO"), .largura = 25, .ajuste = Ajuste::Corta, .fonte = k12},
    {.coluna = 36, .dado = Item("Codigo_Classificacao"), .largura = 4, .ajuste = Ajuste::Corta, .fonte = k12},
    {.coluna = 40, .dado = Item("CODIGO_SITUACAO_TRIBUTARIA"), .fonte = k12},
    {.coluna = 44, .dado = Item("CODIGO_UNIDADE_MEDIDA"), .largura = 3, .ajuste = Ajuste::Corta, .fonte = k12},
    {.coluna = 46, .dado = Item("QUANTIDADE"), .mascara = kMascaraQuantidade, .largura = 7,
     .ajuste = Ajuste::PadLeftSpaces, .fonte = k12},
    {.coluna = 55, .dado = Item("VALOR_UNITARIO"), .mascara = kMascaraValor, .largura = 9,
     .ajuste = Ajuste::PadLeftSpaces, .fonte = k12},
    {.coluna = 65, .dado = Item("VALOR_TOTAL"), .mascara = kMascaraValor, .largura = 10,
     .ajuste = Ajuste::PadLeftSpaces, .fonte = k12},
    {.coluna = 76, .dado = Item("ICMS"), .mascara = "#0", .fonte = k12},
};
constexpr DuasListas kListas = listas(kProduto, 8, k12, nullptr);

// A sheet the invoice leaves: the service boxes (with services), the totals, carrier and volume boxes voided, the
// number in the stub.
constexpr Campo kServicosDeixados[] = {
    {.linha = 42, .coluna = 70, .dado = Lit("******"), .condicao = SeMarca(kComServicos)},
    {.linha = 44, .coluna = 70, .dado = Lit("******"), .condicao = SeMarca(kComServicos)},
};
constexpr Campo kNumeroDeixado[] = {
    {.linha = 69, .coluna = 71, .dado = Numero(), .mascara = kMascaraNumeroNota, .fonte = k8}};
constexpr auto kFolhaDeixada =
    Junta(Junta(ComoMapa(kServicosDeixados), ComoMapa(comum::kAnuladoHelvan)), ComoMapa(kNumeroDeixado));
constexpr Quebra kQuebra = quebra(25, 39, kFolhaDeixada, kCabecalhoContinuacao);

constexpr CampoFatiado kObservacaoCorpo{
    .campo = {.linha = 36, .coluna = 2, .dado = Cab("OBSERVACOES_CORPO"), .filtro = Filtro::JoinLines, .fonte = k12},
    .largura = 95,
    .fatias = 2};
constexpr Campo kCaixasServicos[] = {
    Valor(42, 70, Consulta(kValorIss, "Valor_ISS"), 10, Ajuste::PadLeftSpaces),
    Valor(44, 70, Consulta(kSomaServicos, "VALOR_TOTAL_SERVICO"), 10, Ajuste::PadLeftSpaces),
};
constexpr Campo kUltimaFolha[] = {
    Valor(47, 3, Cab("BASE_ICMS"), 10, Ajuste::PadLeftSpaces),
    Valor(47, 20, Cab("IMPOSTO_ICMS"), 10, Ajuste::PadLeftSpaces),
    Valor(47, 70, Consulta(kSomaProdutos, "VALOR_TOTAL_PRODUTO"), 10, Ajuste::PadLeftSpaces),
    Valor(49, 3, Cab("FRETE"), 10, Ajuste::PadLeftSpaces),
    Valor(49, 36, Cab("DESPESAS_ACESSORIAS"), 10, Ajuste::PadLeftSpaces),
    Valor(49, 50, Cab("VALOR_TOTAL_IPI"), 10, Ajuste::PadLeftSpaces),
    Valor(49, 70, Cab("VALOR_TOTAL"), 10, Ajuste::PadLeftSpaces),
    {52, 2, Cab("RAZAO_SOCIAL_TRANSPORTADORA")},
    {52, 50, Cab("TIPO_FRETE")},
    {.linha = 52, .coluna = 53, .dado = Cab("PLACA_VEICULO"), .fonte = k12},
    {52, 65, PorRegra(CnpjTransportadora)},
    {54, 2, Cab("ENDERECO_TRANSPORTADORA")},
    {54, 44, Cab("CIDADE_TRANSPORTADORA")},
    {54, 62, Cab("UF_TRANSPORTADORA")},
    {54, 66, Cab("INSCRICAO_ESTADUAL_TRANSP")},
    {56, 6, Cab("QUANTIDADE_VOLUMES")},
    {56, 19, Cab("ESPECIE_VOLUMES")},
    {56, 33, Cab("MARCA")},
    {.linha = 56, .coluna = 56, .dado = Cab("PESO_BRUTO"), .mascara = kMascaraPesoTotal, .largura = 10,
     .ajuste = Ajuste::PadLeftSpaces},
    {.linha = 56, .coluna = 70, .dado = Cab("PESO_LIQUIDO"), .mascara = kMascaraPesoTotal, .largura = 10,
     .ajuste = Ajuste::PadLeftSpaces},
    {.linha = 69, .coluna = 24, .dado = Cab("NOME_CLIENTE"), .largura = 60, .ajuste = Ajuste::Corta, .fonte = k17},
    {.linha = 69, .coluna = 57, .dado = Cab("VALOR_TOTAL"), .mascara = "#0.00", .largura = 10,
     .ajuste = Ajuste::PadLeftSpaces},
    {.linha = 69, .coluna = 71, .dado = Numero(), .mascara = kMascaraNumeroNota, .fonte = k8},
};

// The additional data, from line 59 with no lower limit.
constexpr int kLinhaAdicionais = 59;
constexpr Campo kDescontoIcmsLinha[] = {{.coluna = 2, .dado = Consulta(kDescontoIcms, "VALOR_ICMS"),
                                         .mascara = kMascaraValorCurto, .prefixo = "Valor do ICMS descontado R$ ",
                                         .fonte = k12}};
constexpr Campo kBaseReduzida[] = {
    {.coluna = 2, .dado = Consulta(kBasesReduzidas, "OBSERVACAO"), .fonte = k17},
    {.coluna = 29, .dado = Consulta(kBasesReduzidas, "BASE_CALCULO"), .mascara = kMascaraValor, .largura = 10,
     .ajuste = Ajuste::PadLeftSpaces, .fonte = k17},
};

}  // namespace helvan

// A text in slices of 70 on consecutive lines at column 2 (condensed), at most four; gives the line after the last.
int imprimeSetenta(Documento& doc, const std::string& texto, int linha) {
  for (const std::string& fatia : Fatias(texto, 70, 4)) doc.ImpF(linha++, 2, fatia, k17);
  return linha;
}

// The additional observations: the joined text in its slices, then one line more (also for a text that joins to
// nothing). Nothing at all without them.
int imprimeObservacoesAdicionais(DocumentoNotaAvulsa& doc, int linha) {
  if (doc.Cabecalho().FieldByName("OBSERVACOES_ADICIONAIS").IsNull()) return linha;
  const int depois = imprimeSetenta(doc, JoinLines(doc.S("OBSERVACOES_ADICIONAIS")), linha);
  return depois == linha ? linha + 1 : depois;
}

int imprimeDadosAdicionais(DocumentoNotaAvulsa& doc, int linha) {
  if (doc.N("VENDA_ORGAO_PUBLICO") != 0) {
    doc.LeConsulta(kDescontoIcms, Sql("desconto_icms_nota_avulsa"), "sequencial_nota_saida", [&](TQuery& q) {
      if (q.FieldByName("VALOR_ICMS").AsFloat() > 0) ImprimeMapa(doc, helvan::kDescontoIcmsLinha, linha++);
    });
    return imprimeObservacoesAdicionais(doc, linha);
  }
  bool reduzidas = false;
  doc.LeConsulta(kBasesReduzidas, Sql("bases_reduzidas_nota_avulsa"), "sequencial_nota", [&](TQuery& q) {
    for (q.First(); !q.Eof(); q.Next()) {
      reduzidas = true;
      ImprimeMapa(doc, helvan::kBaseReduzida, linha++);
    }
  });
  if (reduzidas) return linha;
  // Only an invoice none of whose items names a product (a services invoice) prints its additional observations.
  bool comProduto = false;
  doc.LeConsulta(kProdutoDaNota, Sql("produto_nota_avulsa"), "sequencial_nota",
                 [&](TQuery& q) { comProduto = !q.IsEmpty(); });
  return comProduto ? linha : imprimeObservacoesAdicionais(doc, linha);
}

TQuery& abreServicos(DocumentoNotaAvulsa& doc) {
  TQuery& servicos = doc.AbreConsulta(kServicos, Sql("servicos_nota_avulsa"), "SEQ_NOTA");
  doc.Trabalho().defineMarca(kComServicos, !servicos.IsEmpty());
  return servicos;
}

void imprimeComSomaProdutos(DocumentoNotaAvulsa& doc, Mapa mapa) {
  doc.LeConsulta(kSomaProdutos, Sql("soma_produtos"), "Sequencial", [&](TQuery&) { ImprimeMapa(doc, mapa); });
}

struct Helvan;
void imprimeHelvan(DocumentoNotaAvulsa& doc, const Helvan&);

// The invoice query without the exit time, the issuing company and the substitution columns, reading whether the
// order category sells to a public body; the products query with the services query's columns.
struct Helvan {
  NotaAvulsa nota{.notas = "cabecalho_nota_avulsa_sem_empresa",
                  .itens = "produtos_servicos_nota_avulsa",
                  .colunaApos = "DESCRICAO_CATEGORIA",
                  .coluna = "CATEGORIA_PEDIDO.VENDA_ORGAO_PUBLICO,"};
  Quebra quebra = helvan::kQuebra;
  void (*blocos)(DocumentoNotaAvulsa&, const Helvan&) = imprimeHelvan;
};

void imprimeHelvan(DocumentoNotaAvulsa& doc, const Helvan& f) {
  const bool comServicos = !abreServicos(doc).IsEmpty();
  ImprimeMapa(doc, helvan::kCabecalho);
  doc.LeParcelas(
      [&](TQuery& parcelas) {
        comum::ImprimeParcelasPorLinha(doc, parcelas, helvan::kLinhaParcelas, helvan::kParcelasPorLinha);
      },
      kParcelas, "parcelas_nota_avulsa_sem_titulo");
  Corpo corpo(doc, f.quebra);
  corpo.Inicia();
  ImprimeDuasListas(doc, corpo, helvan::kListas);
  doc.AbreConsulta(kTextosGrupoIcms, Sql(kSqlTextosGrupoIcms), "sequencial_nota");
  int linha = imprimeDadosAdicionais(doc, helvan::kLinhaAdicionais);
  TQuery& textos = doc.Consulta(kTextosGrupoIcms);
  for (textos.First(); !textos.Eof(); textos.Next())
    linha = imprimeSetenta(doc, JoinLines(textos.FieldByName("OBSERVACAO").AsString()), linha);
  ImprimeFatiado(doc, helvan::kObservacaoCorpo);
  if (comServicos)
    doc.LeConsulta(kSomaServicos, Sql("soma_servicos"), "Sequencial", [&](TQuery&) {
      doc.LeConsulta(kValorIss, Sql("valor_iss_nota"), "SEQUENCIAL_NOTA_SAIDA",
                     [&](TQuery&) { ImprimeMapa(doc, helvan::kCaixasServicos); });
    });
  imprimeComSomaProdutos(doc, helvan::kUltimaFolha);
}

// ==== Garvo =========================================================================================================

namespace garvo {

constexpr Campo kTopo[] = {{4, 110, Lit("XX")}, {4, 155, Numero(), kMascaraNumeroNota}};
constexpr LugaresCliente kCliente{.natureza = {11, 2}, .cfop = {11, 62}, .nome = {15, 2}, .documento = {15, 110},
    .emissao = {15, 151}, .endereco = {17, 2}, .bairro = {17, 90}, .cep = {17, 130}, .saida = {17, 151},
    .cidade = {20, 2}, .fone = {20, 75}, .uf = {20, 103}, .inscricao = {20, 115}};
constexpr auto kCabecalho = Junta(ComoMapa(kTopo), Cliente(kCliente, kFormatoNotaAvulsa));
constexpr Campo kHora[] = {{20, 152, PorRegra(HoraServidorComSegundos)}};
constexpr auto kCabecalhoContinuacao = Junta(kCabecalho, ComoMapa(kHora));

// Two instalments to a line from line 25, as many lines as there are instalments.
constexpr int kLinhaParcelas = 25;
constexpr Campo kParcela1[] = {
    {0, 90, Consulta(kParcelas, "data_vencimento")},
    {.coluna = 52, .dado = Consulta(kParcelas, "VALOR"), .mascara = kMascaraValor, .largura = 10,
     .ajuste = Ajuste::AlignRight},
};
constexpr Campo kParcela2[] = {
    {0, 149, Consulta(kParcelas, "data_vencimento")},
    {.coluna = 120, .dado = Consulta(kParcelas, "VALOR"), .mascara = kMascaraValor, .largura = 10,
     .ajuste = Ajuste::AlignRight},
};
constexpr Mapa kParcelasPorLinha[] = {kParcela1, kParcela2};

constexpr Campo kProduto[] = {
    {.coluna = 1, .dado = Item("CODIGO_PRODUTO"), .mascara = "#####", .largura = 5, .ajuste = Ajuste::PadLeftSpaces,
     .condicao = SeNaoNulo()},
    {.coluna = 69, .dado = Item("PESO"), .mascara = "##,###.000", .largura = 12, .ajuste = Ajuste::PadLeftSpaces},
    {.coluna = 87, .dado = Item("Codigo_Classificacao"), .largura = 4, .ajuste = Ajuste::Corta},
    {0, 93, Item("CODIGO_SITUACAO_TRIBUTARIA")},
    {.coluna = 100, .dado = Item("CODIGO_UNIDADE_MEDIDA"), .largura = 3, .ajuste = Ajuste::Corta},
    {.coluna = 103, .dado = Item("QUANTIDADE"), .mascara = kMascaraQuantidade, .largura = 7,
     .ajuste = Ajuste::PadLeftSpaces},
    {.coluna = 122, .dado = Item("VALOR_UNITARIO"), .mascara = kMascaraValor, .largura = 9,
     .ajuste = Ajuste::PadLeftSpaces},
    {.coluna = 145, .dado = Item("VALOR_TOTAL"), .mascara = kMascaraValor, .largura = 10,
     .ajuste = Ajuste::PadLeftSpaces},
    {0, 160, Item("ICMS"), "#0"},
};
constexpr DuasListas kListas = listas(kProduto, 11, kImp, LinhaDeTexto);

// The stub of every sheet.
constexpr Campo kCanhoto[] = {
    {90, 80, Cab("NOME_FANTAZIA")},
    {90, 132, Cab("PLACA_VEICULO")},
    {90, 151, Numero(), kMascaraNumeroNota},
};
constexpr auto kFolhaDeixada = Junta(ComoMapa(comum::kAnuladoGarvo), ComoMapa(kCanhoto));
constexpr Quebra kQuebra = quebra(31, 45, kFolhaDeixada, kCabecalhoContinuacao);

constexpr Campo kFecho[] = {
    Valor(60, 3, Cab("BASE_ICMS"), 10, Ajuste::PadLeftSpaces),
    Valor(60, 40, Cab("IMPOSTO_ICMS"), 10, Ajuste::PadLeftSpaces),
    Valor(60, 145, Consulta(kSomaProdutos, "VALOR_TOTAL_PRODUTO"), 10, Ajuste::PadLeftSpaces),
    Valor(63, 3, Cab("FRETE"), 10, Ajuste::PadLeftSpaces),
    Valor(63, 60, Cab("DESPESAS_ACESSORIAS"), 10, Ajuste::PadLeftSpaces),
    Valor(63, 110, Cab("VALOR_TOTAL_IPI"), 10, Ajuste::PadLeftSpaces),
    Valor(63, 145, Cab("VALOR_TOTAL"), 10, Ajuste::PadLeftSpaces),
    {67, 2, Cab("RAZAO_SOCIAL_TRANSPORTADORA")},
    {67, 89, Cab("TIPO_FRETE")},
    {67, 105, Cab("PLACA_VEICULO")},
    {67, 135, PorRegra(CnpjTransportadora)},
    {69, 2, Cab("ENDERECO_TRANSPORTADORA")},
    {69, 75, Cab("CIDADE_TRANSPORTADORA")},
    {69, 124, Cab("UF_TRANSPORTADORA")},
    {69, 135, Cab("INSCRICAO_ESTADUAL_TRANSP")},
    {72, 6, Cab("QUANTIDADE_VOLUMES")},
    {72, 30, Cab("ESPECIE_VOLUMES")},
    {72, 50, Cab("MARCA")},
    {.linha = 72, .coluna = 90, .dado = Cab("PESO_BRUTO"), .mascara = kMascaraPesoTotal, .largura = 10,
     .ajuste = Ajuste::PadLeftSpaces},
    {.linha = 72, .coluna = 150, .dado = Cab("PESO_LIQUIDO"), .mascara = kMascaraPesoTotal, .largura = 10,
     .ajuste = Ajuste::PadLeftSpaces},
};
constexpr CampoFatiado kAdicionais{
    .campo = {.linha = 82, .coluna = 26, .dado = Cab("OBSERVACOES_ADICIONAIS"), .filtro = Filtro::JoinLines},
    .largura = 60,
    .fatias = 2};

}  // namespace garvo

struct Garvo;
void imprimeGarvo(DocumentoNotaAvulsa& doc, const Garvo&);

// Helvan's invoice query; the products query with a row per ICMS-group text after the products.
struct Garvo {
  NotaAvulsa nota{.notas = "cabecalho_nota_avulsa_sem_empresa",
                  .itens = "produtos_textos_nota_avulsa_garvo",
                  .colunaApos = "DESCRICAO_CATEGORIA",
                  .coluna = "CATEGORIA_PEDIDO.VENDA_ORGAO_PUBLICO,"};
  Quebra quebra = garvo::kQuebra;
  void (*blocos)(DocumentoNotaAvulsa&, const Garvo&) = imprimeGarvo;
};

// A joined text in pieces of `largura` at column 1, one a line while the rest, trimmed, is not empty; gives the line
// after the last.
int imprimeAparado(Documento& doc, const std::string& texto, int largura, int linha) {
  for (const std::string& fatia : FatiasAteORestoVazio(JoinLines(texto), largura)) doc.Imp(linha++, 1, fatia);
  return linha;
}

void imprimeGarvo(DocumentoNotaAvulsa& doc, const Garvo& f) {
  // The products query's second part names the invoice's key `seq_nota`: the parameters are one, as names are bound
  // whatever their case.
  abreServicos(doc);
  ImprimeMapa(doc, garvo::kCabecalho);
  doc.LeParcelas(
      [&](TQuery& parcelas) {
        comum::ImprimeParcelasPorLinha(doc, parcelas, garvo::kLinhaParcelas, garvo::kParcelasPorLinha);
      },
      kParcelas, "parcelas_nota_avulsa_sem_titulo");
  Corpo corpo(doc, f.quebra);
  corpo.Inicia();
  ImprimeDuasListas(doc, corpo, garvo::kListas);
  int linha = imprimeAparado(doc, doc.S("OBSERVACOES_CORPO"), 150, corpo.LinhaDaArea(0) + 1);
  TQuery& textos =
      doc.AbreConsulta(kTextosGrupoIcms, ComEtiqueta(Sql(kSqlTextosGrupoIcms), kEtiquetaTextos), "sequencial_nota");
  for (textos.First(); !textos.Eof(); textos.Next())
    linha = imprimeAparado(doc, textos.FieldByName("OBSERVACAO").AsString(), 145, linha);
  imprimeComSomaProdutos(doc, garvo::kFecho);
  ImprimeFatiado(doc, garvo::kAdicionais);
  ImprimeMapa(doc, garvo::kCanhoto);
}

// ---- the runs ------------------------------------------------------------------------------------------------------

// The stored numbers, the set-up dialog (which may switch the preview off), the preview's print button inactive
// while previewing, and the post-print block only outside the preview.
constexpr engine::Run kRunHelvan = [] {
  engine::Run run = kRunNotaAvulsa;
  run.relatorio.botaoImprimir = true;
  run.escrita.emPreview = false;
  return run;
}();
constexpr engine::Run kRunGarvo = [] {
  engine::Run run = kRunHelvan;
  run.portao = Portao::DepoisDaSelecao;
  return run;
}();

constexpr Geometria kGeometriaHelvan{.linhas = 72, .colunas = 83, .lpp = 0, .tamanhoPadrao = TamanhoFonte::Cpi10,
                                     .usaGerenciadorImpr = true, .preview = true};
constexpr Geometria kGeometriaGarvo{.linhas = 96, .colunas = 175, .lpp = 1, .tamanhoPadrao = TamanhoFonte::Cpi20,
                                    .usaGerenciadorImpr = true, .preview = true};
constexpr LayoutNotaAvulsa<Helvan> kHelvan = NotaAvulsaComRun(kRunHelvan, kGeometriaHelvan, Helvan{});
constexpr LayoutNotaAvulsa<Garvo> kGarvo = NotaAvulsaComRun(kRunGarvo, kGeometriaGarvo, Garvo{});

}  // namespace

void ImpressaoNotaAvulsaHelvan(TComponent* owner, TRDprint* printer) {
  DocumentoNotaAvulsa doc(owner, printer, kHelvan.familia.nota.tag);
  Executa(doc, kHelvan);
}

void ImpressaoNotaAvulsaGarvo(TComponent* owner, TRDprint* printer) {
  DocumentoNotaAvulsa doc(owner, printer, kGarvo.familia.nota.tag);
  Executa(doc, kGarvo);
}

engine::RegistroLayout standalone::RegistroHelvan() {
  return RegistroDaAvulsa(kHelvan, {{"cabecalho", helvan::kCabecalho},
                                    {"parcela1", helvan::kParcela1, Linhas::DaBase},
                                    {"parcela2", helvan::kParcela2, Linhas::DaBase},
                                    {"parcela3", helvan::kParcela3, Linhas::DaBase},
                                    {"produto", helvan::kProduto, Linhas::DaBase},
                                    {"retencao", kRetencao, Linhas::DaBase},
                                    {"descontoIcms", helvan::kDescontoIcmsLinha, Linhas::DaBase},
                                    {"baseReduzida", helvan::kBaseReduzida, Linhas::DaBase},
                                    {"servicos", helvan::kCaixasServicos},
                                    {"ultimaFolha", helvan::kUltimaFolha}});
}

engine::RegistroLayout standalone::RegistroGarvo() {
  return RegistroDaAvulsa(kGarvo, {{"cabecalho", garvo::kCabecalho},
                                   {"parcela1", garvo::kParcela1, Linhas::DaBase},
                                   {"parcela2", garvo::kParcela2, Linhas::DaBase},
                                   {"produto", garvo::kProduto, Linhas::DaBase},
                                   {"retencao", kRetencao, Linhas::DaBase},
                                   {"fecho", garvo::kFecho},
                                   {"canhoto", garvo::kCanhoto}});
}

}  // namespace vorna
