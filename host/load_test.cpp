// Documents of one's own, written as the demo files are, added to a database made by init with vorna-host load, on
// the embedded file and on the server: stored as the dialect layer stores the demo rows, all of a load or nothing,
// a date given as a text that is no date refused with its line, and the document printed afterwards.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "host/demo_database.h"
#include "host/schema/schema.h"
#include "tests/support/server_fixture.h"
#include "tests/support/files.h"
#include "tests/support/demo_server.h"
#include "tests/support/host_program.h"

namespace vorna::host {
namespace {

namespace fs = std::filesystem;
using testing::ProgramRun;
using testing::readFile;
using testing::replaced;

class Load : public ::testing::TestWithParam<bool> {
 protected:
  bool onServer() const { return GetParam(); }
  fs::path dir = fs::temp_directory_path() / ("vorna_load_" + std::to_string(::getpid()) + (GetParam() ? "_s" : "_e"));
  std::unique_ptr<dbtest::ServerDatabase> server;
  std::string database;  // as the command line names it
  std::string file;      // the embedded file
  const std::string own = readFile(fs::path(VORNA_TEST_SOURCE_DIR) / "testdata/own_invoice.sql");

  void SetUp() override {
    fs::create_directories(dir);
    if (onServer()) {
      if (dbtest::testServer().empty()) GTEST_SKIP() << dbtest::kNoServer;
      server = std::make_unique<dbtest::ServerDatabase>(serverTemplate());
      database = "'" + server->conninfo() + "'";
      return;
    }
    file = (dir / "demo.db").string();
    ASSERT_TRUE(testing::initDemo(file));
    database = "'" + file + "'";
  }
  void TearDown() override { fs::remove_all(dir); }

