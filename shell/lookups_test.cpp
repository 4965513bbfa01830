// The three other lookup dialogs as models, shown through the headless port over the shell's small host database:
// the older dialog over a prepared statement, the predecessor of the generic lookup, and the report lookup with
// multiple selection and the active filter.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/app.h"
#include "platform/port/dialogs.h"
#include "shell/database_helpers.h"
#include "shell/datamodule_library.h"
#include "tests/support/shell_windows_fixture.h"

// This test program publishes its dialogs port as a host program does.
namespace {
// One recorder serves the whole program, so the calls of one test would be seen by the next if
// SetUp did not clear them.
vorna::RecordingDialogs dialogs;
}  // namespace
// C linkage keeps the name unmangled and default visibility exports it, so it can be looked up by
// name at run time. The caller gets a pointer to the static object above and must not free it.
extern "C" __attribute__((visibility("default"))) vorna::Dialogs* vorna_host_dialogs() { return &dialogs; }

namespace vorna {
namespace {

using Strings = std::vector<std::string>;
using List = std::optional<Strings>;

// Base of the tests of all three dialogs. The accessors read the global pointer at every call, so
// they follow the window that the latest start-up created. The record behind params() is reset
// when Open ends, which is why the tests fill it again before each Open.
class Lookups : public testing::WindowsFixture {
 protected:
  void SetUp() override {
    dialogs.calls.clear();
    WindowsFixture::SetUp();
  }
  TF_PesquisaGlobal5Report& report() { return *F_PesquisaGlobal5Report; }
  TParametrosPesquisa& params() { return report().parametrosPesquisa; }
  // The rows the report grid shows, as "SEL:value" of the column given.
  Strings shown(int column) {
    Strings out;
    TDBGrid& grid = report().cxGrid1;
    for (int r = 0; r < grid.RowCount(); ++r)
      out.push_back(grid.CellText(r, grid.Columns[0]) + ":" + grid.CellText(r, grid.Columns[column]));
    return out;
  }
};

// The constant 0 gives every row an unmarked flag. Ordering by CODIGO makes the grid row the code
// minus one, so rows 0 to 5 are the codes 1 to 6 in the tests below.
const char* const kCutsToMark = "SELECT 0 SEL, CODIGO, DESCRICAO FROM VORNA.TIPO_CORTE ORDER BY CODIGO";

// ---- the report lookup ----

TEST_F(Lookups, ReportWithMultipleSelectionReturnsTheMarkedRowsInRowOrderOrTheOnlyRow) {
  // A null person means that nobody acts and the dialog has to close by itself. An expected empty
  // list means OK with nothing marked, while nullopt means cancel; callers can tell the two apart.
  struct Case {
    const char* name;
    const char* sql;
    std::function<void(TForm&)> person;
    List expected;
  } cases[] = {
      {"two marked, bottom one first", kCutsToMark,
       [&](TForm&) {
         // Row 3 is marked before row 1, yet the result starts with row 1, Maminha: the order of
         // the rows counts, not the order of marking.
         report().cxGrid1.userToggle(3, 0);
         report().cxGrid1.userToggle(1, 0);
         report().B_OK.userClick();
       },
       Strings{"Maminha", "Cupim"}},
      {"one row, unmarked: the first search closes with it",
       "SELECT 0 SEL, CODIGO, DESCRICAO FROM VORNA.TIPO_CORTE WHERE CODIGO = 3", nullptr,
       Strings{"Músculo traseiro"}},
      {"none marked", kCutsToMark, [&](TForm&) { report().B_OK.userClick(); }, Strings{}},
      {"double click marks the row and confirms", kCutsToMark,
       [&](TForm&) {
         report().cxGrid1.userToggle(0, 0);
         // The double click lands on row 4, which was not marked, and adds it to the marked row 0.
         // Both come back, so a double click does not replace an earlier selection.
         report().cxGrid1.userSelect(4, 1);
         report().cxGrid1.userDblClick();
       },
       Strings{"Acém", "Fraldinha"}},
      {"cancel", kCutsToMark,
       [&](TForm& f) {
         report().cxGrid1.userToggle(0, 0);
         f.userKey(Key::Escape);
       },
       std::nullopt},
  };
  for (const Case& c : cases) {
    params().Sql = c.sql;
    params().utilizaMultiplasSelecao = true;
    // Position 2 is DESCRICAO, although SEL stands first in the statement: the selection column is
    // not counted among the result fields.
    params().ResultField = Variant::fromInteger(2);
    if (c.person) port.people.push_back(c.person);
    EXPECT_EQ(report().Open(), c.expected) << c.name;
    EXPECT_TRUE(params().Sql.empty()) << c.name;  // reset after OK and after cancel alike
    EXPECT_FALSE(params().utilizaMultiplasSelecao) << c.name;
    EXPECT_FALSE(report().Query.Active()) << c.name;
  }
  EXPECT_TRUE(dialogs.calls.empty());
}

TEST_F(Lookups, ReportSelectionButtonsWalkEveryRowAndReturnToTheCurrentOne) {
  std::vector<std::pair<Strings, int>> seen;
  port.people.push_back([&](TForm&) {
    TF_PesquisaGlobal5Report& r = report();
    // Marking row 1 first gives the inversion a mixed state to work on: it leaves row 1 as the
    // only unmarked one. Clearing then gives all 0 and selecting all gives all 1, so the order of
    // the three buttons decides the three expected lists.
    r.cxGrid1.userToggle(1, 0);
    r.cxGrid1.userSelect(3, 1);
    for (TSpeedButton* b : {&r.b_InverterSelecao, &r.b_DesmarcarTodos, &r.b_SelecionarTodos}) {
      b->userClick();
      seen.emplace_back(shown(1), r.cxGrid1.Row());
    }
    r.B_OK.userClick();
  });
  params().Sql = kCutsToMark;
  params().utilizaMultiplasSelecao = true;
  params().ResultField = Variant::fromInteger(1);
  EXPECT_EQ(report().Open(), (Strings{"1", "2", "3", "4", "5", "6"}));
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].first, (Strings{"1:1", "0:2", "1:3", "1:4", "1:5", "1:6"}));
  EXPECT_EQ(seen[1].first, (Strings{"0:1", "0:2", "0:3", "0:4", "0:5", "0:6"}));
  EXPECT_EQ(seen[2].first, (Strings{"1:1", "1:2", "1:3", "1:4", "1:5", "1:6"}));
  // The buttons have to visit every row to change it, so the current row could end up at the last
  // one. It must still be row 3, the one selected before the first click.
  for (const auto& [rows, current] : seen) EXPECT_EQ(current, 3);
}

