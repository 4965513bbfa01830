// Mavrel's standalone-invoice form: 66 lines by 160 columns at 6 lines and 20 characters per inch, the stored numbers
// whatever the configuration says, every statement tagged. The host's print confirmation is asked once the invoice
// query is open; a refusal leaves the component untouched.
//
// The rows are the items and, after them, the body observation in slices of 130 characters, each slice printed at
// column 1 line by line, broken at its carriage returns. Rows that do not fit a sheet (17 on the first, 16 under a
// brought-forward line) continue on the next one: "A TRANSPORTAR" with the carried total, the boxes filled with
// asterisks, the foot, a new sheet with the header again and "DE TRANSPORTE" once there is a total to carry. A sheet
// that the last row fills is not carried. Only the last sheet gets the ICMS-group texts, the real boxes, the ICMS
// table, the additional data and the NCM list.
#include <algorithm>

#include "printing/common/formulario_mavrel.h"
#include "printing/common/outgoing_texts.h"
#include "printing/standalone/blocos.h"
#include "printing/standalone/layouts.h"
#include "printing/standalone/nota_avulsa.h"
#include "shell/text_helpers.h"

namespace vorna {
namespace {

using namespace engine;
using namespace standalone;

constexpr const char* kTag = "/*PRG#7593*/";
constexpr const char* kMascaraPesoMavrel = "#,###,###.000";
constexpr const char* kMascaraPesoVolumes = "###.000";
constexpr const char* kMascaraAliquota = "#0.0";

// The carrier's tax number by the kind of its entity (an empty box for a number without digits).
std::optional<std::string> documentoTransportadora(Documento& doc, const char*) {
  return common::DocumentoTransportadora(doc.S("TIPO_PESSOA_TRANSP"), doc.S("CGC_TRANSPORTADORA"));
}

// The quantity of an item not sold by the kilo, when it has one.
bool foraDoKgComQuantidade(Documento& doc) {
  TQuery& item = doc.Itens();
  return item.FieldByName("CODIGO_UNIDADE_MEDIDA").AsString() != "KG" && item.FieldByName("QUANTIDADE").AsFloat() != 0;
}

// ---- the form ----------------------------------------------------------------------------------------------------

constexpr Campo kTopo[] = {
    {.linha = 3, .coluna = 103, .dado = Lit("XX"), .fonte = FonteImpressao::Comprimir12},
    {.linha = 3, .coluna = 144, .dado = Numero(), .mascara = kMascaraNumeroNota, .fonte = FonteImpressao::Comprimir12},
};
constexpr LugaresCliente kCliente{.natureza = {8, 1}, .cfop = {8, 56}, .nome = {11, 1}, .documento = {11, 104},
    .emissao = {11, 146}, .endereco = {13, 1}, .bairro = {13, 80}, .cep = {13, 124}, .saida = {13, 146},
    .cidade = {15, 1}, .fone = {15, 66}, .uf = {15, 97}, .inscricao = {15, 106}};
constexpr auto kCabecalho = Junta(ComoMapa(kTopo), Cliente(kCliente, kFormatoNotaAvulsa));

// An item row: quantity and weight for an item sold by the kilo, else the quantity further right when there is one.
constexpr Campo kItem[] = {
    {0, 2, Item("CODIGO_PRODUTO"), nullptr, 7, Ajuste::PadLeftSpaces},
    {.coluna = 58, .dado = Item("QUANTIDADE"), .mascara = kMascaraQuantidade, .largura = 7,
     .ajuste = Ajuste::PadLeftSpaces, .condicao = SeIgual(Item("CODIGO_UNIDADE_MEDIDA"), "KG")},
    {0, 70, Item("CODIGO_CLASSIFICACAO"), nullptr, 4, Ajuste::Corta},
    {0, 77, Item("CODIGO_SITUACAO_TRIBUTARIA")},
    {0, 85, Item("CODIGO_UNIDADE_MEDIDA"), nullptr, 3, Ajuste::Corta},
    {.coluna = 91, .dado = Item("PESO"), .mascara = kMascaraPesoMavrel, .largura = 12, .ajuste = Ajuste::PadLeftSpaces,
     .condicao = SeIgual(Item("CODIGO_UNIDADE_MEDIDA"), "KG")},
    {.coluna = 94, .dado = Item("QUANTIDADE"), .mascara = kMascaraQuantidade, .largura = 7,
     .ajuste = Ajuste::PadLeftSpaces, .condicao = Se(foraDoKgComQuantidade)},
    {0, 106, Item("VALOR_UNITARIO"), "###,###,##0.0000", 10, Ajuste::PadLeftSpaces},
    {0, 126, Item("VALOR_TOTAL"), kMascaraValor, 10, Ajuste::PadLeftSpaces},
    {0, 140, Item("ICMS"), kMascaraAliquota},
    {0, 146, Item("IPI"), kMascaraAliquota},
    {0, 150, Item("IPI_VALOR"), kMascaraValor, 8, Ajuste::PadLeftSpaces},
};

// The freight box whatever the freight type; the gross and net weights to the gram; the carrier's tax number by its
// kind.
constexpr FormatoNota kFormato = [] {
  FormatoNota f = kFormatoNotaAvulsa;
  f.frete = {.dado = Cab("FRETE"), .mascara = kMascaraValor};
  f.mascaraPeso = kMascaraPesoVolumes;
  return f;
}();
using F = LugaresFecho;
constexpr Propria<F> kFechoProprio[] = {{&F::cgc, {.dado = PorRegra(documentoTransportadora)}}};
constexpr LugaresFecho kLugaresFecho = [] {
  LugaresFecho l = comum::kLugaresFechoMavrel;
  l.proprias = kFechoProprio;
  return l;
}();
constexpr auto kFecho = Fecho(kLugaresFecho, kFormato);

// Every sheet's foot: the client, the invoice's total and the number in the stub.
constexpr Campo kRodape[] = {
    {63, 40, Cab("NOME_CLIENTE"), nullptr, 60, Ajuste::Corta},
    {.linha = 63, .coluna = 105, .dado = Cab("VALOR_TOTAL"), .mascara = kMascaraValor, .prefixo = "Valor Total: "},
    {.linha = 63, .coluna = 144, .dado = Numero(), .mascara = kMascaraNumeroNota, .fonte = FonteImpressao::Expandido},
};

// A sheet that the invoice leaves: its boxes filled with asterisks (the carrier's name and address a column to the
// right of where they print), then the foot.
constexpr auto kFolha = Junta(comum::kAnuladoMavrel, ComoMapa(kRodape));

// 17 rows on the first sheet, 16 under the brought-forward line, which waits for a total above 0; the step runs
// before every row, description line and body-text line, so a sheet the last row fills is not carried.
constexpr Quebra kQuebra = Transporta(kPorLinhasComTotal, {.areas = {{{.linhaInicial = 18,
                                                                         .limite = 17,
                                                                         .aTransportar = kATransportar,
                                                                         .deTransporte = kDeTransporte}}},
                                                              .rodapeFolha = kFolha,
                                                              .cabecalhoFolha = kCabecalho});

constexpr ItensTransportados kItens{.item = kItem,
                                    .descricao = {14, 40, 5},
                                    .colunaTexto = "OBSERVACAO_CORPO",
                                    .texto = {.coluna = 1, .semAvanco = true, .comoArmazenado = true, .semPecaVazia = true}};

constexpr Fatiado kTextosGrupoIcms{1, 152, 3};
constexpr comum::ColunasResumo kTabelaIcms{
    .primeiraLinha = 55, .natureza = 2, .base = 11, .observacao = 24, .larguraObservacao = 22, .imposto = 49,
    .aliquota = 66, .cabecalho = "Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota",
    .linhaCabecalho = 54, .colunaCabecalho = 2};
// The additional data in slices of 79 from the line after the ICMS table; none on the NCM list's lines.
constexpr Fatiado kAdicionais{1, 79, 5};
constexpr int kLinhaAdicionais = 54;
constexpr int kLinhaNcm = 59;
constexpr ListaNcm kNcm{kLinhaNcm, {1, 18, 34, 50}};

// ---- the run -----------------------------------------------------------------------------------------------------

struct Mavrel;
void imprime(DocumentoNotaAvulsa& doc, const Mavrel&);

// Files of its own for the invoice query (without the exit time, the issuing company and the substitution columns,
// with the carrier's kind of entity), the items with the body-observation slices and the post-print block, each
// tagged; the other statements are the model's with the tag.
struct Mavrel {
  NotaAvulsa nota{.notas = "cabecalho_nota_avulsa_mavrel", .itens = "itens_nota_avulsa_mavrel",
                  .atualiza = "atualiza_nota_avulsa_impressa_mavrel", .tag = kTag};
  Quebra quebra = kQuebra;
  void (*blocos)(DocumentoNotaAvulsa&, const Mavrel&) = imprime;
};

constexpr Geometria kGeometria{.linhas = 66, .colunas = 160, .lpp = 0, .tamanhoPadrao = TamanhoFonte::Cpi20,
                               .gerenciadorDoHost = true};
constexpr engine::Run kRunMavrel = [] {
  engine::Run run = kRunNotaAvulsa;
  run.portao = Portao::DepoisDaSelecao;
  return run;
}();
constexpr LayoutNotaAvulsa<Mavrel> kMavrel = NotaAvulsaComRun(kRunMavrel, kGeometria, Mavrel{});

void imprime(DocumentoNotaAvulsa& doc, const Mavrel& f) {
  ImprimeMapa(doc, kCabecalho);
  Corpo corpo(doc, f.quebra);
  corpo.Inicia();
  ImprimeItensTransportados(doc, corpo, kItens);
  ImprimeTextosGrupoIcms(doc, kTextosGrupoIcms, 37);
  ImprimeMapa(doc, kFecho);
  const int linhas = ImprimeTabelaIcms(doc, kTabelaIcms);
  const int primeira = linhas > 0 ? kTabelaIcms.primeiraLinha + linhas : kLinhaAdicionais;
  const std::string adicionais = JoinLines(StripSpecialChars(doc.S("OBSERVACOES_ADICIONAIS")));
  const Fatiado cabem{kAdicionais.coluna, kAdicionais.largura, std::clamp(kLinhaNcm - primeira, 0, kAdicionais.fatias)};
  ImprimeFatias(doc, adicionais, cabem, primeira);
  ImprimeNcm(doc, kNcm);
  ImprimeMapa(doc, kRodape);
}

}  // namespace

void ImpressaoNotaAvulsaMavrel(TComponent* owner, TRDprint* printer) {
  DocumentoNotaAvulsa doc(owner, printer, kMavrel.familia.nota.tag);
  Executa(doc, kMavrel);
}

engine::RegistroLayout standalone::RegistroMavrel() {
  return RegistroDaAvulsa(kMavrel, {{"cabecalho", kCabecalho},
                                    {"item", kItem, Linhas::DaBase},
                                    {"fecho", kFecho},
                                    {"rodape", kRodape}});
}

}  // namespace vorna
