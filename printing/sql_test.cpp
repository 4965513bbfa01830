// Each statement the library sends exists once in the tree: as a .sql file (the families' printing/*/sql, the
// shell's shell/sql, the maintenance window's orders/sql, the corpus platform/db/testdata), never again as text in
// C++.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/statement_file.h"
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

// The string literals of a C++ source in order (comments and character literals skipped).
std::vector<std::string> listaDeLiterais(const std::string& c) {
  std::vector<std::string> r;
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
      r.push_back(c.substr(abre + 1, fim - abre - 1));
      i = fim + fecha.size() - 1;
    } else if (c[i] == '"') {
      std::string literal;
      for (++i; i < c.size() && c[i] != '"'; ++i) {
        if (c[i] == '\\' && i + 1 < c.size()) ++i;
        literal += c[i];
      }
      r.push_back(literal);
    }
  }
  return r;
}

// The string literals of a C++ source in order, joined by blanks: a statement written as a list of literal lines
// reads as its text.
std::string literais(const std::string& c) {
  std::string r;
  for (const std::string& literal : listaDeLiterais(c)) r += ' ' + literal;
  return r;
}

std::vector<fs::path> arquivos(const fs::path& raiz, const std::string& extensao) {
  std::vector<fs::path> r;
  for (const auto& e : fs::recursive_directory_iterator(raiz))
    if (e.is_regular_file() && e.path().extension() == extensao) r.push_back(e.path());
  return r;
}

// The statement files the library embeds: the shell's shell/sql/*.sql and the families' printing/<family>/sql/*.sql,
// and their clauses *.clause (a family's testdata holds fixtures, not statements).
std::vector<fs::path> arquivosDaBiblioteca() {
  std::vector<fs::path> r = arquivos(kFonte / "shell/sql", ".sql");
  for (const char* extensao : {".sql", ".clause"})
    for (const fs::path& p : arquivos(kFonte / "printing", extensao))
      if (p.parent_path().filename() == "sql") r.push_back(p);
  return r;
}

// The statement files, by name: the shell's, the families' and the window's, which the library embeds, and the
// corpus's.
std::map<std::string, fs::path> arquivosSql() {
  std::map<std::string, fs::path> r;
  std::vector<fs::path> todos = arquivosDaBiblioteca();
  for (const char* dir : {"orders/sql", "platform/db/testdata"})
    for (const fs::path& p : arquivos(kFonte / dir, ".sql")) todos.push_back(p);
  for (const fs::path& p : todos) {
    const auto [it, novo] = r.emplace(p.stem().string(), p);
    EXPECT_TRUE(novo) << p << " and " << it->second << " have one name: the corpus runs statements by name";
  }
  return r;
}

// A statement's text as sent: a file that derives from another's is read with its departures made, its base found
// by name among the statement files (the window's are not built into the library, so engine::Sql cannot read them).
std::string instrucaoDe(const std::string& nome, const std::map<std::string, fs::path>& arquivos) {
  const std::string texto = le(arquivos.at(nome));
  if (!derivesStatement(texto)) return texto;
  const auto textoDe = [&arquivos](std::string_view base) -> std::optional<std::string> {
    const auto it = arquivos.find(std::string(base));
    if (it == arquivos.end()) return std::nullopt;
    return le(it->second);
  };
  std::string linhas;
  for (const std::string& l : resolveStatement(nome, textoDe)) linhas += l + "\n";
  return linhas;
}

TEST(SqlUmaVez, NoStatementOfAFileIsWrittenAgainInCode) {
  std::vector<std::pair<fs::path, std::string>> codigo;
  for (const char* dir : {"printing", "shell", "orders", "services"})
    for (const fs::path& p : arquivos(kFonte / dir, ".cpp")) {
      const std::string nome = p.filename().string();
      if (nome.find("_test.cpp") != std::string::npos) continue;
      codigo.emplace_back(p, normaliza(literais(le(p))));
    }
  for (const char* dir : {"printing", "shell"})
    for (const fs::path& p : arquivos(kFonte / dir, ".h"))
      if (p.filename().string().find("fixture") == std::string::npos)
        codigo.emplace_back(p, normaliza(literais(le(p))));

  const std::map<std::string, fs::path> todos = arquivosSql();
  for (const auto& [nome, arquivo] : todos) {
    const std::string instrucao = normaliza(instrucaoDe(nome, todos));
    if (instrucao.size() < 16) continue;  // "commit" and the like
    for (const auto& [fonte, texto] : codigo) {
      EXPECT_EQ(texto.find(instrucao), std::string::npos)
          << fs::relative(fonte, kFonte) << " writes the statement of " << fs::relative(arquivo, kFonte);
    }
  }
}

// Whether the (normalized) text holds a statement nested whole in parentheses: "... IN ( SELECT ... )".
bool temSubinstrucao(const std::string& texto, const std::string& comeco) {
  for (std::size_t abre = texto.find('('); abre != std::string::npos; abre = texto.find('(', abre + 1)) {
    const std::size_t inicio = texto[abre + 1] == ' ' ? abre + 2 : abre + 1;
    if (texto.compare(inicio, comeco.size(), comeco) == 0 && texto.find(')', inicio) != std::string::npos) return true;
  }
  return false;
}