TEST_F(Lookups, ReportActiveFilterFollowsTheTwoBoxes) {
  // The steps build on each other, since each click toggles one box from the state the step before
  // left. The sequence is active only, both, inactive only, neither. With both boxes set the
  // filter line disappears, which also lets in Lagarto, the row without a flag; neither single
  // filter finds it.
  struct Step {
    TCheckBox TF_PesquisaGlobal5Report::*box;
    const char* lastLine;
    Strings rows;
  } steps[] = {
      {nullptr, " AND ATIVO = 1 ", {"Acém", "Maminha", "Cupim"}},  // as shown: "Ativos" alone
      {&TF_PesquisaGlobal5Report::chkInativos, "/* Clausula ORDER BY */",
       {"Acém", "Maminha", "Músculo traseiro", "Cupim", "Fraldinha", "Lagarto"}},
      {&TF_PesquisaGlobal5Report::chkAtivos, " AND ATIVO = 0 ", {"Músculo traseiro", "Fraldinha"}},
      // Neither: the message, and the statement stays as it was.
      {&TF_PesquisaGlobal5Report::chkInativos, " AND ATIVO = 0 ", {"Músculo traseiro", "Fraldinha"}},
  };
  std::vector<std::string> lastLines;
  std::vector<Strings> rows;
  bool filterShown = false;
  std::string flagColumn;
  // Everything is copied while the window is open, because Open closes the query and resets the
  // record before it returns.
  port.people.push_back([&](TForm& f) {
    filterShown = report().pnlAtivo.Showing();
    flagColumn = report().grdAtivo().FieldName;
    for (const Step& s : steps) {
      if (s.box) (report().*s.box).userClick();
      lastLines.push_back(StatementLines(report().Query).back());
      Strings names;
      for (int r = 0; r < report().cxGrid1.RowCount(); ++r)
        names.push_back(report().cxGrid1.CellText(r, report().DataColumn(3)));
      rows.push_back(names);
    }
    f.userKey(Key::Escape);
  });
  // The statement names the flag in lower case: the filter is on ATIVO all the same.
  params().Sql = "select codigo, descricao, ativo from vorna.tipo_corte order by codigo";
  EXPECT_EQ(report().Open(), std::nullopt);
  EXPECT_TRUE(filterShown);
  EXPECT_EQ(flagColumn, "ATIVO");
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    EXPECT_EQ(lastLines[i], steps[i].lastLine) << i;
    EXPECT_EQ(rows[i], steps[i].rows) << i;
  }
  // Exactly one message in the whole run: it belongs to the last step, where both boxes are empty.
  // The other steps must stay silent.
  EXPECT_EQ(dialogs.messages(), (Strings{"information: Informe uma das situações, \"Ativo\" ou \"Inativo\" !"}));
  EXPECT_TRUE(params().nomeCampoAtivo.empty());  // cancel resets the record
}

