// The header statements of the return forms: each form's text with the customer's address and with the rural
// property's differ in the six address columns only, and the customer's columns are the model's.
#include <gtest/gtest.h>

#include <string>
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

}  // namespace
}  // namespace vorna
