// The Lusvar invoice forms end to end: the host's invoicing window over the embedded database with its selected
// invoice list, the run through the layout routines on the window's second printer, the recorded pages compared with
// golden placement lists, and the numbering each invoice commits before its form is placed.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/windows/nota_faturada_window.h"
#include "printing/outgoing/lusvar.h"
#include "tests/support/golden.h"
#include "tests/support/run_harness.h"

namespace vorna {
namespace {

using testing::RunEnd;
using testing::RunResult;

using Rotina = void (*)(TF_Nota_Faturada**);

// What one run varies. The defaults select no invoice, leave the numbering to the database (mode
// 0) and make nothing fail. An empty lista is refused by the layout, so a test that expects a
// print must set it.
struct Opcoes {
  std::string lista{};
  double mode = 0;
  double next = 0;
  double failWriteBack = 0;            // Q_Atualiza_Nota fails for this invoice
  // The largest size_t stands for a sink that never fails; 0 makes it fail as soon as the report
  // is sent.
  std::size_t failAt = std::numeric_limits<std::size_t>::max();
  // A replacement query must keep the :seq_nota parameter, because the layout binds it each time
  // it reopens the items for an invoice.
  std::string itens{};                 // SQL that replaces the window's item query
  std::function<void()> antes{};       // runs on the host's side right before the call
  std::function<void()> depois{};      // and right after it returns
};

// GoogleTest builds a new fixture for each test, so every test starts from the same sequences and
// unnumbered invoices. Runs inside one test share the database, and the numbers taken by an
// earlier run count in a later one.
class Lusvar : public ::testing::Test {
 protected:
  testing::RunHarness db{{"printing/outgoing/testdata/base.sql", "host/demo/outgoing_invoices.sql",
                          "host/demo/lusvar_invoices.sql"}};
  // The window's next number as the last run left it, kept here because the window itself ends
  // with run().
  double numeroJanela = 0;

