// Yeltar's standalone-invoice form: 100 lines by 165 columns at 8 lines and 20 characters per inch, always to the
// preview, the stored numbers, the host's print confirmation once the invoice query is open and no set-up dialog.
// Istrane's and Sarvik's forms send company 3 here.
//
// Products (items "P") from line 30 and services (items "S") from line 52, each with its running total carried from
// sheet to sheet ("A TRANSPORTAR" / "DE TRANSPORTE") by the two-list loop (printing/engine/duas_listas.h): ten
// product lines a sheet, the services five lines at a time, each service's withholding line under its text. A sheet
// the invoice leaves gets asterisks in the boxes only the last one fills (totals, carrier, volumes and, with
// services, the ISS boxes), and the next one the header again with the server's time. The observation area follows
// the last product line and stops the run beyond 20 lines; then the ISS boxes, totals, carrier, additional data, the
// ICMS table and the NCM list on the last sheet.
#include "platform/text/text.h"
#include "printing/engine/duas_listas.h"
#include "printing/standalone/blocos.h"
#include "printing/standalone/layouts.h"
#include "printing/standalone/nota_avulsa.h"
#include "shell/text_helpers.h"

namespace vorna {
namespace {

using namespace engine;
using namespace engine::asteriscos;
using namespace standalone;

constexpr int kComServicos = 0;  // Trabalho::marcas: the invoice has services

// The volumes' weights to the gram.
constexpr FormatoNota kFormato = [] {
  FormatoNota f = kFormatoNotaAvulsa;
  f.mascaraPeso = "###.000";
  return f;
}();

// ---- the header, on every sheet --------------------------------------------------------------------------------

constexpr Campo kTopo[] = {
    {7, 102, Lit("XX")},
    {.linha = 5, .coluna = 100, .dado = Numero(), .mascara = kMascaraNumeroNota, .fonte = FonteImpressao::Expandido},
};
constexpr LugaresCliente kCliente{.natureza = {12, 12}, .cfop = {12, 58}, .nome = {15, 12}, .documento = {15, 110},
    .emissao = {15, 144}, .endereco = {17, 12}, .bairro = {17, 86}, .cep = {17, 120}, .saida = {17, 144},
    .cidade = {19, 12}, .fone = {19, 80}, .uf = {19, 97}, .inscricao = {19, 104}};
constexpr auto kCabecalho = Junta(ComoMapa(kTopo), Cliente(kCliente, kFormato));
// A continuation sheet's header: the same, and the time it was printed.
constexpr Campo kHora[] = {{19, 114, PorRegra(HoraServidorComSegundos)}};
constexpr auto kCabecalhoContinuacao = Junta(kCabecalho, ComoMapa(kHora));

// ---- the instalments, four column blocks on the first sheet ------------------------------------------------------

constexpr comum::LugarParcela kLugaresParcela[] = {{0, false, 0}, {0, false, 26}, {0, false, 54}, {0, false, 80}};
constexpr auto kParcela = Parcela({.numero = {26, 59}, .vencimento = {28, 59}, .valor = {29, 59}, .largura = 20,
                                   .larguraValor = 20, .desloca = true, .consulta = kParcelas},
                                  kFormato);

// ---- products and services -----------------------------------------------------------------------------------------

constexpr Campo kProduto[] = {
    {.coluna = 7, .dado = Item("CODIGO_PRODUTO"), .mascara = "#####", .largura = 7, .ajuste = Ajuste::PadLeftSpaces,
     .condicao = SeNaoNulo()},
    {0, 64, Item("QUANTIDADE"), kMascaraQuantidade, 7, Ajuste::PadLeftSpaces},
    {0, 73, Item("Codigo_Classificacao"), nullptr, 4, Ajuste::Corta},
    {0, 78, Item("CODIGO_SITUACAO_TRIBUTARIA")},
    {0, 84, Item("CODIGO_UNIDADE_MEDIDA"), nullptr, 3, Ajuste::Corta},
    {0, 91, Item("PESO"), kMascaraPesoProduto, 6, Ajuste::PadLeftSpaces},
    {0, 104, Item("VALOR_UNITARIO"), kMascaraValor, 9, Ajuste::PadLeftSpaces},
    {0, 125, Item("VALOR_TOTAL"), kMascaraValor, 10, Ajuste::PadLeftSpaces},
    {0, 139, Item("ICMS"), "#0"},
    {0, 144, Item("IPI"), kMascaraAliquotaItem},
};
constexpr Campo kServico[] = {
    {0, 8, Consulta(kServicos, "QUANTIDADE"), kMascaraQuantidade, 7, Ajuste::PadLeftSpaces},
    {0, 108, Consulta(kServicos, "VALOR_UNITARIO"), kMascaraValor, 9, Ajuste::PadLeftSpaces},
    {0, 125, Consulta(kServicos, "VALOR_TOTAL"), kMascaraValor, 10, Ajuste::PadLeftSpaces},
};
constexpr Campo kRetencaoPartes[] = {
    {.dado = Lit("Imposto de Renda Retido na Fonte ")},
    {.dado = Consulta(kServicos, "IRRF"), .mascara = "#0"},
    {.dado = Lit("% : ")},
    {.dado = Trab(ValorTrabalho::Soma3), .mascara = kMascaraValor},
};
constexpr Campo kRetencao[] = {{.coluna = 8, .dado = Juncao(kRetencaoPartes), .fonte = FonteImpressao::Comprimir12}};

constexpr DuasListas kListas{.produto = kProduto,
                             .colunaDescricao = 16,
                             .larguraDescricao = 45,
                             .fatiasDescricao = 4,
                             .limiteProdutos = 10,
                             .servicosComUltimoProduto = 12,
                             .servicos = kServicos,
                             .servico = kServico,
                             .colunaServico = 20,
                             .larguraServico = 80,
                             .passes = 5,
                             .retencao = kRetencao};

// ---- the last sheet's boxes, and their asterisks on every sheet before it ----------------------------------------

constexpr LugaresFecho kLugaresFecho{.baseIcms = {66, 23}, .icms = {66, 52}, .baseSubstituicao = {66, 83},
    .icmsSubstituicao = {66, 111}, .produtos = {66, 141}, .frete = {68, 23}, .seguro = {68, 52},
    .despesas = {68, 83}, .ipi = {68, 111}, .total = {68, 141}, .transportadora = {71, 12}, .tipoFrete = {71, 93},
    .placa = {71, 98}, .cgc = {71, 130}, .endereco = {73, 12}, .cidade = {73, 87}, .uf = {73, 114},
    .inscricao = {73, 133}, .volumes = {75, 15}, .especie = {75, 30}, .pesoBruto = {75, 116},
    .pesoLiquido = {75, 141}};
constexpr auto kFecho = Fecho(kLugaresFecho, kFormato);

using F = LugaresFecho;
constexpr Asterisco<F> kAsteriscos[] = {
    {&F::baseIcms, k10}, {&F::icms, k10}, {&F::baseSubstituicao, k10}, {&F::icmsSubstituicao, k10},
    {&F::produtos, k10}, {&F::frete, k10}, {&F::seguro, k10}, {&F::despesas, k10}, {&F::ipi, k10},
    {&F::total, k10},
    {&F::transportadora, k20}, {&F::tipoFrete, "*"}, {&F::placa, "********"}, {&F::cgc, "**************"},
    {&F::endereco, k20}, {&F::cidade, k20}, {&F::uf, "**"}, {&F::inscricao, "**************"},
    {&F::volumes, "***"}, {&F::especie, "*****"}, {&F::pesoBruto, "*******"}, {&F::pesoLiquido, "*******"},
};
constexpr auto kAnulado = Anulado(kLugaresFecho, kAsteriscos);
constexpr Campo kIssAnulado[] = {
    {.linha = 56, .coluna = 144, .dado = Lit(k10), .condicao = SeMarca(kComServicos)},
    {.linha = 59, .coluna = 144, .dado = Lit(k10), .condicao = SeMarca(kComServicos)},
    {.linha = 62, .coluna = 144, .dado = Lit(k10), .condicao = SeMarca(kComServicos)},
};
constexpr auto kFolhaDeixada = Junta(kAnulado, ComoMapa(kIssAnulado));

constexpr Campo kIss[] = {
    {56, 144, Consulta(kSomaServicos, "aliquota_iss"), kMascaraAliquotaItem, 10, Ajuste::PadLeftSpaces},
    {59, 144, Consulta(kValorIss, "Valor_ISS"), kMascaraValor, 10, Ajuste::PadLeftSpaces},
    {62, 144, Consulta(kSomaServicos, "valor_total_servico"), kMascaraValor, 10, Ajuste::PadLeftSpaces},
};

// ---- the carry labels: the two-list forms' (blocos.h); each brought-forward label a place of its area ----------

constexpr Quebra kQuebra = Transporta(kDuasListas, {.areas = {{{.linhaInicial = 29,
                                                                  .aTransportar = kATransportar,
                                                                  .deTransporte = kDeTransporteProdutosDuasListas,
                                                                  .linhaContinuacao = 25},
                                                                 {.linhaInicial = 51,
                                                                  .aTransportar = kATransportarServicosDuasListas,
                                                                  .deTransporte = kDeTransporteServicosDuasListas}}},
                                                       .rodapeFolha = kFolhaDeixada,
                                                       .cabecalhoFolha = kCabecalhoContinuacao});

// ---- the rest of the last sheet ------------------------------------------------------------------------------------

constexpr AreaObservacao kObservacao{.observacao = {16, 133, 2}, .textoGrupoIcms = {16, 133, 3}};
constexpr Fatiado kAdicionais{12, 70, 6};
constexpr int kLinhaAdicionais = 78;
constexpr comum::ColunasResumo kTabelaIcms{
    .primeiraLinha = 79, .natureza = 93, .base = 97, .observacao = 111, .larguraObservacao = 22, .imposto = 129,
    .aliquota = 146, .cabecalho = "Nat. Op. Base Calc. ICMS             Valor do ICMS  Aliquota",
    .linhaCabecalho = 78, .colunaCabecalho = 92};
constexpr ListaNcm kNcm{85, {91, 107, 123, 139}};

// ---- the run -----------------------------------------------------------------------------------------------------

struct Yeltar;
void imprime(DocumentoNotaAvulsa& doc, const Yeltar&);

// The invoice query without the exit time, the issuing company and the substitution columns (an invoice of a
// company without its row prints as well); the products query as the items query.
struct Yeltar {
  NotaAvulsa nota{.notas = "cabecalho_nota_avulsa_sem_empresa", .itens = "produtos_nota_avulsa"};
  Quebra quebra = kQuebra;
  void (*blocos)(DocumentoNotaAvulsa&, const Yeltar&) = imprime;
};

// The ISS boxes from the two ISS statements, each on a query of its own freed once printed.
void imprimeIss(DocumentoNotaAvulsa& doc) {
  doc.LeConsulta(kSomaServicos, Sql("soma_servicos_aliquota_iss"), "Sequencial", [&](TQuery&) {
    doc.LeConsulta(kValorIss, Sql("valor_iss_nota"), "SEQUENCIAL_NOTA_SAIDA", [&](TQuery&) { ImprimeMapa(doc, kIss); });
  });
}

void imprime(DocumentoNotaAvulsa& doc, const Yeltar& f) {
  TQuery& servicos = doc.AbreConsulta(kServicos, Sql("servicos_nota_avulsa"), "SEQ_NOTA");
  const bool comServicos = !servicos.IsEmpty();
  doc.Trabalho().defineMarca(kComServicos, comServicos);
  ImprimeMapa(doc, kCabecalho);
  ImprimeParcelas(doc, {0, kLugaresParcela, kParcela, kParcela});
  Corpo corpo(doc, f.quebra);
  corpo.Inicia();
  ImprimeDuasListas(doc, corpo, kListas);
  ImprimeAreaObservacao(doc, kObservacao, corpo.LinhaDaArea(0) + 2);
  if (comServicos) imprimeIss(doc);
  ImprimeMapa(doc, kFecho);
  ImprimeFatias(doc, JoinLines(doc.S("OBSERVACOES_ADICIONAIS")), kAdicionais, kLinhaAdicionais);
  ImprimeTabelaIcms(doc, kTabelaIcms);
  ImprimeNcm(doc, kNcm);
}

constexpr Geometria kGeometria{.linhas = 100, .colunas = 165, .lpp = 1, .tamanhoPadrao = TamanhoFonte::Cpi20,
                               .preview = true};
constexpr engine::Run kRunYeltar = [] {
  engine::Run run = kRunNotaAvulsa;
  run.portao = Portao::DepoisDaSelecao;
  run.relatorio.setup = false;
  return run;
}();
constexpr LayoutNotaAvulsa<Yeltar> kYeltar = NotaAvulsaComRun(kRunYeltar, kGeometria, Yeltar{});

}  // namespace

void ImpressaoNotaAvulsaYeltar(TComponent* owner, TRDprint* printer) {
  DocumentoNotaAvulsa doc(owner, printer, kYeltar.familia.nota.tag);
  Executa(doc, kYeltar);
}

engine::RegistroLayout standalone::RegistroYeltar() {
  return RegistroDaAvulsa(kYeltar, {{"cabecalho", kCabecalho},
                                    {"parcela", kParcela},
                                    {"produto", kProduto, Linhas::DaBase},
                                    {"servico", kServico, Linhas::DaBase},
                                    {"retencao", kRetencao, Linhas::DaBase},
                                    {"iss", kIss},
                                    {"fecho", kFecho}});
}

}  // namespace vorna
