// The standalone-invoice forms of the Brenvale group's plants, Marvix and Lomber: twins of 96 lines by 150 columns
// at 8 lines and 20 characters per inch, the stored numbers, one report for the run. One piece of code prints both;
// each plant's coordinates are its data. Marvix prints a fifth instalment and repeats the client, the number, the
// date and the items below the stub; Lomber tags its statements and names the substitution amount its own way.
#include "printing/common/outgoing_texts.h"
#include "printing/standalone/blocos.h"
#include "printing/standalone/nota_avulsa.h"
#include "printing/standalone/layouts.h"

namespace vorna {
namespace {

using namespace engine;
using namespace standalone;

// Unit prices carry four decimals; a zero price comes out as 0,0000, which the price field of
// kItem then pads on the left to 12 characters.
constexpr const char* kMascaraUnitario = "###,###,##0.0000";

// Declared ahead because Planta's default for blocos names imprime, while imprime itself takes a
// Planta.
struct Planta;
void imprime(DocumentoNotaAvulsa& doc, const Planta& p);

// The data of one plant's form. The two layouts fill it with designated initializers, which C++
// accepts only in declaration order, so moving a member here means moving it in kMarvix and
// kLomber too. A member that a plant leaves out keeps its default, which is how Lomber goes
// without the repeated blocks.
struct Planta {
  NotaAvulsa nota{};
  // Neither plant sets this, so both print through imprime; a form that needed another order of
  // blocks would supply its own function here.
  void (*blocos)(DocumentoNotaAvulsa&, const Planta&) = imprime;
  Mapa cabecalho;
  Parcelas parcelas;
  CorpoNotaAvulsa corpo;
  Mapa fecho;            // totals, carrier and volumes
  Produtor produtor;
  comum::ColunasResumo tabelaIcms;  // the ICMS table, from its first line
  ListaNcm ncm;
  Mapa canhoto;
  Mapa repeticao{};      // below the stub: the client, the number, the date ...
  // Zero stands for no repeated items: imprime tests for a value above zero before it prints them.
  int primeiraLinhaItemRepetido = 0;
  Mapa itemRepetido{};   // ... and every item, one line each
};

// ---- what both forms share ---------------------------------------------------------------------------------------

constexpr Geometria kGeometria{.linhas = 96, .colunas = 150, .lpp = 1, .tamanhoPadrao = TamanhoFonte::Cpi20};

// The values index the pair of places in each CampoPlanta, so they must keep the order in which
// the tables below write them, Marvix at 0 and Lomber at 1.
enum Forma { kFormaMarvix = 0, kFormaLomber = 1 };

// A field and its place on each plant's form: Marvix's first, Lomber's second.
using CampoPlanta = CampoFormas<2>;

constexpr CampoPlanta kTopo[] = {
    {{.dado = Lit("XX")}, {{{3, 87}, {2, 85}}}},
    {{.dado = Numero(), .mascara = kMascaraNumeroNota, .fonte = FonteImpressao::Comprimir12}, {{{3, 120}, {2, 120}}}},
};

constexpr auto kParcelaEsquerda = Parcela(
    {.numero = {0, 12}, .vencimento = {0, 38}, .valor = {0, 57}, .larguraValor = 10, .consulta = kParcelas},
    kFormatoNotaAvulsa);
constexpr auto kParcelaDireita = Parcela(
    {.numero = {0, 79}, .vencimento = {0, 104}, .valor = {0, 123}, .larguraValor = 10, .consulta = kParcelas},
    kFormatoNotaAvulsa);

// Lines are offsets from the item's own line, which starts at 22 for Marvix and 21 for Lomber. The
// numeric fields with a width are padded on the left so that their digits line up in the column.
// The description has no entry in this map.
constexpr CampoPlanta kItem[] = {
    {{.dado = Item("CODIGO_PRODUTO"), .largura = 7, .ajuste = Ajuste::PadLeftSpaces}, {{{0, 6}, {0, 6}}}},
    {{.dado = Item("QUANTIDADE"), .mascara = kMascaraQuantidade, .largura = 7, .ajuste = Ajuste::PadLeftSpaces},
     {{{0, 68}, {0, 72}}}},
    {{.dado = Item("CODIGO_SITUACAO_TRIBUTARIA")}, {{{0, 78}, {0, 83}}}},
    {{.dado = Item("CODIGO_UNIDADE_MEDIDA"), .largura = 3, .ajuste = Ajuste::Corta}, {{{0, 82}, {0, 87}}}},
    {{.dado = Item("PESO"), .mascara = kMascaraPesoProduto, .largura = 6, .ajuste = Ajuste::PadLeftSpaces},
     {{{0, 91}, {0, 91}}}},
    {{.dado = Item("VALOR_UNITARIO"), .mascara = kMascaraUnitario, .largura = 12, .ajuste = Ajuste::PadLeftSpaces},
     {{{0, 104}, {0, 100}}}},
    {{.dado = Item("VALOR_TOTAL"), .mascara = kMascaraValor, .largura = 10, .ajuste = Ajuste::PadLeftSpaces},
     {{{0, 122}, {0, 118}}}},
    {{.dado = Item("ICMS"), .mascara = kMascaraAliquotaItem}, {{{0, 134}, {0, 133}}}},
};

// The stub lies at fixed sheet lines, 66 for Marvix and 64 for Lomber, with the same columns on
// both. The client's name is cut at 52 characters, which keeps it from running into the total at
// column 90.
constexpr CampoPlanta kCanhoto[] = {
    {{.dado = Cab("DATA_EMISSAO")}, {{{66, 20}, {64, 20}}}},
    {{.dado = Cab("NOME_CLIENTE"), .largura = 52, .ajuste = Ajuste::Corta, .prefixo = "Cliente: "},
     {{{66, 36}, {64, 36}}}},
    {{.dado = Cab("VALOR_TOTAL"), .mascara = kMascaraValor, .prefixo = "Valor Total: "}, {{{66, 90}, {64, 90}}}},
    {{.dado = Numero(), .mascara = kMascaraNumeroNota, .fonte = FonteImpressao::Comprimir12}, {{{66, 118}, {64, 118}}}},
};

constexpr std::array<int, 4> kColunasNcm{54, 70, 86, 102};

// Prints one invoice, block by block, from the plant's data. The body must come before the totals,
// because an invoice with too many body lines stops the run there and nothing of the foot may have
// been placed by then.
void imprime(DocumentoNotaAvulsa& doc, const Planta& p) {
  ImprimeMapa(doc, p.cabecalho);
  ImprimeParcelas(doc, p.parcelas);
  ImprimeCorpo(doc, p.corpo);
  ImprimeMapa(doc, p.fecho);
  ImprimeProdutorEAdicionais(doc, p.produtor);
  ImprimeTabelaIcms(doc, p.tabelaIcms);
  ImprimeNcm(doc, p.ncm);
  ImprimeMapa(doc, p.canhoto);
  ImprimeMapa(doc, p.repeticao);
  // Lomber leaves the first line at zero and skips this. Its repeticao map is empty as well, so
  // the call above needs no such test.
  if (p.primeiraLinhaItemRepetido > 0) ImprimeItensRepetidos(doc, p.primeiraLinhaItemRepetido, p.itemRepetido);
}

// Runs one export: the document is built on the caller's owner and printer with the plant's
// statement tag, and lives for this call alone. Marvix sets no nota, so it takes the default tag
// of NotaAvulsa.
void executa(TComponent* owner, TRDprint* printer, const LayoutNotaAvulsa<Planta>& layout) {
  DocumentoNotaAvulsa doc(owner, printer, layout.familia.nota.tag);
  Executa(doc, layout);
}

// Describes a layout by its named field maps. Linhas::DaBase marks the four maps whose lines are
// offsets from a moving base and so start at 0; the others hold sheet lines. A field map added to
// Planta has to be listed here as well to become part of the description.
engine::RegistroLayout registro(const LayoutNotaAvulsa<Planta>& layout) {
  const Planta& p = layout.familia;
  return RegistroDaAvulsa(layout, {{"cabecalho", p.cabecalho},
                                   {"parcela esquerda", p.parcelas.esquerda, Linhas::DaBase},
                                   {"parcela direita", p.parcelas.direita, Linhas::DaBase},
                                   {"item", p.corpo.item, Linhas::DaBase},
                                   {"fecho", p.fecho},
                                   {"canhoto", p.canhoto},
                                   {"repeticao", p.repeticao},
                                   {"item repetido", p.itemRepetido, Linhas::DaBase}});
}

// ---- Marvix ------------------------------------------------------------------------------------------------------

constexpr LugaresCliente kClienteMarvix{.natureza = {8, 5}, .cfop = {8, 48}, .nome = {11, 5}, .documento = {11, 92},
    .emissao = {11, 123}, .endereco = {13, 5}, .bairro = {13, 81}, .cep = {13, 104}, .saida = {13, 123},
    .cidade = {15, 5}, .fone = {15, 61}, .uf = {15, 83}, .inscricao = {15, 92}, .hora = {15, 123},
    .antes = kHoraAntesDaInscricao};
// The two top fields and the client block become one map, printed by a single ImprimeMapa call.
constexpr auto kCabecalhoMarvix = Junta(NaForma(kTopo, kFormaMarvix), Cliente(kClienteMarvix, kFormatoNotaAvulsa));

// Rows 1-2 on the first line, 3-4 on the next, the fifth in the right place of the third.
constexpr comum::LugarParcela kParcelasMarvix[] = {{0, false}, {0, true}, {1, false}, {1, true}, {2, true}};

constexpr auto kItemMarvix = NaForma(kItem, kFormaMarvix);

// The first line of totals is 43. The body starts at 22, so its twenty permitted lines end at 41
// and stay clear of it.
constexpr LugaresFecho kLugaresMarvix{.baseIcms = {43, 21}, .icms = {43, 46}, .baseSubstituicao = {43, 75},
    .icmsSubstituicao = {43, 101}, .produtos = {43, 126}, .frete = {45, 21}, .seguro = {45, 46}, .despesas = {45, 75},
    .ipi = {45, 101}, .total = {45, 126}, .transportadora = {48, 5}, .tipoFrete = {48, 89}, .placa = {48, 92},
    .cgc = {48, 120}, .endereco = {50, 5}, .cidade = {50, 74}, .uf = {50, 102}, .inscricao = {50, 120},
    .volumes = {52, 11}, .especie = {52, 32}, .pesoBruto = {52, 100}, .pesoLiquido = {52, 120},
    .substituicao = true, .fontePlaca = FonteImpressao::Comprimir12};
constexpr auto kFechoMarvix = Fecho(kLugaresMarvix, kFormatoNotaAvulsa);

constexpr auto kCanhotoMarvix = NaForma(kCanhoto, kFormaMarvix);

constexpr Campo kRepeticaoMarvix[] = {
    {70, 11, Cab("NOME_CLIENTE"), nullptr, 52, Ajuste::Corta},
    {70, 75, Numero(), kMascaraNumeroNota},
    {70, 114, Cab("DATA_EMISSAO")},
};

constexpr Campo kItemRepetidoMarvix[] = {
    {0, 9, Item("CODIGO_PRODUTO"), nullptr, 7, Ajuste::PadLeftSpaces},
    {0, 17, Item("DESCRICAO"), nullptr, 50, Ajuste::Corta, Filtro::StripSpecialChars | Filtro::JoinLines},
    {0, 101, Item("PESO"), kMascaraPesoProduto, 6, Ajuste::PadLeftSpaces},
    {0, 108, Item("VALOR_UNITARIO"), kMascaraUnitario, 12, Ajuste::PadLeftSpaces},
    {0, 122, Item("VALOR_TOTAL"), kMascaraValor, 10, Ajuste::PadLeftSpaces},
};

// No nota is given, so the run uses the default statements, without a tag.
const LayoutNotaAvulsa<Planta> kMarvix = NotaAvulsaComRun(kRunNotaAvulsa, kGeometria, Planta{
    .cabecalho = kCabecalhoMarvix,
    .parcelas = {17, kParcelasMarvix, kParcelaEsquerda, kParcelaDireita},
    .corpo = {.primeiraLinhaItem = 22, .item = kItemMarvix},
    .fecho = kFechoMarvix,
    .produtor = {.primeiraLinha = 55},
    .tabelaIcms = {55, 54, 63, 76, 22, 95, 111},
    .ncm = {62, kColunasNcm},
    .canhoto = kCanhotoMarvix,
    .repeticao = kRepeticaoMarvix,
    .primeiraLinhaItemRepetido = 72,
    .itemRepetido = kItemRepetidoMarvix,
});

// ---- Lomber ------------------------------------------------------------------------------------------------------

constexpr const char* kTagLomber = "/*PRG#7919*/";

// These places are not Marvix's moved by a fixed amount. Fields that share a line there can be a
// line apart here, such as the name on 10 and the document on 11, so each must be adjusted on its
// own.
constexpr LugaresCliente kClienteLomber{.natureza = {7, 5}, .cfop = {7, 47}, .nome = {10, 5}, .documento = {11, 88},
    .emissao = {11, 123}, .endereco = {12, 5}, .bairro = {13, 81}, .cep = {13, 103}, .saida = {13, 123},
    .cidade = {14, 5}, .fone = {15, 61}, .uf = {15, 81}, .inscricao = {15, 92}, .hora = {15, 123},
    .antes = kHoraAntesDaInscricao};
constexpr auto kCabecalhoLomber = Junta(NaForma(kTopo, kFormaLomber), Cliente(kClienteLomber, kFormatoNotaAvulsa));

// Rows 1-2 on the first line, 3-4 on the next; a fifth row is not printed.
constexpr comum::LugarParcela kParcelasLomber[] = {{0, false}, {0, true}, {1, false}, {1, true}};

constexpr auto kItemLomber = NaForma(kItem, kFormaLomber);

// The substitution's amount as Lomber's invoice query names it.
constexpr LugaresFecho kLugaresLomber{.baseIcms = {39, 21}, .icms = {39, 46}, .baseSubstituicao = {39, 75},
    .icmsSubstituicao = {39, 101}, .produtos = {39, 126}, .frete = {41, 21}, .seguro = {41, 46}, .despesas = {41, 75},
    .ipi = {41, 101}, .total = {41, 126}, .transportadora = {44, 5}, .tipoFrete = {45, 89}, .placa = {45, 91},
    .cgc = {45, 120}, .endereco = {46, 5}, .cidade = {47, 74}, .uf = {47, 102}, .inscricao = {47, 120},
    .volumes = {48, 11}, .especie = {48, 32}, .pesoBruto = {49, 100}, .pesoLiquido = {49, 120},
    .substituicao = true, .fontePlaca = FonteImpressao::Comprimir12, .colunaIcmsSubstituicao = "VALOR_ICMS_SUBSTITUICAO"};
constexpr auto kFechoLomber = Fecho(kLugaresLomber, kFormatoNotaAvulsa);

constexpr auto kCanhotoLomber = NaForma(kCanhoto, kFormaLomber);

// The invoice query and the post-print block are files of their own (tagged, and the substitution amount named
// VALOR_ICMS_SUBSTITUICAO); the other statements are the model's with the tag.
const LayoutNotaAvulsa<Planta> kLomber = NotaAvulsaComRun(kRunNotaAvulsa, kGeometria, Planta{
    .nota = {.notas = "cabecalho_nota_avulsa_lomber", .atualiza = "atualiza_nota_avulsa_impressa_lomber",
             .tag = kTagLomber},
    .cabecalho = kCabecalhoLomber,
    .parcelas = {17, kParcelasLomber, kParcelaEsquerda, kParcelaDireita},
    .corpo = {.primeiraLinhaItem = 21, .item = kItemLomber},
    .fecho = kFechoLomber,
    .produtor = {.primeiraLinha = 51},
    .tabelaIcms = {52, 54, 63, 76, 22, 95, 111},
    .ncm = {59, kColunasNcm},
    .canhoto = kCanhotoLomber,
});

}  // namespace

// The layouts are private to this source; these two entry points and the two functions below are
// what reaches them from outside.
void ImpressaoNotaAvulsaBrenvaleMarvix(TComponent* owner, TRDprint* printer) { executa(owner, printer, kMarvix); }
void ImpressaoNotaAvulsaBrenvaleLomber(TComponent* owner, TRDprint* printer) { executa(owner, printer, kLomber); }

// Built from the same object that the export prints from, so the description and the printed form
// cannot drift apart.
engine::RegistroLayout standalone::RegistroBrenvaleMarvix() {
  return registro(kMarvix);
}
engine::RegistroLayout standalone::RegistroBrenvaleLomber() {
  return registro(kLomber);
}

}  // namespace vorna
