// Each statement the library sends exists once in the tree: as a .sql file (the families' printing/*/sql, the
// maintenance window's orders/sql, the corpus platform/db/testdata), never again as text in C++.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "printing/engine/sql.h"

namespace vorna {
namespace {

namespace fs = std::filesystem;

const fs::path kFonte = VORNA_SOURCE_DIR;

std::string le(const fs::path& arquivo) {
  std::ifstream in(arquivo, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Blanks collapsed to one and upper case, so that a statement split into literals differently still matches.
std::string normaliza(const std::string& texto) {
  std::string r;
  bool branco = true;
  for (unsigned char c : texto) {
    if (std::isspace(c)) {
      if (!branco) r += ' ';
      branco = true;
    } else {
      r += static_cast<char>(std::toupper(c));
      branco = false;
    }
  }
  if (!r.empty() && r.back() == ' ') r.pop_back();
  return r;
}

// The string literals of a C++ source in order, joined by blanks: a statement written as a list of literal lines
// reads as its text.
std::string literais(const std::string& c) {
  std::string r;
  for (std::size_t i = 0; i < c.size(); ++i) {
    if (c.compare(i, 2, "//") == 0) {
      i = c.find('\n', i);
      if (i == std::string::npos) break;
    } else if (c.compare(i, 2, "/*") == 0) {
      i = c.find("*/", i + 2);
      if (i == std::string::npos) break;
      ++i;
    } else if (c[i] == '\'') {
      for (++i; i < c.size() && c[i] != '\''; ++i)
        if (c[i] == '\\') ++i;
    } else if (c[i] == 'R' && i + 1 < c.size() && c[i + 1] == '"' && (i == 0 || !std::isalnum(c[i - 1]))) {
      const std::size_t abre = c.find('(', i);
      const std::string fecha = ")" + c.substr(i + 2, abre - i - 2) + "\"";
      const std::size_t fim = c.find(fecha, abre);
      r += ' ' + c.substr(abre + 1, fim - abre - 1);
      i = fim + fecha.size() - 1;
    } else if (c[i] == '"') {
      r += ' ';
      for (++i; i < c.size() && c[i] != '"'; ++i) {
        if (c[i] == '\\' && i + 1 < c.size()) ++i;
        r += c[i];
      }
    }
  }
  return r;
}

std::vector<fs::path> arquivos(const fs::path& raiz, const std::string& extensao) {
  std::vector<fs::path> r;
  for (const auto& e : fs::recursive_directory_iterator(raiz))
    if (e.is_regular_file() && e.path().extension() == extensao) r.push_back(e.path());
  return r;
}

// The families' statement files: printing/<family>/sql/*.sql (a family's testdata holds fixtures, not statements).
std::vector<fs::path> arquivosDasFamilias() {
  std::vector<fs::path> r;
  for (const fs::path& p : arquivos(kFonte / "printing", ".sql"))
    if (p.parent_path().filename() == "sql") r.push_back(p);
  return r;
}

// The statement files, by name: the families' and the window's, which the library embeds, and the corpus's.
std::map<std::string, fs::path> arquivosSql() {
  std::map<std::string, fs::path> r;
  std::vector<fs::path> todos = arquivosDasFamilias();
  for (const char* dir : {"orders/sql", "platform/db/testdata"})
    for (const fs::path& p : arquivos(kFonte / dir, ".sql")) todos.push_back(p);
  for (const fs::path& p : todos) {
    const auto [it, novo] = r.emplace(p.stem().string(), p);
    EXPECT_TRUE(novo) << p << " and " << it->second << " have one name: the corpus runs statements by name";
  }
  return r;
}

// Corpus statements that the library still writes in its C++ code, until they move into their family's files.
std::set<std::string> pendentes() {
  std::set<std::string> r;
  std::istringstream in(le(kFonte / "printing/sql_pendentes.txt"));
  for (std::string linha; std::getline(in, linha);)
    if (!linha.empty() && linha[0] != '#') r.insert(linha);
  return r;
}

TEST(SqlUmaVez, NoStatementOfAFileIsWrittenAgainInCode) {
  std::vector<std::pair<fs::path, std::string>> codigo;
  for (const char* dir : {"printing", "shell", "orders", "services"})
    for (const fs::path& p : arquivos(kFonte / dir, ".cpp")) {
      const std::string nome = p.filename().string();
      if (nome.find("_test.cpp") != std::string::npos) continue;
      codigo.emplace_back(p, normaliza(literais(le(p))));
    }
  for (const fs::path& p : arquivos(kFonte / "printing", ".h"))
    if (p.filename().string().find("fixture") == std::string::npos)
      codigo.emplace_back(p, normaliza(literais(le(p))));

  const std::set<std::string> aindaNoCodigo = pendentes();
  std::set<std::string> achados;
  for (const auto& [nome, arquivo] : arquivosSql()) {
    const std::string instrucao = normaliza(le(arquivo));
    if (instrucao.size() < 16) continue;  // "commit" and the like
    for (const auto& [fonte, texto] : codigo) {
      if (texto.find(instrucao) == std::string::npos) continue;
      achados.insert(nome);
      EXPECT_TRUE(aindaNoCodigo.count(nome))
          << fs::relative(fonte, kFonte) << " writes the statement of " << fs::relative(arquivo, kFonte);
    }
  }
  for (const std::string& nome : aindaNoCodigo)
    EXPECT_TRUE(achados.count(nome)) << nome << " is no longer written in code: take it off sql_pendentes.txt";
}

TEST(SqlUmaVez, TheLibraryEmbedsEveryFamilyFileOnce) {
  std::set<std::string> nomes;
  for (const auto& [nome, texto] : engine::SqlEmbutido()) EXPECT_TRUE(nomes.insert(nome).second) << nome;
  for (const fs::path& p : arquivosDasFamilias()) {
    const std::string nome = p.stem().string();
    ASSERT_TRUE(nomes.count(nome)) << p;
    std::string linhas;
    for (const std::string& l : engine::Sql(nome)) linhas += l + "\n";
    const std::string arquivo = le(p);
    EXPECT_EQ(linhas, arquivo.empty() || arquivo.back() == '\n' ? arquivo : arquivo + "\n") << p;
  }
  EXPECT_THROW(engine::Sql("nao_existe"), std::runtime_error);
}

// A header statement kept as sent for a sample list gives the run its text without that selection; a statement
// that does not end in it is refused rather than sent with a second selection.
TEST(SqlUmaVez, AHeaderStatementWithoutItsSampleSelection) {
  const std::vector<std::string> linhas = engine::Sql("cabecalho_nota_lusvar");
  ASSERT_EQ(linhas.size(), 3u);
  EXPECT_EQ(engine::SqlSemSelecao("cabecalho_nota_lusvar"), linhas[0]);
  EXPECT_THROW(engine::SqlSemSelecao("base_icms_empresa6"), std::runtime_error);
  EXPECT_THROW(engine::SqlSemSelecao("cabecalho_nota_lusvar", {.coluna = "N.SEQUENCIAL_NOTA_SAIDA"}),
               std::runtime_error);
}

}  // namespace
}  // namespace vorna
