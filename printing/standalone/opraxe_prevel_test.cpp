// Pelgar's sister forms printed end to end over the demo database: Prevel's (company 7) and Opraxe's (company 3)
// pages against golden placement lists, the numbers they take whatever the configuration says, the forms' edge cases
// as tables, and the Pelgar export's dispatch by the selection's highest company.
#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <string>
#include <vector>

#include "printing/common/janelas_do_host.h"
#include "printing/standalone/layouts.h"
#include "tests/support/golden.h"
#include "tests/support/standalone_fixture.h"

extern "C" void* vorna_host_windows(const char* name) { return vorna::host::publishedWindow(name); }

namespace vorna {
namespace {

using testing::RunEnd;
using testing::StandaloneDatabase;

constexpr auto at = testing::textoNaFolha;

// The workstation's clock the headers print.
class Relogio : public ::testing::Environment {
 public:
  void SetUp() override { setenv("VORNA_NOW", "14/12/2026 10:30:15", 1); }
};
[[maybe_unused]] ::testing::Environment* const kRelogio = ::testing::AddGlobalTestEnvironment(new Relogio);

testing::RunResultAvulsa imprime(StandaloneDatabase& db, const testing::Routine& rotina, std::vector<double> notas,
                                 std::vector<SetupChoice> setup = {SetupChoice::Confirm}) {
  db.keys(notas);
  return db.run(rotina, {.setup = setup});
}

std::string nota(StandaloneDatabase& db, int seq) {
  return db.values("SELECT SITUACAO || '/' || NOTA_SAIDA FROM VORNA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " +
                   std::to_string(seq));
}

TEST(IrmasPelgarFormulario, EachInvoicePrintsAtItsPlaces) {
  const struct {
    testing::Routine rotina;
    double nota;
    const char* golden;
  } casos[] = {
      {ImpressaoNotaAvulsaPrevel, 42401, "prevel_42401_transporte.txt"},  // 20 one-line items over two sheets
      {ImpressaoNotaAvulsaOpraxe, 42411, "opraxe_42411_servicos.txt"},    // products, services, two taxes
      {ImpressaoNotaAvulsaOpraxe, 42412, "opraxe_42412_transporte.txt"},  // 9 products over two sheets
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.golden);
    StandaloneDatabase db;
    auto r = imprime(db, c.rotina, {c.nota});
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    ASSERT_EQ(r.reports.size(), 1u);
    testing::expectGolden(r.reports[0].model, c.golden);
  }
}

// ---- numbers: every invoice not yet printed, whatever the configuration -------------------------------------------

TEST(IrmasPelgarNumeracao, EveryUnprintedInvoiceTakesItsCompanysNextNumber) {
  const struct {
    const char* nome;
    testing::Routine rotina;
    int nota, empresa;
    const char* controla;
    const char* preparo;
    const char* depois;
    const char* sequencia;
    const char* titulos;
  } casos[] = {
      {"Prevel, configuração 1", ImpressaoNotaAvulsaPrevel, 42401, 7, "1", "", "I/31", "31", "31-1 31"},
      {"Prevel, configuração 0", ImpressaoNotaAvulsaPrevel, 42401, 7, "0", "", "I/31", "31", "31-1 31"},
      {"Prevel, 1000000 é saltado", ImpressaoNotaAvulsaPrevel, 42401, 7, "1",
       "UPDATE VORNA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 999999 WHERE CODIGO_EMPRESA = 7", "I/1000001",
       "1000001", "1000001-1 1000001"},
      {"Prevel, já impressa: nada escrito", ImpressaoNotaAvulsaPrevel, 42401, 7, "1",
       "UPDATE VORNA_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE SEQUENCIAL_NOTA_SAIDA = 42401", "I/500", "30",
       "500-1 500"},
      {"Opraxe, configuração NULL", ImpressaoNotaAvulsaOpraxe, 42411, 3, "NULL", "", "I/89", "89", "89-1 89-2"},
      {"Opraxe, empresa sem sequência: recusada", ImpressaoNotaAvulsaOpraxe, 42411, 3, "1",
       "DELETE VORNA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 3", "F/3011", "", "3011-1 3011-2"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    StandaloneDatabase db;
    db.exec(std::string("UPDATE VORNA.CONFIG_VORNA SET CONTROLA_FORMULARIO = ") + c.controla);
    if (*c.preparo) db.exec(c.preparo);
    auto r = imprime(db, c.rotina, {static_cast<double>(c.nota)});
    const bool recusada = std::string(c.sequencia).empty();
    ASSERT_EQ(r.end, recusada ? RunEnd::failed : RunEnd::returned) << r.error;
    EXPECT_EQ(nota(db, c.nota), c.depois);
    EXPECT_EQ(db.sequencia(c.empresa), c.sequencia);
    EXPECT_EQ(db.titulos(c.nota), c.titulos);
    EXPECT_FALSE(db.connection->engineTransactionOpen());
    if (recusada) continue;
    // Prevel's form has no number box, and Opraxe's one-sheet invoice has no continuation sheet to carry it.
    const std::string numero = std::string(c.depois).substr(2);
    for (const Placement& p : r.reports.at(0).model.placements) {
      EXPECT_NE(p.text, numero);
      EXPECT_EQ(p.text.find(FormatFloat("000000", std::stod(numero))), std::string::npos) << p.text;
    }
  }
}

// ---- the forms' edge cases ------------------------------------------------------------------------------------------

constexpr const char* kServico =
    "INSERT INTO VORNA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, TIPO, DESCRICAO, "
    "QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, ISS, CODIGO_UNIDADE_MEDIDA) VALUES ";

std::string servicos(int n) {
  std::string sql = "DELETE VORNA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = 42412;";
  for (int i = 1; i <= n; ++i)
    sql += std::string(kServico) + "(" + std::to_string(42580 + i) + ", 42412, 'S', 'SERVICO " + std::to_string(i) +
           "', 1, 10, 10, 5, 'UN');";
  return sql;
}

// An item of neither kind, with the product observation of product 42402, after the services.
std::string outroComObservacao() {
  return std::string(kServico) + "(42590, 42412, 'X', 'OUTRO', 1, 10, 10, 5, 'UN');"
         "UPDATE VORNA_MAT.ITEM_NOTA_SERVICO SET CODIGO_PRODUTO = 42402 WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 42590";
}

TEST(IrmasPelgarFormulario, OpraxeEdgeCases) {
  const struct {
    const char* nome;
    std::string preparo;
    double nota;
    int folhas;
    std::vector<std::pair<std::vector<int>, const char*>> esperado;  // {sheet, printed line, column}: text
  } casos[] = {
      {"8 produtos: uma folha", "DELETE VORNA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 42437",
       42412, 1, {{{1, 29, 28}, "<nada>"}}},
      {"cinco serviços enchem a caixa: uma folha de continuação só com os blocos finais", servicos(5), 42412, 2,
       {{{1, 33, 2}, "SERVICO 1"}, {{1, 37, 2}, "SERVICO 5"}, {{1, 35, 82}, "*****"}, {{2, 21, 1},
        "DE TRANSPORTE ..... 50,00"}, {{2, 38, 82}, "50,00"}}},
      {"um sexto serviço na linha 36 da folha de continuação", servicos(6), 42412, 2,
       {{{2, 35, 2}, "SERVICO 6"}, {{2, 38, 82}, "60,00"}}},
      {"serviço de 69 caracteres: três linhas, limpo, a terceira vazia",
       "UPDATE VORNA_MAT.ITEM_NOTA_SERVICO SET DESCRICAO = 'Serviço de análise bromatológica de silagem - laudo "
       "técnico nº 447100' WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 42427",
       42411, 2,
       {{{1, 33, 2}, "Servico de analise bromatologica de silagem - laudo tecnico no 44710"}, {{1, 34, 2}, "0"},
        {{1, 35, 2}, "<nada>"}, {{1, 36, 2}, "Servico de consultoria tecnica em nutricao de rebanho leiteiro, com "}}},
      {"sem impostos retidos: a linha 54 vazia", "DELETE VORNA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = "
       "42411 AND CODIGO_TIPO_IMPOSTO = 3", 42411, 1, {{{1, 53, 2}, "<nada>"}, {{1, 54, 2}, "<nada>"}}},
      {"serviço com observação de produto: na linha de produto corrente, e a linha de serviço anda",
       "UPDATE VORNA_MAT.ITEM_NOTA_SERVICO SET CODIGO_PRODUTO = 42402 WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 42428",
       42411, 1,
       {{{1, 25, 7}, "Nao empilhar acima de 8 sacos."}, {{1, 26, 7}, "Nao empilhar acima de 8 sacos."},
        {{1, 34, 2}, "Servico de consultoria tecnica em nutricao de rebanho leiteiro, com "}}},
      // On the box's last line the observation still prints on its sheet; only the check after the item, with the
      // service line moved on past the box, leaves the sheet.
      {"serviço com observação na última linha da caixa: a observação na folha, depois a quebra",
       servicos(5) + "UPDATE VORNA_MAT.ITEM_NOTA_SERVICO SET CODIGO_PRODUTO = 42402 WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = "
                     "42585",
       42412, 2,
       {{{1, 37, 2}, "SERVICO 5"}, {{1, 21, 7}, "Nao empilhar acima de 8 sacos."},
        {{1, 22, 28}, "A TRANSPORTAR....    50,00"}, {{1, 35, 82}, "*****"},
        {{2, 21, 1}, "DE TRANSPORTE ..... 50,00"}, {{2, 22, 7}, "<nada>"}, {{2, 38, 82}, "50,00"}}},
      // An item of another kind takes a service line too, after its observation: with the box's last line still
      // free the observation prints on the first sheet and the check after the item leaves it; with the box full
      // the check after the fifth service has already left it, and the observation opens the continuation sheet.
      {"item de outro tipo com observação após quatro serviços: a observação na folha, depois a quebra",
       servicos(4) + outroComObservacao(), 42412, 2,
       {{{1, 36, 2}, "SERVICO 4"}, {{1, 21, 7}, "Nao empilhar acima de 8 sacos."},
        {{1, 22, 28}, "A TRANSPORTAR....    50,00"}, {{2, 21, 1}, "DE TRANSPORTE ..... 50,00"},
        {{2, 22, 7}, "<nada>"}, {{2, 38, 82}, "40,00"}}},
      {"item de outro tipo com observação após cinco serviços: a observação na folha de continuação",
       servicos(5) + outroComObservacao(), 42412, 2,
       {{{1, 37, 2}, "SERVICO 5"}, {{1, 21, 7}, "<nada>"}, {{1, 21, 28}, "A TRANSPORTAR....    50,00"},
        {{2, 21, 1}, "DE TRANSPORTE ..... 50,00"}, {{2, 22, 7}, "Nao empilhar acima de 8 sacos."},
        {{2, 38, 82}, "50,00"}}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    StandaloneDatabase db;
    for (std::size_t de = 0, ate; de < c.preparo.size(); de = ate + 1) {
      ate = c.preparo.find(';', de);
      if (ate == std::string::npos) ate = c.preparo.size();
      if (ate > de) db.exec(c.preparo.substr(de, ate - de));
    }
    auto r = imprime(db, ImpressaoNotaAvulsaOpraxe, {c.nota});
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    const PageModel& m = r.reports.at(0).model;
    EXPECT_EQ(m.sheets, c.folhas);
    for (const auto& [lugar, texto] : c.esperado)
      EXPECT_EQ(at(m, lugar[0], lugar[1], lugar[2]), texto) << lugar[0] << "/" << lugar[1] << "/" << lugar[2];
  }
}

TEST(IrmasPelgarFormulario, PrevelEdgeCases) {
  const struct {
    const char* nome;
    double nota;
    std::vector<std::pair<std::vector<int>, const char*>> esperado;  // {sheet, line, column}: text
    int fonteRodape;  // the font of the additional observations at (52, 2)
  } casos[] = {
      {"adicionais de 41: um texto no passo do formulário", 42401,
       {{{2, 52, 2}, "Pagamento em 30 dias, boleto bancario. XY"}}, 0},
      {"adicionais de 42: uma fatia comprimida; sem imposto 11, zeros", 42402,
       {{{1, 52, 2}, "Mercadoria destinada a revenda no varejo.Z"}, {{1, 43, 6}, "0,00"}, {{1, 43, 21}, "0,00"}},
       FonteImpressao::Comprimir12},
      {"produto de lote com observação: nada no rodapé", 42403,
       {{{1, 52, 2}, "<nada>"}, {{1, 20, 5}, "Vacina: manter entre 2 oC e 8 oC."}}, -1},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    StandaloneDatabase db;
    auto r = imprime(db, ImpressaoNotaAvulsaPrevel, {c.nota});
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    const PageModel& m = r.reports.at(0).model;
    for (const auto& [lugar, texto] : c.esperado)
      EXPECT_EQ(at(m, lugar[0], lugar[1], lugar[2]), texto) << lugar[0] << "/" << lugar[1] << "/" << lugar[2];
    for (const Placement& p : m.placements) {
      if (p.line == 52 && p.column == 2) {
        EXPECT_EQ(p.fonts, c.fonteRodape);
      }
    }
  }
}

// Two invoices: the second starts on its own page with its own totals and its own carry.
TEST(IrmasPelgarFormulario, TwoOpraxeInvoicesKeepTheirOwnTotals) {
  StandaloneDatabase db;
  auto r = imprime(db, ImpressaoNotaAvulsaOpraxe, {42411, 42412});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  const PageModel& m = r.reports.at(0).model;
  ASSERT_EQ(m.sheets, 3);
  std::vector<std::string> produtos, servicos;
  for (int folha = 1; folha <= 3; ++folha) {
    produtos.push_back(at(m, folha, 41, 82));
    servicos.push_back(at(m, folha, 38, 82));
  }
  // 42411 alone on one sheet, or 42412 on the first two: whichever the database gives first.
  const std::vector<std::string> a{"2.450,00", "******", "8.977,50"}, b{"******", "8.977,50", "2.450,00"};
  EXPECT_TRUE(produtos == a || produtos == b) << produtos[0] << " " << produtos[1] << " " << produtos[2];
  EXPECT_EQ(produtos == a ? servicos[0] : servicos[2], "1.610,00");
  EXPECT_EQ(produtos == a ? servicos[2] : servicos[1], "0,00");
}

// ---- the Pelgar export's dispatch ---------------------------------------------------------------------------------

TEST(IrmasPelgarDespacho, TheSelectionsHighestCompanyChoosesTheForm) {
  const struct {
    const char* nome;
    std::vector<double> notas;
    RunEnd fim;
    const char* onde;  // a text of the first sheet's header that tells the form apart
    int linha, coluna;
    int folhas;
  } casos[] = {
      {"empresas 3 e 5: o formulário Pelgar", {42411, 42413}, RunEnd::returned, "14/12/2026", 10, 86, 2},
      {"empresas 2 e 7: o formulário Prevel, também a da empresa 2", {42404, 42401}, RunEnd::aborted,
       "Comercio de Racoes Ipe Ltda", 11, 2, 3},
      {"empresa 3: o formulário Opraxe", {42411}, RunEnd::aborted, "XX", 1, 63, 1},
      {"seleção vazia: o relatório Pelgar aberto e fechado", {}, RunEnd::returned, "<nada>", 10, 86, 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    StandaloneDatabase db;
    auto r = imprime(db, ImpressaoNotaAvulsaPelgar, c.notas);
    ASSERT_EQ(r.end, c.fim) << r.error;
    EXPECT_TRUE(r.messages.empty());
    ASSERT_EQ(r.reports.size(), 1u);  // the sister's report only: nothing of the Pelgar run follows it
    const PageModel& m = r.reports[0].model;
    EXPECT_EQ(at(m, 1, c.linha, c.coluna), c.onde);
    EXPECT_EQ(m.placements.empty() ? 0 : m.sheets, c.folhas);
  }
}

TEST(IrmasPelgarDespacho, AnErrorInTheCompanyQueryReachesTheHostWithNothingPrinted) {
  StandaloneDatabase db;
  db.keys({42411});
  db.exec("DROP TABLE VORNA.CLAUSULA_IN");
  auto r = db.run(ImpressaoNotaAvulsaPelgar, {.setup = {SetupChoice::Confirm}});
  ASSERT_EQ(r.end, RunEnd::failed);
  EXPECT_NE(r.error.find("ORA-"), std::string::npos) << r.error;
  EXPECT_TRUE(r.reports.empty());
  EXPECT_EQ(nota(db, 42411), "F/3011");
}

}  // namespace
}  // namespace vorna
