// What a run writes it opens once, before anything is numbered, and never through a link: links planted at every
// name a run writes, names swapped for links after they were opened (a printer text file: engine_test), folders
// that are missing or open to anyone.
// Each time the link's target is untouched, the database intact and, where the run is refused, nothing numbered.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/host.h"
#include "host/paths.h"
#include "platform/report/preview_files.h"
#include "platform/report/rdprint.h"
#include "tests/support/font_caches.h"
#include "tests/support/host_program.h"

namespace vorna::host {
namespace {

namespace fs = std::filesystem;

std::string bytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string integrity(const std::string& db) {
  sqlite3* h = nullptr;
  std::string result = "?";
  if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
      result = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
  }
  sqlite3_close(h);
  return result;
}

class Outputs : public ::testing::Test {
 protected:
  Outputs() {
    dir = fs::temp_directory_path() /
          ("vorna_outputs_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::permissions(dir, fs::perms::owner_all);
    db = path("demo.db");
    victim = path("victim.txt");
    std::ofstream(victim) << "os dados do operador\n";
  }
  ~Outputs() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  std::string path(const std::string& name) const { return (dir / name).string(); }
  // vorna-host in the scratch folder (where Dup.txt and Nota.txt go), on its database, with the settings given.
  testing::ProgramRun run(const std::string& arguments, const std::string& environment = "") const {
    return testing::runProgram(arguments + " --database '" + db + "' --library '" + VORNA_LIBRARY_PATH + "'",
                               "--chdir='" + dir.string() + "' VORNA_SETTINGS= " + environment, 120);
  }
  void link(const std::string& target, const std::string& at) const {
    std::error_code ec;
    fs::remove(at, ec);
    fs::create_symlink(target, at);
  }

  fs::path dir;
  std::string db;
  std::string victim;
};

// ---- links at the names a run writes, and folders that are missing ----

constexpr const char* kBrenvale = "print ex_impressao_nota_saida_brenvale --company 2 --keys 6001";
constexpr const char* kKelmorDuplicata = "print ex_impressao_duplicata_kelmor --keys 17001";
constexpr const char* kRulmetDuplicata = "print ex_impressao_duplicata_rulmet --keys 17002";
constexpr const char* kXandor = "print ex_impressao_nota_avulsa_xandor --keys 28001";

// Every family of output refused before anything is numbered (exit 2, the database byte for byte as it was): a link
// at its name (to the database, to another file of the operator's, dangling), a folder that is missing, a folder
// anyone may write without the sticky bit. The message names the path.
TEST_F(Outputs, ALinkOrAMissingOrOpenFolderAtAnyNameIsRefusedBeforeNumbering) {
  ASSERT_TRUE(testing::initDemo(db));
  fs::create_directories(path("aberta"));
  fs::permissions(path("aberta"), fs::perms::all);  // 0777, no sticky bit
  fs::create_directories(path("previa"));
  fs::create_directories(path("real"));
  struct Case {
    std::string name;
    std::string arguments;
    std::string environment;
    std::string linkAt;  // made a link (to target) before the run; "" for none
    std::string target;
    std::string says;
  };
  const std::string out = " --output '" + path("o.escp") + "'";
  const std::vector<Case> cases = {
      {"output to the database", std::string(kBrenvale) + " --output '" + path("o.escp") + "'", "", path("o.escp"),
       db, "o.escp"},
      {"output to a file", kBrenvale + out, "", path("o.escp"), victim, "link simbólico"},
      {"output dangling", kBrenvale + out, "", path("o.escp"), path("nada"), "link simbólico"},
      {"printer file setting", kBrenvale, "VORNA_PRINTER_FILE='" + path("p.escp") + "'", path("p.escp"), victim,
       "VORNA_PRINTER_FILE"},
      {"printer path", std::string(kBrenvale) + " --printer '" + path("lp") + "'", "", path("lp"), victim,
       "link simbólico"},
      {"device setting", kBrenvale, "VORNA_PRINTER_DEVICE='" + path("lp") + "'", path("lp"), victim,
       "link simbólico"},
      {"port setting", kBrenvale, "VORNA_PORT_LPT1='" + path("lp") + "'", path("lp"), victim, "link simbólico"},
      {"preview folder", std::string(kBrenvale) + " --preview '" + path("previa-link") + "'", "", path("previa-link"),
       path("real"), "link simbólico"},
      {"preview setting", kBrenvale + out + " --setup preview", "VORNA_PREVIEW_DIR='" + path("previa-link") + "'",
       path("previa-link"), path("real"), "VORNA_PREVIEW_DIR"},
      {"Kelmor's Dup.txt", kKelmorDuplicata + out, "", path("Dup.txt"), victim, "Dup.txt"},
      {"duplicata setting", kRulmetDuplicata + out, "VORNA_DUPLICATA_FILE='" + path("d.txt") + "'", path("d.txt"), db,
       "VORNA_DUPLICATA_FILE"},
      {"Xandor's Nota.txt", kXandor + out, "", path("Nota.txt"), victim, "Nota.txt"},
      {"Nota.txt in its folder", kXandor + out, "VORNA_NOTA_TEXT_DIR='" + path("previa") + "'",
       path("previa/Nota.txt"), victim, "link simbólico"},
      {"output folder missing", std::string(kBrenvale) + " --output '" + path("nosuch/o.escp") + "'", "", "", "",
       "não existe"},
      {"duplicata folder missing", kRulmetDuplicata + out, "VORNA_DUPLICATA_FILE='" + path("nosuch/Dup.txt") + "'", "",
       "", "não existe"},
      {"Nota.txt folder missing", kXandor + out, "VORNA_NOTA_TEXT_DIR='" + path("nosuchdir") + "'", "", "",
       "não existe"},
      {"output folder open to all", std::string(kBrenvale) + " --output '" + path("aberta/o.escp") + "'", "", "", "",
       "bit sticky"},
      {"preview folder open to all", std::string(kBrenvale) + " --preview '" + path("aberta") + "'", "", "", "",
       "bit sticky"},
  };
  const std::string dbBytes = bytesOf(db);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.linkAt.empty()) link(c.target, c.linkAt);
    const testing::ProgramRun r = run(c.arguments, c.environment);
    EXPECT_EQ(r.code, kExitUsage) << r.out;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
    EXPECT_EQ(bytesOf(db), dbBytes) << "the refused run changed the database";
    EXPECT_EQ(bytesOf(victim), "os dados do operador\n");
    if (!c.linkAt.empty()) {
      EXPECT_TRUE(fs::is_symlink(c.linkAt));
      fs::remove(c.linkAt);
    }
    EXPECT_FALSE(fs::exists(path("nosuch")));
    EXPECT_FALSE(fs::exists(path("aberta/o.escp")));
  }
  EXPECT_EQ(integrity(db), "ok");
  // The same runs without the links print.
  EXPECT_EQ(run(kBrenvale + out).code, kExitPrinted);
  EXPECT_GT(fs::file_size(path("o.escp")), 0u);
}

