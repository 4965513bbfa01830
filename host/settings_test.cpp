// The settings as the README's table lists them: each read from the environment and from the settings file, by the
// library's layers and by the host alike; a value that is not valid refused naming it; no path a setting names written
// over the database; a printer that cannot take the run refused before anything is numbered.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <tuple>

#include "host/demo_database.h"
#include "host/host.h"
#include "host/options.h"
#include "host/paths.h"
#include "platform/db/db.h"
#include "platform/report/rdprint.h"
#include "platform/settings/settings.h"
#include "platform/soap/soap.h"
#include "shell/settings.h"
#include "tests/support/files.h"
#include "tests/support/host_program.h"
#include "tests/support/source_tree.h"

namespace vorna::host {
namespace {

namespace fs = std::filesystem;

// A scratch folder and a settings file in it; every variable a case sets is unset again when it ends.
class Settings : public ::testing::Test {
 protected:
  Settings() : dir(fs::temp_directory_path() / ("vorna-settings-" + std::to_string(::getpid()))) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    file = (dir / "vorna.conf").string();
  }
  ~Settings() override {
    for (const std::string& name : set) ::unsetenv(name.c_str());
    ::unsetenv("VORNA_SETTINGS");
    if (!path.empty()) ::setenv("PATH", path.c_str(), 1);
    fs::remove_all(dir);
  }
  void env(const std::string& name, const std::string& value) {
    set.insert(name);
    ::setenv(name.c_str(), value.c_str(), 1);
  }
  void unset(const std::string& name) { ::unsetenv(name.c_str()); }
  // The settings file holding lines, named to the readers as the host names it.
  void settingsFile(const std::string& lines) {
    std::ofstream(file) << "# a comment, then the settings\n\n" << lines;
    ::setenv("VORNA_SETTINGS", file.c_str(), 1);
  }
  // PATH replaced by a folder with these programs only (name, shell script body); restored by the destructor.
  void programs(const std::map<std::string, std::string>& scripts) {
    if (path.empty()) path = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
    const fs::path bin = dir / "bin";
    fs::create_directories(bin);
    for (const auto& [name, body] : scripts) {
      std::ofstream(bin / name) << "#!/bin/sh\n" << body << "\n";
      fs::permissions(bin / name, fs::perms::owner_all);
    }
    ::setenv("PATH", bin.c_str(), 1);
  }