  static std::string serverTemplate() { return testing::demoServerTemplate(); }
  std::string write(const std::string& name, const std::string& text) {
    const fs::path path = dir / name;
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }
  // One value of the database, read around the host: the embedded file's flattened table names, the server's schemas.
  std::string value(std::string sql) {
    if (onServer()) {
      auto rows = dbtest::serverSelect(sql, server->conninfo());
      return rows.empty() ? "" : rows[0][0];
    }
    for (const char* t : {"VORNA_VEN.PEDIDO", "VORNA_MAT.NOTA_SAIDA"}) sql = replaced(sql, t, replaced(t, ".", "__"));
    std::string out;
    sqlite3* h = nullptr;
    sqlite3_open_v2(file.c_str(), &h, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
      const unsigned char* v = sqlite3_column_text(st, 0);
      out = v ? reinterpret_cast<const char*>(v) : "";
    }
    sqlite3_finalize(st);
    sqlite3_close(h);
    return out;
  }
  ProgramRun host(const std::string& arguments) { return testing::runProgram(arguments); }
};

TEST_P(Load, AnInvoiceWrittenAsTheDemoFilesLoadsAndPrints) {
  const ProgramRun loaded = host("load " + database + " '" + write("mine.sql", own) + "'");
  ASSERT_EQ(loaded.code, 0) << loaded.out;
  EXPECT_NE(loaded.out.find("7 comandos, 7 linhas carregados"), std::string::npos) << loaded.out;
  // Dates are day numbers from 30/12/1899, the text in the session's format converted as TO_DATE's.
  EXPECT_EQ(value("SELECT DATA_EMISSAO FROM VORNA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 96001"), "46392");
  EXPECT_EQ(value("SELECT DATA_SAIDA FROM VORNA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 96001"), "46393");

  const fs::path escp = dir / "mine.escp";
  const ProgramRun printed = host("print ex_impressao_nota_saida_brenvale --keys 96001 --company 2 --database " +
                                  database + " --library '" + VORNA_LIBRARY_PATH + "' --output '" + escp.string() + "'");
  ASSERT_EQ(printed.code, 0) << printed.out;
  const std::string stream = readFile(escp);
  for (const char* text : {"Entrega na doca 3", "06/01/2027", "05/01/2027"})
    EXPECT_NE(stream.find(text), std::string::npos) << text;
  EXPECT_EQ(value("SELECT SITUACAO FROM VORNA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 96001"), "I");
  EXPECT_NE(value("SELECT NOTA_SAIDA FROM VORNA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 96001"), "");
}

// Each file is refused as a whole: nothing of it (its first statement, the order, included) nor of a file loaded with
// it is stored, and the message names the file and the line.
TEST_P(Load, AFileThatFailsStoresNothing) {
  const std::string good = write("good.sql", own);
  // The same invoice under key 96002, and its first lines (its order) alone.
  const std::string other = replaced(own, "96001", "96002");
  const std::string order = other.substr(0, other.find("INSERT INTO VORNA_MAT.NOTA_SAIDA"));
  struct Case {
    std::string name, text, says;
  } cases[] = {
      {"text-date.sql", replaced(other, "'06/01/2027'", "'amanhã'"), "text-date.sql, linha 6"},
      {"bad-day.sql", replaced(other, "'06/01/2027'", "'2027-02-30'"), "não é uma data"},
      {"update.sql", other + "UPDATE VORNA_MAT.NOTA_SAIDA SET DATA_SAIDA = 'logo' WHERE SEQUENCIAL_NOTA_SAIDA = 96002;\n",
       "update.sql, linha 21"},
      {"select.sql",
       order + "INSERT INTO VORNA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, DATA_EMISSAO) SELECT 97001, 'amanhã' FROM DUAL;\n",
       "select.sql, linha 6"},
      {"commit.sql", order + "COMMIT;\n", "commit.sql, linha 6: um arquivo de documentos tem só INSERT"},
      {"ddl.sql", order + "CREATE TABLE VORNA.MINHA (A NUMBER);\n", "não CREATE"},
      {"block.sql", order + "BEGIN DELETE FROM VORNA_VEN.PEDIDO; END;\n", "não BEGIN"},
      {"key.sql", order + order, "key.sql, linha 9"},
      // A file that is no SQL: its text quoted whole, a control byte shown escaped, never written raw.
      {"text.sql", "Olá mundo;\n", "text.sql, linha 1: um arquivo de documentos tem só INSERT, UPDATE e DELETE, não "
                                  "\"Olá mundo\""},
      {"control.sql", "Olá\x1A mundo;\n", "control.sql: não é um arquivo de SQL: ORA-00911: caractere inválido: \\x1A"},
      // Rows of the schemas' tables only: DUAL and the dialect layer's own tables are refused (an emptied DUAL
      // breaks every print that reads it).
      {"dual.sql", order + "DELETE FROM DUAL;\n",
       "dual.sql, linha 6 (DELETE FROM DUAL): um arquivo de documentos muda só linhas das tabelas dos esquemas"},
      {"dual-row.sql", order + "INSERT INTO DUAL VALUES ('Y');\n", "dual-row.sql, linha 6"},
      {"catalog.sql", order + "DELETE FROM ORA_TEMPORARY_TABLES;\n", "catalog.sql, linha 6"},
      {"rows.sql", order + "DELETE FROM VORNA.CLAUSULA_IN__SESSION_ROWS;\n", "rows.sql, linha 6"},
      // What the server refuses, the file refuses, with the same message.
      {"long.sql", replaced(other, "6001, 'F');", "6001, 'FATURADO');"),
       "long.sql, linha 4 (INSERT INTO VORNA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_CLIENT...): um texto "
       "é mais longo que a sua coluna: ORA-12899: valor grande demais para a coluna "
       "\"VORNA_VEN\".\"PEDIDO\".\"SITUACAO\" (tem 8, o máximo é 1)"},
      {"name.sql", replaced(other, "'CAIXAS'", "\"CAIXAS\""), "ORA-00904: \"CAIXAS\": identificador inválido"},
  };
  for (const Case& c : cases) {
    const ProgramRun r = host("load " + database + " '" + good + "' '" + write(c.name, c.text) + "'");
    EXPECT_EQ(r.code, 1) << c.name << "\n" << r.out;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << c.name << "\n" << r.out;
    EXPECT_EQ(r.out.find('\x1A'), std::string::npos) << c.name << ": a raw control byte reached the terminal";
    EXPECT_NE(r.out.find("nada foi carregado"), std::string::npos) << c.name << "\n" << r.out;
    EXPECT_EQ(value("SELECT COUNT(*) FROM VORNA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO IN (96001, 96002)"), "0") << c.name;
    EXPECT_EQ(value("SELECT COUNT(*) FROM VORNA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 97001"), "0") << c.name;
  }
  // What cannot be read is refused before the database opens.
  fs::create_directories(dir / "folder.sql");
  const ProgramRun folder = host("load " + database + " '" + (dir / "folder.sql").string() + "'");
  EXPECT_EQ(folder.code, 2) << folder.out;
  EXPECT_NE(folder.out.find("não é um arquivo comum"), std::string::npos) << folder.out;
}

INSTANTIATE_TEST_SUITE_P(Engines, Load, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "Server" : "Embedded"; });

}  // namespace
}  // namespace vorna::host