// The print families write no statement in C++, not even one that has no file yet: a string literal of their code
// (tests and fixtures aside) that starts a statement, or holds one whole in parentheses (a clause with its
// sub-statement, " and x in ( SELECT ... ) "), is refused; such a clause is a file of its family's sql/ too. A step
// that adds a clause around what it is given (the selection of a key: " AND ", column, " IN (SELECT ... CHAVE = ",
// key, ")"; " ORDER BY ") holds no statement whole in one literal.
TEST(SqlUmaVez, ThePrintFamiliesWriteNoStatementInCode) {
  const char* const comecos[] = {"SELECT ", "INSERT INTO ", "UPDATE ", "DELETE FROM ", "MERGE INTO ", "BEGIN ",
                                 "DECLARE ", "LOCK TABLE ", "TRUNCATE "};
  std::vector<fs::path> fontes = arquivos(kFonte / "printing", ".cpp");
  for (const fs::path& p : arquivos(kFonte / "printing", ".h")) fontes.push_back(p);
  for (const fs::path& p : fontes) {
    const std::string nome = p.filename().string();
    if (nome.find("_test.cpp") != std::string::npos || nome.find("fixture") != std::string::npos) continue;
    for (const std::string& literal : listaDeLiterais(le(p))) {
      const std::string texto = normaliza(literal) + " ";
      for (const char* comeco : comecos) {
        EXPECT_NE(texto.rfind(comeco, 0), 0u)
            << fs::relative(p, kFonte) << " writes a statement: \"" << literal << "\"; put it in its family's sql/";
        EXPECT_FALSE(temSubinstrucao(texto, comeco))
            << fs::relative(p, kFonte) << " writes a clause with its statement: \"" << literal
            << "\"; put it in its family's sql/";
      }
    }
  }
}

// The rule above on the clauses it tells apart.
TEST(SqlUmaVez, AClauseWithItsStatementIsAStatement) {
  EXPECT_TRUE(temSubinstrucao(normaliza("and nf.x in ( SELECT NUMERO FROM T WHERE CHAVE = 0) "), "SELECT "));
  EXPECT_TRUE(temSubinstrucao(normaliza("AND A = (SELECT MAX(B) FROM T)"), "SELECT "));
  EXPECT_FALSE(temSubinstrucao(normaliza(" IN (SELECT NUMERO FROM VORNA.CLAUSULA_IN WHERE CHAVE = "), "SELECT "));
  EXPECT_FALSE(temSubinstrucao(normaliza("AND CP.X(+) = NOTA_SAIDA.X"), "SELECT "));
}

TEST(SqlUmaVez, TheLibraryEmbedsEveryStatementFileOnce) {
  std::set<std::string> nomes;
  for (const auto& [nome, texto] : engine::SqlEmbutido()) EXPECT_TRUE(nomes.insert(nome).second) << nome;
  for (const fs::path& p : arquivosDaBiblioteca()) {
    const std::string nome = p.stem().string();
    ASSERT_TRUE(nomes.count(nome)) << p;
    const std::string arquivo = le(p);
    if (derivesStatement(arquivo)) {
      EXPECT_NO_THROW(engine::Sql(nome)) << p;  // its departures are made on its base
      continue;
    }
    std::string linhas;
    for (const std::string& l : engine::Sql(nome)) linhas += l + "\n";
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

// The tax block's statements go with each layout's tag in place of the model's, the rest of the model unchanged.
TEST(SqlUmaVez, ATagInPlaceOfTheModelsTag) {
  struct Modelo {
    const char* arquivo;
    const char* antes;   // the first line up to the tag
    const char* depois;  // and after it
  };
  const Modelo modelos[] = {
      {"tabela_pauta", "SELECT ", " C.tabela_pauta  "},
      {"classificacoes_fiscais_nota", " SELECT ", " DISTINCT CF.Codigo_Classificacao Codigo_Classificacao, "},
      {"motorista_romaneio", " SELECT ", " R.SEQUENCIAL_ROMANEIO, "},
      {"motorista_romaneio_entidade", " SELECT ", " R.SEQUENCIAL_ROMANEIO, "},
  };
  for (const Modelo& m : modelos) {
    const std::vector<std::string> modelo = engine::Sql(m.arquivo);
    for (const char* tag : {"/*PRG#6197*/", "/*PRG#6721*/", "/*PRG#6811*/", "/*PRG#7780*/", "/*PRG#7869*/",
                            "/*PRG#7889*/", "/*PRG#7926*/", "/*PRG#8163*/"}) {
      std::vector<std::string> esperado = modelo;
      esperado[0] = std::string(m.antes) + tag + m.depois;
      EXPECT_EQ(engine::ComEtiqueta(modelo, tag), esperado) << m.arquivo << " " << tag;
    }
    EXPECT_EQ(engine::ComEtiqueta(modelo, nullptr), modelo) << m.arquivo;
  }
  EXPECT_THROW(engine::ComEtiqueta({"SELECT /*PRG#1 A"}, "/*PRG#2*/"), std::logic_error);
}

}  // namespace
}  // namespace vorna