  fs::path dir;
  std::string file;
  std::set<std::string> set;
  std::string path;
};

// What the consumer of a setting sees.
struct Row {
  const char* readme;  // the setting as the README's table writes it
  const char* name;    // the variable set
  const char* value;
  std::function<std::string()> seen;
  const char* expected = nullptr;  // what seen() gives (default: value)
  bool fileToo = true;             // false: environment only, a file's line is not read
};

std::string printer(const std::function<std::string(const PrinterSettings&)>& field) {
  return field(PrinterSettings::fromEnvironment());
}
std::string deployment(const char* name) { return DeploymentSetting(name).value_or("<none>"); }
std::string answers(const std::function<std::string(const Options&)>& field) {
  Options o;
  answersFromSettings(o);
  return field(o);
}

const std::vector<Row>& rows() {
  static const std::vector<Row> table = [] {
    std::vector<Row> t = {
        {"VORNA_PRINTER_CODEPAGE", "VORNA_PRINTER_CODEPAGE", "1252",
         [] { return printer([](auto& s) { return std::to_string(s.codePage); }); }},
        {"VORNA_PORT_<NAME>", "VORNA_PORT_LPT7", "/dev/null",
         [] { return printer([](auto& s) { return s.ports.count("LPT7") ? s.ports.at("LPT7") : ""; }); }},
        {"VORNA_SPOOLER", "VORNA_SPOOLER", "lpr -l", [] { return printer([](auto& s) { return s.spoolerCommand; }); }},
        {"VORNA_LOCK_WAIT_SECONDS", "VORNA_LOCK_WAIT_SECONDS", "7",
         [] { return std::to_string(Connection(ConnectionOptions{}).options().busyTimeoutMs); }, "7000"},
        {"VORNA_TEXT_CODEPAGE", "VORNA_TEXT_CODEPAGE", "850",
         [] { return printer([](auto& s) { return std::to_string(s.textCodePage); }); }},
        {"VORNA_PORT_PRN", "VORNA_PORT_PRN", "/dev/usb/lp3", [] { return printer([](auto& s) { return s.ports.at("PRN"); }); }},
        {"VORNA_PRN_SPOOLER", "VORNA_PRN_SPOOLER", "1",
         [] { return printer([](auto& s) { return std::string(s.prnSpooler ? "1" : "0"); }); }},
        {"VORNA_PREVIEW_DIR", "VORNA_PREVIEW_DIR", "/tmp/p", [] { return printer([](auto& s) { return s.previewDir; }); }},
        {"VORNA_PREVIEW_DPI", "VORNA_PREVIEW_DPI", "150",
         [] { return printer([](auto& s) { return std::to_string(static_cast<int>(s.previewDpi)); }); }},
        {"VORNA_PRINTER_WAIT_SECONDS", "VORNA_PRINTER_WAIT_SECONDS", "5",
         [] { return printer([](auto& s) { return std::to_string(s.writeWaitSeconds); }); }},
        {"VORNA_PRINTER_FILE", "VORNA_PRINTER_FILE", "/tmp/out.escp", [] { return printer([](auto& s) { return s.outputFile; }); }},
        {"VORNA_PRINTER_DEVICE", "VORNA_PRINTER_DEVICE", "/dev/usb/lp1", [] { return printer([](auto& s) { return s.device; }); }},
        {"VORNA_SETUP", "VORNA_SETUP", "print", [] { return answers([](auto& o) { return o.setup; }); }},
        {"VORNA_PRINT_DIALOG", "VORNA_PRINT_DIALOG", "no",
         [] { return answers([](auto& o) { return std::string(o.printDialog ? "yes" : "no"); }); }},
        {"VORNA_ANSWER", "VORNA_ANSWER", "12,5", [] { return answers([](auto& o) { return o.answer.value_or("<none>"); }); }},
        {"VORNA_SOAP_<NAME>", "VORNA_SOAP_TRIPMONITORINGNAMESPACE", "http://trips.test/ws",
         [] { return soap::namespaceSetting("TripMonitoringNamespace"); }},
        // The clock and the language: the host's check reads them where the library does.
        {"VORNA_NOW", "VORNA_NOW", "garbage", [] { return invalidSetting(); },
         "VORNA_NOW: \"garbage\" não é uma data e hora dd/mm/aaaa hh:nn:ss"},
        {"VORNA_LANGUAGE", "VORNA_LANGUAGE", "7", [] { return invalidSetting(); },
         "VORNA_LANGUAGE: \"7\" não é 1, 2 nem 3"},
        // The server's waits: the host's check reads them where the server layer does.
        {"VORNA_CONNECT_TIMEOUT_SECONDS", "VORNA_CONNECT_TIMEOUT_SECONDS", "0", [] { return invalidSetting(); },
         "VORNA_CONNECT_TIMEOUT_SECONDS: \"0\" não é um número inteiro de 1 a 2000000"},
        {"VORNA_STATEMENT_TIMEOUT_SECONDS", "VORNA_STATEMENT_TIMEOUT_SECONDS", "5s", [] { return invalidSetting(); },
         "VORNA_STATEMENT_TIMEOUT_SECONDS: \"5s\" não é um número inteiro de 1 a 2000000"},
        {"VORNA_HOST_USER", "VORNA_HOST_USER", "ANA_REGIOES", [] { return hostUserName(); }, nullptr, false},
        {"VORNA_DATABASE", "VORNA_DATABASE", "/tmp/other.db", [] { return defaultDatabasePath(); }, nullptr, false},
    };
    // The settings the layouts and the data module read by name through the library's reader.
    for (const char* name :
         {"VORNA_ROLE_PASSWORD", "VORNA_DB_SERVER_NAME", "VORNA_DB_USER_NAME", "VORNA_DB_PASSWORD", "VORNA_REPORT_SPOOLER",
          "VORNA_PRODUTOR_EMPRESA_2", "VORNA_PRODUTOR_EMPRESA_6", "VORNA_PRODUTOR_EMPRESA_9",
          "VORNA_CERTIFICADO_FIRMA_BRENVALE", "VORNA_CERTIFICADO_SIF_BELCOR", "VORNA_CERTIFICADO_SIF_TARMELL",
          "VORNA_CERTIFICADO_NOME_TARMELL", "VORNA_CERTIFICADO_MARCA_ESKARN", "VORNA_CERTIFICADO_MARCA_JASTOR",
          "VORNA_CERTIFICADO_CIDADE_JORVEL", "VORNA_CERTIFICADO_EMBARCADOR_JORVEL",
          "VORNA_CERTIFICADO_REMETENTE_JORVELNORTE", "VORNA_CERTIFICADO_FIRMA_HELVAN", "VORNA_CERTIFICADO_FIRMA_UMBREL",
          "VORNA_CERTIFICADO_MARCA_GUIA_ESKARN", "VORNA_CERTIFICADO_MARCA_GUIA_JASTOR", "VORNA_CERTIFICADO_SIF_ZOLTREN",
          "VORNA_CERTIFICADO_FIRMA_CIMBER", "VORNA_CERTIFICADO_LINHAS", "VORNA_CERTIFICADO_COLUNAS",
          "VORNA_POSTO_FISCAL_LUSVAR", "VORNA_PELGAR_REGISTRO", "VORNA_DUPLICATA_FILE", "VORNA_DORVIK_NOVA_INSCRICAO",
          "VORNA_DORVIK_NOVO_ENDERECO", "VORNA_DORVIK_NOVA_LOCALIDADE", "VORNA_ABATE_EMPRESA_1", "VORNA_ABATE_EMPRESA_2",
          "VORNA_NOTA_TEXT_DIR", "VORNA_PELGAR_DEVOLUCAO_EMBALAGEM"})
      t.push_back({name, name, "66", [name] { return deployment(name); }});
    return t;
  }();
  return table;
}

// The names of the README's settings table: every `VORNA_...` of its first column, the "_6" of a name list spelled
// out against the name before it.
std::set<std::string> readmeSettings() {
  const std::string readme = testing::readSource("README.md");
  const std::size_t from = readme.find("\n## Settings");
  const std::size_t to = readme.find("\n## ", from + 1);
  std::istringstream in(readme.substr(from, to - from));
  std::set<std::string> names;
  const std::regex token("`(VORNA_[A-Z0-9_<>]+|_[0-9]+)`");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("| `", 0) != 0) continue;
    const std::string first = line.substr(2, line.find(" |", 2) - 2);
    std::string last;
    for (std::sregex_iterator m(first.begin(), first.end(), token), end; m != end; ++m) {
      std::string name = (*m)[1];
      if (name[0] == '_') name = last.substr(0, last.rfind('_')) + name;
      names.insert(last = name);
    }
  }
  return names;
}