// The selected row 1 has its own background and a white font, which take precedence over the
// colours for its flag. Of the others, rows with flag 1 are black on white, and rows with flag 0
// or no flag at all are red on white.
TEST_F(Lookups, ReportRowsAreDrawnByTheirStateAndFlag) {
  std::vector<TCellStyle> styles;
  port.people.push_back([&](TForm& f) {
    report().chkInativos.userClick();  // every row
    report().cxGrid1.userSelect(1, 0);
    for (int r = 0; r < 6; ++r) styles.push_back(report().cxGrid1.CellStyle(r, report().DataColumn(2)));
    f.userKey(Key::Escape);
  });
  params().Sql = "SELECT CODIGO, DESCRICAO, ATIVO FROM VORNA.TIPO_CORTE ORDER BY CODIGO";
  report().Open();
  ASSERT_EQ(styles.size(), 6u);
  struct Expected {
    TColor color, font;
  } expected[] = {{clWhite, clBlack}, {6956042, clWhite}, {clWhite, clRed},
                  {clWhite, clBlack}, {clWhite, clRed},   {clWhite, clRed}};  // flags 1, 1, 0, 1, 0, none
  for (int r = 0; r < 6; ++r) {
    EXPECT_EQ(styles[static_cast<std::size_t>(r)].Color, expected[r].color) << r;
    EXPECT_EQ(styles[static_cast<std::size_t>(r)].FontColor, expected[r].font) << r;
  }
}