// A preview page or PDF name that is a link is replaced by the page, never written through: the run previews, the
// link's target (the database, another file) is as it was, and the pages are regular files where the links were.
TEST_F(Outputs, PreviewPagesReplaceALinkAtTheirNameInsteadOfWritingThroughIt) {
  ASSERT_TRUE(testing::initDemo(db));
  const std::string previa = path("previa");
  const std::string preview = std::string(kBrenvale) + " --preview '" + previa + "'";
  ASSERT_EQ(run(preview).code, kExitPrinted);
  std::vector<std::string> pages;
  for (const auto& entry : fs::directory_iterator(previa)) pages.push_back(entry.path().string());
  ASSERT_GE(pages.size(), 2u) << "a page and the PDF";
  const std::string dbBytes = bytesOf(db);
  for (std::size_t k = 0; k < pages.size(); ++k) link(k % 2 ? victim : db, pages[k]);
  const testing::ProgramRun r = run(preview);
  EXPECT_EQ(r.code, kExitPrinted) << r.out;
  for (const std::string& page : pages) {
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(page))) << page;
    EXPECT_GT(fs::file_size(page), 0u) << page;
  }
  EXPECT_EQ(bytesOf(victim), "os dados do operador\n");
  EXPECT_EQ(integrity(db), "ok");
  EXPECT_EQ(bytesOf(db).substr(0, 16), dbBytes.substr(0, 16));
  // Nothing but the pages: no file of the writer's own stays behind.
  std::size_t files = 0;
  for (const auto& entry : fs::directory_iterator(previa)) {
    EXPECT_TRUE(isPreviewFileName(entry.path().filename().string())) << entry.path();
    ++files;
  }
  EXPECT_EQ(files, pages.size());
}

