// The Jorvel family's forms: Jorvel (66 x 96 on RDprint4), its northern plant JorvelNorte and Gadrin (66 x 166 on
// RDprint, Gadrin a copy of JorvelNorte's form with its own tax summary).
#include "platform/text/text.h"
#include "printing/engine/atalhos.h"
#include "printing/common/outgoing_texts.h"
#include "printing/engine/engine.h"
#include "printing/engine/formas.h"
#include "printing/engine/leitura.h"
#include "printing/engine/sql.h"
#include "printing/outgoing/jorvel_familia.h"
#include "printing/outgoing/layouts.h"
#include "printing/outgoing/regras.h"
#include "shell/text_helpers.h"

namespace vorna {
namespace {

using namespace outgoing;
using namespace engine;

// Unit values have two decimals and a thousands separator. 1234.56 becomes eight characters,
// exactly the width of 8 that both item tables give this column; from 10,000 up the text is longer
// than the column.
constexpr const char* kMascaraUnitarioJorvel = "###,##0.00";

// ---- rules -------------------------------------------------------------------------------------------------------

// The operation code, "-" and the first characters of its description (the argument is their count).
std::optional<std::string> OperacaoEDescricao(Documento& nota, const char* largura) {
  // The count arrives as text because a rule's argument is a string. It limits the description
  // alone, so the printed text is longer than the count: with "25", operation 5101 gives "5101-"
  // plus at most 25 characters, 30 in all. Copy counts from 1.
  return nota.S("CODIGO_NATUREZA_OPERACAO") + "-" +
         Copy(nota.S("DESCRICAO_NATUREZA_OPERACAO"), 1, static_cast<long>(StrToInt(largura)));
}

// ---- fields shared by the three forms -----------------------------------------------------------------------------

constexpr Campo F(int linha, int coluna, Dado dado, int fonte = kImp, const char* mascara = nullptr) {
  // The font comes before the mask here, although Campo has them the other way round, so a field
  // with a mask must name its font too. Width, adjustment, condition and prefix cannot be given;
  // fields that need them are written out in full.
  return {.linha = linha, .coluna = coluna, .dado = dado, .mascara = mascara, .fonte = fonte};
}
// An item column padded on the left to its width.
constexpr Campo Pad(int coluna, const char* nome, const char* mascara, int largura, int fonte = kImp) {
  // No line is set, because an item's line is relative to the body's current one. The two-form
  // table passes column 0, as its own list of places supplies the column.
  return {.coluna = coluna, .dado = Item(nome), .mascara = mascara, .largura = largura,
          .ajuste = Ajuste::PadLeftSpaces, .fonte = fonte};
}
// Has no place of its own. The two-form table takes this field whole, but Jorvel's row takes just
// its data and repeats the width and the cut, so a new width must be changed there as well.
constexpr Campo kDescricaoItem{.dado = Item("DESCRICAO"), .largura = 40, .ajuste = Ajuste::Corta};
// The condition belongs to the field: whoever copies the data without it also prints the field for
// an invoice whose observations are null. Jorvel's foot therefore copies both.
constexpr Campo kObservacoesNota{.dado = Cab("OBSERVACOES"), .condicao = SeNaoNulo()};
// The net weight is read from a query of its own, while the gross weight beside it in the foot is
// a column of the invoice.
constexpr Campo kPesoLiquidoNota{.dado = Consulta("Q_PesoNota", "PESO_LIQUIDO"), .mascara = kMascaraPesoVolumes};

// ---- Jorvel --------------------------------------------------------------------------------------------------------

constexpr int J = FonteImpressao::Normal10;
constexpr int C12 = FonteImpressao::Comprimir12;

// The number box (NumeroCurto / NumeroLongo): a longer number's last six characters in the page's own pitch (12
// cpi), header and stub alike.
constexpr Campo kCabecalhoJorvel[] = {
    F(3, 60, Lit("XX"), J),
    NumeroCurto(3, 86, J),
    NumeroLongo(3, 86),
    F(8, 2, PorRegra(OperacaoEDescricao, "25"), J),
    F(8, 30, Cab("CODIGO_NATUREZA_OPERACAO"), J),
    F(11, 2, Cab("NOME_ENTIDADE_CLIENTE"), J),
    F(11, 62, PorRegra(CpfCnpjCliente), J),
    F(11, 85, Cab("DATA_EMISSAO"), J),
    F(13, 2, Cab("ENDERECO_CLIENTE"), J),
    F(13, 53, Cab("BAIRRO_CLIENTE"), J),
    F(13, 73, Cab("CEP_CLIENTE"), J),
    F(13, 85, Cab("DATA_SAIDA"), J),
    F(14, 86, PorRegra(HoraServidor), kImp),
    F(15, 2, Cab("CIDADE_CLIENTE"), J),
    F(15, 38, Cab("FONE_CLIENTE"), J),
    F(15, 57, Cab("UF_CLIENTE"), J),
    F(15, 62, PorRegra(InscricaoFormatada), J),
    LinhaSeloFiscal(16, 10, J),
};
// Jorvel's item row and foot are in fonts of their own, with a four-digit product code, a two-letter unit, the
// carrier's CNPJ in its pieces and the carrier's city cut to its box.
constexpr Campo kItemJorvel[] = {
    Pad(1, "CODIGO_PRODUTO", "####", 5, C12),
    {.coluna = 7, .dado = kDescricaoItem.dado, .largura = 40, .ajuste = Ajuste::Corta, .fonte = C12},
    F(0, 51, Item("CODIGO_SITUACAO_TRIBUTARIA"), C12),
    {.coluna = 55, .dado = Item("CODIGO_UNIDADE_MEDIDA"), .largura = 2, .ajuste = Ajuste::Corta, .fonte = C12},
    Pad(57, "QUANTIDADE", kMascaraQuantidade, 7, C12),
    Pad(65, "PESO_LIQUIDO", kMascaraPesoProduto, 6, C12),
    Pad(72, "VALOR_UNITARIO", kMascaraUnitarioJorvel, 8, C12),
    Pad(83, "TOTAL_ITEM", kMascaraValor, 10, C12),
    F(0, 94, Item("ALIQUOTA_ICMS"), C12, "#0"),
};
// The "0,00" boxes are fixed text and stay so whatever the invoice holds. The carrier's city is
// cut to 18 characters so that a long name does not run into the state at column 71.
constexpr Campo kFechoJorvel[] = {
    {.linha = 39, .coluna = 40, .dado = kObservacoesNota.dado, .condicao = kObservacoesNota.condicao},
    F(41, 8, Cab("BASE_ICMS"), J, kMascaraValor),
    F(41, 24, Cab("IMPOSTO_ICMS"), J, kMascaraValor),
    F(41, 50, Lit("0,00"), J),
    F(41, 70, Lit("0,00"), J),
    F(41, 82, Cab("TOTAL_PRODUTOS"), J, kMascaraValor),
    F(43, 8, PorRegra(CaixaFrete), J),
    F(43, 24, Lit("0,00"), J),
    F(43, 50, Cab("DESPESAS_ACESSORIAS"), J, kMascaraValor),
    F(43, 70, Cab("VALOR_TOTAL_IPI"), J, kMascaraValor),
    F(43, 82, Cab("VALOR_TOTAL"), J, kMascaraValor),
    F(46, 2, Cab("RAZAO_SOCIAL_TRANSPORTADORA"), J),
    F(46, 56, Cab("TIPO_FRETE"), J),
    F(46, 59, Cab("PLACA_VEICULO"), J),
    F(46, 75, PorRegra(CnpjTransportadora), J),
    F(48, 2, Cab("ENDERECO_TRANSPORTADORA"), J),
    {.linha = 48, .coluna = 48, .dado = Cab("CIDADE_TRANSPORTADORA"), .largura = 18, .ajuste = Ajuste::Corta,
     .fonte = J},
    F(48, 71, Cab("UF_TRANSPORTADORA"), J),
    F(48, 75, Cab("INSCRICAO_ESTADUAL_TRANSP"), J),
    F(50, 10, Cab("QUANTIDADE_VOLUMES"), J),
    F(50, 20, PorRegra(EspecieVolumes), J),
    F(50, 67, Cab("PESO_BRUTO"), J, kMascaraPesoVolumes),
    F(50, 84, kPesoLiquidoNota.dado, J, kPesoLiquidoNota.mascara),
};
// The two number fields share one place, as in the header: one serves short numbers, the other
// long ones. Move them together, or the number changes place with its length.
constexpr Campo kCanhotoJorvel[] = {
    F(62, 54, Lit("RG:"), C12),
    NumeroCurto(62, 86, C12),
    NumeroLongo(62, 86),
    F(64, 20, Cab("NOME_CLIENTE"), C12),
    {.linha = 64, .coluna = 75, .dado = Cab("VALOR_TOTAL"), .mascara = kMascaraValor, .prefixo = "R$ ", .fonte = C12},
};

constexpr LayoutJorvel kJorvel = LayoutDaFamiliaJorvel(
    SaltandoSeisZeros(ComFormulario(kRunJorvel, 66, 96, TamanhoFonte::Cpi12)),
    {.rdprint4 = true,
     .metodos = {"METODO_E", nullptr},
     .primeiraLinhaItem = 19,
     .linhaCorpo = {35, 36, 37},
     .cabecalho = kCabecalhoJorvel,
     .item = kItemJorvel,
     .fecho = kFechoJorvel,
     .observacoes = {.linha = 53, .ultima = 56, .coluna = 2, .fonte = FonteImpressao::Comprimir17},
     .abate = {.linha = 57, .fonte = C12, .empresa1 = "GADO ABATIDO NO FRIGOIFICO JORVEL LTDA "},
     .canhoto = kCanhotoJorvel});

// ---- JorvelNorte and Gadrin: one form, two sets of places ---------------------------------------------------------

enum FormaNorte { kFormaNorte = 0, kFormaGadrin = 1 };
using CampoNorte = CampoFormas<2>;

// Each field has two places, JorvelNorte's first and Gadrin's second; an empty one leaves the
// field off that form, as with the server's time on Gadrin. The operation's description is cut to
// 28 characters: from column 2 it ends at 29, just before the code at column 30 or 31. The fiscal
// seal line is built with place 0, 0 because its real place stands in the list.
constexpr CampoNorte kCabecalhoNorte[] = {
    {{.dado = Lit("XX")}, {{{2, 60}, {2, 61}}}},
    {{.dado = Numero(), .mascara = kMascaraNumeroNota}, {{{2, 86}, {2, 88}}}},
    {{.dado = Cab("DESCRICAO_NATUREZA_OPERACAO"), .largura = 28, .ajuste = Ajuste::Corta}, {{{7, 2}, {7, 2}}}},
    {{.dado = Cab("CODIGO_NATUREZA_OPERACAO")}, {{{7, 30}, {7, 31}}}},
    {{.dado = Cab("NOME_ENTIDADE_CLIENTE")}, {{{10, 2}, {10, 2}}}},
    {{.dado = PorRegra(CpfCnpjCliente)}, {{{10, 62}, {10, 62}}}},
    {{.dado = Cab("DATA_EMISSAO")}, {{{10, 86}, {10, 86}}}},
    {{.dado = Cab("ENDERECO_CLIENTE")}, {{{12, 2}, {12, 2}}}},
    {{.dado = Cab("BAIRRO_CLIENTE")}, {{{12, 52}, {12, 53}}}},
    {{.dado = Cab("CEP_CLIENTE")}, {{{12, 73}, {12, 73}}}},
    {{.dado = Cab("DATA_SAIDA")}, {{{12, 86}, {12, 86}}}},
    {{.dado = Cab("CIDADE_CLIENTE")}, {{{14, 2}, {14, 2}}}},
    {{.dado = Cab("FONE_CLIENTE")}, {{{14, 37}, {14, 37}}}},
    {{.dado = Cab("UF_CLIENTE")}, {{{14, 56}, {14, 57}}}},
    {{.dado = PorRegra(InscricaoFormatada)}, {{{14, 62}, {14, 62}}}},
    {{.dado = PorRegra(HoraServidor)}, {{{14, 86}, {}}}},
    {LinhaSeloFiscal(0, 0, kImp), {{{15, 10}, {15, 10}}}},
};
constexpr CampoNorte kItemNorte[] = {
    {Pad(0, "CODIGO_PRODUTO", "#####", 5), {{{0, 1}, {0, 1}}}},
    {kDescricaoItem, {{{0, 7}, {0, 7}}}},
    {{.dado = Item("CODIGO_SITUACAO_TRIBUTARIA")}, {{{0, 50}, {0, 51}}}},
    {{.dado = Item("CODIGO_UNIDADE_MEDIDA"), .largura = 3, .ajuste = Ajuste::Corta}, {{{0, 54}, {0, 55}}}},
    {Pad(0, "QUANTIDADE", kMascaraQuantidade, 7), {{{0, 56}, {0, 57}}}},
    {Pad(0, "PESO_LIQUIDO", kMascaraPesoProduto, 6), {{{0, 64}, {0, 65}}}},
    {Pad(0, "VALOR_UNITARIO", kMascaraUnitarioJorvel, 8), {{{0, 72}, {0, 72}}}},
    {Pad(0, "TOTAL_ITEM", kMascaraValor, 10), {{{0, 83}, {0, 83}}}},
    {{.dado = Item("ALIQUOTA_ICMS"), .mascara = "#0"}, {{{0, 94}, {0, 94}}}},
};
// Every line is one above its counterpart in Jorvel's foot. Unlike there, the carrier's tax number
// prints as stored, not through the rule that formats it, and the city is not cut. Gadrin's first
// boxes sit five or six columns further right, for example the ICMS base at 14 instead of 8.
constexpr CampoNorte kFechoNorte[] = {
    {kObservacoesNota, {{{38, 40}, {38, 40}}}},
    {{.dado = Cab("BASE_ICMS"), .mascara = kMascaraValor}, {{{40, 8}, {40, 14}}}},
    {{.dado = Cab("IMPOSTO_ICMS"), .mascara = kMascaraValor}, {{{40, 24}, {40, 30}}}},
    {{.dado = Lit("0,00")}, {{{40, 50}, {40, 55}}}},
    {{.dado = Lit("0,00")}, {{{40, 70}, {40, 70}}}},
    {{.dado = Cab("TOTAL_PRODUTOS"), .mascara = kMascaraValor}, {{{40, 82}, {40, 82}}}},
    {{.dado = PorRegra(CaixaFrete)}, {{{42, 8}, {42, 14}}}},
    {{.dado = Lit("0,00")}, {{{42, 24}, {42, 30}}}},
    {{.dado = Cab("DESPESAS_ACESSORIAS"), .mascara = kMascaraValor}, {{{42, 50}, {42, 55}}}},
    {{.dado = Cab("VALOR_TOTAL_IPI"), .mascara = kMascaraValor}, {{{42, 70}, {42, 70}}}},
    {{.dado = Cab("VALOR_TOTAL"), .mascara = kMascaraValor}, {{{42, 82}, {42, 82}}}},
    {{.dado = Cab("RAZAO_SOCIAL_TRANSPORTADORA")}, {{{45, 2}, {45, 2}}}},
    {{.dado = Cab("TIPO_FRETE")}, {{{45, 55}, {45, 57}}}},
    {{.dado = Cab("PLACA_VEICULO")}, {{{45, 59}, {45, 59}}}},
    {{.dado = Cab("CGC_TRANSPORTADORA")}, {{{45, 75}, {45, 75}}}},
    {{.dado = Cab("ENDERECO_TRANSPORTADORA")}, {{{47, 2}, {47, 2}}}},
    {{.dado = Cab("CIDADE_TRANSPORTADORA")}, {{{47, 48}, {47, 48}}}},
    {{.dado = Cab("UF_TRANSPORTADORA")}, {{{47, 70}, {47, 70}}}},
    {{.dado = Cab("INSCRICAO_ESTADUAL_TRANSP")}, {{{47, 75}, {47, 75}}}},
    {{.dado = Cab("QUANTIDADE_VOLUMES")}, {{{49, 10}, {49, 10}}}},
    {{.dado = PorRegra(EspecieVolumes)}, {{{49, 20}, {49, 20}}}},
    {{.dado = Cab("PESO_BRUTO"), .mascara = kMascaraPesoVolumes}, {{{49, 67}, {49, 67}}}},
    {kPesoLiquidoNota, {{{49, 84}, {49, 84}}}},
};
constexpr CampoNorte kCanhotoNorte[] = {
    {{.dado = Lit("RG:")}, {{{61, 54}, {}}}},
    {{.dado = Cab("NUMERO_PEDIDO"), .prefixo = "Pedido No. - "}, {{{}, {51, 20}}}},
    {{.dado = Numero(), .mascara = kMascaraNumeroNota}, {{{61, 86}, {61, 86}}}},
    {{.dado = Cab("NOME_CLIENTE")}, {{{63, 20}, {63, 20}}}},
    {{.dado = Cab("VALOR_TOTAL"), .mascara = kMascaraValor, .prefixo = "R$ "}, {{{63, 75}, {63, 75}}}},
};

// The form picks which place of each pair is taken, so the order of the enum and the order of the
// places must agree. The results are named constants because the layouts below are built from
// them.
constexpr auto kCabecalhoJorvelNorte = NaForma(kCabecalhoNorte, kFormaNorte);
constexpr auto kCabecalhoGadrin = NaForma(kCabecalhoNorte, kFormaGadrin);
constexpr auto kItemJorvelNorte = NaForma(kItemNorte, kFormaNorte), kItemGadrin = NaForma(kItemNorte, kFormaGadrin);
constexpr auto kFechoJorvelNorte = NaForma(kFechoNorte, kFormaNorte), kFechoGadrin = NaForma(kFechoNorte, kFormaGadrin);
constexpr auto kCanhotoJorvelNorte = NaForma(kCanhotoNorte, kFormaNorte);
constexpr auto kCanhotoGadrin = NaForma(kCanhotoNorte, kFormaGadrin);

// Without a place, since it is not printed by itself: VencimentosNorte takes its text row by row
// and joins the dates into one line.
constexpr Campo kVencimento{.dado = Consulta("Q_Fatura", "data_vencimento")};

// The due dates of an order collected by bank slip, on line 55 above the slaughter lines, else on 57.
void VencimentosNorte(DocumentoNotaFaturada& nota) {
  // An order for which this query finds no row prints no due dates at all, and the instalments are
  // not even read.
  auto cobranca = Abre(nota, {.instrucao = "especie_cobranca_carteira_pedido", .parametros = kPeloPedido});
  if (cobranca->IsEmpty()) return;
  // Opened again for this invoice before the loop. kVencimento reads the query of the same name,
  // so moving this one row by row is what changes the date that TextoCampo returns.
  TQuery& fatura = Reabre(nota, "Q_Fatura", kPelaNota);
  std::string texto = "Venc. ";
  // Each date is followed by two spaces, the last one too. A row without a date adds just the
  // spaces, and an invoice without instalments leaves "Venc. " alone, which still prints.
  for (fatura.First(); !fatura.Eof(); fatura.Next()) texto += TextoCampo(nota, kVencimento).value_or("") + "  ";
  nota.ImpF(ComAbate(nota) ? 55 : 57, 1, texto, FonteImpressao::Comprimir17);
}

// Shared by both forms: a change of size or pitch here reaches JorvelNorte, which adds ComSetup to
// it, and Gadrin, which uses it as it is.
constexpr Run kRunNorte = ComFormulario(kRunJorvel, 66, 166, TamanhoFonte::Cpi12);

constexpr LayoutJorvel kJorvelNorte = LayoutDaFamiliaJorvel(
    ComSetup(kRunNorte),
    {.metodos = {"METODO_E", nullptr},
     .primeiraLinhaItem = 23,
     .linhaCorpo = {34, 35, 36},
     .cabecalho = kCabecalhoJorvelNorte,
     .item = kItemJorvelNorte,
     .fecho = kFechoJorvelNorte,
     .observacoes = {.linha = 52, .ultima = 55, .coluna = 2, .fonte = FonteImpressao::Comprimir17},
     .aposObservacoes = VencimentosNorte,
     .abate = {.linha = 56, .empresa1 = "GADO ABATIDO NO FRIGORIFICO JORVEL LTDA "},
     .canhoto = kCanhotoJorvelNorte});

// Gadrin's tax summary from line 52 by the company's PERCENTUAL_BASE.
constexpr Campo kTituloResumo[] = {{52, 2, Lit("Nat Op Base Calc ICMS  Valor do ICMS Aliq")}};
// The first column of both summary rows, with and without freight. Seven characters from column 2
// end at column 8, so a four-digit code stands in columns 5 to 8.
constexpr Campo kCodigoResumo{.coluna = 2, .dado = Consulta("Q_Resumo", "CODIGO_NATUREZA_OPERACAO"), .largura = 7,
                              .ajuste = Ajuste::AlignRight};
// Rows without a line of their own: ImprimeLinhas gives each its line. Base and tax come from
// rules here instead of the query's columns, since the freight's share has a separate line,
// kLinhaFrete.
constexpr Campo kResumoComFrete[] = {
    kCodigoResumo,
    {.coluna = 11, .dado = PorRegra(BaseSemFrete), .largura = 12, .ajuste = Ajuste::AlignRight},
    {.coluna = 24, .dado = Consulta("Q_Resumo", "OBSERVACAO"), .largura = 22, .ajuste = Ajuste::AlignLeft},
    {.coluna = 49, .dado = PorRegra(ImpostoSemFrete), .largura = 12, .ajuste = Ajuste::AlignRight},
    {.coluna = 66, .dado = Consulta("Q_Resumo", "ALIQUOTA"), .mascara = kMascaraAliquotaResumo},
};
constexpr Campo kLinhaFrete[] = {
    {0, 2, Lit("Base de Cálculo do Frete: ")},
    {.coluna = 31, .dado = Cab("FRETE"), .mascara = kMascaraValorCurto, .largura = 12, .ajuste = Ajuste::AlignRight},
    {0, 57, Lit("ICMS Frete: ")},
    {.coluna = 66, .dado = PorRegra(IcmsFrete), .largura = 12, .ajuste = Ajuste::AlignRight},
};
// Base and tax are the query's own columns, with no freight taken out, and the observation is left
// off. Base takes columns 10 to 21, tax 25 to 36, and the rate starts at 39.
constexpr Campo kResumoSemFrete[] = {
    kCodigoResumo,
    {.coluna = 10, .dado = Consulta("Q_Resumo", "BASE_CALCULO"), .mascara = kMascaraValorCurto, .largura = 12,
     .ajuste = Ajuste::AlignRight},
    {.coluna = 25, .dado = Consulta("Q_Resumo", "IMPOSTO_DEBITADO"), .mascara = kMascaraValorCurto, .largura = 12,
     .ajuste = Ajuste::AlignRight},
    {.coluna = 39, .dado = Consulta("Q_Resumo", "ALIQUOTA"), .mascara = kMascaraAliquotaResumo},
};
constexpr Campo kConvenio[] = {
    {52, 2, Lit(kTituloConvenio)},
    {53, 5, PorRegra(LinhaConvenio, "valor")},
    {54, 5, PorRegra(LinhaConvenio, "base")},
    {55, 5, PorRegra(LinhaConvenio, "icms")},
};

// Runs after Gadrin's observations and has three outcomes. A percentage of zero prints the
// summary, with a freight line if freight is on; a positive one with freight on prints kConvenio;
// a positive one without freight, or a negative one, prints nothing.
void ResumoGadrin(DocumentoNotaFaturada& nota) {
  // The query is used as it stands and not opened here, so it must already be open on the
  // company's row.
  TQuery& par = nota.Consulta("Q_Parametros");
  const double percentual = par.FieldByName("PERCENTUAL_BASE").AsFloat();
  // Only exactly 1 turns freight on; any other number counts as off.
  const bool frete = par.FieldByName("IMPRIME_FRETE_NOTA").AsFloat() == 1;
  if (percentual == 0) {
    ImprimeMapa(nota, kTituloResumo);
    TQuery& resumo = AbreResumo(nota);
    // Rows start on 53, under the title on 52. The tables have five and four fields, so each is
    // wrapped in Mapa: as bare arrays in this choice they would become plain pointers and lose
    // their length.
    const int linhas = ImprimeLinhas(nota, resumo, frete ? Mapa(kResumoComFrete) : Mapa(kResumoSemFrete), 53);
    // The freight goes directly under the last row: three rows fill 53 to 55 and put it on 56, and
    // with no rows it takes 53.
    if (frete) ImprimeMapa(nota, kLinhaFrete, 53 + linhas);
  } else if (percentual > 0 && frete) {
    ImprimeMapa(nota, kConvenio);
  }
}

constexpr LayoutJorvel kGadrin = LayoutDaFamiliaJorvel(
    kRunNorte,
    {.metodos = {"METODO_J", nullptr},
     .primeiraLinhaItem = 23,
     .linhaCorpo = {34, 35, 36},
     .cabecalho = kCabecalhoGadrin,
     .item = kItemGadrin,
     .fecho = kFechoGadrin,
     .observacoes = {.coluna = 11},
     .aposObservacoes = ResumoGadrin,
     .canhoto = kCanhotoGadrin});

}  // namespace

RegistroLayout outgoing::RegistroJorvel() { return RegistroDaJorvel(kJorvel); }
RegistroLayout outgoing::RegistroJorvelNorte() {
  return RegistroDaJorvel(kJorvelNorte);
}
RegistroLayout outgoing::RegistroGadrin() {
  // ResumoGadrin prints its tables from inside a function, so the layout's fields do not show them
  // and they are listed here by name. Linhas::DaBase marks those whose lines are relative; the
  // title and kConvenio have fixed lines. A table added to ResumoGadrin belongs in this list too.
  return RegistroDaJorvel(kGadrin,
                          {{"titulo do resumo", kTituloResumo},
                           {"resumo com frete", kResumoComFrete, Linhas::DaBase},
                           {"resumo sem frete", kResumoSemFrete, Linhas::DaBase},
                           {"linha do frete", kLinhaFrete, Linhas::DaBase},
                           {"convenio", kConvenio}});
}

// The document takes its printer choice from the same layout that is then run, so the two cannot
// disagree. ComMetodoFaturamento is applied on each call, leaving the constant layout as it is.
void ImpressaoNotaSaidaJorvel(TF_Nota_Faturada** form) {
  DocumentoJorvel nota(form, kJorvel.familia.rdprint4);
  Executa(nota, ComMetodoFaturamento(kJorvel));
}
void ImpressaoNotaSaidaJorvelNorte(TF_Nota_Faturada** form) {
  DocumentoJorvel nota(form, kJorvelNorte.familia.rdprint4);
  Executa(nota, ComMetodoFaturamento(kJorvelNorte));
}
// Neither this layout nor JorvelNorte's sets rdprint4, so both pass the default; reading it from
// the layout keeps the three entry points alike.
void ImpressaoNotaSaidaGadrin(TF_Nota_Faturada** form) {
  DocumentoJorvel nota(form, kGadrin.familia.rdprint4);
  Executa(nota, ComMetodoFaturamento(kGadrin));
}

}  // namespace vorna