  // Prints o.lista through rotina on a window made for this call. A layout that throws comes back
  // as RunEnd::failed with its text in error, so callers check end before they look at the
  // reports.
  RunResult run(Rotina rotina, const Opcoes& o) {
    testing::Impressora impressora;
    impressora.sink.failAt = o.failAt;
    // Taken before the pointer moves into the window below: the harness still needs the component,
    // and impressora.printer no longer holds it after the move.
    TRDprint& component = *impressora.printer;
    host::NotaFaturadaSetup setup;
    // The current invoice stays 22001 whatever the list says; the layout selects by
    // ListaNotasSelecionadas alone, as the runs of 22003 or 22005 show.
    setup.notaCorrente = 22001;
    setup.modoNumeracao = o.mode;
    setup.numeroProximaNota = o.next;
    // The window borrows these dialogs, so impressora has to be declared before it and thus be
    // destroyed after it.
    setup.dialogs = &impressora.dialogs;
    host::NotaFaturadaWindow window(*db.connection, std::move(setup));
    TF_Nota_Faturada& f = window.form();
    f.RDprint1 = std::move(impressora.printer);
    f.ListaNotasSelecionadas = o.lista;
    if (!o.itens.empty()) f.Q_Item_Nota_Lusvar->SQL().SetText(o.itens);
    if (o.failWriteBack != 0) db.failWriteBack(o.failWriteBack, *f.Q_Atualiza_Nota);
    auto r = db.run(
        [&] {
          // Both hooks run inside the guarded call. When rotina throws, depois is skipped, so it
          // can't be used to inspect a failed run.
          if (o.antes) o.antes();
          rotina(window.ref());
          if (o.depois) o.depois();
        },
        component, impressora.dialogs);
    numeroJanela = f.NumeroProximaNota;
    return r;
  }
  // State and stored number in one string: "N/0" is an invoice not yet numbered or marked,
  // "I/4567" one marked printed under 4567.
  std::string situacao(int nota) {
    return db.value("SELECT SITUACAO || '/' || NOTA_SAIDA FROM VORNA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " +
                    std::to_string(nota));
  }
  // The last number given out for the company, not the next one: it reads 4566 before a run whose
  // first new invoice becomes 4567.
  std::string sequencia(int empresa) {
    return db.value("SELECT SEQUENCIA_NOTA FROM VORNA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = " +
                    std::to_string(empresa));
  }
};

void expectGolden(const PageModel& model, const std::string& name) {
  testing::expectGolden(placementList(model), std::string(VORNA_SOURCE_DIR) + "/printing/outgoing/testdata/" + name);
}

// The placements whose text begins with prefixo, in page order. rfind from position 0 can match
// only at the start, so a label in the middle of a text is not picked up.
std::vector<Placement> comeca(const PageModel& m, const std::string& prefixo) {
  std::vector<Placement> out;
  for (const Placement& p : m.placements)
    if (p.text.rfind(prefixo, 0) == 0) out.push_back(p);
  return out;
}

TEST_F(Lusvar, InvoicesOfTheSelectionPrintOnOneReportAtTheirPlaces) {
  auto r = run(ImpressaoNotaSaidaLusvar, {.lista = "22001, 22002"});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  ASSERT_EQ(r.reports.size(), 1u);
  const PageModel& m = r.reports[0].model;
  EXPECT_EQ(m.sheets, 3);  // 21 rows on two sheets, then the short invoice
  EXPECT_EQ(comeca(m, "A TRANSPORTAR"), (std::vector<Placement>{{1, 39, 32, "A TRANSPORTAR....    12.093,80"}}));
  EXPECT_EQ(comeca(m, "DE TRANSPORTE"), (std::vector<Placement>{{2, 19, 32, "DE TRANSPORTE .....  12.093,80"}}));
  expectGolden(m, "lusvar_22001_22002.txt");
  // The sequence of company 22 stands at 4566, so the two invoices take 4567 and 4568 in turn and
  // leave it at 4568.
  EXPECT_EQ(situacao(22001), "I/4567");
  EXPECT_EQ(situacao(22002), "I/4568");
  EXPECT_EQ(sequencia(22), "4568");
}

TEST_F(Lusvar, NewFormTakesTheRuralPropertysCnpjAndTheIpiColumns) {
  auto r = run(ImpressaoNotaSaidaLusvarNovo, {.lista = "22003"});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  ASSERT_EQ(r.reports.size(), 1u);
  EXPECT_EQ(r.reports[0].model.geometry.lines, 68);
  EXPECT_EQ(r.reports[0].model.geometry.pitch, 3);
  // The CNPJ and the IPI columns have no assertion of their own; only this golden list holds them
  // in place.
  expectGolden(r.reports[0].model, "lusvar_novo_22003.txt");
}

// ---- the body on rows made for each case -------------------------------------------------------------------

struct Linhas {
  char tipo;  // 'P' product, 'D' discount, 'O' observation
  // How many equal rows to make. valor applies to products only: a discount row is written with -1
  // and an observation row with no value.
  int quantas;
  double valor = 1;
};

// ORDER BY ORDEM matters, since where a sheet breaks depends on the order of products, discounts
// and observations.
constexpr const char* kItensTeste = "SELECT * FROM VORNA.TESTE_ITEM_LUSVAR WHERE SEQ_NOTA = :seq_nota ORDER BY ORDEM";

// Replaces the table's rows with those of one case. The inserts name no columns, so their values
// must follow the order of the CREATE TABLE in the test below.
void preencheItens(testing::RunHarness& db, const std::vector<Linhas>& linhas) {
  db.connection->execute("DELETE VORNA.TESTE_ITEM_LUSVAR");
  int n = 0;
  for (const Linhas& l : linhas)
    for (int k = 0; k < l.quantas; ++k) {
      // Counts on across the groups, so ORDEM keeps the order in which the case lists them.
      ++n;
      const std::string ordem = std::to_string(n);
      if (l.tipo == 'P')
        db.connection->execute("INSERT INTO VORNA.TESTE_ITEM_LUSVAR VALUES (22002, " + ordem + ", " + ordem +
                               ", 'BV', " + ordem + ", 'item " + ordem + "', 1, '000', 'KG', 1, 1, " +
                               std::to_string(l.valor) + ", 12, NULL)");
      else
        db.connection->execute("INSERT INTO VORNA.TESTE_ITEM_LUSVAR VALUES (22002, " + ordem + ", 0, NULL, NULL, " +
                               std::string(l.tipo == 'D' ? "'desconto'" : "NULL") + ", NULL, NULL, NULL, NULL, NULL, " +
                               (l.tipo == 'D' ? "-1" : "NULL") + ", NULL, " +
                               (l.tipo == 'O' ? "'observação'" : "NULL") + ")");
    }
  // Ends the setup's transaction, so that the run neither finds it open nor can roll the rows
  // back.
  db.connection->commit();
}

TEST_F(Lusvar, SheetsBreakOnCountedRowsAndCarryTheTotal) {
  using P = std::vector<Placement>;
  struct Caso {
    const char* oque;
    std::vector<Linhas> linhas;
    int folhas;
    P aTransportar, deTransporte;
  };
  const Caso casos[] = {
      {"20 products: one sheet", {{'P', 20}}, 1, {}, {}},
      {"21 products", {{'P', 21}}, 2, {{1, 39, 32, "A TRANSPORTAR....    20,00"}},
       {{2, 19, 32, "DE TRANSPORTE .....  20,00"}}},
      {"39 products fill the second sheet: no empty third", {{'P', 39}}, 2,
       {{1, 39, 32, "A TRANSPORTAR....    20,00"}}, {{2, 19, 32, "DE TRANSPORTE .....  20,00"}}},
      {"40 products", {{'P', 40}}, 3,
       {{1, 39, 32, "A TRANSPORTAR....    20,00"}, {2, 39, 32, "A TRANSPORTAR....    39,00"}},
       {{2, 19, 32, "DE TRANSPORTE .....  20,00"}, {3, 19, 32, "DE TRANSPORTE .....  39,00"}}},
      {"a discount counts two on one line", {{'P', 18}, {'D', 1}, {'P', 1}}, 2,
       {{1, 38, 32, "A TRANSPORTAR....    18,00"}}, {{2, 19, 32, "DE TRANSPORTE .....  18,00"}}},
      {"an observation counts two on two lines", {{'P', 18}, {'O', 1}, {'P', 1}}, 2,
       {{1, 39, 32, "A TRANSPORTAR....    18,00"}}, {{2, 19, 32, "DE TRANSPORTE .....  18,00"}}},
      {"20 item rows and an observation go on to a second sheet", {{'P', 20}, {'O', 1}}, 2,
       {{1, 39, 32, "A TRANSPORTAR....    20,00"}}, {{2, 19, 32, "DE TRANSPORTE .....  20,00"}}},
      {"nothing carried: no brought-forward line and 20 rows again", {{'P', 41, 0}}, 3,
       {{1, 39, 32, "A TRANSPORTAR....    0,00"}, {2, 39, 32, "A TRANSPORTAR....    0,00"}}, {}},
  };
  // Created once for all cases; only its rows change between them.
  db.connection->executeScript(
      "CREATE TABLE VORNA.TESTE_ITEM_LUSVAR (SEQ_NOTA NUMBER, ORDEM NUMBER, ID_ITEM_SAIDA_PRODUTO NUMBER,"
      " CODIGO_GRUPO VARCHAR2(10), CODIGO_PRODUTO NUMBER, NOME_PRODUTO VARCHAR2(100), QUANTIDADE NUMBER,"
      " CODIGO_SITUACAO_TRIBUTARIA VARCHAR2(3), CODIGO_UNIDADE_MEDIDA VARCHAR2(5), PESO_LIQUIDO NUMBER,"
      " VALOR_UNITARIO NUMBER, VALOR_TOTAL_PRODUTO NUMBER, ALIQUOTA_ICMS NUMBER, OBSERVACAO VARCHAR2(200))");
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.oque);
    preencheItens(db, c.linhas);
    // Mode 1 prints the window's number and stores nothing, so 22002 stays unnumbered and can be
    // printed again for each case.
    auto r = run(ImpressaoNotaSaidaLusvar, {.lista = "22002", .mode = 1, .next = 5, .itens = kItensTeste});
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    ASSERT_EQ(r.reports.size(), 1u);
    const PageModel& m = r.reports[0].model;
    EXPECT_EQ(m.sheets, c.folhas);
    EXPECT_EQ(comeca(m, "A TRANSPORTAR"), c.aTransportar);
    EXPECT_EQ(comeca(m, "DE TRANSPORTE"), c.deTransporte);
    // A natural person's number in CPF pieces, on every sheet.
    int cpfs = 0;
    for (const Placement& p : m.placements)
      if (p.line == 11 && p.column == 101) {
        EXPECT_EQ(p.text, "987.654.321-00");
        ++cpfs;
      }
    // One match per sheet also shows that the header is repeated on the sheets that go on.
    EXPECT_EQ(cpfs, c.folhas);
  }
}

