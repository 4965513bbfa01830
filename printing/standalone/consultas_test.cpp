// The named edits of the standalone-invoice statements: the tag after the first keyword and the substitution
// amount's alias, each checked against the files of the layouts that have their own.
#include "printing/standalone/consultas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "printing/engine/passos.h"
#include "printing/engine/sql.h"

namespace vorna::standalone {
namespace {

using engine::Sql;

constexpr const char* kTag = "/*PRG#7919*/";

TEST(StandaloneQueries, TheTagFollowsTheFirstKeywordOfEveryStatement) {
  EXPECT_EQ(ComEtiqueta({"SELECT NOTA_SAIDA.X,", "FROM T"}, kTag),
            (std::vector<std::string>{"SELECT /*PRG#7919*/ NOTA_SAIDA.X,", "FROM T"}));
  EXPECT_EQ(ComEtiqueta({" BEGIN  ", "NULL;"}, kTag)[0], " BEGIN  /*PRG#7919*/");
  EXPECT_EQ(ComEtiqueta({"SELECT DISTINCT A"}, kTag)[0], "SELECT /*PRG#7919*/ DISTINCT A");
  EXPECT_EQ(ComEtiqueta({"SELECT A"}, nullptr)[0], "SELECT A");
  EXPECT_THROW(ComEtiqueta({"   "}, kTag), std::logic_error);
  for (const char* arquivo : {kSqlParcelas, kSqlItens, kSqlTextosGrupoIcms, kSqlTabelaIcms, kSqlNcm}) {
    const std::vector<std::string> sql = ComEtiqueta(Sql(arquivo), kTag);
    EXPECT_EQ(sql[0].rfind("SELECT /*PRG#7919*/ ", 0), 0u) << sql[0];
  }
  // The post-print block with the tag is the tagged layout's own file.
  EXPECT_EQ(ComEtiqueta(Sql(kSqlAtualiza), kTag), Sql("atualiza_nota_avulsa_impressa_lomber"));
}

// The continuous forms tag every statement of theirs, the invoice query (with the substitution amount's alias) and
// the post-print block too: composed from the model's files, they differ from them only there.
TEST(StandaloneQueries, TheContinuousFormsTagsComposeTheirStatementsFromTheModels) {
  constexpr const char* kTagContinuo = "/*PRG#7962*/";
  const std::vector<std::string> modelo = Sql(kSqlNotas);
  const std::vector<std::string> notas =
      ComEtiqueta(ComAliasSubstituicao(modelo, "VALOR_ICMS_SUBSTITUICAO"), kTagContinuo);
  ASSERT_EQ(notas.size(), modelo.size());
  EXPECT_EQ(notas[0], "SELECT /*PRG#7962*/ NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA,");
  int diferentes = 0;
  for (std::size_t i = 1; i < modelo.size(); ++i)
    if (modelo[i] != notas[i]) {
      ++diferentes;
      EXPECT_EQ(notas[i],
                "VORNA_FIS.VALOR_ICMS_SUBSTITUICAO(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) VALOR_ICMS_SUBSTITUICAO,");
    }
  EXPECT_EQ(diferentes, 1);
  const std::vector<std::string> atualiza = Sql(kSqlAtualiza);
  const std::vector<std::string> bloco = ComEtiqueta(atualiza, kTagContinuo);
  EXPECT_EQ(bloco[0], " BEGIN  /*PRG#7962*/");
  EXPECT_EQ(std::vector<std::string>(bloco.begin() + 1, bloco.end()),
            std::vector<std::string>(atualiza.begin() + 1, atualiza.end()));
}

TEST(StandaloneQueries, TheSubstitutionAmountTakesTheLayoutsAlias) {
  const std::vector<std::string> modelo = Sql(kSqlNotas);
  const std::vector<std::string> valor = ComAliasSubstituicao(modelo, "VALOR_ICMS_SUBSTITUICAO");
  // The tagged layout with the same alias has a file of its own: the edit and the tag give that file.
  EXPECT_EQ(ComEtiqueta(valor, kTag), Sql("cabecalho_nota_avulsa_lomber"));
  int diferentes = 0;
  for (std::size_t i = 0; i < modelo.size(); ++i) diferentes += modelo[i] != valor[i];
  EXPECT_EQ(diferentes, 1);
  // A statement without the model's column is refused, and an edited one has it no more.
  EXPECT_THROW(ComAliasSubstituicao(Sql("cabecalho_nota_avulsa_tolvern"), "X"), std::logic_error);
  EXPECT_THROW(ComAliasSubstituicao(valor, "X"), std::logic_error);
}

}  // namespace
}  // namespace vorna::standalone