// The three statements cover a plain list, a list with selection and flag columns, and one with
// more fields than the grid can show. SEL and ATIVO are visible in the second but not offered for
// searching. In the third the grid stops at C9, while the search box still lists C10.
TEST_F(Lookups, ReportBindsFieldsToTheGridColumnsAndKeepsTheRestSearchable) {
  struct Case {
    const char* sql;
    bool multiple;
    Strings columns;  // field names of the visible columns
    bool bestFit;  // else the columns share the grid's width
    Strings searchable;
  } cases[] = {
      {"SELECT CODIGO, DESCRICAO FROM VORNA.TIPO_CORTE", false, {"CODIGO", "DESCRICAO"},
       false, {"CODIGO", "DESCRICAO"}},
      {"SELECT 0 SEL, CODIGO, DESCRICAO, ATIVO FROM VORNA.TIPO_CORTE", true, {"SEL", "CODIGO", "DESCRICAO", "ATIVO"},
       true, {"CODIGO", "DESCRICAO"}},
      {"SELECT CODIGO C1, CODIGO C2, CODIGO C3, CODIGO C4, CODIGO C5, CODIGO C6, CODIGO C7, CODIGO C8, CODIGO C9, "
       "DESCRICAO C10 FROM VORNA.TIPO_CORTE",
       false, {"C1", "C2", "C3", "C4", "C5", "C6", "C7", "C8", "C9"}, true,
       {"C1", "C2", "C3", "C4", "C5", "C6", "C7", "C8", "C9", "C10"}},
  };
  for (const Case& c : cases) {
    Strings columns, searchable;
    // The question mark stands for "never read", so the empty title expected below proves that the
    // window was open and the title was cleared.
    std::string selectionTitle = "?";
    port.people.push_back([&](TForm& f) {
      for (int i : report().cxGrid1.VisibleColumns()) columns.push_back(report().cxGrid1.Columns[i].FieldName);
      searchable = report().ComboBox1.Items;
      selectionTitle = report().grdColunSelecionado().Title;
      f.userKey(Key::Escape);
    });
    params().Sql = c.sql;
    params().utilizaMultiplasSelecao = c.multiple;
    report().Open();
    EXPECT_EQ(columns, c.columns) << c.sql;
    EXPECT_EQ(searchable, c.searchable) << c.sql;
    EXPECT_EQ(report().cxGrid1.ColumnBestFit, c.bestFit) << c.sql;
    EXPECT_EQ(report().cxGrid1.ColumnAutoWidth, !c.bestFit) << c.sql;
    if (c.multiple) {
      EXPECT_EQ(selectionTitle, "") << c.sql;
    }
  }

  // A field the grid cannot show is still the one searched and returned.
  port.people.push_back([&](TForm&) {
    // The box counts from 0, so 9 picks C10, the field without a grid column; ResultField counts
    // from 1, so 10 names the same field. The text "cup" at the start of the description finds
    // Cupim alone, and a single hit closes the dialog without OK.
    report().ComboBox1.userSelect(9);
    report().ComboBox2.userSelect(report().ComboBox2.IndexOf("Iniciado"));
    report().Word_Search.userType("cup");
    report().Localizar1.Click();  // one hit: closes
  });
  params().Sql = cases[2].sql;
  params().ResultField = Variant::fromInteger(10);
  EXPECT_EQ(report().Open(), (Strings{"Cupim"}));
}

// The causes lie at different points: the database refuses the statement, the flag's name is
// refused as an identifier, or the flag is missing from the statement's columns. The caller sees
// the same outcome for each, a nullopt and a record back at its reset values.
TEST_F(Lookups, ReportFailuresGiveNoListNoMessageAndAResetRecord) {
  struct Case {
    const char* name;
    const char* sql;
    const char* flag;
  } cases[] = {
      {"a statement the database rejects", "SELECT * FROM VORNA.NAO_EXISTE", ""},
      {"a flag that is not a column name", "SELECT CODIGO, DESCRICAO, ATIVO FROM VORNA.TIPO_CORTE",
       "ATIVO = 1 OR 1"},
      {"a flag column the statement lacks", "SELECT CODIGO, DESCRICAO FROM VORNA.TIPO_CORTE", "SITUACAO"},
  };
  for (const Case& c : cases) {
    params().Sql = c.sql;
    params().nomeCampoAtivo = c.flag;
    params().utilizaMultiplasSelecao = true;
    EXPECT_EQ(report().Open(), std::nullopt) << c.name;
    EXPECT_TRUE(params().Sql.empty()) << c.name;
    EXPECT_EQ(params().DefaultOperator.toInteger(), 3) << c.name;
  }
  EXPECT_TRUE(dialogs.calls.empty());
  EXPECT_EQ(port.shownCaptions, (Strings{"Pesquisa "}));  // only the last one showed, and closed at once
  // Called directly, the check throws for the flag text of the second case. Through Open the same
  // text gives only the nullopt seen above.
  EXPECT_THROW(requireIdentifier("ATIVO = 1 OR 1", "coluna", false), std::invalid_argument);
}

