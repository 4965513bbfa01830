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
using outgoing::kMascaraAliquotaItem;
using outgoing::kMascaraNumeroNota;
using outgoing::kMascaraPesoItem;
using outgoing::kMascaraValor;

constexpr int k12cpi = FonteImpressao::Comprimir12;
constexpr const char* kMascaraPeso = "###.000";

// ---- the form ----------------------------------------------------------------------------------------------------

constexpr Campo kCabecalho[] = {
    {4, 96, Lit("XX")},
    {.linha = 4, .coluna = 128, .dado = Numero(), .mascara = kMascaraNumeroNota, .fonte = k12cpi},
    {9, 1, Cab("DESCRICAO_NATUREZA_OPERACAO"), nullptr, 40, Ajuste::Corta},
    {9, 52, PorRegra(Cfop)},
    {12, 1, Cab("NOME_CLIENTE")},
    {12, 96, PorRegra(DocumentoDestinatario)},
    {12, 138, Cab("DATA_EMISSAO")},
    {14, 1, Cab("ENDERECO_CLIENTE")},
    {14, 83, Cab("BAIRRO_CLIENTE")},
    {14, 111, Cab("CEP_CLIENTE")},
    {14, 138, Cab("DATA_SAIDA")},
    {16, 1, Cab("CIDADE_CLIENTE")},
    {16, 68, Cab("FONE_CLIENTE")},
    {16, 89, Cab("UF_CLIENTE")},
    {16, 96, PorRegra(InscricaoDestinatario)},
};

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
    {0, 97, Item("PESO"), kMascaraPesoItem, 6, Ajuste::PadLeftSpaces},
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

// Totals, carrier and volumes; the two substitution boxes hold "0,00".
constexpr Campo kFecho[] = {
    {41, 19, Cab("BASE_ICMS"), kMascaraValor},
    {41, 50, Cab("IMPOSTO_ICMS"), kMascaraValor},
    {41, 85, Lit("0,00")},
    {41, 115, Lit("0,00")},
    {41, 140, Cab("TOTAL_PRODUTOS"), kMascaraValor},
    {43, 19, PorRegra(CaixaFrete)},
    {43, 50, Lit("0,00")},
    {43, 85, Cab("DESPESAS_ACESSORIAS"), kMascaraValor},
    {43, 115, Cab("VALOR_TOTAL_IPI"), kMascaraValor},
    {43, 140, Cab("VALOR_TOTAL"), kMascaraValor},
    {46, 2, Cab("RAZAO_SOCIAL_TRANSPORTADORA")},
    {46, 73, Cab("TIPO_FRETE")},
    {.linha = 46, .coluna = 79, .dado = Cab("PLACA_VEICULO"), .fonte = k12cpi},
    {46, 105, Cab("CGC_TRANSPORTADORA")},
    {48, 2, Cab("ENDERECO_TRANSPORTADORA")},
    {48, 70, Cab("CIDADE_TRANSPORTADORA")},
    {48, 97, Cab("UF_TRANSPORTADORA")},
    {48, 105, Cab("INSCRICAO_ESTADUAL_TRANSP")},
    {50, 11, Cab("QUANTIDADE_VOLUMES")},
    {50, 20, Cab("ESPECIE_VOLUMES")},
    {50, 105, Cab("PESO_BRUTO"), kMascaraPeso},
    {50, 138, Cab("PESO_LIQUIDO"), kMascaraPeso},
};

// ---- hooks -------------------------------------------------------------------------------------------------------

struct Tolvern;
void imprime(DocumentoNotaAvulsa& doc, const Tolvern&);

// The invoice query without the exit time and the substitution columns; the items with their own unit code, freed
// once read.
struct Tolvern {
  NotaAvulsa nota{.notas = "cabecalho_nota_avulsa_tolvern", .itens = "itens_nota_avulsa_tolvern", .liberaItens = true};
  void (*blocos)(DocumentoNotaAvulsa&, const Tolvern&) = imprime;
};

constexpr Geometria kGeometria{.linhas = 66, .colunas = 160, .lpp = 0, .fonte = 4, .usaGerenciadorImpr = true};
constexpr LayoutNotaAvulsa<Tolvern> kTolvern = NotaAvulsaComRun(kRunNotaAvulsa, kGeometria, Tolvern{});

void imprime(DocumentoNotaAvulsa& doc, const Tolvern&) {
  ImprimeMapa(doc, kCabecalho);
  doc.LeParcelas([&](TQuery& parcelas) { ImprimeCorrido(doc, parcelas, kParcela, kCorrida); });
  ImprimeCorpo(doc, kCorpo);
  doc.LiberaItens();
  ImprimeMapa(doc, kFecho);
}

}  // namespace

void ImpressaoNotaAvulsaTolvern(TComponent* owner, TRDprint* printer) {
  DocumentoNotaAvulsa doc(owner, printer, kTolvern.familia.nota.tag);
  Executa(doc, kTolvern);
}

engine::RegistroLayout standalone::RegistroTolvern() {
  return {.exportacao = "ex_ImpressaoNotaAvulsaTolvern",
          .geometria = kGeometria,
          .mapas = {{"cabecalho", kCabecalho},
                    {"item", kItem, Linhas::DaBase},
                    {"fecho", kFecho}}};
}

}  // namespace vorna