namespace vorna::standalone {
namespace {

// Pelgar's tagged statements are the untagged ones of the corpus with "/*PRG #6418*/" after their first keyword; its
// numbering block and the untagged one of its sister forms differ only by that tag, in the two updates and the
// titles' sub-select.
TEST(StandaloneQueries, PelgarsTaggedStatementsAreTheUntaggedOnesWithTheTag) {
  constexpr const char* kPelgar = "/*PRG #6418*/";
  const std::vector<std::string> proxima = engine::Sql("proxima_nota");
  EXPECT_EQ(ComEtiqueta(proxima, kPelgar)[0], "Select /*PRG #6418*/ Max(sequencia_nota) + 1 proxima_nota ");
  for (const char* arquivo : {kSqlInscricaoFormatada, "titulos_nota_avulsa_numero"}) {
    const std::vector<std::string> modelo = engine::Sql(arquivo), etiquetada = ComEtiqueta(modelo, kPelgar);
    EXPECT_EQ(etiquetada[0].find(kPelgar), modelo[0].find_first_not_of(' ') + 7) << arquivo;
    EXPECT_EQ(std::vector<std::string>(etiquetada.begin() + 1, etiquetada.end()),
              std::vector<std::string>(modelo.begin() + 1, modelo.end()));
  }
  const std::vector<std::string> pelgar = engine::Sql("numera_nota_avulsa_pelgar"), irmas = engine::Sql("numera_nota_avulsa_opraxe_prevel");
  ASSERT_EQ(pelgar.size(), irmas.size());
  int etiquetadas = 0;
  for (std::size_t i = 0; i < pelgar.size(); ++i) {
    if (pelgar[i] == irmas[i]) continue;
    ++etiquetadas;
    std::string sem = pelgar[i];
    sem.erase(sem.find(kPelgar), std::string(kPelgar).size() + 1);
    EXPECT_EQ(sem, irmas[i]);
  }
  EXPECT_EQ(etiquetadas, 3);
  EXPECT_EQ(engine::Sql("marca_nota_avulsa_impressa_pelgar")[1].find(kPelgar), 7u);
}

// A column read after a named one of the model: the line follows that column's line, the rest is the model's.
TEST(StandaloneQueries, AColumnGoesRightAfterTheNamedOne) {
  const std::vector<std::string> modelo = Sql("cabecalho_nota_avulsa_sem_empresa");
  const std::vector<std::string> sql =
      ComColunaApos(modelo, "DESCRICAO_CATEGORIA", "CATEGORIA_PEDIDO.VENDA_ORGAO_PUBLICO,");
  ASSERT_EQ(sql.size(), modelo.size() + 1);
  std::size_t i = 0;
  while (i < modelo.size() && sql[i] == modelo[i]) ++i;
  ASSERT_GT(i, 0u);
  EXPECT_EQ(sql[i - 1], "CATEGORIA_PEDIDO.DESCRICAO DESCRICAO_CATEGORIA,");
  EXPECT_EQ(sql[i], "CATEGORIA_PEDIDO.VENDA_ORGAO_PUBLICO,");
  EXPECT_TRUE(std::equal(modelo.begin() + static_cast<long>(i), modelo.end(), sql.begin() + static_cast<long>(i) + 1));
  // Only a whole alias at the end of its line is the column: a prefix of one, or one not there, is refused.
  EXPECT_THROW(ComColunaApos(modelo, "CATEGORIA", "X,"), std::logic_error);
  EXPECT_THROW(ComColunaApos({"SELECT A,", "FROM T"}, "B", "X,"), std::logic_error);
}

// Wexlin's invoice query is the one of the entity's name alone (Jorvel's) with the payment condition's and the
// billing type's descriptions, their tables and their optional joins added: the corpus runs the text the edit gives,
// compared line by line; a statement without the edit's places is refused.
TEST(StandaloneQueries, ColumnsTablesAndJoinsAddedToTheInvoiceQueryAreTheCorpusStatement) {
  const std::vector<std::string> editada = ComAcrescimo(Sql("cabecalho_nota_avulsa_jorvel"), kPagamentoECobranca);
  std::ifstream arquivo(std::string(VORNA_SOURCE_DIR) + "/platform/db/testdata/cabecalho_nota_avulsa_wexlin.sql");
  std::vector<std::string> corpus;
  for (std::string linha; std::getline(arquivo, linha);) corpus.push_back(linha);
  ASSERT_EQ(editada.size(), corpus.size());
  for (std::size_t i = 0; i < corpus.size(); ++i) EXPECT_EQ(editada[i], corpus[i]) << "line " << i + 1;
  EXPECT_EQ(ComAcrescimo(Sql("cabecalho_nota_avulsa_jorvel"), {}), Sql("cabecalho_nota_avulsa_jorvel"));
  EXPECT_THROW(ComAcrescimo({"SELECT A", "FROM T"}, kPagamentoECobranca), std::logic_error);
}

}  // namespace
}  // namespace vorna::standalone
