// A text's slices at the current line, and a query's rows N to a line.
#include <gtest/gtest.h>

#include "printing/engine/linhas.h"
#include "tests/support/documento_teste.h"

namespace vorna::engine {
namespace {

using testing::DocumentoTeste;

// One placement cut down to what the cases compare. The member order is the one the braces in the
// tables follow, and the defaulted comparison lets whole vectors be checked at once.
struct Posto {
  int linha, coluna;
  std::string texto;
  int fonte;
  bool operator==(const Posto&) const = default;
};
// Reads the page being printed, so the tests call it between Abrir and Fechar.
std::vector<Posto> postos(const DocumentoTeste& doc) {
  std::vector<Posto> r;
  for (const auto& p : doc.rd.current().placements) r.push_back({p.line, p.column, p.text, p.fonts});
  return r;
}

TEST(Linhas, SlicesSkipTheEmptyOnesAndTakeTheFontAtTheCurrentLine) {
  // Characters 1-4, 5-8 and 9-12; ten characters leave "ij" for the third slice, and "ab cd"
  // leaves it nothing.
  constexpr FatiaTexto fatias[] = {{1, 4, 2}, {5, 4, 2}, {9, 4, 6}};
  struct Case {
    const char* texto;
    int fonte;
    std::vector<Posto> esperado;
  } cases[] = {
      {"abcdefghij", 0, {{10, 2, "abcd", 0}, {11, 2, "efgh", 0}, {12, 6, "ij", 0}}},
      {"ab\r\ncd", kImp, {{10, 2, "ab c", 0}, {11, 2, "d", 0}}},  // the break joined, the third slice empty
      {"abcdefghijklmnop", 64, {{10, 2, "abcd", 64}, {11, 2, "efgh", 64}, {12, 6, "ijkl", 64}}},  // past the last
      {"", 64, {}},
  };
  for (const Case& c : cases) {
    DocumentoTeste doc;
    doc.rd.Abrir();
    doc.Trabalho().Linha = 10;
    // A 0 in the table is passed as kImp, whose placements are expected to carry font 0.
    const int n = ImprimeFatias(doc, c.texto, fatias, c.fonte == 0 ? kImp : c.fonte);
    EXPECT_EQ(postos(doc), c.esperado) << c.texto;
    EXPECT_EQ(n, static_cast<int>(c.esperado.size()));
    // Only printed slices move the line: "ab cd" ends at 12, not 13.
    EXPECT_EQ(doc.Trabalho().Linha, 10 + n);
    doc.rd.Fechar();
  }
}

TEST(Linhas, RowsGoNToALineAndTheRowStartingAFurtherLineTakesItsOwnMap) {
  // The bar does not set `desloca`, so it is no measure of the grid's offset and is filtered out
  // below.
  constexpr Campo mapa[] = {{.coluna = 8, .dado = Item("DESCRICAO"), .desloca = true},
                            {.coluna = 1, .dado = Lit("|")}};
  // Same column as the description but another text, so "004" in place of "item 4" shows which map
  // printed the row.
  constexpr Campo inicio[] = {{.coluna = 8, .dado = Item("N"), .mascara = "000", .desloca = true}};
  struct Case {
    int linhas;
    Mapa inicioDeLinha;
    std::vector<std::pair<int, std::string>> esperado;  // (line, column ":" text) of the moving fields
    int ultima;
  } cases[] = {
      {0, {}, {}, 21},
      {2, {}, {{21, "8:item 1"}, {21, "34:item 2"}}, 21},
      {4, inicio, {{21, "8:item 1"}, {21, "34:item 2"}, {21, "60:item 3"}, {22, "8:004"}}, 22},
      {7, {}, {{21, "8:item 1"}, {21, "34:item 2"}, {21, "60:item 3"}, {22, "8:item 4"}, {22, "34:item 5"},
               {22, "60:item 6"}, {23, "8:item 7"}}, 23},
  };
  for (const Case& c : cases) {
    DocumentoTeste doc;
    doc.linhas(c.linhas, 1);
    doc.rd.Abrir();
    const int ultima = ImprimeEmGrade(doc, doc.itens, mapa, {.linha = 21, .porLinha = 3, .distancia = 26},
                                      c.inicioDeLinha);
    std::vector<std::pair<int, std::string>> vistos;
    for (const Posto& p : postos(doc))
      if (p.texto != "|") vistos.emplace_back(p.linha, std::to_string(p.coluna) + ":" + p.texto);
    EXPECT_EQ(vistos, c.esperado) << c.linhas;
    EXPECT_EQ(ultima, c.ultima);
    // Holds for the query without rows too.
    EXPECT_TRUE(doc.itens.Eof());
    doc.rd.Fechar();
  }
}

}  // namespace
}  // namespace vorna::engine
