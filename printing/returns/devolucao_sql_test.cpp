// The header statements of the return forms: each form's text with the customer's address and with the rural
// property's differ in the six address columns only, and the customer's columns are the model's.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "printing/engine/sql.h"

namespace vorna {
namespace {

TEST(ReturnStatements, ThePropertysAddressTakesTheCustomersSixColumnsOnly) {
  const std::vector<std::string> modelo = engine::Sql("cabecalho_devolucao");
  const std::vector<std::string> ligadas = {
      ":endereco ENDERECO_CLIENTE,", ":bairro BAIRRO_CLIENTE,", ":inscricao_produtor INSCRICAO_ESTADUAL_CLIENTE,",
      ":cidade CIDADE_CLIENTE,",     ":cep CEP_CLIENTE,",       ":uf UF_CLIENTE,"};
  const struct {
    const char* cliente;
    const char* propriedade;
  } formas[] = {{"cabecalho_devolucao", "cabecalho_devolucao_propriedade"},
                {"cabecalho_devolucao_lomber_cliente", "cabecalho_devolucao_lomber"}};
  for (const auto& f : formas) {
    SCOPED_TRACE(f.cliente);
    const std::vector<std::string> cliente = engine::Sql(f.cliente);
    const std::vector<std::string> propriedade = engine::Sql(f.propriedade);
    ASSERT_EQ(cliente.size(), propriedade.size());
    std::vector<std::string> doCliente, daPropriedade;
    for (std::size_t i = 0; i < cliente.size(); ++i) {
      if (cliente[i] == propriedade[i]) continue;
      doCliente.push_back(cliente[i]);
      daPropriedade.push_back(propriedade[i]);
      // The customer's address columns stand where the model has them, as the model writes them.
      ASSERT_LT(i, modelo.size());
      EXPECT_EQ(cliente[i], modelo[i]);
    }
    EXPECT_EQ(daPropriedade, ligadas);
    EXPECT_EQ(doCliente.size(), 6u);
  }
}

// The forms without the entry time and the tax substitution: the model's statement, with the customer's address and
// with the property's, without the entry time, the return's kind and the two substitution values, the IPI value the
// last select item.
TEST(ReturnStatements, TheStatementWithoutSubstitutionIsTheModelsLessFourColumns) {
  const auto semSubstituicao = [](std::vector<std::string> l) {
    EXPECT_EQ(l.at(11), "TO_CHAR(SYSDATE,'HH24:MI:SS') HORA_ENTRADA,");
    EXPECT_EQ(l.at(31), "DEVOLUCAO_CLIENTE.TIPO_NOTA,");
    EXPECT_EQ(l.at(81), "VORNA_MAT.F_VALOR_IPI(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) VALOR_TOTAL_IPI,");
    EXPECT_EQ(l.at(84), "FROM VORNA.CONFIG_VORNA,");
    l[81] = "       VORNA_MAT.F_VALOR_IPI(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) VALOR_TOTAL_IPI";
    l.erase(l.begin() + 82, l.begin() + 84);
    l.erase(l.begin() + 31);
    l.erase(l.begin() + 11);
    return l;
  };
  EXPECT_EQ(engine::Sql("cabecalho_devolucao_istrane"), semSubstituicao(engine::Sql("cabecalho_devolucao")));
  EXPECT_EQ(engine::Sql("cabecalho_devolucao_propriedade_istrane"),
            semSubstituicao(engine::Sql("cabecalho_devolucao_propriedade")));
}

// Brenvale's company lookup is the dispatchers' without a tag.
TEST(ReturnStatements, BrenvalesCompanyLookupIsTheModelsWithoutItsTag) {
  std::vector<std::string> modelo = engine::Sql("empresa_devolucao");
  ASSERT_EQ(modelo.at(0), " SELECT /*PRG #7956*/ codigo_empresa");
  modelo[0] = " SELECT codigo_empresa";
  EXPECT_EQ(engine::Sql("empresa_devolucao_brenvale"), modelo);
}

// The plants' Nevrak and Kelvro statements are the model's with their tag after the first keyword: the items in the
// first branch, wrapped to count their rows and sorted by description; the references joined into one line; the
// status block on its BEGIN and both UPDATEs; the main query on its SELECT.
TEST(ReturnStatements, TheNevrakAndKelvroStatementsAreTheModelsTagged) {
  const std::string tag = "/*PRG #7956*/";
  const auto etiqueta = [&tag](const std::string& linha, const std::string& palavra) {
    const std::size_t i = linha.find(palavra);
    return linha.substr(0, i + palavra.size()) + " " + tag + linha.substr(i + palavra.size());
  };

  std::vector<std::string> itens = engine::Sql("itens_devolucao");
  ASSERT_EQ(itens.back(), "ORDER BY 11, 1");
  itens.back() = ") I  ORDER BY DESCRICAO_PRODUTO, ID_DEVOLUCAO_CLIENTE_NOTA";
  itens.front() = etiqueta(itens.front(), "SELECT");
  itens.insert(itens.begin(), "SELECT I.*,        COUNT(1) Over() QTD_ITENS   FROM(");
  EXPECT_EQ(engine::Sql("itens_devolucao_contados"), itens);

  std::string referencias;
  for (const std::string& l : engine::Sql("referencias_devolucao")) referencias += (referencias.empty() ? "" : " ") + l;
  EXPECT_EQ(engine::Sql("referencias_devolucao_nevrak"), std::vector<std::string>{etiqueta(referencias, "SELECT")});

  std::vector<std::string> bloco = engine::Sql("atualiza_devolucao_impressa");
  ASSERT_EQ(bloco.at(0), " BEGIN  ");
  bloco[0] = " BEGIN " + tag + " ";
  bloco[1] = etiqueta(bloco[1], "UPDATE");
  bloco[5] = etiqueta(bloco[5], "UPDATE");
  EXPECT_EQ(engine::Sql("atualiza_devolucao_impressa_nevrak"), bloco);

  for (const char* cabecalho : {"cabecalho_devolucao", "cabecalho_devolucao_propriedade"})
    EXPECT_EQ(engine::ComEtiqueta(engine::Sql(cabecalho), tag.c_str()).at(0),
              "SELECT /*PRG #7956*/ DEVOLUCAO_CLIENTE.ID_DEVOLUCAO_CLIENTE,");
}

// Castrel's forms: the main query without substitution with the return's own observation in the entry invoice's
// place; the items the model's two branches, then one branch per 130-character piece of each referenced invoice's
// body observation, sorted so that each invoice's pieces follow one another in order.
TEST(ReturnStatements, CastrelsStatementsAreTheModelsWithTheBodyObservationPieces) {
  for (const auto& [castrel, semSubstituicao] :
       {std::pair{"cabecalho_devolucao_castrel", "cabecalho_devolucao_istrane"},
        std::pair{"cabecalho_devolucao_propriedade_castrel", "cabecalho_devolucao_propriedade_istrane"}}) {
    std::vector<std::string> esperado = engine::Sql(semSubstituicao);
    ASSERT_EQ(esperado.at(2), "NOTA_ENTRADA.OBSERVACOES,");
    esperado[2] = "DEVOLUCAO_CLIENTE.OBSERVACAO,";
    EXPECT_EQ(engine::Sql(castrel), esperado);
  }

  const std::vector<std::string> modelo = engine::Sql("itens_devolucao");
  const std::vector<std::string> itens = engine::Sql("itens_devolucao_castrel");
  ASSERT_EQ(modelo.back(), "ORDER BY 11, 1");
  EXPECT_EQ(itens.back(), "ORDER BY 11, 1, 2, 6");
  ASSERT_GT(itens.size(), modelo.size());
  EXPECT_EQ(std::vector<std::string>(itens.begin(), itens.begin() + static_cast<long>(modelo.size()) - 1),
            std::vector<std::string>(modelo.begin(), modelo.end() - 1));
  // The pieces' branches: each the first one with its own start, piece number and length condition.
  std::vector<std::vector<std::string>> pecas;
  for (std::size_t i = modelo.size() - 1; i + 1 < itens.size(); ++i) {
    if (itens[i] == "UNION ALL") pecas.emplace_back();
    pecas.back().push_back(itens[i]);
  }
  ASSERT_EQ(pecas.size(), 3u);
  EXPECT_EQ(pecas[0].at(2), "DCN.ID_DEVOLUCAO_CLIENTE_NOTA ID_DEVOLUCAO_CLIENTE_NOTA,");
  EXPECT_EQ(pecas[0].at(6), "1 CODIGO_ALMOXARIFADO,");
  EXPECT_EQ(pecas[0].at(16), "SUBSTR(N.OBSERVACOES_CORPO,1,130) OBSERVACAO,");
  EXPECT_EQ(pecas[0].back(), "AND N.OBSERVACOES_CORPO IS NOT NULL");
  for (const auto& [k, inicio, comprimento] : {std::tuple{1, "131", "130"}, std::tuple{2, "261", "260"}}) {
    std::vector<std::string> esperada = pecas[0];
    esperada[6] = std::to_string(k + 1) + " CODIGO_ALMOXARIFADO,";
    esperada[16] = std::string("SUBSTR(N.OBSERVACOES_CORPO,") + inicio + ",130) OBSERVACAO,";
    esperada.push_back(std::string("AND LENGTH(N.OBSERVACOES_CORPO) > ") + comprimento);
    EXPECT_EQ(pecas[static_cast<std::size_t>(k)], esperada);
  }

  // Company 6's: the product's observation by the tax regime, and the IPI after the ICMS rate in every branch.
  std::vector<std::string> quimica = itens;
  const auto em = [&quimica](const std::string& linha) {
    const auto it = std::find(quimica.begin(), quimica.end(), linha);
    EXPECT_NE(it, quimica.end()) << linha;
    return it;
  };
  quimica.insert(quimica.erase(em("ITEM_GRUPO_ICMS.OBSERVACAO OBSERVACAO,")),
                 {"DECODE( ITEM_GRUPO_ICMS.REGIME_RICMS_DECRETO_49113, 1,",
                  "DECODE( CLIENTE.REGIME_RICMS_DECRETO_49113, 1,",
                  "ITEM_GRUPO_ICMS.OBSERVACAO, NULL ), ITEM_GRUPO_ICMS.OBSERVACAO) OBSERVACAO,"});
  quimica.insert(em("ITEM_GRUPO_ICMS.ALIQUOTA ALIQUOTA_ICMS,") + 1,
                 {"ITEM_SAIDA_PRODUTO.VALOR_IPI,", "PRODUTO.ALIQUOTA_IPI,"});
  for (std::size_t i = 0; i < quimica.size(); ++i)
    if (quimica[i] == "0 ALIQUOTA_ICMS,") quimica.insert(quimica.begin() + static_cast<long>(i) + 1, {"0 VALOR_IPI,", "0 ALIQUOTA_IPI,"});
  EXPECT_EQ(engine::Sql("itens_devolucao_castrel_quimica"), quimica);
}

}  // namespace
}  // namespace vorna