TEST_F(Settings, EveryReadmeSettingIsReadFromTheEnvironmentAndFromTheFile) {
  std::set<std::string> covered{"VORNA_SETTINGS", "VORNA_WORKSTATION_TRIES",
                                "VORNA_DB_FAULT", "VORNA_FAILURE_STRIDE"};  // the file itself; tests only
  for (const Row& row : rows()) covered.insert(row.readme);
  for (const std::string& name : readmeSettings()) EXPECT_TRUE(covered.count(name)) << name << " has no row";

  for (const Row& row : rows()) {
    SCOPED_TRACE(row.name);
    const std::string expected = row.expected ? row.expected : row.value;
    env(row.name, row.value);
    EXPECT_EQ(row.seen(), expected) << "from the environment";
    unset(row.name);
    settingsFile(std::string(row.name) + " = " + row.value + "\n");
    if (row.fileToo) EXPECT_EQ(row.seen(), expected) << "from the file";
    else EXPECT_NE(row.seen(), expected) << "an environment-only setting taken from the file";
    // The environment's value wins over the file's, an empty one too.
    if (row.fileToo) {
      env(row.name, "");
      EXPECT_NE(row.seen(), expected) << "the file's value over the environment's";
      unset(row.name);
    }
    ::unsetenv("VORNA_SETTINGS");
  }
}