// The reset values alone drive this search. DefaultField 2 puts DESCRICAO into the WHERE line, and
// ResultField 1 returns the code, so selecting row 2 yields "3". The record is compared before
// Open and its statement again afterwards.
TEST_F(Lookups, ReportRecordStartsAndEndsAtItsResetValues) {
  TParametrosPesquisa& p = params();
  EXPECT_EQ(p.Sql, "");
  EXPECT_EQ(p.ResultField.toInteger(), 1);
  EXPECT_EQ(p.DefaultField.toInteger(), 2);
  EXPECT_EQ(p.DefaultOperator.toInteger(), 3);
  EXPECT_EQ(p.nomeCampoAtivo, "");
  EXPECT_EQ(p.Style, pgStyle::pgWordSearch);
  EXPECT_FALSE(p.utilizaMultiplasSelecao);
  std::vector<std::string> lines;
  port.people.push_back([&](TForm& f) {
    lines = StatementLines(report().Query);
    report().cxGrid1.userSelect(2, 0);
    f.userKey(Key::Enter);  // the grid's menu: OK
  });
  p.Sql = "SELECT CODIGO, DESCRICAO FROM VORNA.TIPO_CORTE ORDER BY CODIGO";
  EXPECT_EQ(report().Open(), (Strings{"3"}));
  EXPECT_EQ(lines, (Strings{"SELECT T.*  FROM (", "SELECT CODIGO, DESCRICAO FROM VORNA.TIPO_CORTE ORDER BY CODIGO",
                            ") T ", "/* Clausula WHERE */", "WHERE Upper(\"DESCRICAO\") LIKE :Valor",
                            "/* Clausula ORDER BY */"}));
  EXPECT_EQ(p.Sql, "");
}

TEST_F(Lookups, ReportBaseStatementIsTheOneInTheCorpus) {
  std::ifstream in(std::filesystem::path(VORNA_TEST_SOURCE_DIR).parent_path() /
                   "platform/db/testdata/pesquisa_global_relatorio.sql");
  Strings corpus;
  for (std::string line; std::getline(in, line);) corpus.push_back(line);
  // The assertion ends the test if the file is missing or has another number of lines, so that
  // corpus[1] exists when it is read. That second line is the caller's statement; the other four
  // are the frame that ReportBaseStatement has to put around it, line for line.
  ASSERT_EQ(corpus.size(), 5u);
  Strings base = ReportBaseStatement(corpus[1]);
  EXPECT_EQ(base, corpus);
}

// ---- the predecessor of the generic lookup ----

