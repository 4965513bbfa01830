// vorna-host smoke: its table of expected endings, read and checked against the export table, and the run itself on a
// fresh demo database, under the sanitizers with leak detection, as CI runs it.
#include "host/smoke.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "tests/support/host_program.h"
#include "tests/support/server_fixture.h"

namespace vorna::host {
namespace {

namespace fs = std::filesystem;

// The fourth field may be left out, as the ex_d row does, and spaces around a field or message are
// dropped.
TEST(SmokeTable, RowsAreReadWithTheirEndingsMessagesAndQuotedOptions) {
  const auto rows = parseSmokeTable(
      "# a comment\n"
      "\n"
      "ex_a | 6001 | printed | --company 2\n"
      "ex_b | 7108,7109 | refused: Não há produtos para imprimir! |\n"
      "ex_c | 45012 | previewed | --memo 'Carga lacrada: na origem.' --plate \"ABC 1D23\"\n"
      "ex_d | 1 | failed: ORA-00054\n"
      "Ex_W | - | shown | --modal\n",
      "t");
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0].line, 3);
  EXPECT_EQ(rows[0].exportName, "ex_a");
  EXPECT_EQ(rows[0].keys, "6001");
  EXPECT_EQ(rows[0].ending, SmokeEnding::printed);
  EXPECT_EQ(rows[0].options, (std::vector<std::string>{"--company", "2"}));
  EXPECT_EQ(rows[1].ending, SmokeEnding::refused);
  EXPECT_EQ(rows[1].message, "Não há produtos para imprimir!");
  EXPECT_TRUE(rows[1].options.empty());
  // Either kind of quote keeps a value with spaces as one option and is itself dropped. The colon
  // in the memo is left alone, as it stands in the options and not in the ending.
  EXPECT_EQ(rows[2].options,
            (std::vector<std::string>{"--memo", "Carga lacrada: na origem.", "--plate", "ABC 1D23"}));
  EXPECT_EQ(rows[3].ending, SmokeEnding::failed);
  EXPECT_EQ(rows[3].message, "ORA-00054");
  // The dash is kept as written; rowOptions decides what it means once the export's shape is
  // known.
  EXPECT_EQ(rows[4].keys, "-");
  EXPECT_EQ(rows[4].ending, SmokeEnding::shown);
}

// A row has three or four fields, so both two and five are refused. A message of blanks counts as
// none, and the options the run sets for itself (output, printer, preview, database, keys) may not
// come from a row.
TEST(SmokeTable, AFaultyRowIsRefusedNamingItsLine) {
  const struct {
    const char* row;
    const char* says;
  } cases[] = {
      {"ex_a | 6001", "export | chaves | fim | opções"},
      {"ex_a | 6001 | printed | --company 2 | x", "export | chaves | fim | opções"},
      {" | 6001 | printed", "falta o nome do export"},
      {"ex_a |  | printed", "faltam as chaves"},
      {"ex_a | 60x1 | printed", "--keys"},
      {"ex_a | 6001 | fine", "fim desconhecido \"fine\""},
      {"ex_a | 6001 | refused", "refused precisa da mensagem"},
      {"ex_a | 6001 | refused:  ", "refused precisa da mensagem"},
      {"ex_a | 6001 | printed: yes", "printed não leva mensagem"},
      {"ex_a | 6001 | printed | --memo 'open", "aspas sem fim"},
      {"ex_a | 6001 | printed | --output /dev/lp0", "--output é do próprio smoke"},
      {"ex_a | 6001 | printed | --printer LPT1", "--printer é do próprio smoke"},
      {"ex_a | 6001 | printed | --preview x", "--preview é do próprio smoke"},
      {"ex_a | 6001 | printed | --database other.db", "--database é do próprio smoke"},
      {"ex_a | 6001 | printed | --keys 1", "--keys é do próprio smoke"},
  };
  for (const auto& c : cases) {
    try {
      parseSmokeTable(std::string("# first\n") + c.row + "\n", "tabela");
      // Reached only when the parser accepted the row.
      ADD_FAILURE() << c.row;
    } catch (const SmokeTableError& e) {
      const std::string what = e.what();
      // Finding the prefix at position 0 means the message starts with it: the name given to the
      // parser, then the line.
      EXPECT_EQ(what.rfind("tabela:2: ", 0), 0u) << what;
      EXPECT_NE(what.find(c.says), std::string::npos) << c.row << " -> " << what;
    }
  }
}

