// The library's own windows as models, shown through the headless port: the lookup dialog, the base window, the
// error window and the accounting-inconsistency window, over the shell's small host database.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/app/app.h"
#include "platform/port/abort.h"
#include "platform/port/dialogs.h"
#include "platform/report/rdprint.h"
#include "shell/erro.h"
#include "shell/form5.h"
#include "shell/library.h"
#include "shell/pesquisa_global5.h"
#include "shell/sql.h"
#include "tests/support/golden.h"
#include "tests/support/shell_fixture.h"
#include "tests/support/shell_windows_fixture.h"

namespace vorna {
namespace {

namespace fs = std::filesystem;

using Windows = testing::WindowsFixture;

const char* const kProducts = "SELECT CODIGO, NOME FROM VORNA.PRODUTO";

// ---- the lookup dialog ----

TEST_F(Windows, OpenBuildsTheStatementWithItsMarkersAndAQuotedOrder) {
  std::vector<std::string> lines;
  port.people.push_back([&](TForm&) { lines = StatementLines(lookup().Query); });
  EXPECT_TRUE(lookup().Open(kProducts, 1, 2, 3, pgStyle::pgWordSearch, " NOME ").isNull());
  EXPECT_EQ(lines, (std::vector<std::string>{"SELECT * FROM (", kProducts, ")", "/* Clausula WHERE */",
                                              "/* Clausula ORDER BY */", "ORDER BY \"NOME\""}));
  EXPECT_EQ(QuotedIdentifier("NO\"ME"), "\"NO\"\"ME\"");  // a quote cannot end the identifier
  port.people.push_back([&](TForm&) { lines = StatementLines(lookup().Query); });
  lookup().Open(kProducts, 1, 2, 3, pgStyle::pgWordSearch, "");
  EXPECT_EQ(lines.size(), 5u);
  EXPECT_FALSE(lookup().Query.Active());  // closed after every showing
}

TEST_F(Windows, EachOperatorAndCaseGivesItsWhereLineWithTheValueBound) {
  struct Case {
    SearchCase letterCase;
    const char* op;
    const char* typed;
    const char* where;
    const char* bound;
  } cases[] = {
      {SearchCase::Upper, "Iniciado", " pão ", "WHERE Upper(\"NOME\") LIKE :Valor", "PãO%"},
      {SearchCase::Lower, "Finalizado", "DIA\t", "WHERE Lower(\"NOME\") LIKE :Valor", "%dia"},
      {SearchCase::AsTyped, "Contendo", "Cost", "WHERE \"NOME\" LIKE :Valor", "%Cost%"},
      {SearchCase::AsTyped, "=", "a'b", "WHERE \"NOME\" = :Valor", "a'b"},
      {SearchCase::Upper, "<", "b", "WHERE Upper(\"NOME\") < :Valor", "B"},
      {SearchCase::Upper, "<=", "b", "WHERE Upper(\"NOME\") <= :Valor", "B"},
      {SearchCase::Upper, ">", "b", "WHERE Upper(\"NOME\") > :Valor", "B"},
      {SearchCase::Upper, ">=", "b", "WHERE Upper(\"NOME\") >= :Valor", "B"},
      {SearchCase::Upper, "<>", "b", "WHERE Upper(\"NOME\") <> :Valor", "B"},
  };
  for (const Case& c : cases) {
    Predicate p = SearchWhereLine("NOME", c.letterCase, c.op, c.typed);
    EXPECT_EQ(p.comparison, c.where) << c.op;
    EXPECT_EQ(p.value, c.bound) << c.op;
  }
  EXPECT_EQ(lookup().Predicado("Iniciado", " x ").comparison, "LIKE :Valor");
  EXPECT_THROW(SearchWhereLine("NOME", SearchCase::Upper, "entre", "x"), std::invalid_argument);
}

TEST_F(Windows, SearchHitsDecideWhetherTheDialogCloses) {
  // One hit: the dialog closes with that row and answers its result column.
  port.people.push_back([&](TForm& f) {
    lookup().Word_Search.userType("picanha");
    f.userKey(Key::Enter);
  });
  EXPECT_EQ(lookup().Open(kProducts, 1, 2, 3, pgStyle::pgWordSearch, "").toString(), "2");

  // None: the grid is empty and the dialog stays open; two or more: the first is current, still open, no message.
  std::vector<std::string> seen;
  port.people.push_back([&](TForm& f) {
    lookup().Word_Search.userType("nada");
    f.userKey(Key::Enter);
    seen.push_back(std::to_string(lookup().DBGrid1.RowCount()) + (f.ModalResult == mrNone ? " open" : " closed"));
    lookup().Word_Search.userType("COSTELA");
    lookup().B_Localiza.userClick();
    seen.push_back(std::to_string(lookup().DBGrid1.RowCount()) + (f.ModalResult == mrNone ? " open" : " closed") +
                   " row " + std::to_string(lookup().DBGrid1.Row()));
    lookup().DBGrid1.userSelect(1, 0);
    lookup().DBGrid1.userDblClick();
  });
  EXPECT_EQ(lookup().Open(kProducts, 2, 2, 3, pgStyle::pgWordSearch, "CODIGO").toString(), "costela magra");
  EXPECT_EQ(seen, (std::vector<std::string>{"0 open", "2 open row 0"}));
  EXPECT_EQ(port.shownCaptions, (std::vector<std::string>{"Pesquisa ", "Pesquisa "}));  // no error window

  // A value holding a quote is bound, so it finds its row.
  port.people.push_back([&](TForm&) {
    lookup().RadioIdentico.userCheck();
    lookup().Word_Search.userType("d'al");
    lookup().Localizar1.Click();
  });
  EXPECT_EQ(lookup().Open(kProducts, 2, 2, 3, pgStyle::pgWordSearch, "").toString(), "Pão d'alho");
}

TEST_F(Windows, RowidIsNeitherShownNorOffered) {
  struct Case {
    int defaultField;
    const char* selected;
  } cases[] = {{3, "NOME"}, {1, "CODIGO"}, {2, "CODIGO"}, {9, ""}};
  for (const Case& c : cases) {
    std::vector<std::string> items, visible;
    std::string selected;
    port.people.push_back([&](TForm&) {
      items = lookup().ComboBox1.Items;
      selected = lookup().ComboBox1.SelectedText();
      for (int i : lookup().DBGrid1.VisibleColumns()) visible.push_back(lookup().DBGrid1.Columns[i].FieldName);
    });
    lookup().Open("SELECT CODIGO, ROWID_TEXTO ROWID, NOME FROM VORNA.PRODUTO", 1, c.defaultField, 1,
                  pgStyle::pgWordSearch, "");
    EXPECT_EQ(items, (std::vector<std::string>{"CODIGO", "NOME"}));
    EXPECT_EQ(visible, items);
    EXPECT_EQ(selected, c.selected) << c.defaultField;
  }
}

TEST_F(Windows, SingleStyleShowsTheGridOnlyAndF3DoesNothing) {
  std::string before, after;
  bool panel = true, grid = false;
  port.people.push_back([&](TForm& f) {
    panel = lookup().Panel1.Showing() || lookup().B_Localiza.Showing();
    grid = lookup().DBGrid1.Focused();
    before = lookup().Query.SQL().Text();
    f.userKey(Key::F3);
    after = lookup().Query.SQL().Text();
    f.userKey(Key::Escape);
  });
  EXPECT_TRUE(lookup().Open(kProducts, 1, 2, 3, pgStyle::pgSingle, "").isNull());
  EXPECT_FALSE(panel);
  EXPECT_TRUE(grid);
  EXPECT_EQ(before, after);
}

TEST_F(Windows, TitleClicksKeepOneOrderLineAndTheSearch) {
  std::vector<std::string> lines;
  std::string first;
  port.people.push_back([&](TForm& f) {
    lookup().Word_Search.userType("costela");
    lookup().B_Localiza.userClick();  // two hits: stays open
    lookup().DBGrid1.userTitleClick(1);
    lookup().DBGrid1.userTitleClick(1);
    lines = StatementLines(lookup().Query);
    first = lookup().DBGrid1.CellText(0, lookup().DBGrid1.Columns[1]);
    lookup().DBGrid1.userSelect(0, 0);
    f.userKey(Key::Enter);  // the grid has the focus: the menu's OK
  });
  EXPECT_EQ(lookup().Open(kProducts, 2, 2, 3, pgStyle::pgWordSearch, "CODIGO").toString(), "Costela do dia");
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[4], "WHERE Upper(\"NOME\") LIKE :Valor");
  EXPECT_EQ(lines[5], "/* Clausula ORDER BY */");
  EXPECT_EQ(lines[6], "ORDER BY \"NOME\"");
  EXPECT_EQ(first, "Costela do dia");
  EXPECT_EQ(ScreenCursor(), TCursor::crDefault);
}

TEST_F(Windows, ARejectedStatementFailsInOpenAndWhereNoWindowCanShowTheLookupCancels) {
  EXPECT_THROW(lookup().Open("SELECT * FROM VORNA.NADA", 1, 1, 1, pgStyle::pgSingle, ""), EDBEngineError);
  EXPECT_TRUE(port.shownCaptions.empty());
  setWindowPort(nullptr);
  EXPECT_TRUE(lookup().Open(kProducts, 1, 2, 3, pgStyle::pgWordSearch, "").isNull());
}

// ---- the base window ----

struct Derived : TF_Single_Form5 {
  TEdit Edit1{this, "Edit1"};
  TEdit Edit2{this, "Edit2"};
  TMemo Memo1{this, "Memo1"};
  TQuery Query{nullptr};
  TDataSource Source{"Source", &Query};
  TDBGrid Grid{this, "Grid", &Source};
  explicit Derived(TComponent* owner) : TF_Single_Form5(owner) {
    Query.setDatabaseName("Data_Base");
    Query.SQL().Add("SELECT CODIGO, NOME, ROWID_TEXTO FROM VORNA.PRODUTO");
  }
};

TEST_F(Windows, TheBaseWindowSharesWhichWindowIsInUse) {
  CurrentWindowFlag() = 0;
  std::string whileShown;
  {
    Derived form(nullptr);
    form.Name = "F_Derivada";
    EXPECT_EQ(CurrentWindowFlag(), 1);
    port.people.push_back([&](TForm&) { whileShown = CurrentWindowName(); });
    form.ShowModal();
  }
  EXPECT_EQ(whileShown, "F_Derivada");
  EXPECT_EQ(CurrentWindowName(), "");
}

TEST_F(Windows, EnterMovesOnWrapsTheGridsColumnsKeepsTheMemosAndEscapeCloses) {
  Derived form(nullptr);
  form.Source.Open();
  std::vector<std::string> trail;
  port.people.push_back([&](TForm& f) {
    form.Edit1.userFocus();
    f.userKey(Key::Enter);
    trail.push_back(f.ActiveControl->Name);
    f.userKey(Key::Enter);
    form.Memo1.Text = "linha";
    f.userKey(Key::Enter);
    trail.push_back(f.ActiveControl->Name + ":" + form.Memo1.Text);
    form.Grid.userSelect(0, 1);
    for (int i = 0; i < 2; ++i) {
      f.userKey(Key::Enter);
      trail.push_back(f.ActiveControl->Name + ":" + std::to_string(form.Grid.SelectedIndex));
    }
    f.userKey(Key::Escape);
  });
  EXPECT_EQ(form.ShowModal(), mrCancel);
  EXPECT_EQ(trail, (std::vector<std::string>{"Edit2", "Memo1:linha\r\n", "Grid:2", "Grid:0"}));
  EXPECT_EQ(form.Caption, "<Inserir um Título>");
}

// ---- the error window ----

TEST_F(Windows, OrdinaryErrorsAreExplainedShownAndCopied) {
  std::vector<std::string> memos;
  for (int i = 0; i < 2; ++i)
    port.people.push_back([&](TForm& f) {
      memos.push_back(F_Erro->Memo1.Text);
      f.userKey(Key::Enter);  // Fechar, through the memo's menu
    });
  failInAWindow("primeiro ctb_online");
  failInAWindow("ORA-00001: segundo");
  EXPECT_EQ(memos, (std::vector<std::string>{"Explicado: primeiro ctb_online", "Explicado: ORA-00001: segundo"}));
  EXPECT_EQ(explained, (std::vector<std::string>{"primeiro ctb_online", "ORA-00001: segundo"}));
  EXPECT_EQ(port.shownCaptions, (std::vector<std::string>{"Mensagem", "Mensagem"}));
  EXPECT_TRUE(procedures.empty());

  F_Erro->PopupMenu1.userClick(F_Erro->Copiarinformaestcnicas1);
  EXPECT_EQ(Clipboard().AsText(),
            "****** Mensagem Exibida ******\r\nExplicado: ORA-00001: segundo\r\n\r\n"
            "****** Mensagem Técnica ******\r\nORA-00001: segundo\r\n");

  failInAWindow("vazio");  // an empty explanation: an empty memo, the raw text still in the technical part
  EXPECT_EQ(F_Erro->Memo1.Text, "");
  EXPECT_EQ(F_Erro->MensagemTecnica(), "vazio");
}

// The engine's English words reach the person in Portuguese, the technical part keeps them as they came; Esc closes
// the window as OK does.
TEST_F(Windows, TheDatabasesErrorsReadInPortugueseAndEscapeCloses) {
  std::string memo;
  TModalResult afterEscape = mrNone;
  port.people.push_back([&](TForm& f) {
    memo = F_Erro->Memo1.Text;
    f.userKey(Key::Escape);
    afterEscape = f.ModalResult;
  });
  failInAWindow("ORA-00942: table or view does not exist (VORNA.PARAMETRO_LOG)");
  EXPECT_EQ(memo, "Explicado: ORA-00942: tabela ou visão inexistente (VORNA.PARAMETRO_LOG)");
  EXPECT_EQ(afterEscape, mrOk);
  EXPECT_EQ(F_Erro->MensagemTecnica(), "ORA-00942: table or view does not exist (VORNA.PARAMETRO_LOG)");
  explanationFails = true;  // shown raw: in Portuguese as well
  failInAWindow("ORA-00054: resource busy and acquire with NOWAIT specified");
  EXPECT_EQ(F_Erro->Memo1.Text.find("resource busy"), std::string::npos) << F_Erro->Memo1.Text;
  EXPECT_NE(F_Erro->Memo1.Text.find("ORA-00054: recurso ocupado"), std::string::npos) << F_Erro->Memo1.Text;
}

TEST_F(Windows, TheSilentAbortNeverReachesTheErrorWindow) {
  TForm somewhere(nullptr);
  TToolButton button(&somewhere, "B", "B");
  button.OnClick = [] { SilentAbort(); };
  button.userClick();
  F_Erro->Translate(nullptr, Abort());
  EXPECT_TRUE(port.shownCaptions.empty());
  EXPECT_TRUE(explained.empty());
}

TEST_F(Windows, AnErrorTheDatabaseCannotExplainShowsTheRawMessageAndTheFailure) {
  explanationFails = true;
  failInAWindow("falha original");
  EXPECT_EQ(F_Erro->Memo1.Text, "falha original");
  EXPECT_EQ(F_Erro->MensagemTecnica(),
            "falha original\r\nGeneral SQL error.\nORA-06550: MENSAGEM_ERRO inválida");
  EXPECT_EQ(port.shownCaptions, (std::vector<std::string>{"Mensagem"}));
}

TEST_F(Windows, AccountingErrorWithoutInconsistenciesShowsNothingAndStillResets) {
  failInAWindow("ORA-20001: CTB_ONLINE: lançamento recusado");
  EXPECT_EQ(procedures, (std::vector<std::string>{"grava", "zera"}));
  EXPECT_TRUE(port.shownCaptions.empty());
  EXPECT_TRUE(explained.empty());
  EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);
}