TEST_F(Lookups, SecondLookupOffersRowidAndStaysOpenOnASingleHit) {
  // Collected while the dialog is open and compared after it has closed, because the grid and the
  // statement are only of interest in their state during the search.
  Strings items, visible, operators, order;
  std::string stillOpen;
  port.people.push_back([&](TForm& f) {
    TF_PesquisaGlobal2& d = *F_PesquisaGlobal2;
    items = d.ComboBox1.Items;
    operators = d.ComboBox2.Items;
    for (int i : d.DBGrid1.VisibleColumns()) visible.push_back(d.DBGrid1.Columns[i].FieldName);
    d.Word_Search.userType("picanha");
    f.userKey(Key::Enter);  // the search panel's menu: search, then the grid
    // One row was found and ModalResult is still mrNone, so a single hit does not close this
    // dialog as it does the report lookup. The focus has moved to the grid, which makes the next
    // Enter an OK instead of another search.
    stillOpen = std::to_string(d.DBGrid1.RowCount()) + (f.ModalResult == mrNone ? " open on " : " closed on ") +
                f.ActiveControl->Name;
    // The title click adds its line after the ORDER BY marker and leaves the search condition in
    // place, as the last two lines of the expected statement show.
    d.DBGrid1.userTitleClick(0);
    order = StatementLines(d.Query);
    f.userKey(Key::Enter);  // in the grid: OK
  });
  EXPECT_EQ(F_PesquisaGlobal2->Open("SELECT CODIGO, ROWID_TEXTO ROWID, NOME FROM VORNA.PRODUTO", 3, 3, 1,
                                    pgStyle::pgWordSearch)
                .toString(),
            "Picanha");
  EXPECT_EQ(items, (Strings{"CODIGO", "ROWID", "NOME"}));
  EXPECT_EQ(visible, items);
  EXPECT_EQ(operators, (Strings{"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"}));
  EXPECT_EQ(stillOpen, "1 open on DBGrid1");
  EXPECT_EQ(order, (Strings{"SELECT * FROM (", "SELECT CODIGO, ROWID_TEXTO ROWID, NOME FROM VORNA.PRODUTO", ")",
                            "/* Clausula WHERE */", "WHERE Upper(\"NOME\") LIKE :Valor", "/* Clausula ORDER BY */",
                            "ORDER BY \"CODIGO\""}));

  // The grid's own key handler confirms on Enter too.
  port.people.push_back([&](TForm&) {
    Key enter = Key::Enter;
    // The handler is called directly, without the form's key handling, so the grid's menu has no
    // part in this confirmation. The first row by CODIGO is the current one, which gives "1".
    F_PesquisaGlobal2->DBGrid1KeyDown(enter);
  });
  EXPECT_EQ(F_PesquisaGlobal2->Open("SELECT CODIGO FROM VORNA.PRODUTO ORDER BY CODIGO", 1, 1, 1, pgStyle::pgSingle)
                .toString(),
            "1");
}

// ---- the older lookup ----

TEST_F(Lookups, TitleOrderSplitsAtTheFirstWhereAndOrderBy) {
  // The cases cover a statement with no clause, a condition in mixed case, the change from ASC to
  // DESC and back, and a new column, which starts at ASC. An order by the bare column is removed
  // instead of reversed. In the last case the quote inside the field name has to be doubled, or
  // the old order would not be recognized as that of the same column.
  struct Case {
    const char* statement;
    const char* field;
    const char* expected;
  } cases[] = {
      {"SELECT CODIGO, NOME FROM VORNA.PRODUTO\r\n", "NOME",
       "SELECT CODIGO, NOME FROM VORNA.PRODUTO\r\n order by \"NOME\" ASC /* ORDER ASC */"},
      {"SELECT * FROM T\r\nWhere  NOME LIKE :WordSearch \r\n", "CODIGO",
       "SELECT * FROM T\r\n where NOME LIKE :WordSearch order by \"CODIGO\" ASC /* ORDER ASC */"},
      {"SELECT * FROM T where A = 1 order by \"NOME\" ASC /* ORDER ASC */", "NOME",
       "SELECT * FROM T where A = 1 order by \"NOME\" DESC /* ORDER DESC */"},
      {"SELECT * FROM T where A = 1 order by \"NOME\" DESC /* ORDER DESC */", "NOME",
       "SELECT * FROM T where A = 1 order by \"NOME\" ASC /* ORDER ASC */"},
      {"SELECT * FROM T where A = 1 order by \"NOME\" ASC /* ORDER ASC */", "CODIGO",
       "SELECT * FROM T where A = 1 order by \"CODIGO\" ASC /* ORDER ASC */"},
      {"SELECT * FROM T ORDER BY \"NOME\"", "NOME", "SELECT * FROM T"},
      {"SELECT * FROM T ORDER BY \"NO\"\"ME\" ASC", "NO\"ME",
       "SELECT * FROM T order by \"NO\"\"ME\" DESC /* ORDER DESC */"},
  };
  for (const Case& c : cases) EXPECT_EQ(TitleOrderStatement(c.statement, c.field), c.expected) << c.statement;
}

