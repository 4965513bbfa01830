// The statements the return layouts send are the corpus's texts (platform/db/testdata), which the corpus test runs on
// the host's schema.
#include <gtest/gtest.h>

#include <string>

#include "printing/returns/brenvale_devolucao.h"
#include "tests/support/golden.h"

namespace vorna::returns {
namespace {

std::string text(const SqlLines& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  return out;
}

void expectCorpus(const SqlLines& lines, const std::string& file) {
  testing::expectGolden(text(lines), std::string(VORNA_SOURCE_DIR) + "/platform/db/testdata/" + file + ".sql");
}

TEST(ReturnStatements, AreTheCorpusTexts) {
  const ConsultasDevolucao& m = consultasMarvix();
  const ConsultasDevolucao& l = consultasLomber();
  expectCorpus(sqlPropriedadeRural(m), "propriedade_rural_devolucao");
  expectCorpus(sqlCabecalho(m, false), "cabecalho_devolucao");
  expectCorpus(sqlCabecalho(m, true), "cabecalho_devolucao_propriedade");
  expectCorpus(sqlItens(m), "itens_devolucao");
  expectCorpus(sqlReferencias(m), "referencias_devolucao");
  expectCorpus(sqlAtualizaDevolucao(m), "atualiza_devolucao_impressa");
  expectCorpus(sqlEmpresaDevolucao("/*PRG #7956*/"), "empresa_devolucao");
  expectCorpus(sqlPropriedadeRural(l), "propriedade_rural_devolucao_lomber");
  expectCorpus(sqlCabecalho(l, true), "cabecalho_devolucao_lomber");
  expectCorpus(sqlItens(l), "itens_devolucao_lomber");
  expectCorpus(sqlReferencias(l), "referencias_devolucao_lomber");
  expectCorpus(sqlAtualizaDevolucao(l), "atualiza_devolucao_impressa_lomber");
}

TEST(ReturnStatements, LomberDepartsFromTheModelAsItsFormSays) {
  const SqlLines m = sqlCabecalho(consultasMarvix(), false);
  const SqlLines l = sqlCabecalho(consultasLomber(), false);
  ASSERT_EQ(l.size(), m.size() - 2);
  EXPECT_EQ(l[0], "SELECT /*PRG#7920*/ DEVOLUCAO_CLIENTE.ID_DEVOLUCAO_CLIENTE,");
  EXPECT_EQ(l[28], "CLIENTE.CODIGO_CLIENTE,");
  EXPECT_EQ(l[29], "DEVOLUCAO_CLIENTE.TIPO_NOTA,");
  EXPECT_EQ(l[31], "CLIENTE.SEQUENCIAL_REGIAO_VENDA,");
  EXPECT_EQ(l[32], m[32]);
  EXPECT_EQ(l[81], "VORNA_MAT.F_VALOR_IPI(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) VALOR_TOTAL_IPI");
  EXPECT_EQ(l[82], "FROM VORNA.CONFIG_VORNA,");
  EXPECT_EQ(sqlItens(consultasLomber())[0],
            "SELECT /*PRG#7920*/ DEVOLUCAO_CLIENTE_ITEM.ID_DEVOLUCAO_CLIENTE_ITEM ID_DEVOLUCAO_CLIENTE_ITEM,");
  EXPECT_EQ(sqlReferencias(consultasLomber())[0], "SELECT /*PRG#7920*/ NS.NOTA_SAIDA, NS.DATA_EMISSAO");
  EXPECT_EQ(sqlAtualizaDevolucao(consultasLomber())[0], "BEGIN  /*PRG#7920*/");
}

TEST(SqlEdits, ApplyToTheModelsLines) {
  const SqlLines model = {"SELECT A,", "B,", "C", "FROM T"};
  const SqlEdit edits[] = {{SqlEdit::InsertAfter, 1, {"X,"}}, {SqlEdit::Drop, 2, {}},
                           {SqlEdit::Replace, 3, {"C2", "C3"}}, {SqlEdit::InsertAfter, 3, {"D"}},
                           {SqlEdit::InsertAfter, 1, {"Y,"}}};
  EXPECT_EQ(EditSql(model, edits), (SqlLines{"SELECT A,", "X,", "Y,", "C2", "C3", "D", "FROM T"}));
  const SqlEdit outside[] = {{SqlEdit::Drop, 5, {}}};
  EXPECT_THROW(EditSql(model, outside), std::logic_error);
  const SqlEdit twice[] = {{SqlEdit::Drop, 2, {}}, {SqlEdit::Replace, 2, {"Z"}}};
  EXPECT_THROW(EditSql(model, twice), std::logic_error);

  EXPECT_EQ(TagSql({" SELECT  x"}, "/*T*/"), SqlLines{" SELECT /*T*/ x"});
  EXPECT_EQ(TagSql({"BEGIN"}, "/*T*/"), SqlLines{"BEGIN /*T*/"});
  EXPECT_EQ(TagSql({"SELECT x"}, ""), SqlLines{"SELECT x"});
  EXPECT_EQ(TagSql({}, "/*T*/"), SqlLines{});
}

}  // namespace
}  // namespace vorna::returns