TEST_F(Windows, AccountingErrorListsTheInconsistenciesThenClearsThem) {
  pending(2, "Conta contábil não informada");
  pending(1, "Centro de custo inválido");
  std::vector<std::string> seen;
  port.people.push_back([&](TForm& f) {
    auto& w = *F_ProcessarContabilizacaoInconsistencia;
    seen.push_back(w.cxGrid1.FooterText());
    seen.push_back(w.cxGrid1.CellText(0, w.cxGrid1.Columns[5]));
    seen.push_back(w.EmpresaContabil() + " | " + w.PeriodoContabil());
    f.userKey(Key::Escape);
  });
  failInAWindow("CTB_ONLINE");
  EXPECT_EQ(port.shownCaptions, (std::vector<std::string>{"Inconsistências Contábeis"}));
  EXPECT_EQ(seen, (std::vector<std::string>{"Total:2", "Centro de custo inválido",
                                            "FRIGORíFICO VORNA LTDA | 14/12/2026 a 14/12/2026"}));
  EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);
  EXPECT_TRUE(host.rows("SELECT * FROM VORNA_FIS.INCONSISTENCIA_CONTABILIZACAO").empty());
  EXPECT_TRUE(host.rows("SELECT * FROM VORNA_FIS.INCONSISTENCIA_PENDENTE").empty());
  EXPECT_EQ(procedures, (std::vector<std::string>{"grava", "zera"}));
}

