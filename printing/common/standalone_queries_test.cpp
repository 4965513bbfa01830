// The standalone-invoice statements are the corpus texts the dialect layer runs (platform/db/testdata): each one the
// run sends, for the model and for the tagged layout, is checked line by line against its corpus file.
#include "printing/common/standalone_queries.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "printing/engine/passos.h"
#include "tests/support/golden.h"

namespace vorna::standalone {
namespace {

std::string texto(const std::vector<std::string>& linhas) {
  std::string t;
  for (const std::string& l : linhas) t += l + "\n";
  return t;
}

void expectCorpus(const std::vector<std::string>& linhas, const std::string& nome) {
  testing::expectGolden(texto(linhas), std::string(VORNA_SOURCE_DIR) + "/platform/db/testdata/" + nome + ".sql");
}

constexpr const char* kTag = "/*PRG#7919*/";

TEST(StandaloneQueries, StatementsAreTheCorpusTexts) {
  expectCorpus(SqlNotasAvulsas(), "cabecalho_nota_avulsa");
  expectCorpus(SqlNotasAvulsas({.aliasSubstituicao = "VALOR_ICMS_SUBSTITUICAO"}, kTag), "cabecalho_nota_avulsa_lomber");
  expectCorpus(SqlParcelas(), "parcelas_nota_avulsa");
  expectCorpus(SqlItens(), "itens_nota_avulsa");
  expectCorpus(SqlTextosGrupoIcms(), "textos_grupo_icms_nota_avulsa");
  expectCorpus(SqlTabelaIcms(), "icms_nota_avulsa");
  expectCorpus(SqlNcm(), "ncm_nota_avulsa");
  expectCorpus(SqlAtualizaAposImpressao(false), "atualiza_nota_avulsa_impressa");
  expectCorpus(SqlAtualizaAposImpressao(false, kTag), "atualiza_nota_avulsa_impressa_lomber");
  expectCorpus(SqlAtualizaAposImpressao(true), "atualiza_nota_avulsa_numerada");
  expectCorpus(SqlNotasAvulsas(ConsultaNomeDaEntidade(true)), "cabecalho_nota_avulsa_kelmor");
  expectCorpus(SqlNotasAvulsas(ConsultaNomeDaEntidade(false)), "cabecalho_nota_avulsa_jorvel");
  expectCorpus(SqlItensSemProduto(), "itens_nota_avulsa_kelmor");
  expectCorpus(SqlInscricaoFormatada(), "inscricao_estadual_formatada");
  // The dispatch by the selection's company; Tolvern's invoice query without the exit time and the substitution
  // columns, and its items with their own unit code.
  expectCorpus({std::begin(engine::kEmpresaDaSelecao), std::end(engine::kEmpresaDaSelecao)},
               "empresa_notas_selecionadas_avulsa");
  constexpr const char* semColunas[] = {"HORA_SAIDA", "BASE_ICMS_SUBSTITUICAO", "IMPOSTO_ICMS_SUBSTITUICAO"};
  expectCorpus(SqlNotasAvulsas({.retiradas = semColunas}), "cabecalho_nota_avulsa_tolvern");
  expectCorpus(SqlItensUnidadeDoItem(), "itens_nota_avulsa_tolvern");
}

TEST(StandaloneQueries, TheTagFollowsTheFirstKeywordOfEveryStatement) {
  EXPECT_EQ(ComEtiqueta({"SELECT NOTA_SAIDA.X,", "FROM T"}, kTag),
            (std::vector<std::string>{"SELECT /*PRG#7919*/ NOTA_SAIDA.X,", "FROM T"}));
  EXPECT_EQ(ComEtiqueta({" BEGIN  ", "NULL;"}, kTag)[0], " BEGIN  /*PRG#7919*/");
  EXPECT_EQ(ComEtiqueta({"SELECT DISTINCT A"}, kTag)[0], "SELECT /*PRG#7919*/ DISTINCT A");
  EXPECT_EQ(ComEtiqueta({"SELECT A"}, nullptr)[0], "SELECT A");
  for (auto sql : {SqlParcelas(kTag), SqlItens(kTag), SqlTextosGrupoIcms(kTag), SqlTabelaIcms(kTag), SqlNcm(kTag)})
    EXPECT_EQ(sql[0].rfind("SELECT /*PRG#7919*/ ", 0), 0u) << sql[0];
}

TEST(StandaloneQueries, ALayoutChangesTheInvoiceQueryAsData) {
  constexpr const char* retiradas[] = {"MARCA", "E_MAIL"};
  constexpr ColunaNota trocadas[] = {{"NOME_CLIENTE", "CLIENTE.RAZAO_SOCIAL NOME_CLIENTE"}};
  constexpr ColunaNota acrescentadas[] = {{"ID_PROPRIEDADE_RURAL", "NOTA_SAIDA.ID_PROPRIEDADE_RURAL"}};
  const std::string sql = texto(SqlNotasAvulsas(
      {.retiradas = retiradas, .trocadas = trocadas, .acrescentadas = acrescentadas, .semEmpresa = true}));
  EXPECT_EQ(sql.find("NOTA_SAIDA.MARCA"), std::string::npos);
  EXPECT_EQ(sql.find("CLIENTE.E_MAIL,"), std::string::npos);
  EXPECT_NE(sql.find("CLIENTE.E_MAIL_COBRANCA,"), std::string::npos);
  EXPECT_NE(sql.find("\nCLIENTE.RAZAO_SOCIAL NOME_CLIENTE,\n"), std::string::npos);
  EXPECT_NE(sql.find("VALOR_TOTAL_IPI,\nNOTA_SAIDA.ID_PROPRIEDADE_RURAL\nFROM "), std::string::npos);
  // Without the company: no table E, no join, none of its columns; the list of tables still ends without a comma.
  EXPECT_EQ(sql.find("E.CODIGO_EMPRESA"), std::string::npos);
  EXPECT_EQ(sql.find("E.SIF"), std::string::npos);
  EXPECT_NE(sql.find("VORNA_FIN.CIDADE C\nWHERE "), std::string::npos);

  constexpr const char* desconhecida[] = {"NAO_EXISTE"};
  EXPECT_THROW(SqlNotasAvulsas({.retiradas = desconhecida}), std::logic_error);
}

}  // namespace
}  // namespace vorna::standalone