// A file the run made before numbering that nothing was written to goes again: a refused run leaves no file.
TEST_F(Outputs, ARunThatPrintsNothingLeavesNoFileItMade) {
  ASSERT_TRUE(testing::initDemo(db));
  const testing::ProgramRun r = run("print ex_impressao_nota_saida_brenvale --company 2 --keys 999999 --output '" +
                                    path("o.escp") + "'");
  EXPECT_NE(r.code, kExitPrinted) << r.out;
  EXPECT_NE(r.code, kExitUsage) << r.out;
  EXPECT_FALSE(fs::exists(path("o.escp")));
  const testing::ProgramRun texts = run("print ex_impressao_duplicata_kelmor --keys 999999 --output '" +
                                        path("o.escp") + "'");
  EXPECT_FALSE(fs::exists(path("Dup.txt"))) << texts.out;
  EXPECT_FALSE(fs::exists(path("Nota.txt")));
}

// ---- names swapped after they were opened ----

// The host opens the run's places; then every name is swapped for a link to the database. What the library writes
// goes to the files opened first, through their descriptors: the stream, a preview, a printer text file.
class Swapped : public Outputs {
 protected:
  void SetUp() override {
    std::ofstream(db) << "SQLite format 3";  // stands for the database: it must stay as it is
    ::setenv("VORNA_SETTINGS", "", 1);
    // Kelmor's Dup.txt and Nota.txt are in the current folder.
    home = fs::current_path();
    fs::current_path(dir);
  }
  void TearDown() override { fs::current_path(home); }
  // Renames the name aside and puts a link to the database in its place.
  void swap(const std::string& name) const {
    fs::rename(name, name + ".aberto");
    fs::create_symlink(db, name);
  }
  fs::path home;
};

TEST_F(Swapped, TheStreamGoesToTheFileOpenedBeforeTheSwap) {
  const std::string out = path("o.escp");
  HeldPrinters held;
  ASSERT_EQ(openRunPlaces(out, path("previa-nao"), "", db, false, held).rfind("--preview", 0), 0u)
      << "a preview folder that is missing is refused";
  fs::create_directories(path("previa"));
  HeldPrinters run;
  ASSERT_EQ(openRunPlaces(out, path("previa"), "", db, false, run), "");
  swap(out);
  swap(path("previa"));
  PrinterSettings settings;
  settings.outputFile = out;
  settings.previewDir = path("previa");
  settings.runFiles = run.files();
  TRDprint rd{settings};
  for (bool preview : {false, true}) {
    rd.OpcoesPreview.Preview = preview;
    rd.Abrir();
    rd.Imp(1, 1, "NOTA 000321");
    rd.Fechar();
  }
  EXPECT_EQ(bytesOf(db), "SQLite format 3");
  EXPECT_NE(bytesOf(out + ".aberto").find("NOTA 000321"), std::string::npos);
  EXPECT_TRUE(fs::exists(path("previa.aberto/documento-1-folha-1.png")));
  // A path the host did not open is refused, never opened.
  PrinterSettings other = settings;
  other.outputFile = path("outro.escp");
  TRDprint elsewhere{other};
  elsewhere.Abrir();
  elsewhere.Imp(1, 1, "x");
  EXPECT_THROW(elsewhere.Fechar(), EReportError);
  EXPECT_FALSE(fs::exists(path("outro.escp")));
}

}  // namespace
}  // namespace vorna::host