// ---- numbering -----------------------------------------------------------------------------------------------

std::vector<std::string> numerosImpressos(const PageModel& m) {
  // The number at its place in the header, one entry for each sheet and not for each invoice:
  // 22001 on two sheets gives two.
  std::vector<std::string> out;
  for (const Placement& p : m.placements)
    if (p.line == 3 && p.column == 130) out.push_back(p.text);
  return out;
}

TEST_F(Lusvar, NumbersComeFromTheSequenceTheStoredNumberOrTheWindow) {
  auto seis = run(ImpressaoNotaSaidaLusvar, {.lista = "22005"});
  ASSERT_EQ(seis.end, RunEnd::returned) << seis.error;
  EXPECT_EQ(situacao(22005), "I/1000001");  // 1000000 would print as 000000
  EXPECT_EQ(sequencia(23), "1000001");
  // Only the last six digits are printed: 1000001 is stored in full and shows as 000001.
  EXPECT_EQ(numerosImpressos(seis.reports[0].model), std::vector<std::string>{"000001"});

  // 22004 already holds 4000. It is printed under that number, the sequence stays at 4566, and the
  // window's next number goes from 0 to 4000.
  auto reimpressao = run(ImpressaoNotaSaidaLusvar, {.lista = "22004"});
  ASSERT_EQ(reimpressao.end, RunEnd::returned) << reimpressao.error;
  EXPECT_EQ(situacao(22004), "I/4000");
  EXPECT_EQ(sequencia(22), "4566");
  EXPECT_EQ(numeroJanela, 4000);
  EXPECT_EQ(numerosImpressos(reimpressao.reports[0].model), std::vector<std::string>{"4000"});

  // The window's number serves the whole selection without counting up: 777 appears on both sheets
  // of 22001 and on the one of 22002, and neither invoice nor sequence changes.
  auto janela = run(ImpressaoNotaSaidaLusvar, {.lista = "22001,22002", .mode = 1, .next = 777});
  ASSERT_EQ(janela.end, RunEnd::returned) << janela.error;
  EXPECT_EQ(situacao(22001), "N/0");
  EXPECT_EQ(situacao(22002), "N/0");
  EXPECT_EQ(sequencia(22), "4566");
  EXPECT_EQ(numerosImpressos(janela.reports[0].model), (std::vector<std::string>{"777", "777", "777"}));
}

