// Multi-line texts in both forms, on a small document.
#include <gtest/gtest.h>

#include "printing/engine/texto.h"
#include "tests/support/documento_teste.h"

namespace vorna::engine {
namespace {

using testing::DocumentoTeste;

struct Caso {
  const char* texto;
  bool mantemQuebra;
  std::vector<DocumentoTeste::Placed> pecas;
  int linhaFinal;
};

TEST(Multilinha, PiecesLinesAndTheBreaksTheyKeep) {
  const Caso casos[] = {
      {"sem quebra\nnem retorno", true, {{1, 10, 16, "sem quebra nem retorno"}}, 10},
      {"A\r\nB", true, {{1, 10, 16, "A "}, {1, 11, 16, "B"}}, 11},
      {"A\r\n", true, {{1, 10, 16, "A "}}, 11},
      {"A\r\nB", false, {{1, 10, 16, "A"}, {1, 11, 16, "B"}}, 11},
      // A line feed ahead of the first break no longer shifts the cut.
      {"\nA\rB", true, {{1, 10, 16, "A "}, {1, 11, 16, "B"}}, 11},
      {"Ação \"x\"\r\nfim", true, {{1, 10, 16, "Acao  x  "}, {1, 11, 16, "fim"}}, 11},
  };
  for (const Caso& c : casos) {
    DocumentoTeste doc;
    doc.rd.Abrir();
    int chamadas = 0;
    int linha = 10;
    const int fim = ImprimeMultilinha(doc, {.coluna = 16, .mantemQuebra = c.mantemQuebra}, c.texto, linha, [&] {
      ++chamadas;
      return ++linha;
    });
    EXPECT_EQ(doc.placed(), c.pecas) << c.texto;
    EXPECT_EQ(fim, c.linhaFinal) << c.texto;
    EXPECT_EQ(chamadas, c.linhaFinal - 10) << c.texto;
  }
}

}  // namespace
}  // namespace vorna::engine
