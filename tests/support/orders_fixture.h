// The orders the window's tests lean on: the shared rows of orders/testdata/base.sql (companies, users and their
// rights, regions, billing types, payment conditions, customers, representatives, products) and each test's own
// orders and items, written as SQL literals.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/schema/schema.h"
#include "platform/db/db.h"
#include "tests/support/fixture_database.h"

namespace vorna::orders {

// A row of VORNA_VEN.ITEM_PEDIDO; every text is an SQL literal.
struct Item {
  const char* expedido = "0";
  const char* tipo = "'K'";
  int produto = 4;
  const char* quantidade = "1";
  const char* expedida = "NULL";
  const char* peso = "NULL";
  const char* pesoMedio = "NULL";
  const char* unitario = "10";
};

// A row of VORNA_VEN.PEDIDO that passes every condition of the list unless a member says otherwise.
struct Order {
  int seq = 0;
  int empresa = 1;
  const char* situacao = "'A'";
  const char* fechado = "1";
  const char* emissao = "10/12/2026";  // "dd/mm/yyyy" or "dd/mm/yyyy hh:nn:ss"
  const char* criacao = nullptr;       // DATA_CRIACAO, the same form; empty when null
  int regiao = 10;
  int especie = 1;
  int condicao = 1;
  int tabela = 1;
  int cliente = 1;
  int representante = 52;
  const char* digitacao = "'OUTRO'";
  const char* equipe = "NULL";
  const char* sintegra = "NULL";
  const char* numero = nullptr;  // NUMERO_PEDIDO: seq + 10000 unless given
  const char* romaneio = "NULL";
  const char* devolucao = "NULL";
  bool container = false;
  std::vector<Item> itens{};
};

inline std::string date(const char* text) {
  return std::string("TO_DATE('") + text + "', '" +
         (std::string(text).size() > 10 ? "DD/MM/YYYY HH24:MI:SS" : "DD/MM/YYYY") + "')";
}

// Creates the host's schema and the shared rows on c, and commits.
inline void loadOrdersBase(Connection& c) {
  host::registerHostRoutines(c);
  std::ifstream in(std::filesystem::path(VORNA_SOURCE_DIR) / "orders/testdata/base.sql", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  std::vector<std::string> scripts;
  for (const auto& [name, schema] : host::hostSchemaScripts()) scripts.push_back(schema);
  scripts.push_back(text.str());
  testing::runScriptsOnce(c, scripts);
}

// Inserts the orders with their items (and containers); no commit.
inline void addOrders(Connection& c, const std::vector<Order>& orders) {
  for (const Order& p : orders) {
    const std::string seq = std::to_string(p.seq);
    int item = p.seq * 100;
    c.execute("INSERT INTO VORNA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, SITUACAO, FECHADO, "
              "DATA_EMISSAO, DATA_CRIACAO, SEQUENCIAL_REGIAO_VENDA, ID_ESPECIE_COBRANCA, "
              "SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_TABELA_PRECO, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, "
              "USUARIO_DIGITACAO, ID_EQUIPE_VENDA, SITUACAO_SINTEGRA, SEQUENCIAL_ROMANEIO, NOTA_DEVOLUCAO) VALUES (" +
              seq + ", " + std::to_string(p.empresa) + ", " +
              (p.numero ? std::string(p.numero) : std::to_string(p.seq + 10000)) + ", " + p.situacao + ", " +
              p.fechado + ", " + date(p.emissao) + ", " + (p.criacao ? date(p.criacao) : "NULL") + ", " +
              std::to_string(p.regiao) + ", " + std::to_string(p.especie) + ", " + std::to_string(p.condicao) +
              ", " + std::to_string(p.tabela) + ", " + std::to_string(p.cliente) + ", " +
              std::to_string(p.representante) + ", " + p.digitacao + ", " + p.equipe + ", " + p.sintegra + ", " +
              p.romaneio + ", " + p.devolucao + ")");
    for (const Item& i : p.itens)
      c.execute("INSERT INTO VORNA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                "EXPEDIDO, TIPO_UNIDADE_MEDIDA, QUANTIDADE, QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO, "
                "PESO_MEDIO_ESTOQUE, VALOR_UNITARIO) VALUES (" +
                std::to_string(++item) + ", " + seq + ", " + std::to_string(i.produto) + ", " + i.expedido + ", " +
                i.tipo + ", " + i.quantidade + ", " + i.expedida + ", " + i.peso + ", " + i.pesoMedio + ", " +
                i.unitario + ")");
    if (p.container) c.execute("INSERT INTO VORNA_VEN.CONTAINER (SEQUENCIAL_PEDIDO) VALUES (" + seq + ")");
  }
}

}  // namespace vorna::orders