TEST_F(Settings, AValueThatIsNotValidIsRefusedNamingItsSettingAndValue) {
  const std::pair<const char*, const char*> bad[] = {
      {"VORNA_NOW", "31/02/2025 10:00:00"}, {"VORNA_PRINTER_CODEPAGE", "437"}, {"VORNA_TEXT_CODEPAGE", "utf8"},
      {"VORNA_PREVIEW_DPI", "0"},           {"VORNA_PREVIEW_DPI", "100000"},   {"VORNA_PRN_SPOOLER", "yes"},
      {"VORNA_LOCK_WAIT_SECONDS", "-1"},    {"VORNA_LOCK_WAIT_SECONDS", "2m"}, {"VORNA_LANGUAGE", "pt"},
      {"VORNA_SETUP", "later"},             {"VORNA_PRINT_DIALOG", "1"},       {"VORNA_CERTIFICADO_LINHAS", "0"},
      {"VORNA_CERTIFICADO_COLUNAS", "abc"}, {"VORNA_PRINTER_WAIT_SECONDS", "0"},
  };
  for (const auto& [name, value] : bad) {
    SCOPED_TRACE(std::string(name) + "=" + value);
    for (bool inFile : {false, true}) {
      if (inFile) settingsFile(std::string(name) + "=" + value + "\n");
      else env(name, value);
      const std::string why = invalidSetting();
      EXPECT_NE(why.find(std::string(name) + ": \"" + value + "\" não é"), std::string::npos) << why;
      unset(name);
      ::unsetenv("VORNA_SETTINGS");
    }
  }
  EXPECT_EQ(invalidSetting(), "");
  settingsFile("VORNA_NOW=01/02/2025 10:00:00\nVORNA_LANGUAGE=2\nVORNA_LOCK_WAIT_SECONDS=0\n");
  EXPECT_EQ(invalidSetting(), "");
}

// Every path a setting names, pointed at the database, its journal or a link to the database, in the environment
// and in the file: refused, naming the setting.
TEST_F(Settings, NoSettingNamesAPathOverTheDatabase) {
  const std::string db = (dir / "Nota.txt").string();  // also what the invoice text file is called in its folder
  std::ofstream(db) << "SQLite format 3";
  fs::create_symlink(db, dir / "link");
  const std::string journal = db + "-journal", link = (dir / "link").string();
  const std::pair<const char*, std::string> settings[] = {
      {"VORNA_PRINTER_FILE", db},   {"VORNA_PRINTER_DEVICE", journal}, {"VORNA_PORT_LPT1", link},
      {"VORNA_PORT_PRN", db},       {"VORNA_PORT_COM9", journal},      {"VORNA_DUPLICATA_FILE", link},
      {"VORNA_PREVIEW_DIR", db},    {"VORNA_NOTA_TEXT_DIR", dir.string()},
  };
  for (const auto& [name, value] : settings) {
    SCOPED_TRACE(name);
    for (bool inFile : {false, true}) {
      if (inFile) settingsFile(std::string(name) + "=" + value + "\n");
      else env(name, value);
      const std::string why = unusableSettingPath(db, false);
      EXPECT_EQ(why.rfind(name, 0), 0u) << why;
      EXPECT_NE(why.find("escreveria sobre o banco de dados"), std::string::npos) << why;
      unset(name);
      ::unsetenv("VORNA_SETTINGS");
    }
  }
  // A folder cannot take a stream; the command line's preview folder leaves the setting's unused.
  env("VORNA_PORT_LPT2", dir.string());
  EXPECT_NE(unusableSettingPath(db, false).find("VORNA_PORT_LPT2"), std::string::npos);
  unset("VORNA_PORT_LPT2");
  env("VORNA_PREVIEW_DIR", db);
  EXPECT_EQ(unusableSettingPath(db, true), "");
}