TEST_F(Lookups, OlderLookupAlternatesTheOrderAndPutsAFailingOneBack) {
  TF_PesquisaGlobal& d = *F_PesquisaGlobal;
  d.Query.SQL().Add("SELECT CODIGO, NOME FROM VORNA.PRODUTO WHERE UPPER(NOME) LIKE :WordSearch");
  d.WordSearch = true;
  d.ResultField = 2;
  std::vector<Strings> firstColumn;
  port.people.push_back([&](TForm& f) {
    // The first click orders by code upwards and the second downwards. Row 0 therefore holds code
    // 5 when Enter confirms, and ResultField 2 returns its name, "costela magra".
    for (int i = 0; i < 2; ++i) {
      d.DBGrid1.userTitleClick(0);
      Strings codes;
      for (int r = 0; r < d.DBGrid1.RowCount(); ++r) codes.push_back(d.DBGrid1.CellText(r, d.DBGrid1.Columns[0]));
      firstColumn.push_back(codes);
    }
    d.DBGrid1.userSelect(0, 0);
    f.userKey(Key::Enter);
  });
  EXPECT_EQ(d.Open().toString(), "costela magra");
  EXPECT_EQ(firstColumn, (std::vector<Strings>{{"1", "2", "3", "4", "5"}, {"5", "4", "3", "2", "1"}}));
  // The rewritten order is still in the query after the window has closed, so the caller's
  // statement is changed for the next Open as well.
  EXPECT_NE(d.Query.SQL().Text().find("\"CODIGO\" DESC /* ORDER DESC */"), std::string::npos);

  // An order inside a subquery misleads the split: the new statement fails, the old one is open again.
  d.Query.SQL().Clear();
  // The first "order by" stands before the first "where" here. The split takes "NOME)" as the old
  // order and drops it with its closing parenthesis, so the subquery is left open and the database
  // refuses the new statement.
  d.Query.SQL().Add("SELECT * FROM (SELECT CODIGO, NOME FROM VORNA.PRODUTO ORDER BY NOME)");
  d.Query.SQL().Add("WHERE UPPER(NOME) LIKE :WordSearch");
  const std::string previous = d.Query.SQL().Text();
  std::string afterwards;
  int rows = -1;
  port.people.push_back([&](TForm& f) {
    d.Word_Search.userType("cost");
    d.B_Pesquisa.userClick();
    d.DBGrid1.userTitleClick(0);
    afterwards = d.Query.SQL().Text();
    // A closed query is recorded as -1, which keeps it apart from an open one that found no row.
    rows = d.Query.Active() ? d.DBGrid1.RowCount() : -1;
    f.userKey(Key::Escape);
  });
  EXPECT_TRUE(d.Open().isNull());
  EXPECT_EQ(afterwards, previous);
  EXPECT_EQ(rows, 2);  // reopened with the search still bound
  EXPECT_EQ(dialogs.messages(), (Strings{"error: Erro no filtro!"}));
  EXPECT_EQ(port.shownCaptions, (Strings{"Pesquisa ", "Pesquisa "}));  // no error window
}