TEST_F(Lusvar, AFailedWriteBackRollsBackAndOnlyTheNumberedInvoicesGoOut) {
  auto r = run(ImpressaoNotaSaidaLusvar, {.lista = "22001,22002", .failWriteBack = 22002});
  ASSERT_EQ(r.end, RunEnd::failed);
  // The database's own error text has to reach the caller.
  EXPECT_NE(r.error.find("ORA-20001"), std::string::npos) << r.error;
  ASSERT_EQ(r.reports.size(), 1u);
  EXPECT_EQ(r.reports[0].model.sheets, 2);  // 22001's two sheets; 22002's were dropped
  EXPECT_EQ(numerosImpressos(r.reports[0].model), (std::vector<std::string>{"4567", "4567"}));
  EXPECT_EQ(situacao(22001), "I/4567");
  EXPECT_EQ(situacao(22002), "N/0");
  // 22002 had taken 4568 in the transaction that failed, so the rollback returns that number as
  // well; 4567 was committed with 22001 and stays.
  EXPECT_EQ(sequencia(22), "4567");
}

TEST_F(Lusvar, TheNumberIsCommittedBeforeTheFormGoesOut) {
  // The printer fails when the report is sent: the invoice was numbered and marked before.
  auto r = run(ImpressaoNotaSaidaLusvar, {.lista = "22003", .failAt = 0});
  ASSERT_EQ(r.end, RunEnd::failed);
  EXPECT_EQ(situacao(22003), "I/4567");

  // A transaction the host opened is used and committed by the layout.
  TDatabase host(nullptr);
  // Attached to the connection the layout runs on, so the transaction started here is the one the
  // layout finds open.
  host.setDatabaseName("host_transaction");
  host.Attach(db.connection.get());
  // Starts as true, so the check below passes only if depois ran and found the transaction closed.
  bool aberta = true;
  auto h = run(ImpressaoNotaSaidaLusvar,
               {.lista = "22001",
                .antes =
                    [&] {
                      host.StartTransaction();
                      // A change unrelated to printing that serves as a marker: it lasts only if
                      // the layout commits the host's transaction.
                      db.connection->execute("UPDATE VORNA_FIN.CLIENTE SET FONE = 'mantido' WHERE CODIGO_CLIENTE = 22003");
                    },
                .depois =
                    [&] {
                      aberta = host.InTransaction();
                      // Discards whatever is still uncommitted; without it the marker could be
                      // read back from an open transaction and prove nothing.
                      db.connection->rollback();
                    }});
  ASSERT_EQ(h.end, RunEnd::returned) << h.error;
  EXPECT_FALSE(aberta);
  EXPECT_EQ(db.value("SELECT FONE FROM VORNA_FIN.CLIENTE WHERE CODIGO_CLIENTE = 22003"), "mantido");
  // 4568 and not 4567, which 22003 took in the first half of this test although its report failed.
  EXPECT_EQ(situacao(22001), "I/4568");
}