TEST_F(Settings, APrinterThatCannotTakeTheRunIsRefused) {
  const std::string fifo = (dir / "printer").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  HeldPrinters held;
  // A FIFO without a reader, however it is named; with one it is held open for the run.
  EXPECT_NE(unreadyPrinter(fifo, "", held).find("FIFO sem leitor"), std::string::npos);
  EXPECT_NE(unreadyPrinter("", fifo, held).find("FIFO sem leitor"), std::string::npos);
  env("VORNA_PORT_LPT3", fifo);
  EXPECT_NE(unreadyPrinter("", "", held).find("VORNA_PORT_LPT3"), std::string::npos);
  unset("VORNA_PORT_LPT3");
  settingsFile("VORNA_PRINTER_FILE=" + fifo + "\n");
  EXPECT_NE(unreadyPrinter("", "", held).find("VORNA_PRINTER_FILE"), std::string::npos);
  {
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    HeldPrinters run;
    EXPECT_EQ(unreadyPrinter("", "", run), "");
    ::close(reader);
  }
  ::unsetenv("VORNA_SETTINGS");
  // A device that is not there.
  EXPECT_NE(unreadyPrinter("", "/dev/vorna-no-such-printer", held).find("não existe"), std::string::npos);
  env("VORNA_PRINTER_DEVICE", "/dev/vorna-no-such-printer");
  EXPECT_NE(unreadyPrinter("", "", held).find("VORNA_PRINTER_DEVICE"), std::string::npos);
  unset("VORNA_PRINTER_DEVICE");

  // The spooler: lp missing, a queue lpstat does not know, one it knows (lpstat -r -p NAME -a NAME, as CUPS's
  // answers it; the run's answers forgotten between the cases, each of which stands for a run of its own).
  const auto forget = [] { runSpoolerAnswers()->byQueue.clear(); };
  programs({});
  EXPECT_NE(unreadyPrinter("", "fila1", held).find("o comando lp do spooler não foi encontrado"), std::string::npos);
  programs({{"lp", "cat >/dev/null"},
            {"lpstat", "echo 'scheduler is running'; [ \"$3\" = fila1 ] && echo 'printer fila1 is idle.  enabled "
                       "since today' && echo 'fila1 accepting requests since today'"}});
  forget();
  EXPECT_NE(unreadyPrinter("", "fila2", held).find("a fila fila2 não é conhecida do spooler"), std::string::npos);
  forget();
  EXPECT_EQ(unreadyPrinter("", "fila1", held), "");
  env("VORNA_SPOOLER", "vorna-no-such-spooler -x");
  EXPECT_NE(unreadyPrinter("", "fila1", held).find("vorna-no-such-spooler"), std::string::npos);
  unset("VORNA_SPOOLER");

  // A report set up to print through the spooler's default queue, which there is none of: refused at its set-up.
  programs({{"lp", "cat >/dev/null"}, {"lpstat", "echo 'scheduler is running'; echo 'no system default destination'"}});
  TRDprint rd{PrinterSettings::fromEnvironment()};
  rd.UsaGerenciadorImpr = true;
  rd.Abrir();
  EXPECT_THROW(rd.Setup(), EPrinterNotReady);
  programs({{"lp", "cat >/dev/null"},
            {"lpstat", "echo 'scheduler is running'; echo 'system default destination: fila1'; echo 'printer fila1 "
                       "is idle.  enabled since today'; echo 'fila1 accepting requests since today'"}});
  TRDprint ready{PrinterSettings::fromEnvironment()};
  ready.UsaGerenciadorImpr = true;
  ready.Abrir();
  EXPECT_TRUE(ready.Setup());

  // A run asks once: the host's check of --printer and the set-up of each of its reports share the answer, and a
  // paused queue's report says the spooler holds it.
  const std::string asked = (dir / "asked").string();
  programs({{"lp", "/bin/cat >/dev/null"},  // PATH is the fakes' folder only
            {"lpstat", "echo x >> '" + asked + "'; echo 'scheduler is running'; echo 'printer fila1 disabled since "
                       "today -'; echo 'fila1 accepting requests since today'"}});
  forget();
  EXPECT_EQ(unreadyPrinter("", "fila1", held), "");
  PrinterSettings run = PrinterSettings::fromEnvironment();
  run.printer = "fila1";
  run.spooler = runSpoolerAnswers();
  for (int report = 0; report < 3; ++report) {
    TRDprint rd3{run};
    rd3.UsaGerenciadorImpr = true;
    rd3.Abrir();
    ASSERT_TRUE(rd3.Setup());
    rd3.Imp(1, 1, "x");
    rd3.Fechar();
    EXPECT_NE(rd3.history().back().held.find("a fila fila1 está pausada"), std::string::npos);
  }
  EXPECT_EQ(testing::readFile(asked), "x\n");
}