TEST(SmokeTable, EveryExportButDBSyncAndLibExitNeedsExactlyOneRowOfAKnownExport) {
  const std::vector<ExportInfo> exports = {
      {"DBSync", 116, exports::Shape::connection, ""}, {"LibExit", 117, exports::Shape::none, ""},
      {"ex_a", 1, exports::Shape::slip, ""},           {"ex_b", 2, exports::Shape::slip, ""},
      {"ex_c", 3, exports::Shape::slip, ""}};
  // ex_a is the one row without a problem. DBSync has no row and ex_c has none either, but only
  // ex_c may be reported.
  const auto rows = parseSmokeTable(
      "ex_a | 1 | printed\nex_x | 1 | printed\nex_b | 1 | printed\nex_b | 2 | stopped\nLibExit | 1 | printed\n", "t");
  EXPECT_EQ(tableProblems(rows, exports),
            (std::vector<std::string>{
                "ex_x: a linha 2 da tabela do smoke nomeia um export que não está na tabela de exports",
                "ex_b: mais de uma linha na tabela do smoke (linhas 3 e 4)",
                "LibExit: o smoke o chama por si (linha 5)", "ex_c: sem linha na tabela do smoke"}));
  EXPECT_TRUE(tableProblems(parseSmokeTable("ex_a | 1 | printed\nex_b | 1 | printed\nex_c | 1 | printed\n", "t"),
                            exports)
                  .empty());
}

// The table the program carries names every export of the library, once, and each row is a valid command line.
TEST(SmokeTable, TheBuiltInTableMatchesTheExportTableAndEveryRowReads) {
  const auto rows = parseSmokeTable(builtInSmokeTable(), "shell/exports.table");
  // Comparing with an empty list, rather than asking whether it is empty, makes a failure print
  // the problems themselves.
  EXPECT_EQ(tableProblems(rows, exportTable()), std::vector<std::string>{});
  for (const SmokeRow& row : rows) {
    const ExportInfo* info = findExport(row.exportName);
    // Must end the test here, since the next lines dereference info.
    ASSERT_NE(info, nullptr) << row.exportName;
    EXPECT_NO_THROW(rowOptions(row, *info)) << row.exportName;
    // Holds both ways: a window export must expect shown, and no other shape may.
    EXPECT_EQ(row.ending == SmokeEnding::shown, info->shape == exports::Shape::window_request) << row.exportName;
  }
}

TEST(SmokeTable, ARowOfAWindowExportTakesNoKeysAndAPrintExportNeedsThem) {
  const ExportInfo print{"ex_a", 1, exports::Shape::slip, ""};
  const ExportInfo window{"Ex_W", 4, exports::Shape::window_request, ""};
  // The parser is not told which export a row belongs to, so whether keys are due is settled here
  // against the shape in ExportInfo.
  EXPECT_THROW(rowOptions(parseSmokeTable("ex_a | - | printed", "t")[0], print), UsageError);
  EXPECT_THROW(rowOptions(parseSmokeTable("Ex_W | 5 | shown", "t")[0], window), UsageError);
  EXPECT_THROW(rowOptions(parseSmokeTable("ex_a | 5 | printed | --bogus", "t")[0], print), UsageError);
  // The keys and options fields together become the Options of a command line: "5,6" turns into
  // two numbers and "no" into false.
  const Options o = rowOptions(parseSmokeTable("ex_a | 5,6 | printed | --first-slip 7 --print-dialog no", "t")[0], print);
  EXPECT_EQ(o.keys, (std::vector<long long>{5, 6}));
  EXPECT_EQ(o.firstSlip, 7);
  EXPECT_FALSE(o.printDialog);
  EXPECT_TRUE(rowOptions(parseSmokeTable("Ex_W | - | shown | --modal", "t")[0], window).modal);
}