TEST_F(Lusvar, TheKeyListIsCheckedBeforeAnythingRunsOrOpens) {
  // The second list begins with a valid key. 22001 must still stay unnumbered, because one bad key
  // refuses the whole list before the first invoice is touched.
  const std::pair<const char*, const char*> casos[] = {
      {"", "Nenhuma nota foi selecionada."},
      {"22001,22002) OR (1=1", "Nota selecionada inválida: \"22002) OR (1=1\""},
  };
  for (const auto& [lista, erro] : casos) {
    auto r = run(ImpressaoNotaSaidaLusvar, {.lista = lista});
    ASSERT_EQ(r.end, RunEnd::failed) << lista;
    EXPECT_NE(r.error.find(erro), std::string::npos) << r.error;
    EXPECT_TRUE(r.reports.empty());
    EXPECT_EQ(situacao(22001), "N/0");
  }
  // A well-formed key that matches no invoice is no error: the run returns normally.
  auto nenhuma = run(ImpressaoNotaSaidaLusvar, {.lista = "99999999"});
  ASSERT_EQ(nenhuma.end, RunEnd::returned) << nenhuma.error;
  ASSERT_EQ(nenhuma.reports.size(), 1u);  // opened and closed, with nothing on it
  EXPECT_TRUE(nenhuma.reports[0].model.placements.empty());
}

}  // namespace
}  // namespace vorna