// What a print numbers and marks: every outgoing invoice's situation and number, and the numbering sequences.
std::string numbered(const std::string& db) {
  std::string out;
  sqlite3* h = nullptr;
  sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr);
  for (const char* text : {"SELECT SEQUENCIAL_NOTA_SAIDA, SITUACAO, NOTA_SAIDA FROM VORNA_MAT__NOTA_SAIDA ORDER BY 1",
                           "SELECT CODIGO_EMPRESA, SEQUENCIA_NOTA FROM VORNA_MAT__NOTA_SAIDA_SEQUENCIA ORDER BY 1"}) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, text, -1, &st, nullptr) != SQLITE_OK) out += "cannot read: " + std::string(text);
    while (st && sqlite3_step(st) == SQLITE_ROW) {
      for (int i = 0; i < sqlite3_column_count(st); ++i) {
        const unsigned char* v = sqlite3_column_text(st, i);
        out += (v ? reinterpret_cast<const char*>(v) : "") + std::string("|");
      }
      out += "\n";
    }
    sqlite3_finalize(st);
  }
  sqlite3_close(h);
  return out;
}

// Through vorna-host: nothing numbered, the database as it was, exit 2 with the reason.
TEST_F(Settings, TheHostRefusesBeforeAnythingIsNumbered) {
  testing::HostDemo demo("vorna-settings-host");
  ASSERT_TRUE(demo.created);
  const std::string before = testing::readFile(demo.db), state = numbered(demo.db);
  ASSERT_EQ(state.find("cannot read"), std::string::npos) << state;
  const std::string conf = (demo.dir / "vorna.conf").string();
  const std::string bin = (demo.dir / "bin").string();
  fs::create_directories(bin);
  std::ofstream(bin + "/lp") << "#!/bin/sh\ncat >/dev/null\n";
  std::ofstream(bin + "/lpstat") << "#!/bin/sh\necho 'no system default destination'\n";
  fs::permissions(bin + "/lp", fs::perms::owner_all);
  fs::permissions(bin + "/lpstat", fs::perms::owner_all);
  fs::create_symlink("/usr/bin/timeout", bin + "/timeout");  // the runner's time limit, under this PATH
  const std::string brenvale = "print ex_impressao_nota_saida_brenvale --keys 6001 --company 2" + demo.lib;
  struct Case {
    std::string settings, environment, arguments, says;
    bool beforeOpening = true;  // refused before the database opens: not a byte of it changes
  };
  const Case cases[] = {
      {"VORNA_PORT_LPT1=" + demo.db, "", brenvale, "VORNA_PORT_LPT1"},
      {"VORNA_NOW=garbage", "", brenvale + " --output '" + (demo.dir / "o.escp").string() + "'", "VORNA_NOW: \"garbage\""},
      {"VORNA_DUPLICATA_FILE=" + demo.db, "",
       "print ex_impressao_duplicata_rulmet --keys 17002" + demo.lib + " --output '" + (demo.dir / "d.escp").string() + "'",
       "VORNA_DUPLICATA_FILE"},
      {"", "", "print ex_impressao_nota_avulsa_xandor --keys 28001" + demo.lib + " --preview '" +
                   (demo.dir / "preview").string() + "'", "não se visualiza"},
      // The spooler's default queue, found missing when the layout's set-up is answered, before it numbers.
      {"", "PATH='" + bin + "'", brenvale, "não tem uma fila padrão", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments + " / " + c.settings);
    std::ofstream(conf) << c.settings << "\n";
    const testing::ProgramRun run = testing::runProgram(c.arguments + " --settings '" + conf + "'", c.environment, 120);
    EXPECT_EQ(run.code, 2) << run.out;
    EXPECT_NE(run.out.find(c.says), std::string::npos) << run.out;
    if (c.beforeOpening) {
      EXPECT_TRUE(testing::readFile(demo.db) == before) << "the database changed";
    }
    EXPECT_EQ(numbered(demo.db), state) << "something was numbered or marked";
  }
  // The print confirmation declined: nothing printed, a stop.
  const testing::ProgramRun declined = testing::runProgram(
      "print ex_impressao_nota_saida_mavrel --keys 40401" + demo.lib + " --output '" + (demo.dir / "m.escp").string() +
          "' --settings '" + conf + "'",
      "VORNA_PRINT_DIALOG=no", 120);
  EXPECT_EQ(declined.code, 8) << declined.out;
  EXPECT_FALSE(fs::exists(demo.dir / "m.escp"));
}