TEST_F(Lookups, OlderLookupBindsTheSearchAndKeepsItsResultsOnCancel) {
  TF_PesquisaGlobal& d = *F_PesquisaGlobal;
  d.Query.SQL().Add("SELECT CODIGO, NOME, ROWID_TEXTO FROM VORNA.PRODUTO WHERE UPPER(NOME) LIKE :WordSearch");
  d.Query.SQL().Add("ORDER BY CODIGO");
  d.WordSearch = true;
  d.ResultField = 1;
  // Each mode is searched with the same word, typed with a blank and a tab around it that must not
  // reach the parameter. Two names begin with the word and none ends with it, which gives 2, 2 and
  // 0 rows.
  struct Mode {
    TRadioButton TF_PesquisaGlobal::*button;
    const char* bound;
    int rows;
  } modes[] = {{&TF_PesquisaGlobal::RadioButton1, "%COSTELA%", 2},
               {&TF_PesquisaGlobal::RadioButton2, "COSTELA%", 2},
               {&TF_PesquisaGlobal::RadioButton3, "%COSTELA", 0}};
  Strings seen;
  std::string emptied;
  port.people.push_back([&](TForm& f) {
    // Taken before anything is typed: the box is empty, the parameter is two wildcards around
    // nothing, and all five products are listed.
    emptied = d.Word_Search.Text + "|" + d.Query.ParamByName("WordSearch").AsString() + "|" +
              std::to_string(d.DBGrid1.RowCount());
    for (const Mode& m : modes) {
      (d.*m.button).userCheck();
      d.Word_Search.userType(" costela\t");
      f.userKey(Key::F3);
      seen.push_back(d.Query.ParamByName("WordSearch").AsString() + " " + std::to_string(d.DBGrid1.RowCount()));
    }
    d.RadioButton1.userCheck();
    d.Word_Search.userType("pão");  // only a to z change case
    d.B_Pesquisa.userClick();
    seen.push_back(d.Query.ParamByName("WordSearch").AsString());
    d.Word_Search.userType("picanha");
    f.userKey(Key::Enter);  // the panel's menu: search (one hit, still open), then the grid
    seen.push_back(f.ModalResult == mrNone ? "open" : "closed");
    f.userKey(Key::Enter);  // OK
  });
  EXPECT_EQ(d.Open().toString(), "2");
  EXPECT_EQ(emptied, "|%%|5");
  EXPECT_EQ(seen, (Strings{"%COSTELA% 2", "COSTELA% 2", "%COSTELA 0", "%PãO%", "open"}));
  ASSERT_EQ(d.Results.size(), 3u);
  // Positions count from 1, so 2 is NOME and 4 is already past the three fields of the row.
  EXPECT_EQ(d.GetResults(2).toString(), "Picanha");
  EXPECT_EQ(d.GetResults(3).toString(), "b");
  EXPECT_THROW(d.GetResults(4), std::out_of_range);
  EXPECT_FALSE(d.Query.Active());

  port.people.push_back([&](TForm& f) { f.userKey(Key::Escape); });
  EXPECT_TRUE(d.Open().isNull());
  EXPECT_EQ(d.GetResults(2).toString(), "Picanha");  // kept from the last OK

  // Without the search panel: hidden, F3 off, the statement opened with the parameter as it was bound.
  d.WordSearch = false;
  // Both start as true so that the false expected below can only have been read from the open
  // window.
  bool panel = true, f3 = true;
  port.people.push_back([&](TForm& f) {
    panel = d.Panel1.Showing();
    f3 = d.Pesquisar1.Enabled;
    f.userKey(Key::Escape);
  });
  d.Open();
  EXPECT_FALSE(panel);
  EXPECT_FALSE(f3);
}

// ---- start-up and unload ----

TEST_F(Lookups, LibExitFreesFourWindowsAndLeavesTheReportLookupToTheApplication) {
  TF_PesquisaGlobal5Report* kept = F_PesquisaGlobal5Report;
  ASSERT_NE(kept, nullptr);
  std::vector<TComponent*> made;
  // Only the last six components are looked at, because report lookups of earlier start-ups may
  // still stand before them. Their order is the order of creation, with the data module last.
  for (int i = Application().ComponentCount() - 6; i < Application().ComponentCount(); ++i)
    made.push_back(Application().Components(i));
  EXPECT_EQ(made, (std::vector<TComponent*>{F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5, kept, F_Erro,
                                            DataModule_Library}));
  LibExit();
  for (const void* reference : {static_cast<const void*>(F_PesquisaGlobal), static_cast<const void*>(F_PesquisaGlobal2),
                                static_cast<const void*>(F_PesquisaGlobal5), static_cast<const void*>(F_Erro),
                                static_cast<const void*>(DataModule_Library)})
    EXPECT_EQ(reference, nullptr);
  // The global must keep pointing to the window, since the application object still owns it. Its
  // caption is read below to show that the object itself was not destroyed.
  EXPECT_EQ(F_PesquisaGlobal5Report, kept);
  EXPECT_EQ(Application().Components(Application().ComponentCount() - 1), kept);
  EXPECT_EQ(kept->Caption, "Pesquisa ");  // still alive
  LibraryStartUp();  // for TearDown
  DBSync(0, host.word(), 0);
}

}  // namespace
}  // namespace vorna
