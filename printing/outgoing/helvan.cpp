// Helvan outgoing invoice: a narrow pre-numbered form of 72 lines by 83 columns at 10 characters per inch, always
// shown in the preview (its print button prints it), eleven item rows a sheet over as many sheets as the rows need,
// with its own carried lines, tax notes, seller line and stub. It runs the multi-sheet run of the pre-numbered forms.
#include <iterator>
#include <optional>
#include <string>

#include "platform/text/text.h"
#include "printing/engine/atalhos.h"
#include "printing/common/folhas_castrel.h"
#include "printing/common/formulario_helvan_garvo.h"
#include "printing/common/blocos_comuns.h"
#include "printing/engine/leitura.h"
#include "printing/outgoing/duplicatas.h"
#include "printing/common/outgoing_texts.h"
#include "printing/engine/catalogo.h"
#include "printing/engine/engine.h"
#include "printing/engine/formas.h"
#include "printing/engine/linhas.h"
#include "printing/engine/sql.h"
#include "printing/outgoing/blocos_fiscais.h"
#include "printing/outgoing/layouts.h"
#include "printing/outgoing/nota_folhas.h"
#include "printing/outgoing/nota_saida.h"
#include "printing/outgoing/regras.h"
#include "shell/database_helpers.h"
#include "shell/text_helpers.h"

