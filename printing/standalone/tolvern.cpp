// Tolvern's standalone-invoice form: 66 lines by 160 columns at 6 lines and 20 characters per inch, through the
// system spooler, with the stored numbers whatever the configuration says. The instalments run along the lines
// above the items; an item row prints its description whole; the body texts count with the items against a limit
// of 13 lines. No ICMS table, NCM list, producer line, additional data or stub.
#include "printing/common/outgoing_texts.h"
#include "printing/standalone/blocos.h"
#include "printing/standalone/nota_avulsa.h"
#include "printing/standalone/layouts.h"

namespace vorna {
namespace {

using namespace engine;
using namespace standalone;


// ---- the form ----------------------------------------------------------------------------------------------------

constexpr Campo kTopo[] = {
    {4, 96, Lit("XX")},
    {.linha = 4, .coluna = 128, .dado = Numero(), .mascara = kMascaraNumeroNota, .fonte = FonteImpressao::Comprimir12},
};
constexpr LugaresCliente kCliente{.natureza = {9, 1}, .cfop = {9, 52}, .nome = {12, 1}, .documento = {12, 96},
    .emissao = {12, 138}, .endereco = {14, 1}, .bairro = {14, 83}, .cep = {14, 111}, .saida = {14, 138},
    .cidade = {16, 1}, .fone = {16, 68}, .uf = {16, 89}, .inscricao = {16, 96}};
constexpr auto kCabecalho = Junta(ComoMapa(kTopo), Cliente(kCliente, kFormatoNotaAvulsa));

// Every instalment as "number  due date  value", one after the other from line 18, as many as there are.
constexpr Campo kParcela[] = {
    {.dado = Consulta(kParcelas, "numero_titulo")},
    {.dado = Consulta(kParcelas, "data_vencimento"), .prefixo = "  "},
    {.dado = Consulta(kParcelas, "valor"), .mascara = kMascaraValor, .prefixo = "  "},
};
constexpr Corrida kCorrida{.linha = 18, .coluna = 1, .limite = 146, .distancia = 10};

// An item row: the description whole as stored, the row's other fields after it at their own columns.
constexpr Campo kItem[] = {
    {0, 1, Item("CODIGO_PRODUTO"), nullptr, 5, Ajuste::PadLeftSpaces},
    {0, 9, Item("DESCRICAO")},
    {0, 76, Item("CODIGO_CLASSIFICACAO"), nullptr, 4, Ajuste::Corta},
    {0, 84, Item("CODIGO_SITUACAO_TRIBUTARIA")},
    {0, 93, Item("CODIGO_UNIDADE_MEDIDA"), nullptr, 3, Ajuste::Corta},
    {0, 97, Item("PESO"), kMascaraPesoProduto, 6, Ajuste::PadLeftSpaces},
    {0, 108, Item("VALOR_UNITARIO"), "###,###,##0.0000", 10, Ajuste::PadLeftSpaces},
    {0, 127, Item("VALOR_TOTAL"), kMascaraValor, 10, Ajuste::PadLeftSpaces},
    {0, 145, Item("ICMS"), kMascaraAliquotaItem},
};

constexpr CorpoNotaAvulsa kCorpo{
    .primeiraLinhaItem = 22,
    .item = kItem,
    .descricao = {9, 0, 0},  // printed by the row's map
    .observacao = {9, 150, 2},
    .textoGrupoIcms = {9, 143, 3},
    .colunaCif = 11,
    .limiarLinhaBranca = 12,
    .quebra = {.aborta = {.limite = 13}},
};

// Totals, carrier and volumes; the two substitution boxes hold "0,00"; the weights in whole grams.
constexpr FormatoNota kFormato = [] {
  FormatoNota f = kFormatoNotaAvulsa;
  f.mascaraPeso = "###.000";
  return f;
}();
constexpr LugaresFecho kLugaresFecho{.baseIcms = {41, 19}, .icms = {41, 50}, .baseSubstituicao = {41, 85},
    .icmsSubstituicao = {41, 115}, .produtos = {41, 140}, .frete = {43, 19}, .seguro = {43, 50}, .despesas = {43, 85},
    .ipi = {43, 115}, .total = {43, 140}, .transportadora = {46, 2}, .tipoFrete = {46, 73}, .placa = {46, 79},
    .cgc = {46, 105}, .endereco = {48, 2}, .cidade = {48, 70}, .uf = {48, 97}, .inscricao = {48, 105},
    .volumes = {50, 11}, .especie = {50, 20}, .pesoBruto = {50, 105}, .pesoLiquido = {50, 138},
    .fontePlaca = FonteImpressao::Comprimir12};
constexpr auto kFecho = Fecho(kLugaresFecho, kFormato);

// ---- hooks -------------------------------------------------------------------------------------------------------

struct Tolvern;
void imprime(DocumentoNotaAvulsa& doc, const Tolvern&);

// The invoice query without the exit time and the substitution columns; the items with their own unit code, freed
// once read.
struct Tolvern {
  NotaAvulsa nota{.notas = "cabecalho_nota_avulsa_tolvern", .itens = "itens_nota_avulsa_tolvern", .liberaItens = true};
  CorpoNotaAvulsa corpo = kCorpo;
  void (*blocos)(DocumentoNotaAvulsa&, const Tolvern&) = imprime;
};

constexpr Geometria kGeometria{.linhas = 66, .colunas = 160, .lpp = 0, .tamanhoPadrao = TamanhoFonte::Cpi20, .usaGerenciadorImpr = true};
constexpr LayoutNotaAvulsa<Tolvern> kTolvern = NotaAvulsaComRun(kRunNotaAvulsa, kGeometria, Tolvern{});

void imprime(DocumentoNotaAvulsa& doc, const Tolvern& f) {
  ImprimeMapa(doc, kCabecalho);
  doc.LeParcelas([&](TQuery& parcelas) { ImprimeCorrido(doc, parcelas, kParcela, kCorrida); });
  ImprimeCorpo(doc, f.corpo);
  doc.LiberaItens();
  ImprimeMapa(doc, kFecho);
}

}  // namespace

void ImpressaoNotaAvulsaTolvern(TComponent* owner, TRDprint* printer) {
  DocumentoNotaAvulsa doc(owner, printer, kTolvern.familia.nota.tag);
  Executa(doc, kTolvern);
}

engine::RegistroLayout standalone::RegistroTolvern() {
  return RegistroDaAvulsa(kTolvern, {{"cabecalho", kCabecalho},
                                     {"item", kTolvern.familia.corpo.item, Linhas::DaBase},
                                     {"fecho", kFecho}});
}

}  // namespace vorna
