#include "printing/engine/fatias.h"

#include <gtest/gtest.h>

#include "tests/support/documento_teste.h"

namespace vorna::engine {
namespace {

TEST(Fatias, ConsecutiveSlicesUpToTheMaximumCountingCharacters) {
  using V = std::vector<std::string>;
  EXPECT_EQ(Fatias("abcdefg", 3, 4), (V{"abc", "def", "g"}));
  EXPECT_EQ(Fatias("abcdef", 3, 4), (V{"abc", "def"}));       // no empty slice after an exact fit
  EXPECT_EQ(Fatias("abcdefghij", 3, 2), (V{"abc", "def"}));   // the rest is not printed
  EXPECT_EQ(Fatias("ãçéíõú", 4, 2), (V{"ãçéí", "õú"}));       // characters, not bytes
  EXPECT_EQ(Fatias("", 3, 4), V{});
  EXPECT_EQ(Fatias("abc", 0, 4), V{});
  EXPECT_EQ(Fatias("abc", 3, 0), V{});
}

TEST(Fatias, PiecesWithoutAMaximumAreTakenWhileTheTrimmedRestIsNotEmpty) {
  using V = std::vector<std::string>;
  const std::string longo(1000, 'x');
  EXPECT_EQ(Fatias(longo, 80, kSemLimite).size(), 13u);                      // no line limit
  EXPECT_EQ(FatiasAteORestoVazio("abcdefg", 3), (V{"abc", "def", "g"}));
  EXPECT_EQ(FatiasAteORestoVazio("abcdef", 3), (V{"abc", "def"}));
  EXPECT_EQ(FatiasAteORestoVazio("abc     ", 3), V{"abc"});                 // a rest of blanks takes no piece
  EXPECT_EQ(FatiasAteORestoVazio("abc  d", 3), (V{"abc", "  d"}));          // a piece prints as cut
  EXPECT_EQ(FatiasAteORestoVazio("   ", 3), V{});
  EXPECT_EQ(FatiasAteORestoVazio("ãçéíõú", 4), (V{"ãçéí", "õú"}));           // characters, not bytes
  EXPECT_EQ(FatiasAteORestoVazio(longo, 45).size(), 23u);                    // no maximum
  EXPECT_EQ(FatiasAteORestoVazio("abc", 0), V{});
}

TEST(QuebraPalavras, BreaksAtTheLastBlankOrTabWithinTheWidthAndLosesNothingElse) {
  using V = std::vector<std::string>;
  EXPECT_EQ(QuebraPalavras("aaa bbb ccc", 7), (V{"aaa bbb", "ccc"}));     // the blank right after the width
  EXPECT_EQ(QuebraPalavras("aaa bbb ccc", 6), (V{"aaa", "bbb", "ccc"}));
  EXPECT_EQ(QuebraPalavras("aa\tbb cc", 5), (V{"aa\tbb", "cc"}));          // tab breaks too
  EXPECT_EQ(QuebraPalavras("abcdefghij kl", 4), (V{"abcdefghij", "kl"}));  // a long word stays whole
  EXPECT_EQ(QuebraPalavras("ab abcdefghij", 4), (V{"ab", "abcdefghij"}));
  EXPECT_EQ(QuebraPalavras("ãçé íõú", 3), (V{"ãçé", "íõú"}));              // characters, not bytes
  EXPECT_EQ(QuebraPalavras("curto", 61), V{"curto"});
  EXPECT_EQ(QuebraPalavras("", 61), V{});
}

std::optional<std::string> palavras(Documento&, const char* texto) { return std::string(texto); }

TEST(Fatias, ASlicedFieldPrintsEachSliceThroughItsFilterOnTheNextLine) {
  using P = testing::DocumentoTeste::Placed;
  struct Caso {
    CampoFatiado campo;
    int base;
    int impressas;
    std::vector<P> lugares;
  } casos[] = {
      // The whole text is upper-cased first; each slice is then cleaned: the accented letter of the cut keeps its place.
      {{{.linha = 5, .coluna = 14, .dado = PorRegra(palavras, "três milhões"), .filtro = Filtro::UpperCase}, 5, 3,
        Filtro::StripSpecialChars},
       20, 3, {{1, 25, 14, "TReS "}, {1, 26, 14, "MILHo"}, {1, 27, 14, "ES"}}},
      // A slice prints on its line: a CR LF pair in it is one blank on the report, never a line movement.
      {{{.linha = 1, .coluna = 2, .dado = Lit("a\r\nb cd")}, 3, 2, Filtro::Nenhum, 9}, 70, 2,
       {{1, 71, 2, "a "}, {1, 72, 9, "b c"}}},
      {{{.coluna = 2, .dado = Cab("VAZIO")}, 70, 2}, 72, 0, {}},
      {{{.coluna = 2, .dado = Lit("x"), .condicao = SeVazio(Lit("y"))}, 70, 2}, 72, 0, {}},
      {{{.coluna = 2, .dado = Lit("abc"), .fonte = FonteImpressao::Comprimir12}, 2, 5}, 10, 2, {{1, 10, 2, "ab"}, {1, 11, 2, "c"}}},
  };
  for (const Caso& c : casos) {
    testing::DocumentoTeste doc;
    doc.rd.Abrir();
    EXPECT_EQ(ImprimeFatiado(doc, c.campo, c.base), c.impressas);
    EXPECT_EQ(doc.placed(), c.lugares);
    if (c.campo.campo.fonte == 32) {
      EXPECT_EQ(doc.rd.current().placements.at(0).fonts, 32);
    }
    doc.rd.Fechar();
  }
}

}  // namespace
}  // namespace vorna::engine
