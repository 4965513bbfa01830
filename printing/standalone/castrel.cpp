// The standalone-invoice forms of Castrel (66 lines by 166 columns at 6 lines and 20 characters per inch): Castrel's
// own, its sister form for company 6 and Dorvik's. One piece of code prints the three; each form's places, rows per
// sheet, statements and foot lines are its data.
//
// The run: the invoice query, then the host's print confirmation (a refusal leaves the component untouched), the
// geometry, Abrir (the set-up dialog on Castrel's form only), the stored numbers and the post-print block for every
// invoice not yet "I". Castrel's export first sends a selection whose highest company is 6 to the sister form and
// then stops silently. Castrel tags every statement of its own but the company query and the post-print block; the
// sister and Dorvik tag none.
//
// Rows that do not fit a sheet (12, 13 or 10 on the first; one less under a brought-forward line) continue on the
// next one: "A TRANSPORTAR" with the carried total, the foot's boxes filled with asterisks, the number in the stub, a
// new sheet with the header again (Dorvik's district further right) and "DE TRANSPORTE" once there is a total to
// carry. A sheet that the last row fills is carried all the same when the invoice has more rows than a sheet. On
// Castrel's form only product lines carry their value: any other row prints its code and a long description.
#include <string>
#include <utility>
#include <vector>

#include "platform/text/text.h"
#include "printing/common/blocos_comuns.h"
#include "printing/common/outgoing_texts.h"
#include "printing/standalone/blocos.h"
#include "printing/standalone/layouts.h"
#include "printing/standalone/nota_avulsa.h"
#include "shell/text_helpers.h"

