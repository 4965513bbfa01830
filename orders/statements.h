// The statements of the billing-type maintenance window: the companies, the user's permissions, the three lookup
// lists, the region check, the order list and its totals per billing type; and those of its change and history
// dialogs: the billing types to choose from, the change of the ticked orders and an order's logged changes.
//
// Each statement is one Oracle SQL file in orders/sql/ (built into the library), sent as written, one SQL line per
// file line; the database layer's corpus test runs these same files on the host's schema.
//
// - statementFile(s): the file's name without its extension ("pedidos_especie_cobranca").
// - statementText(s): the statement's text: the file's, or, for a file that is another's statement with named
//   departures (platform/db/statement_file.h), the base's with the departures made.
// - loadStatement(q, s): replaces the query's SQL with the statement's lines (which closes the query).
// - bindSearchFilters(q, f): sets the parameters of the order list and of the totals from the search filters:
//   CODIGO_EMPRESA, REGIAO_VENDA and ESPECIE_COBRANCA as numbers, DATA_INICIAL and DATA_FINAL as the whole days of
//   the two dates (midnight), CONDICAO_PAGAMENTO as the text typed (an empty text binds NULL, which the statements
//   take as every payment condition, like "0"). A region or billing type of 0 stands for all of them.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/db/db.h"

namespace vorna::orders {

enum class Statement {
  Empresa,               // Q_Empresa: companies the user may work on, "( 01) " and the legal name
  VerificaPermissao,     // Q_VerificaPermissao: the employee row of :USUARIO
  RegioesVenda,          // lookup list of every sales region, after the row 0 "< Todas >"
  RegioesVendaUsuario,   // lookup list of the connected user's sales regions, after the row 0 "< Todas >"
  CondicoesPagamento,    // lookup list of payment conditions, after the row "0" "< Todas >"
  EspeciesCobranca,      // lookup list of billing types, after the row 0 "< Todas >"
  RegiaoVendaDoUsuario,  // the region :SEQUENCIAL_REGIAO_VENDA when it is one of the connected user's
  EspecieCobranca,       // Q_EspecieCobranca: the order list
  PedidoCarteira,        // Q_PedidoCarteira: orders and value per billing type
  EspeciesCobrancaAlteracao,  // lookup list of the change dialog: every billing type, no "all" row
  AlteraEspecieCobranca,      // Q_AlteraEspecieCobranca: the orders of key 1 of the IN-list get :ID_ESPECIE_COBRANCA
  HistoricoAlteracao,         // Q_HistoricoAlteracao: the logged billing-type changes of :SEQUENCIAL_PEDIDO
};

inline constexpr Statement kAllStatements[] = {
    Statement::Empresa,           Statement::VerificaPermissao,    Statement::RegioesVenda,
    Statement::RegioesVendaUsuario, Statement::CondicoesPagamento, Statement::EspeciesCobranca,
    Statement::RegiaoVendaDoUsuario, Statement::EspecieCobranca,   Statement::PedidoCarteira,
    Statement::EspeciesCobrancaAlteracao,
    Statement::AlteraEspecieCobranca,
    Statement::HistoricoAlteracao};

const std::string& statementFile(Statement s);
const std::string& statementText(Statement s);
void loadStatement(TQuery& q, Statement s);

struct SearchFilters {
  double codigoEmpresa = 0;
  TDateTime dataInicial = 0;
  TDateTime dataFinal = 0;
  double regiaoVenda = 0;
  double especieCobranca = 0;
  std::string condicaoPagamento = "0";
};
void bindSearchFilters(TQuery& q, const SearchFilters& f);

// (file name without extension, text) of every orders/sql/*.sql, by file name.
const std::vector<std::pair<std::string, std::string>>& embeddedStatements();

}  // namespace vorna::orders