TEST_F(Windows, AFailingInconsistencyStatementEndsInTheErrorWindow) {
  host.connection->execute("DROP TABLE VORNA_FIS.INCONSISTENCIA_CONTABILIZACAO");
  failInAWindow("CTB_ONLINE");
  EXPECT_EQ(port.shownCaptions, (std::vector<std::string>{"Mensagem"}));
  EXPECT_EQ(F_Erro->Memo1.Text, "CTB_ONLINE");
  EXPECT_NE(F_Erro->MensagemTecnica().find("CTB_ONLINE\r\n"), std::string::npos);
  EXPECT_NE(F_Erro->MensagemTecnica().find("ORA-00942"), std::string::npos);
  EXPECT_EQ(procedures, (std::vector<std::string>{"grava", "zera"}));  // the reset block fails at its DELETE
}

TEST_F(Windows, WithoutWindowsTheErrorTextGoesToTheDialogsPort) {
  setWindowPort(nullptr);
  ::testing::internal::CaptureStderr();
  failInAWindow("sem janelas");
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("[error] Explicado: sem janelas"), std::string::npos);
}

// Each block goes as one line, its blanks as the database package expects them.
TEST_F(Windows, TheStatementsAreSentAsWritten) {
  EXPECT_EQ(Sql("grava_inconsistencia_contabil"),
            std::vector<std::string>{"BEGIN  VORNA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;"});
  EXPECT_EQ(Sql("zera_inconsistencia_contabil"),
            std::vector<std::string>{"BEGIN  VORNA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE "
                                     "VORNA_FIS.INCONSISTENCIA_CONTABILIZACAO;END;"});
  EXPECT_EQ(Sql("traduz_mensagem_erro"),
            std::vector<std::string>{"select vorna.pkg_erro.mensagem_erro(:1) mensagem from dual"});
}