// A refusal must match its message in full, so neither a shorter nor a longer text passes. A
// failure needs just the part the row gives: ORA-00054 matches "ORA-00054: resource busy". The
// kind is compared as well, so the same text under refused does not satisfy a failed row.
TEST(SmokeTable, AnEndingMatchesOnlyItsOwnKindAndMessage) {
  const struct {
    const char* row;
    SmokeResult result;
    bool expected;
  } cases[] = {
      {"e | 1 | printed", {SmokeEnding::printed, ""}, true},
      {"e | 1 | printed", {SmokeEnding::previewed, ""}, false},
      {"e | 1 | printed", {SmokeEnding::empty, ""}, false},
      {"e | 1 | printed", {SmokeEnding::incomplete, ""}, false},
      {"e | 1 | previewed", {SmokeEnding::previewed, ""}, true},
      {"e | 1 | stopped", {SmokeEnding::stopped, ""}, true},
      {"e | 1 | stopped", {SmokeEnding::refused, "Cancelado"}, false},
      {"e | 1 | refused: Não há produtos para imprimir!", {SmokeEnding::refused, "Não há produtos para imprimir!"}, true},
      {"e | 1 | refused: Não há produtos para imprimir!", {SmokeEnding::refused, "Não há produtos"}, false},
      {"e | 1 | refused: Não há produtos", {SmokeEnding::refused, "Não há produtos para imprimir!"}, false},
      {"e | 1 | failed: ORA-00054", {SmokeEnding::failed, "ORA-00054: resource busy"}, true},
      {"e | 1 | failed: ORA-00054", {SmokeEnding::failed, "ORA-00001"}, false},
      {"e | 1 | failed: ORA-00054", {SmokeEnding::refused, "ORA-00054"}, false},
      {"e | - | shown", {SmokeEnding::shown, ""}, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(endedAsExpected(parseSmokeTable(c.row, "t")[0], c.result), c.expected)
        << c.row << " / " << describe(c.result);
}

// The steps build on each other in one folder, so their order matters: each adds to what the one
// before left.
TEST(SmokeTable, AReturnedCallIsPrintedPreviewedOrEmptyByWhatItLeft) {
  // The process id keeps runs at the same time apart, and the removal clears what an earlier
  // process with the same id may have left.
  const fs::path dir = fs::temp_directory_path() / ("vorna-smoke-output-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "preview");
  const std::string file = (dir / "x.escp").string();
  const std::string preview = (dir / "preview").string();
  // The printer file does not exist yet and the preview folder is empty.
  EXPECT_EQ(endingByOutput(file, preview), SmokeEnding::empty);
  std::ofstream(file).flush();  // an empty printer file is nothing printed
  EXPECT_EQ(endingByOutput(file, preview), SmokeEnding::empty);
  std::ofstream(dir / "preview" / "nota-000001-folha-1.png") << "x";
  EXPECT_EQ(endingByOutput(file, preview), SmokeEnding::previewed);
  // The preview image is still there, so this also shows that bytes in the printer file outweigh a
  // preview.
  std::ofstream(file) << "\x1b@";
  EXPECT_EQ(endingByOutput(file, preview), SmokeEnding::printed);
  fs::remove_all(dir);
}

// The run as CI runs it: leaks across the load, DBSync, the calls, LibExit and the unload end it non-zero.
struct SmokeRun : ::testing::Test {
  // Sets the environment that programs started afterwards inherit. SmokeKeys derives from this
  // fixture and runs it again, which only repeats the same flag.
  static void SetUpTestSuite() {
    const char* asan = std::getenv("ASAN_OPTIONS");
    // The flag goes last because the sanitizer lets a later setting override an earlier one:
    // "detect_leaks=0" becomes "detect_leaks=0:detect_leaks=1", which looks for leaks. An empty
    // variable is treated as unset, so no stray colon is put in front.
    const std::string options = std::string(asan && *asan ? std::string(asan) + ":" : "") + "detect_leaks=1";
    setenv("ASAN_OPTIONS", options.c_str(), 1);
    // Qt's offscreen platform needs no display, so the windows can open on a machine without one.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }
};

TEST_F(SmokeRun, EveryExportEndsAsTheTableSaysOnAFreshDemoDatabase) {
  vorna::testing::HostDemo demo("vorna-smoke");
  ASSERT_TRUE(demo.created);
  const fs::path out = demo.dir / "out";
  // demo.lib begins with its own space and carries the database and library options, hence no
  // space after the command.
  const auto run = vorna::testing::runHostWithOutput("smoke" + demo.lib + " --out " + out.string());
  EXPECT_EQ(run.code, 0) << run.text;
  EXPECT_EQ(run.text.find("Sanitizer"), std::string::npos) << run.text;
  // The exit code alone would not show an export that was passed over, so each one must have its
  // own line in the output.
  for (const ExportInfo& e : exportTable()) {
    if (e.name == "DBSync" || e.name == "LibExit") continue;
    EXPECT_NE(run.text.find("vorna-host: " + e.name + ": "), std::string::npos) << e.name;
  }
  EXPECT_NE(run.text.find("todos terminaram como esperado"), std::string::npos) << run.text;
  // Nothing left the output folder: every printer stream is a file there.
  EXPECT_TRUE(fs::exists(out / "ex_impressao_nota_saida_brenvale.escp"));
}

TEST_F(SmokeRun, AnExportThatEndsOtherwiseThanItsRowIsNamedAndTheRunEndsWithOne) {
  vorna::testing::HostDemo demo("vorna-smoke-wrong");
  ASSERT_TRUE(demo.created);
  std::string table = builtInSmokeTable();
  // Must match the built-in table to the space; realigning its columns means changing this text
  // too. The spaces after the name also keep it from matching the longer lomber name.
  const std::string row = "ex_impressao_nota_saida_brenvale                  | 6001                          | printed";
  const std::size_t at = table.find(row);
  ASSERT_NE(at, std::string::npos);
  // Only the text up to the ending is replaced, so the row keeps its options and the export still
  // prints.
  table.replace(at, row.size(), "ex_impressao_nota_saida_brenvale | 6001 | stopped");
  const fs::path file = demo.dir / "wrong.table";
  std::ofstream(file) << table;
  const auto run = vorna::testing::runHostWithOutput("smoke" + demo.lib + " --out " + (demo.dir / "out").string() +
                                                     " --table " + file.string() +
                                                     " --only ex_impressao_nota_saida_brenvale,ex_impressao_nota_saida_brenvale_lomber");
  EXPECT_EQ(run.code, 1) << run.text;
  EXPECT_NE(run.text.find("ex_impressao_nota_saida_brenvale: impresso (esperado: interrompido sem mensagem)"),
            std::string::npos)
      << run.text;
  // The line break right after the ending shows that a row which ended as expected gets no
  // "esperado" note.
  EXPECT_NE(run.text.find("ex_impressao_nota_saida_brenvale_lomber: impresso\n"), std::string::npos) << run.text;
  // The count covers the two rows chosen with --only, not the whole table.
  EXPECT_NE(run.text.find("1 de 2 não terminaram como esperado: ex_impressao_nota_saida_brenvale\n"),
            std::string::npos)
      << run.text;
  EXPECT_EQ(run.text.find("Sanitizer"), std::string::npos) << run.text;
}

// Without --database the run makes its own fresh demo database in the output folder, so that it can be run again.
TEST_F(SmokeRun, WithoutADatabaseTheRunMakesAFreshDemoDatabaseInItsFolder) {
  const fs::path out = fs::temp_directory_path() / ("vorna-smoke-own-" + std::to_string(::getpid()));
  fs::remove_all(out);
  // The folder is cleared before the loop and not between the runs, so the second finds the first
  // one's demo.db and must still succeed.
  for (int run = 0; run < 2; ++run) {
    const auto r = vorna::testing::runHostWithOutput("smoke --library " + std::string(VORNA_LIBRARY_PATH) + " --out " +
                                                     out.string() + " --only ex_impressao_nota_saida_brenvale_lomber");
    EXPECT_EQ(r.code, 0) << r.text;
    EXPECT_NE(r.text.find("ex_impressao_nota_saida_brenvale_lomber: impresso\n"), std::string::npos) << r.text;
  }
  EXPECT_TRUE(fs::exists(out / "demo.db"));
  fs::remove_all(out);
}

TEST_F(SmokeRun, ATableThatMissesAnExportOrNamesAnUnknownOneEndsWithOne) {
  vorna::testing::HostDemo demo("vorna-smoke-table");
  ASSERT_TRUE(demo.created);
  std::string table = builtInSmokeTable();
  // The line break in front ties the name to the start of a line, and the space behind it keeps
  // longer names out.
  const std::size_t at = table.find("\nex_impressao_duplicata_gadrin ");
  ASSERT_NE(at, std::string::npos);
  // Takes out the row with its line break. With at = 10 and the next break at 50, 40 characters
  // go, from 11 to 50.
  table.erase(at + 1, table.find('\n', at + 1) - at);
  table += "ex_impressao_nota_saida_nowhere | 1 | printed\n";
  const fs::path file = demo.dir / "short.table";
  std::ofstream(file) << table;
  // --only names a row that is in order, so the exit code comes from checking the whole table, not
  // just the chosen rows.
  const auto run = vorna::testing::runHostWithOutput("smoke" + demo.lib + " --out " + (demo.dir / "out").string() +
                                                     " --table " + file.string() +
                                                     " --only ex_impressao_nota_saida_brenvale_lomber");
  EXPECT_EQ(run.code, 1) << run.text;
  EXPECT_NE(run.text.find("ex_impressao_duplicata_gadrin: sem linha na tabela do smoke"), std::string::npos)
      << run.text;
  // The line number is left out of the search, as it depends on how long the built-in table is.
  EXPECT_NE(run.text.find("ex_impressao_nota_saida_nowhere: a linha"), std::string::npos) << run.text;
}

// A row whose keys the database cannot check fails alone, with the words print refuses them with, and the rows after
// it still run, on both engines.
class SmokeKeys : public SmokeRun, public ::testing::WithParamInterface<bool> {};

TEST_P(SmokeKeys, ARowWhoseKeysTheDatabaseCannotCheckFailsAloneAndTheRunGoesOn) {
  vorna::testing::HostDemo demo("vorna-smoke-keys");
  ASSERT_TRUE(demo.created);
  // Declared outside the branch so that the server database lives until both host runs are over.
  std::unique_ptr<dbtest::ServerDatabase> server;
  std::string lib = demo.lib;
  // The slips' keys are receivables: without their table the database cannot tell whether they exist.
  if (GetParam()) {
    // Skips the server case alone; the file case needs no server.
    if (dbtest::testServer().empty()) GTEST_SKIP() << dbtest::kNoServer;
    server = std::make_unique<dbtest::ServerDatabase>();
    const auto init = vorna::testing::runProgram("init '" + server->conninfo() + "'");
    ASSERT_EQ(init.code, 0) << init.out;
    dbtest::serverAdmin("ALTER TABLE vorna_fin.titulo_receber RENAME TO titulo_ausente", server->conninfo());
    lib = " --database '" + server->conninfo() + "' --library " + VORNA_LIBRARY_PATH;
  } else {
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(demo.db.c_str(), &h), SQLITE_OK);
    // The code is kept and checked after the close, because a failing ASSERT returns at once and
    // would leave the database open. The file names the table with two underscores where the
    // server has a schema and a dot.
    const int rc = sqlite3_exec(h, "ALTER TABLE VORNA_FIN__TITULO_RECEBER RENAME TO TITULO_AUSENTE", nullptr, nullptr,
                                nullptr);
    sqlite3_close(h);
    ASSERT_EQ(rc, SQLITE_OK);
  }
  // Run first to obtain the refusal in print's own words, which the smoke's line must repeat
  // below.
  const auto print = vorna::testing::runHostWithOutput("print ex_impressao_boleto_rulmet --keys 23001 --first-slip 5000" +
                                                       lib + " --output " + (demo.dir / "p.escp").string());
  EXPECT_EQ(print.code, 1) << print.text;
  const std::size_t says = print.text.find("vorna-host: não foi possível conferir as chaves: ");
  ASSERT_NE(says, std::string::npos) << print.text;
  // 12 is the length of "vorna-host: ", so this keeps the rest of that line without the prefix or
  // the line break.
  const std::string refusal = print.text.substr(says + 12, print.text.find('\n', says) - says - 12);

  // The slip's row first, then a certificate's, which reads no receivable.
  std::string table = builtInSmokeTable();
  const std::size_t row = table.find("\nex_impressao_boleto_rulmet ");
  ASSERT_NE(row, std::string::npos);
  // The length counts the row's line break, so the row can be put in front of the table as a
  // complete line.
  const std::string slip = table.substr(row + 1, table.find('\n', row + 1) - row);
  table.erase(row + 1, slip.size());
  table = slip + table;
  const fs::path file = demo.dir / "slip-first.table";
  std::ofstream(file) << table;
  const auto run = vorna::testing::runHostWithOutput("smoke" + lib + " --out " + (demo.dir / "out").string() +
                                                     " --table " + file.string() +
                                                     " --only ex_impressao_boleto_rulmet,ex_impressao_guia_transito_jastor");
  EXPECT_EQ(run.code, 1) << run.text;
  // The refusal is expected word for word between the failure and the expected ending, so a change
  // to print's wording alone does not break this test.
  EXPECT_NE(run.text.find("vorna-host: ex_impressao_boleto_rulmet: falhou: " + refusal + " (esperado: impresso)\n"),
            std::string::npos)
      << run.text;
  // This row comes after the failed one, so its ending shows that the run went on.
  EXPECT_NE(run.text.find("vorna-host: ex_impressao_guia_transito_jastor: impresso\n"), std::string::npos) << run.text;
  EXPECT_NE(run.text.find("1 de 2 não terminaram como esperado: ex_impressao_boleto_rulmet\n"), std::string::npos)
      << run.text;
  EXPECT_EQ(run.text.find("Sanitizer"), std::string::npos) << run.text;
}
// The parameter is whether to use the server; the names make the cases end in File and Server
// instead of 0 and 1.
INSTANTIATE_TEST_SUITE_P(Engines, SmokeKeys, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Server" : "File"; });

}  // namespace
}  // namespace vorna::host
