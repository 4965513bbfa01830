// The numbering statements as they are sent: the engine's statement files, a layout's own lines, and a layout's tag
// on either of them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "printing/engine/numeracao.h"

namespace vorna::engine {
namespace {

using Linhas = std::vector<std::string>;

// Compared line by line as whole strings, so the trailing blanks count: a statement that loses one
// fails here although the database would read the same SQL.
const Linhas kBloqueio = {"Begin ", "lock table vorna_mat.nota_saida_sequencia in exclusive mode; ", "End; "};
const Linhas kProxima = {"Select Max(sequencia_nota) + 1 proxima_nota ", "  from vorna_mat.nota_saida_sequencia ",
                         " where codigo_empresa = :empresa "};

TEST(NumeracaoSql, TheLockAndTheNextNumberAsSent) {
  constexpr const char* kProprias[] = {"Select 1 proxima_nota from dual where :empresa = 1"};
  // Expected right after the first word of the first line: "Begin " ends at the tag without a
  // trailing blank, while "Select Max" keeps one between the tag and Max.
  constexpr const char* kTag = "/*PRG#7926*/";
  const struct {
    const char* nome;
    // Empty braces leave the defaults, which must resolve to the engine's own statements.
    Numeracao numeracao;
    Linhas bloqueio;
    Linhas proxima;
  } casos[] = {
      {"the engine's files", {}, kBloqueio, kProxima},
      {"the next number tagged, the lock as it is",
       {.etiqueta = kTag},
       kBloqueio,
       {"Select /*PRG#7926*/ Max(sequencia_nota) + 1 proxima_nota ", kProxima[1], kProxima[2]}},
      {"both tagged",
       {.etiqueta = kTag, .etiquetaDoBloqueio = kTag},
       {"Begin /*PRG#7926*/", kBloqueio[1], kBloqueio[2]},
       {"Select /*PRG#7926*/ Max(sequencia_nota) + 1 proxima_nota ", kProxima[1], kProxima[2]}},
      {"the layout's own next number", {.proxima = kProprias}, kBloqueio, {kProprias[0]}},
      {"the layout's own next number, tagged",
       {.proxima = kProprias, .etiqueta = kTag},
       kBloqueio,
       {"Select /*PRG#7926*/ 1 proxima_nota from dual where :empresa = 1"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // Both statements are checked in each case, so an option that spills over shows up: etiqueta
    // alone must leave the lock untagged, and replacing the next-number query must leave the lock
    // as it was.
    EXPECT_EQ(LinhasDoBloqueio(c.numeracao), c.bloqueio);
    EXPECT_EQ(LinhasDaProximaNota(c.numeracao), c.proxima);
  }
}

}  // namespace
}  // namespace vorna::engine