// ---- the report ----

TEST_F(Windows, InconsistencyReportGoesToThePageSpoolerAsPdf) {
  pending(1, "Centro de custo inválido");
  pending(2, std::string("Lançamento sem contrapartida: a conta 3.1.01.002 (Vendas de carne bovina) não tem ") +
                 "conta de contrapartida cadastrada para a empresa 1 no período, e o lote contábil 77 ficou " +
                 "desbalanceado; revise o plano de contas antes de contabilizar novamente.");
  pending(3, "Espécie sem histórico padrão");
  host.connection->execute("BEGIN VORNA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA; END;");
  Application().CreateForm(F_ProcessarContabilizacaoInconsistencia);
  auto& w = *F_ProcessarContabilizacaoInconsistencia;

  std::vector<LaidOutPage> pages = w.Relatorio.Prepare();
  std::string described;
  for (const std::string& line : describePages(pages)) described += line + "\n";
  fs::path testdata = fs::path(VORNA_TEST_SOURCE_DIR) / "testdata";
  testing::expectGolden(described, testdata / "inconsistencias_contabeis.layout");
  std::string pdf = renderBandedPdf(w.Relatorio.Layout, pages);
  if (std::getenv("VORNA_UPDATE_GOLDEN")) std::ofstream(testdata / "inconsistencias_contabeis.pdf", std::ios::binary)
                                              << pdf;

  fs::path printed = fs::temp_directory_path() / ("inconsistencias_" + std::to_string(::getpid()) + ".pdf");
  setenv(kSettingReportSpooler, ("dd status=none of=" + printed.string()).c_str(), 1);
  w.B_Imprime.userClick();
  unsetenv(kSettingReportSpooler);
  EXPECT_EQ(testing::readGoldenFile(printed), pdf);
  fs::remove(printed);
  EXPECT_TRUE(port.shownCaptions.empty());  // printed without a preview or an error
  delete F_ProcessarContabilizacaoInconsistencia;
  F_ProcessarContabilizacaoInconsistencia = nullptr;
  releasePictureCaches();
}

TEST_F(Windows, LibExitClearsTheReferences) {
  LibExit();
  EXPECT_EQ(F_PesquisaGlobal5, nullptr);
  EXPECT_EQ(F_Erro, nullptr);
  LibraryStartUp();  // for TearDown
}

}  // namespace
}  // namespace vorna