namespace vorna {
namespace {

using namespace outgoing;
using namespace engine;

constexpr const char* kAutorizacao = comum::kAutorizacaoFolhas;
constexpr const char* kClassificacoesTag = "/*PRG#6197*/";

// ---- rules of the maps -------------------------------------------------------------------------------------------

// ---- the form ----------------------------------------------------------------------------------------------------

constexpr Campo kTopo[] = {
    {6, 52, Lit("XX")},
    {.linha = 6, .coluna = 70, .dado = Numero(), .mascara = kMascaraNumeroNota, .fonte = FonteImpressao::Expandido},
};
// The narrow form prints the client's name, address, district and phone condensed and cut to their boxes.
using LC = LugaresCliente;
// Each entry changes how one place of kCliente prints, while the position stays there. The widths
// count condensed characters, not columns of the form: at 17 to the inch, 77 characters of address
// take about 45 columns, so from column 2 they end near 47, before the district at 49.
constexpr Propria<LC> kClienteProprio[] = {
    {&LC::cfop, {.dado = PorRegra(Cfop), .fonte = FonteImpressao::Comprimir20}},
    {&LC::nome, {.dado = Cab("NOME_CLIENTE"), .largura = 94, .ajuste = Ajuste::Corta, .fonte = FonteImpressao::Comprimir17}},
    {&LC::endereco, {.dado = Cab("ENDERECO_CLIENTE"), .largura = 77, .ajuste = Ajuste::Corta, .fonte = FonteImpressao::Comprimir17}},
    {&LC::bairro, {.dado = Cab("BAIRRO_CLIENTE"), .largura = 23, .ajuste = Ajuste::Corta, .fonte = FonteImpressao::Comprimir17}},
    {&LC::fone, {.dado = Cab("FONE_CLIENTE"), .fonte = FonteImpressao::Comprimir17}},
};
// The places are lines and columns of the pre-numbered paper, so they move only when the form
// does. The exit date at 16,73 has its hour two lines below, which kPrimeiraFolha prints.
constexpr LugaresCliente kCliente{.natureza = {11, 2}, .cfop = {11, 28}, .nome = {14, 2}, .documento = {14, 53},
    .emissao = {14, 73}, .endereco = {16, 2}, .bairro = {16, 49}, .cep = {16, 62}, .saida = {16, 73},
    .cidade = {18, 2}, .fone = {18, 38}, .uf = {18, 49}, .inscricao = {18, 53}, .fonteNatureza = FonteImpressao::Comprimir17,
    .proprias = kClienteProprio};
// One map serves both as the head of the first sheet and as the one repeated on each continuation
// sheet, so a change here shows on all of them.
constexpr auto kCabecalho = Junta(ComoMapa(kTopo), Cliente(kCliente, kFormatoNota));

constexpr Campo kPrimeiraFolha[] = {
    {18, 74, PorRegra(HoraServidorComSegundos)},
    {.linha = 19, .coluna = 14, .dado = Cab("SELO_FISCAL"), .prefixo = "ESTA NF ACOMPANHA SELO FISCAL N. ",
     .condicao = SeIgual(Consulta("Q_Parametros", "UTILIZA_SELO_FISCAL"), "1")},
};

// This condition and the next are exact opposites, and the row map uses them in pairs at columns 8
// and 45. One field of each pair prints for a product; if the two conditions stopped being
// complementary, texts would overlap or a box would stay empty.
constexpr Condicao kEmKg = SeIgual(Item("CODIGO_UNIDADE_MEDIDA"), "KG");
constexpr Condicao kForaDeKg = SeDiferente(Item("CODIGO_UNIDADE_MEDIDA"), "KG");
// A product sold in KG shows its net weight in the quantity column, so its quantity moves here,
// behind the description. The description is cut to 20 characters rather than 27 to leave room for
// " - " and the quantity.
constexpr Campo kDescricaoKg[] = {
    {.dado = Item("DESCRICAO"), .largura = 20, .ajuste = Ajuste::Corta},
    {.dado = Item("QUANTIDADE"), .mascara = kMascaraQuantidade, .prefixo = " - "},
};

// Columns count at 10 to the inch but the texts print at 12, so a width takes five sixths of its
// number in columns. The 27 characters of the description need 22.5 columns and end just before
// column 31; the 12 of the quantity need 10, from 45 up to the unit price at 55. Check this sum
// before widening a field.
constexpr Campo kProduto[] = {
    {.coluna = 2, .dado = Item("CODIGO_PRODUTO"), .mascara = "#####", .largura = 5, .ajuste = Ajuste::PadLeftSpaces,
     .fonte = FonteImpressao::Comprimir12},
    {.coluna = 8, .dado = Item("DESCRICAO"), .largura = 27, .ajuste = Ajuste::Corta, .fonte = FonteImpressao::Comprimir12,
     .condicao = kForaDeKg},
    {.coluna = 8, .dado = Juncao(kDescricaoKg), .fonte = FonteImpressao::Comprimir12, .condicao = kEmKg},
    {.coluna = 31, .dado = Item("CODIGO_NATUREZA_OPERACAO"), .largura = 25, .ajuste = Ajuste::Corta,
     .fonte = FonteImpressao::Comprimir12},
    {.coluna = 36, .dado = Item("CODIGO_CLASSIFICACAO"), .largura = 4, .ajuste = Ajuste::Corta, .fonte = FonteImpressao::Comprimir12},
    {.coluna = 40, .dado = Item("CODIGO_SITUACAO_TRIBUTARIA"), .fonte = FonteImpressao::Comprimir12},
    {.coluna = 44, .dado = Item("CODIGO_UNIDADE_MEDIDA"), .largura = 3, .ajuste = Ajuste::Corta, .fonte = FonteImpressao::Comprimir12},
    {.coluna = 45, .dado = Item("QUANTIDADE"), .mascara = "##,###.000", .largura = 12, .ajuste = Ajuste::PadLeftSpaces,
     .fonte = FonteImpressao::Comprimir12, .condicao = kForaDeKg},
    {.coluna = 45, .dado = Item("PESO_LIQUIDO"), .mascara = "##,###.000", .largura = 12,
     .ajuste = Ajuste::PadLeftSpaces, .fonte = FonteImpressao::Comprimir12, .condicao = kEmKg},
    {.coluna = 55, .dado = Item("VALOR_UNITARIO"), .mascara = kMascaraValor, .largura = 9,
     .ajuste = Ajuste::PadLeftSpaces, .fonte = FonteImpressao::Comprimir12},
    {.coluna = 65, .dado = Item("TOTAL_ITEM"), .mascara = kMascaraValor, .largura = 10, .ajuste = Ajuste::PadLeftSpaces,
     .fonte = FonteImpressao::Comprimir12},
    {.coluna = 76, .dado = Item("ALIQUOTA_ICMS"), .mascara = "#0", .largura = 2, .ajuste = Ajuste::PadLeftSpaces,
     .fonte = FonteImpressao::Comprimir12, .condicao = Se(SemIsencaoSuframa)},
};
// A text row: the delivery place, body observations, the SUFRAMA lines and discount.
constexpr Campo kTextoCorpo[] = {
    {.coluna = 2, .dado = Item("OBSERVACAO_CORPO"), .filtro = Filtro::JoinLines, .fonte = FonteImpressao::Comprimir17},
    {.coluna = 65, .dado = Item("DESCONTO_SUFRAMA"), .mascara = kMascaraValor, .largura = 10,
     .ajuste = Ajuste::PadLeftSpaces, .fonte = FonteImpressao::Comprimir12, .condicao = SeNaoZero()},
};
// A plain line: a discount with its amount, or the load's seal number.
constexpr Campo kLinhaSimples[] = {
    {.coluna = 8, .dado = Item("DESCRICAO"), .largura = 40, .ajuste = Ajuste::Corta, .fonte = FonteImpressao::Comprimir12,
     .condicao = Se(LinhaDoLacreImpressa)},
    {.coluna = 65, .dado = Item("TOTAL_ITEM"), .mascara = kMascaraValor, .largura = 10, .ajuste = Ajuste::PadLeftSpaces,
     .fonte = FonteImpressao::Comprimir12, .condicao = Se(TotalDaLinhaImpresso)},
};

// The stub of every sheet.
constexpr Campo kCanhoto[] = {
    {.linha = 69, .coluna = 24, .dado = Cab("NOME_CLIENTE"), .largura = 60, .ajuste = Ajuste::Corta,
     .fonte = FonteImpressao::Comprimir17},
    {.linha = 69, .coluna = 57, .dado = Cab("VALOR_TOTAL"), .mascara = "#0.00", .largura = 10,
     .ajuste = Ajuste::PadLeftSpaces},
    {.linha = 69, .coluna = 71, .dado = Numero(), .mascara = kMascaraNumeroNota, .fonte = FonteImpressao::Expandido},
};

// What a continuation sheet voids and marks, then its stub.
constexpr Campo kAutorizacaoContinua[] = {
    {.linha = 37, .coluna = 8, .dado = Lit(kAutorizacao), .fonte = FonteImpressao::Comprimir12}};
constexpr Campo kMarcaContinua[] = {{65, 13, Modelo("Folha {Folha:00} / {TotalFolhas:00} - Continua...")}};
// Junta joins two maps at a time, hence the nesting. The stub is part of this foot because a sheet
// that carries over doesn't reach the closing fields of the last one; the layout names kCanhoto
// separately as its own foot.
constexpr auto kRodapeContinuacao =
    Junta(Junta(Junta(ComoMapa(kAutorizacaoContinua), ComoMapa(comum::kAnuladoHelvan)), ComoMapa(kMarcaContinua)),
          ComoMapa(kCanhoto));

// The three parts print as one text from a single place, so the phone has no column of its own and
// follows wherever the name ends, after 30 characters at most.
constexpr Campo kVendedor[] = {
    {.dado = Lit("Vendedor: ")},
    {.dado = Cab("NOME_FANTASIA_REPRESENTANTE"), .largura = 30, .ajuste = Ajuste::Corta},
    {.dado = Cab("FONE_REPRESENTANTE")},
};
// Totals, carrier, volumes, seller and order of the last sheet.
constexpr Campo kUltimaFolha[] = {
    Valor(47, 3, Cab("BASE_ICMS"), 10, Ajuste::PadLeftSpaces),
    Valor(47, 20, Cab("IMPOSTO_ICMS"), 10, Ajuste::PadLeftSpaces),
    Valor(47, 70, Cab("TOTAL_PRODUTOS"), 10, Ajuste::PadLeftSpaces),
    {.linha = 49, .coluna = 3, .dado = PorRegra(CaixaFrete), .largura = 10, .ajuste = Ajuste::PadLeftSpaces},
    Valor(49, 36, Cab("DESPESAS_ACESSORIAS"), 10, Ajuste::PadLeftSpaces),
    Valor(49, 50, Cab("VALOR_TOTAL_IPI"), 10, Ajuste::PadLeftSpaces),
    Valor(49, 70, Cab("VALOR_TOTAL"), 10, Ajuste::PadLeftSpaces),
    {52, 2, Cab("RAZAO_SOCIAL_TRANSPORTADORA")},
    {52, 50, Cab("TIPO_FRETE")},
    {.linha = 52, .coluna = 53, .dado = Cab("PLACA_VEICULO"), .fonte = FonteImpressao::Comprimir12},
    {52, 65, PorRegra(DocumentoTransportadora)},
    {54, 2, Cab("ENDERECO_TRANSPORTADORA")},
    {54, 44, Cab("CIDADE_TRANSPORTADORA")},
    {54, 63, Cab("UF_TRANSPORTADORA")},
    {.linha = 54, .coluna = 66, .dado = Cab("INSCRICAO_ESTADUAL_TRANSP"), .condicao = Se(InscricaoTransportadora)},
    {56, 6, Cab("QUANTIDADE_VOLUMES")},
    {56, 19, Cab("ESPECIE_VOLUMES")},
    {56, 33, Cab("MARCA")},
    {.linha = 56, .coluna = 56, .dado = Cab("PESO_BRUTO"), .mascara = kMascaraPesoTotal, .largura = 10,
     .ajuste = Ajuste::PadLeftSpaces, .condicao = Se(ClienteExterior)},
    {.linha = 56, .coluna = 70, .dado = Cab("PESO_LIQUIDO"), .mascara = kMascaraPesoTotal, .largura = 10,
     .ajuste = Ajuste::PadLeftSpaces},
    {.linha = 57, .coluna = 13, .dado = Juncao(kVendedor), .fonte = FonteImpressao::Comprimir17},
    {.linha = 58, .coluna = 7, .dado = Cab("NUMERO_PEDIDO"), .fonte = FonteImpressao::Comprimir17},
    {.linha = 58, .coluna = 28, .dado = Cab("CODIGO_REPRESENTANTE"), .fonte = FonteImpressao::Comprimir17},
    {.linha = 58, .coluna = 35, .dado = Cab("ORDEM_CARREGAMENTO"), .mascara = "000", .prefixo = "Seq."},
    {.linha = 65, .coluna = 13, .dado = Modelo("Folha {TotalFolhas:00} / {TotalFolhas:00}"),
     .condicao = ComVariasFolhas()},
};

constexpr Quebra kQuebra = Transporta(kPorItensComFolhas, {.areas = {{{.linhaInicial = 24,
                                                                         .limite = 11,
                                                                         .aTransportar = kATransportarPontos,
                                                                         .deTransporte = kDeTransportePontos}}},
                                                              .rodapeFolha = kRodapeContinuacao,
                                                              .cabecalhoFolha = kCabecalho});

// ---- hooks -------------------------------------------------------------------------------------------------------

// The instalments, three to a line from line 21 with no limit; the one that starts a further line shows its value
// in the shorter mask.
constexpr Grade kGradeParcelas{.linha = 21, .porLinha = 3, .distancia = 26};
constexpr Campo kParcela[] = {
    {.coluna = 8, .dado = Consulta("Q_Fatura", "data_vencimento"), .desloca = true},
    {.coluna = 19, .dado = Consulta("Q_Fatura", "valor"), .mascara = kMascaraValor, .largura = 10,
     .ajuste = Ajuste::AlignRight, .desloca = true},
};
// Used for the fourth, seventh and tenth instalments and so on. The due date is taken from
// kParcela, but the value's column, width and alignment are repeated, so a change to one map must
// be made in the other.
constexpr Campo kParcelaInicioDeLinha[] = {
    kParcela[0],
    {.coluna = 19, .dado = Consulta("Q_Fatura", "valor"), .mascara = "###,##0.00", .largura = 10,
     .ajuste = Ajuste::AlignRight, .desloca = true},
};

// Runs after the first sheet's head, so the instalments don't repeat on continuation sheets. The
// query is reopened for the current invoice because a run can print several, and it must stay open
// until the grid is done, since the map's fields read from it.
void imprimeParcelas(DocumentoNotaFolhas& nota) {
  TQuery& fatura = Reabre(nota, "Q_Fatura", kPelaNota);
  ImprimeEmGrade(nota, fatura, kParcela, kGradeParcelas, kParcelaInicioDeLinha);
  fatura.Close();
}

// The tax note on line 59: the ICMS a public body is discounted, or the reduced bases by rate, three groups to a
// line at offsets 0, 25 and 50 (a fourth group starts the next line). Leaves the line on the note's last line.
constexpr Grade kGradeBases{.linha = 59, .porLinha = 3, .distancia = 25};
void imprimeNotaFiscal(DocumentoNotaFaturada& nota) {
  Trabalho& t = nota.Trabalho();
  t.Linha = 59;
  if (nota.N("VENDA_ORGAO_PUBLICO") != 0) {
    auto q = Abre(nota, {.instrucao = "desconto_icms_orgao_publico", .parametros = kPelaNota});
    if (!q->IsEmpty() && q->FieldByName("VALOR_ICMS").AsFloat() > 0)
      nota.ImpF(59, 2, "Valor do ICMS descontado R$ " + FormatFloat(kMascaraValorCurto, q->FieldByName("VALOR_ICMS").AsFloat()),
                FonteImpressao::Comprimir12);
    return;
  }
  auto q = Abre(nota, {.instrucao = "bases_reduzidas_nota", .parametros = kPelaNota});
  int grupo = 0;
  for (q->First(); !q->Eof(); q->Next(), ++grupo) {
    const LugarGrade lugar = NaGrade(kGradeBases, grupo);
    t.Linha = lugar.linha;
    nota.ImpF(t.Linha, lugar.deslocamento + 2, q->FieldByName("OBSERVACAO").AsString(), FonteImpressao::Comprimir17);
    nota.ImpF(t.Linha, lugar.deslocamento + 15,
              PadLeftSpaces(FormatFloat(kMascaraValor, q->FieldByName("BASE_CALCULO").AsFloat()), 10), FonteImpressao::Comprimir17);
  }
}

// One observation in up to three slices of 70 from the current line, which moves past each slice printed;
// what lies beyond the 210th character is not printed.
constexpr FatiaTexto kObservacao[] = {{1, 70, 2}, {71, 70, 2}, {141, 70, 2}};

// Closes the last sheet. The order matters because t.Linha is handed along: the tax note sets it,
// the observations start below it and advance it, and the classifications print where it ends. The
// fixed-place fields of kUltimaFolha don't depend on it.
void imprimeFecho(DocumentoNotaFolhas& nota) {
  Trabalho& t = nota.Trabalho();
  imprimeNotaFiscal(nota);
  // Steps off the tax note's line, which imprimeNotaFiscal leaves as the current one. With four
  // reduced-base groups it moves from 60 to 61.
  ++t.Linha;
  ImprimeObservacoesDaBase(nota, kObservacao, FonteImpressao::Comprimir17);
  if (t.VariasFolhas()) nota.Imp(37, 8, kAutorizacao);
  AbreParametrosEFrete(nota);
  ImprimeMapa(nota, kUltimaFolha);
  const auto classificacoes = AbreClassificacoes(nota, kClassificacoesTag);
  // An invoice of several sheets leaves one line free before its classifications; on a single
  // sheet they start right at the current line.
  if (t.VariasFolhas()) ++t.Linha;
  comum::ImprimeClassificacoes(nota, *classificacoes, t.Linha, {2, 18, 34, 50}, 4, 2, FonteImpressao::Comprimir17);
}

// Ties the maps and hooks to the shared multi-sheet run. Under this series rule a company that
// doesn't control its numbering gets series "1", and one that does keeps the invoice's own. With
// pulaImpressa an invoice already marked printed still prints, but its series and print date are
// left as they were.
constexpr LayoutNotaFolhas kHelvan = NotaPreNumerada(
    RunFolhas({.linhas = 72, .colunas = 83, .lpp = 0, .tamanhoPadrao = TamanhoFonte::Cpi10, .usaGerenciadorImpr = true, .preview = true},
              Portao::Nenhum, true),
    {.sql = {.porta = "porta_impressora_tipo_faturamento_helvan", .serie = "controle_numeracao_serie_helvan",
             .marca = "marca_nota_impressa_serie_helvan"},
     .serie = RegraSerie::UmSemControle,
     .pulaImpressa = true,
     .quebra = kQuebra,
     .cabecalho = kCabecalho,
     .primeiraFolha = kPrimeiraFolha,
     .aposPrimeiraFolha = imprimeParcelas,
     .itens = {.consulta = "Q_Item_Nota_Helvan", .produto = kProduto, .texto = kLinhaSimples, .corpo = kTextoCorpo},
     .aposItens = imprimeFecho,
     .rodape = kCanhoto});

}  // namespace

// The two instalment maps are reached only from inside a hook, not through a field of the layout,
// so they are added to the register by hand. They carry no line of their own, as the grid supplies
// it.
engine::RegistroLayout outgoing::RegistroHelvan() {
  RegistroLayout r = RegistroDaNotaFolhas(kHelvan);
  r.mapas.push_back({"parcela", kParcela, Linhas::DaBase});
  r.mapas.push_back({"parcela no inicio de linha", kParcelaInicioDeLinha, Linhas::DaBase});
  return r;
}

void ImpressaoNotaSaidaHelvan(TF_Nota_Faturada** form) { ExecutaNoDocumento(kHelvan, form); }

}  // namespace vorna
