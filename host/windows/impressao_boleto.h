// The slip query of the host's invoice-printing window (Q_Impressao_Boleto) for a database: what the bank-slip
// exports receive, the address of the host's variable that holds it.
//
// - ImpressaoBoleto(connection, primeiroBoleto): attaches a database of the host's own ("VORNA_BOLETOS") to the
//   connection and prepares the query (left closed, as the routines open it): one row per receivable listed under
//   key 2 of VORNA.CLAUSULA_IN that belongs to an invoice, in the order of its due date and key, with its parameter
//   numero_primeiro_boleto bound to primeiroBoleto. Columns: numero_primeiro_boleto, sequencial_titulo_receber,
//   DATA_VENCIMENTO, DATA_EMISSAO, NUMERO_TITULO, VALOR, MORA_DIARIA (the daily late-payment amount, 0 when none),
//   MORA (the daily rate, a fraction of the amount, 0 when none), CNPJ (the invoice's company), the payer
//   NOME_CGC_CLIENTE ("name - CNPJ"), RAZAO_SOCIAL, CNPJ_CLIENTE and its billing address ENDERECO, BAIRRO, CEP, CIDADE,
//   UF (each the billing one, else the client's own), CODIGO_CLIENTE_REPRESENTANTE ("client/representative"),
//   CODIGO_CLIENTE, CODIGO_REPRESENTANTE, VALOR_DESCONTO and DATA_DESCONTO, and from the order's collection kind
//   VALOR_MINIMO_BOLETO, TAXA_ADICIONAL and observacao_especie.
// - ref(): the address of the variable that holds the query.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/db/db.h"

namespace vorna::host {

class ImpressaoBoleto {
 public:
  ImpressaoBoleto(Connection& connection, double primeiroBoleto);
  ~ImpressaoBoleto();
  ImpressaoBoleto(const ImpressaoBoleto&) = delete;
  ImpressaoBoleto& operator=(const ImpressaoBoleto&) = delete;

  TQuery& query() { return *query_; }
  TQuery** ref() { return &variable_; }

 private:
  std::unique_ptr<TDatabase> database_;
  std::unique_ptr<TQuery> query_;
  TQuery* variable_ = nullptr;
};

// The SQL of the slip query.
const std::vector<std::string>& sqlImpressaoBoleto();

}  // namespace vorna::host