// A settings file that holds a password is for its owner's eyes only: readable by the group or by others it is exit 2
// naming the file, before anything opens. A setting that holds no password, or a password left empty or commented
// out, leaves the file's mode free.
TEST_F(Settings, APasswordInAFileOthersCanReadIsRefused) {
  const struct {
    std::string lines;
    fs::perms mode;
    std::string says;  // "" when accepted
  } cases[] = {
      {"VORNA_ROLE_PASSWORD=ABC123\n", fs::perms(0644), "guarda uma senha (VORNA_ROLE_PASSWORD) e o grupo ou outros "
                                                          "usuários podem lê-lo (permissões 0644)"},
      {"VORNA_DB_PASSWORD = x\n", fs::perms(0640), "(VORNA_DB_PASSWORD) e o grupo ou outros usuários podem lê-lo "
                                                   "(permissões 0640)"},
      {"VORNA_DB_PASSWORD=x\n", fs::perms(0604), "(permissões 0604)"},
      {"VORNA_ROLE_PASSWORD=ABC123\nVORNA_DB_PASSWORD=x\n", fs::perms(0600), ""},
      {"VORNA_ROLE_PASSWORD=\n", fs::perms(0644), ""},
      {"# VORNA_ROLE_PASSWORD=ABC123\nVORNA_DB_USER_NAME=demo\n", fs::perms(0644), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    std::ofstream(file) << c.lines;
    fs::permissions(file, c.mode);
    const std::string why = unreadableSettings(file);
    if (c.says.empty()) {
      EXPECT_EQ(why, "");
    } else {
      EXPECT_NE(why.find(c.says), std::string::npos) << why;
      EXPECT_EQ(why.find("ABC123"), std::string::npos) << why;  // the password itself is never shown
    }
  }
  // Through the host, named by --settings or by VORNA_SETTINGS: exit 2 naming the file, before the database opens.
  std::ofstream(file) << "VORNA_ROLE_PASSWORD=ABC123\n";
  fs::permissions(file, fs::perms(0644));
  std::ofstream(dir / "untouched.db").flush();  // checked to be a file, never opened
  const std::string print = "print ex_impressao_nota_saida_brenvale --keys 6001 --database '" + (dir / "untouched.db").string() +
                            "' --output '" + (dir / "o.escp").string() + "'";
  for (const auto& [arguments, environment, named] :
       {std::tuple{print + " --settings '" + file + "'", std::string(), "--settings " + file},
        std::tuple{print, "VORNA_SETTINGS='" + file + "'", "VORNA_SETTINGS " + file}}) {
    const testing::ProgramRun run = testing::runProgram(arguments, environment, 120);
    EXPECT_EQ(run.code, 2) << run.out;
    EXPECT_NE(run.out.find(named + ": guarda uma senha (VORNA_ROLE_PASSWORD)"), std::string::npos) << run.out;
  }
}

}  // namespace
}  // namespace vorna::host