namespace vorna {
namespace {

using namespace engine;
using namespace standalone;

constexpr const char* kTagCastrel = "/*PRG#6201*/";
constexpr const char* kMascaraUnitario = "###,###,##0.0000";
constexpr const char* kMascaraPesoVolumes = "###.000";
constexpr const char* kCabecalhoTabela = "Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota";

// ---- the rules -----------------------------------------------------------------------------------------------------

// Castrel's product line: a quantity, type "P" and a cleaned description of at most 200 characters. Any other row is
// a text row of the invoice.
bool naoEhProduto(TQuery& item, const std::string& descricao) {
  return item.FieldByName("QUANTIDADE").AsFloat() == 0 || item.FieldByName("TIPO").AsString() != "P" ||
         Length(descricao) > 200u;
}

// ---- what the three forms share --------------------------------------------------------------------------------------

// The freight whatever the freight type; the gross and net weights to the gram; the carrier's tax number as stored.
constexpr FormatoNota kFormato = [] {
  FormatoNota f = kFormatoNotaAvulsa;
  f.frete = {.dado = Cab("FRETE"), .mascara = kMascaraValor};
  f.mascaraPeso = kMascaraPesoVolumes;
  return f;
}();

// The exit mark and the number at 12 cpi.
enum FormaCastrel { kCastrel = 0, kQuimica = 1, kDorvik = 2 };
constexpr CampoFormas<3> kTopo[] = {
    {{.dado = Lit("XX"), .fonte = FonteImpressao::Comprimir12}, {{{4, 106}, {4, 108}, {8, 102}}}},
    {{.dado = Numero(), .mascara = kMascaraNumeroNota, .fonte = FonteImpressao::Comprimir12},
     {{{4, 144}, {4, 144}, {4, 144}}}},
};

// The stub: the client and the invoice's total, and the number in expanded print (the number alone on every sheet
// that the invoice leaves).
constexpr CampoFormas<3> kCanhoto[] = {
    {{.dado = Cab("NOME_CLIENTE"), .largura = 60, .ajuste = Ajuste::Corta, .prefixo = "Cliente: "},
     {{{61, 30}, {62, 31}, {64, 30}}}},
    {{.dado = Cab("VALOR_TOTAL"), .mascara = kMascaraValor, .prefixo = "Valor Total: "},
     {{{61, 95}, {62, 96}, {64, 95}}}},
};
constexpr CampoFormas<3> kNumeroCanhoto[] = {
    {{.dado = Numero(), .mascara = kMascaraNumeroNota, .fonte = FonteImpressao::Expandido},
     {{{62, 142}, {62, 142}, {63, 144}}}},
};

// N rows on an invoice's first sheet after `linhaAntes`, N - 1 under a brought-forward line on the line after
// `linhaContinuacao`; the label waits for a total above 0; a full last sheet is carried when there are more rows.
// The rows are counted first: a description's further line takes its place before the sheet test, so one that
// finds the sheet full once the count passes N goes to the next sheet, and the carry line takes the last place.
constexpr Quebra quebra(int linhaAntes, int linhaContinuacao, int linhasPorFolha, Mapa rodapeFolha, Mapa cabecalho) {
  return Transporta(kContadosAntes, {.areas = {{{.linhaInicial = linhaAntes,
                                                 .limite = linhasPorFolha,
                                                 .aTransportar = kATransportar,
                                                 .deTransporte = kDeTransporte,
                                                 .linhaContinuacao = linhaContinuacao}}},
                                     .rodapeFolha = rodapeFolha,
                                     .cabecalhoFolha = cabecalho});
}

struct Forma;
void imprime(DocumentoNotaAvulsa& doc, const Forma& f);

// What the three forms print below the rows, each at its own lines and columns.
struct Forma {
  NotaAvulsa nota;
  void (*blocos)(DocumentoNotaAvulsa&, const Forma&) = imprime;
  Mapa cabecalho;  // the first sheet's
  ItensTransportados itens;
  Quebra quebra;   // its sheet head: the header of the sheets a carry starts
  const char* textosGrupoIcms;
  int linhaTextos;  // 0: on the line after the rows' next line while that is above line 23, else kLinhaTextosBaixa
  Fatiado observacao;
  int linhaObservacao;
  Mapa fecho;
  int linhaTabela;  // the ICMS table's heading, its rows below; the additional data from here without rows
  int colunaTabela;
  int linhaAposTabela;  // the additional data from here once the table has rows, however many
  int colunaAdicionais;
  comum::LinhaVencimentos vencimentos;
  ListaNcm ncm;
  Mapa canhoto;
};

constexpr int kLinhaTextosBaixa = 35;
constexpr int kColunaTextos = 6;
constexpr int kLinhaLimiteTextos = 23;
// The ICMS-group texts in three ranges of their own: characters 1-139, 140-298 and 299-450.
constexpr std::pair<int, int> kTrechosTexto[] = {{1, 139}, {140, 159}, {299, 152}};
// The additional data in ranges of 70: four while text remains, three more only above line 57.
constexpr int kLarguraAdicionais = 70;
constexpr int kTrechosAdicionais = 7;
constexpr int kTrechosSempre = 4;
constexpr int kLinhaLimiteAdicionais = 57;

int imprimeTextosGrupoIcms(DocumentoNotaAvulsa& doc, const char* arquivo, int linha) {
  TQuery& textos =
      doc.AbreConsulta(kTextosGrupoIcms, ComEtiqueta(engine::Sql(arquivo), doc.Tag()), "sequencial_nota");
  for (textos.First(); !textos.Eof(); textos.Next()) {
    const std::string texto = JoinLines(textos.FieldByName("OBSERVACAO").AsString());
    for (const auto& [inicio, largura] : kTrechosTexto) {
      const std::string trecho = Copy(texto, inicio, largura);
      if (!trecho.empty()) doc.Imp(linha++, kColunaTextos, trecho);
    }
  }
  return linha;
}

void imprimeAdicionais(DocumentoNotaAvulsa& doc, int linha, int coluna) {
  if (doc.Cabecalho().FieldByName("OBSERVACOES_ADICIONAIS").IsNull()) return;
  const std::string texto = JoinLines(doc.S("OBSERVACOES_ADICIONAIS"));
  if (texto.empty()) return;
  doc.Imp(linha, coluna, Copy(texto, 1, kLarguraAdicionais));
  const int tamanho = static_cast<int>(Length(texto));
  for (int k = 1; k < kTrechosAdicionais && tamanho > k * kLarguraAdicionais; ++k) {
    if (k >= kTrechosSempre && linha >= kLinhaLimiteAdicionais) break;
    doc.Imp(++linha, coluna, Copy(texto, k * kLarguraAdicionais + 1, kLarguraAdicionais));
  }
}

void imprime(DocumentoNotaAvulsa& doc, const Forma& f) {
  ImprimeMapa(doc, f.cabecalho);
  Corpo corpo(doc, f.quebra);
  corpo.Inicia();
  ImprimeItensTransportados(doc, corpo, f.itens);
  int linhaTextos = f.linhaTextos;
  if (linhaTextos == 0) {
    const int proxima = corpo.LinhaDaArea() + 1;  // the line a next row would take
    linhaTextos = proxima < kLinhaLimiteTextos ? proxima + 1 : kLinhaTextosBaixa;
  }
  imprimeTextosGrupoIcms(doc, f.textosGrupoIcms, linhaTextos);
  ImprimeMapa(doc, f.fecho);
  ImprimeFatias(doc, JoinLines(doc.S("OBSERVACOES_CORPO")), f.observacao, f.linhaObservacao);
  const comum::ColunasResumo tabela{
      .primeiraLinha = f.linhaTabela + 1, .natureza = 2, .base = 11, .observacao = 24, .larguraObservacao = 22,
      .imposto = 49, .aliquota = 66, .cabecalho = kCabecalhoTabela, .linhaCabecalho = f.linhaTabela,
      .colunaCabecalho = f.colunaTabela};
  const int linhas = ImprimeTabelaIcms(doc, tabela);
  imprimeAdicionais(doc, linhas > 0 ? f.linhaAposTabela : f.linhaTabela, f.colunaAdicionais);
  if (f.vencimentos.linha != 0) comum::ImprimeVencimentos(doc, f.vencimentos);
  ImprimeNcm(doc, f.ncm);
  ImprimeMapa(doc, f.canhoto);
}

void executa(TComponent* owner, TRDprint* printer, const LayoutNotaAvulsa<Forma>& layout) {
  DocumentoNotaAvulsa doc(owner, printer, layout.familia.nota.tag);
  Executa(doc, layout);
}

constexpr Geometria kGeometria{.linhas = 66, .colunas = 166, .lpp = 0, .tamanhoPadrao = TamanhoFonte::Cpi20,
                               .gerenciadorDoHost = true};
// The confirmation once the invoice query is open; Castrel's form with the set-up dialog, the others without.
constexpr engine::Run kRunCastrel = [] {
  engine::Run run = kRunNotaAvulsa;
  run.portao = Portao::DepoisDaSelecao;
  return run;
}();
constexpr engine::Run kRunSemSetup = [] {
  engine::Run run = kRunCastrel;
  run.relatorio.setup = false;
  return run;
}();

// ---- Castrel -----------------------------------------------------------------------------------------------------

constexpr LugaresCliente kClienteCastrel{.natureza = {9, 2}, .cfop = {9, 49}, .nome = {12, 2}, .documento = {12, 104},
    .emissao = {12, 148}, .endereco = {14, 4}, .bairro = {14, 90}, .cep = {14, 124}, .saida = {14, 148},
    .cidade = {16, 4}, .fone = {16, 66}, .uf = {16, 95}, .inscricao = {16, 106}};
constexpr auto kCabecalhoCastrel = Junta(NaForma(kTopo, kCastrel), Cliente(kClienteCastrel, kFormato));

// A product line: every column, its description in ranges of 40 at 12; any other row its code and ranges of 140.
constexpr Campo kItemCastrel[] = {
    {0, 2, Item("CODIGO_PRODUTO"), nullptr, 7, Ajuste::PadLeftSpaces},
    {0, 58, Item("PESO"), kMascaraPesoProduto, 6, Ajuste::PadLeftSpaces},
    {0, 70, Item("CODIGO_CLASSIFICACAO"), nullptr, 4, Ajuste::Corta},
    {0, 75, Item("CODIGO_SITUACAO_TRIBUTARIA")},
    {0, 81, Item("CODIGO_UNIDADE_MEDIDA"), nullptr, 3, Ajuste::Corta},
    {0, 87, Item("QUANTIDADE"), kMascaraQuantidade, 7, Ajuste::PadLeftSpaces},
    {0, 100, Item("VALOR_UNITARIO"), kMascaraUnitario, 10, Ajuste::PadLeftSpaces},
    {0, 120, Item("VALOR_TOTAL"), kMascaraValor, 10, Ajuste::PadLeftSpaces},
    {0, 136, Item("ICMS"), kMascaraAliquotaItem},
    {0, 142, Item("IPI"), kMascaraAliquotaItem},
    {0, 150, Item("IPI_VALOR"), kMascaraValor, 8, Ajuste::PadLeftSpaces},
};
constexpr Campo kTextoCastrel[] = {{0, 2, Item("CODIGO_PRODUTO"), nullptr, 7, Ajuste::PadLeftSpaces}};

constexpr LugaresFecho kLugaresCastrel{.baseIcms = {39, 12}, .icms = {39, 44}, .baseSubstituicao = {39, 80},
    .icmsSubstituicao = {39, 110}, .produtos = {39, 138}, .frete = {41, 12}, .seguro = {41, 44}, .despesas = {41, 80},
    .ipi = {41, 110}, .total = {41, 138}, .transportadora = {44, 2}, .tipoFrete = {44, 98}, .placa = {44, 102},
    .cgc = {44, 128}, .endereco = {46, 2}, .cidade = {46, 82}, .uf = {46, 120}, .inscricao = {46, 128},
    .volumes = {48, 12}, .especie = {48, 20}, .pesoBruto = {48, 116}, .pesoLiquido = {48, 142},
    .fontePlaca = FonteImpressao::Comprimir12};
constexpr auto kFechoCastrel = Fecho(kLugaresCastrel, kFormato);
constexpr auto kCanhotoCastrel = Junta(NaForma(kNumeroCanhoto, kCastrel), NaForma(kCanhoto, kCastrel));
constexpr auto kFolhaCastrel = Junta(Anulado(kLugaresCastrel, kCaixasAnuladas), NaForma(kNumeroCanhoto, kCastrel));

const LayoutNotaAvulsa<Forma> kLayoutCastrel = NotaAvulsaComRun(kRunCastrel, kGeometria, Forma{
    .nota = {.notas = "cabecalho_nota_avulsa_sem_empresa", .itens = "itens_nota_avulsa_castrel", .tag = kTagCastrel,
             .etiquetaNaSelecao = true, .blocoSemEtiqueta = true},
    .cabecalho = kCabecalhoCastrel,
    .itens = {.item = kItemCastrel, .descricao = {12, 40, 5}, .outra = naoEhProduto, .itemOutro = kTextoCastrel,
              .descricaoOutra = {12, 140, 10}},
    .quebra = quebra(19, 20, 12, kFolhaCastrel, kCabecalhoCastrel),
    .textosGrupoIcms = kSqlTextosGrupoIcms,
    .linhaTextos = 32,
    .observacao = {2, 150, 2},
    .linhaObservacao = 35,
    .fecho = kFechoCastrel,
    .linhaTabela = 50,
    .colunaTabela = 2,
    .linhaAposTabela = 53,
    .colunaAdicionais = 2,
    .vencimentos = {},
    .ncm = {57, {2, 18, 34, 50}},
    .canhoto = kCanhotoCastrel,
});

// ---- the sister form for company 6 ---------------------------------------------------------------------------------

constexpr LugaresCliente kClienteQuimica{.natureza = {9, 5}, .cfop = {9, 50}, .nome = {12, 5}, .documento = {12, 105},
    .emissao = {12, 148}, .endereco = {14, 5}, .bairro = {14, 90}, .cep = {14, 124}, .saida = {14, 148},
    .cidade = {16, 5}, .fone = {16, 66}, .uf = {16, 96}, .inscricao = {16, 106}};
constexpr auto kCabecalhoQuimica = Junta(NaForma(kTopo, kQuimica), Cliente(kClienteQuimica, kFormato));

// Every row alike: its columns, the IPI rate and value of its own, its description in ranges of 40 at 22.
constexpr Campo kItemQuimica[] = {
    {0, 6, Item("CODIGO_PRODUTO"), nullptr, 7, Ajuste::PadLeftSpaces},
    {0, 63, Item("CODIGO_CLASSIFICACAO"), nullptr, 4, Ajuste::Corta},
    {0, 67, Item("CODIGO_SITUACAO_TRIBUTARIA")},
    {0, 75, Item("CODIGO_UNIDADE_MEDIDA"), nullptr, 3, Ajuste::Corta},
    {0, 82, Item("QUANTIDADE"), kMascaraQuantidade, 7, Ajuste::PadLeftSpaces},
    {0, 97, Item("VALOR_UNITARIO"), kMascaraUnitario, 10, Ajuste::PadLeftSpaces},
    {0, 112, Item("VALOR_TOTAL"), kMascaraValor, 10, Ajuste::PadLeftSpaces},
    {0, 135, Item("ICMS"), "#0"},
    {0, 142, Item("ALIQUOTA_IPI"), "#0"},
    {0, 150, Item("VALOR_IPI"), kMascaraValor},
};

constexpr LugaresFecho kLugaresQuimica{.baseIcms = {39, 12}, .icms = {39, 44}, .baseSubstituicao = {39, 80},
    .icmsSubstituicao = {39, 110}, .produtos = {39, 138}, .frete = {41, 12}, .seguro = {41, 44}, .despesas = {41, 80},
    .ipi = {41, 110}, .total = {41, 138}, .transportadora = {44, 4}, .tipoFrete = {44, 100}, .placa = {44, 104},
    .cgc = {44, 128}, .endereco = {46, 4}, .cidade = {46, 84}, .uf = {46, 122}, .inscricao = {46, 128},
    .volumes = {48, 12}, .especie = {48, 22}, .pesoBruto = {48, 118}, .pesoLiquido = {48, 144},
    .fontePlaca = FonteImpressao::Comprimir12};
constexpr auto kFechoQuimica = Fecho(kLugaresQuimica, kFormato);
constexpr auto kCanhotoQuimica = Junta(NaForma(kNumeroCanhoto, kQuimica), NaForma(kCanhoto, kQuimica));
constexpr auto kFolhaQuimica = Junta(Anulado(kLugaresQuimica, kCaixasAnuladas), NaForma(kNumeroCanhoto, kQuimica));

// Its own statements: the customer's ICMS regime with the invoice, the items' IPI under names of their own, the
// ICMS-group texts by that regime; none tagged, the due dates neither.
const LayoutNotaAvulsa<Forma> kLayoutQuimica = NotaAvulsaComRun(kRunSemSetup, kGeometria, Forma{
    .nota = {.notas = "cabecalho_nota_avulsa_castrel_quimica", .itens = "itens_nota_avulsa_castrel_quimica"},
    .cabecalho = kCabecalhoQuimica,
    .itens = {.item = kItemQuimica, .descricao = {22, 40, 5}},
    .quebra = quebra(19, 19, 13, kFolhaQuimica, kCabecalhoQuimica),
    .textosGrupoIcms = "textos_grupo_icms_nota_avulsa_castrel_quimica",
    .linhaTextos = 0,
    .observacao = {4, 150, 2},
    .linhaObservacao = 35,
    .fecho = kFechoQuimica,
    .linhaTabela = 51,
    .colunaTabela = 3,
    .linhaAposTabela = 54,
    .colunaAdicionais = 3,
    .vencimentos = {.tag = nullptr, .linha = 56, .coluna = 5},
    .ncm = {57, {3, 18, 34, 50}},
    .canhoto = kCanhotoQuimica,
});

// ---- Dorvik ------------------------------------------------------------------------------------------------------

// The district at 79 on an invoice's first sheet and at 90 on the sheets a carry starts.
constexpr LugaresCliente clienteDorvik(int colunaBairro) {
  return {.natureza = {14, 2}, .cfop = {14, 49}, .nome = {17, 2}, .documento = {17, 104}, .emissao = {17, 148},
          .endereco = {19, 4}, .bairro = {19, colunaBairro}, .cep = {19, 124}, .saida = {19, 148}, .cidade = {21, 4},
          .fone = {21, 66}, .uf = {21, 95}, .inscricao = {21, 106}};
}
constexpr auto kCabecalhoDorvik = Junta(NaForma(kTopo, kDorvik), Cliente(clienteDorvik(79), kFormato));
constexpr auto kCabecalhoDorvikTransporte = Junta(NaForma(kTopo, kDorvik), Cliente(clienteDorvik(90), kFormato));

constexpr Campo kItemDorvik[] = {
    {0, 2, Item("CODIGO_PRODUTO"), nullptr, 7, Ajuste::PadLeftSpaces},
    {0, 72, Item("PESO"), kMascaraPesoProduto, 6, Ajuste::PadLeftSpaces},
    {0, 83, Item("CODIGO_CLASSIFICACAO"), nullptr, 4, Ajuste::Corta},
    {0, 88, Item("CODIGO_SITUACAO_TRIBUTARIA")},
    {0, 94, Item("CODIGO_UNIDADE_MEDIDA"), nullptr, 3, Ajuste::Corta},
    {0, 99, Item("QUANTIDADE"), kMascaraQuantidade, 7, Ajuste::PadLeftSpaces},
    {0, 119, Item("VALOR_UNITARIO"), kMascaraUnitario, 10, Ajuste::PadLeftSpaces},
    {0, 145, Item("VALOR_TOTAL"), kMascaraValor, 10, Ajuste::PadLeftSpaces},
    {0, 156, Item("ICMS"), kMascaraAliquotaItem},
};

constexpr LugaresFecho kLugaresDorvik{.baseIcms = {42, 12}, .icms = {42, 44}, .baseSubstituicao = {42, 80},
    .icmsSubstituicao = {42, 110}, .produtos = {42, 138}, .frete = {44, 12}, .seguro = {44, 44}, .despesas = {44, 80},
    .ipi = {44, 110}, .total = {44, 138}, .transportadora = {47, 2}, .tipoFrete = {47, 98}, .placa = {47, 102},
    .cgc = {47, 128}, .endereco = {49, 2}, .cidade = {49, 82}, .uf = {49, 120}, .inscricao = {49, 128},
    .volumes = {51, 12}, .especie = {51, 20}, .pesoBruto = {51, 116}, .pesoLiquido = {51, 142},
    .fontePlaca = FonteImpressao::Comprimir12};
constexpr auto kFechoDorvik = Fecho(kLugaresDorvik, kFormato);
constexpr auto kCanhotoDorvik = Junta(NaForma(kNumeroCanhoto, kDorvik), NaForma(kCanhoto, kDorvik));
constexpr auto kFolhaDorvik = Junta(Anulado(kLugaresDorvik, kCaixasAnuladas), NaForma(kNumeroCanhoto, kDorvik));

const LayoutNotaAvulsa<Forma> kLayoutDorvik = NotaAvulsaComRun(kRunSemSetup, kGeometria, Forma{
    .nota = {.notas = "cabecalho_nota_avulsa_sem_empresa", .itens = "itens_nota_avulsa_dorvik"},
    .cabecalho = kCabecalhoDorvik,
    .itens = {.item = kItemDorvik, .descricao = {12, 40, 5}},
    .quebra = quebra(23, 24, 10, kFolhaDorvik, kCabecalhoDorvikTransporte),
    .textosGrupoIcms = kSqlTextosGrupoIcms,
    .linhaTextos = 35,
    .observacao = {2, 150, 2},
    .linhaObservacao = 38,
    .fecho = kFechoDorvik,
    .linhaTabela = 53,
    .colunaTabela = 2,
    .linhaAposTabela = 59,
    .colunaAdicionais = 2,
    .vencimentos = {},
    .ncm = {60, {2, 18, 34, 50}},
    .canhoto = kCanhotoDorvik,
});

constexpr DesvioEmpresa kIrma[] = {{6, ImpressaoNotaAvulsaCastrelQuimica}};

// The names of a form's maps in the registration (the sister's apart from Castrel's).
struct NomesDosMapas {
  const char *cabecalho, *item, *texto, *fecho, *canhoto;
};
constexpr NomesDosMapas kNomes{"cabecalho", "item", "texto", "fecho", "canhoto"};
constexpr NomesDosMapas kNomesIrma{"irmã cabecalho", "irmã item", "irmã texto", "irmã fecho", "irmã canhoto"};

// A form's registration: the maps its blocks print, named, and what its record's sheet style prints.
RegistroLayout registro(const LayoutNotaAvulsa<Forma>& layout, const NomesDosMapas& n) {
  const Forma& f = layout.familia;
  std::vector<MapaDoLayout> m = {{n.cabecalho, f.cabecalho}, {n.item, f.itens.item, Linhas::DaBase}};
  if (f.itens.outra != nullptr) m.push_back({n.texto, f.itens.itemOutro, Linhas::DaBase});
  m.push_back({n.fecho, f.fecho});
  m.push_back({n.canhoto, f.canhoto});
  return RegistroDaAvulsa(layout, std::move(m));
}

}  // namespace

void ImpressaoNotaAvulsaCastrel(TComponent* owner, TRDprint* printer) {
  DocumentoNotaAvulsa doc(owner, printer, kLayoutCastrel.familia.nota.tag);  // refuses a missing owner or report first
  Executa(doc, ComDesvio(kLayoutCastrel, DesvioNotaAvulsa(kIrma)), owner, printer);
}

void ImpressaoNotaAvulsaCastrelQuimica(TComponent* owner, TRDprint* printer) {
  executa(owner, printer, kLayoutQuimica);
}

void ImpressaoNotaAvulsaDorvik(TComponent* owner, TRDprint* printer) { executa(owner, printer, kLayoutDorvik); }

// The sister form has no export of its own: its maps are checked with Castrel's, on the same geometry.
engine::RegistroLayout standalone::RegistroCastrel() {
  RegistroLayout r = registro(kLayoutCastrel, kNomes);
  const RegistroLayout irma = registro(kLayoutQuimica, kNomesIrma);
  r.mapas.insert(r.mapas.end(), irma.mapas.begin(), irma.mapas.end());
  return r;
}

engine::RegistroLayout standalone::RegistroDorvik() { return registro(kLayoutDorvik, kNomes); }

}  // namespace vorna
