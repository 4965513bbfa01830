/*
 * Prepares the bank-slip query on a database of its own and leaves it closed for the routine that
 * prints. The constructor ties query and database together by name, loads the SQL and binds the
 * first slip number. The query is owned here, while a second, raw pointer exists so that callers
 * can be given the address of a variable that holds it.
 */
#include "host/windows/impressao_boleto.h"

namespace vorna::host {

const std::vector<std::string>& sqlImpressaoBoleto() {
  // The bound slip number comes back as a column with the same value on each row. The relation,
  // the invoice and the client are inner joins, while the order, the company and the collection
  // kind are outer joins and may leave nulls. Each address column falls back by itself. Oracle
  // joins a null as nothing: client 310 with representative 12 gives 310/12, and without an order
  // 310/.
  static const std::vector<std::string> lines = {
      "SELECT :numero_primeiro_boleto NUMERO_PRIMEIRO_BOLETO,",
      "       T.SEQUENCIAL_TITULO_RECEBER,",
      "       T.DATA_VENCIMENTO,",
      "       T.DATA_EMISSAO,",
      "       T.NUMERO_TITULO,",
      "       T.VALOR,",
      "       NVL(T.MORA_DIARIA, 0) MORA_DIARIA,",
      "       NVL(T.TAXA_MORA, 0) MORA,",
      "       E.CNPJ,",
      "       C.RAZAO_SOCIAL || ' - ' || C.CGC NOME_CGC_CLIENTE,",
      "       C.RAZAO_SOCIAL,",
      "       C.CGC CNPJ_CLIENTE,",
      "       NVL(C.ENDERECO_COBRANCA, C.ENDERECO) ENDERECO,",
      "       NVL(C.BAIRRO_COBRANCA, C.BAIRRO) BAIRRO,",
      "       NVL(C.CEP_COBRANCA, C.CEP) CEP,",
      "       NVL(C.CIDADE_COBRANCA, C.CIDADE) CIDADE,",
      "       NVL(C.UF_COBRANCA, C.UF) UF,",
      "       N.CODIGO_CLIENTE || '/' || P.CODIGO_REPRESENTANTE CODIGO_CLIENTE_REPRESENTANTE,",
      "       N.CODIGO_CLIENTE,",
      "       P.CODIGO_REPRESENTANTE,",
      "       T.DESCONTO VALOR_DESCONTO,",
      "       T.DATA_DESCONTO,",
      "       EC.VALOR_MINIMO_BOLETO,",
      "       EC.TAXA_ADICIONAL,",
      "       EC.OBSERVACAO OBSERVACAO_ESPECIE",
      "  FROM VORNA_FIN.TITULO_RECEBER T,",
      "       VORNA_FIN.RELACIONAMENTO_TITULO_RECEBER R,",
      "       VORNA_MAT.NOTA_SAIDA N,",
      "       VORNA_VEN.PEDIDO P,",
      "       VORNA_FIN.CLIENTE C,",
      "       VORNA_FIS.EMPRESA E,",
      "       VORNA_FIN.ESPECIE_COBRANCA EC",
      " WHERE T.SEQUENCIAL_TITULO_RECEBER IN (SELECT NUMERO FROM VORNA.CLAUSULA_IN WHERE CHAVE = 2)",
      "   AND R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER",
      "   AND N.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA",
      "   AND P.SEQUENCIAL_PEDIDO (+) = N.SEQUENCIAL_PEDIDO",
      "   AND C.CODIGO_CLIENTE = N.CODIGO_CLIENTE",
      "   AND E.CODIGO_EMPRESA (+) = N.CODIGO_EMPRESA",
      "   AND EC.ID_ESPECIE_COBRANCA (+) = P.ID_ESPECIE_COBRANCA",
      " ORDER BY T.DATA_VENCIMENTO, T.SEQUENCIAL_TITULO_RECEBER",
  };
  return lines;
}

ImpressaoBoleto::ImpressaoBoleto(Connection& connection, double primeiroBoleto) {
  database_ = std::make_unique<TDatabase>(nullptr);
  database_->setDatabaseName("VORNA_BOLETOS");
  database_->Attach(&connection);
  query_ = std::make_unique<TQuery>();
  query_->Name = "Q_Impressao_Boleto";
  query_->setDatabaseName("VORNA_BOLETOS");
  for (const std::string& line : sqlImpressaoBoleto()) query_->SQL().Add(line);
  query_->ParamByName("numero_primeiro_boleto").AsFloat(primeiroBoleto);
  variable_ = query_.get();
}

ImpressaoBoleto::~ImpressaoBoleto() {
  // Cleared first, so that the variable behind ref() does not point at a freed query; the query
  // then goes before its database is detached.
  variable_ = nullptr;
  query_.reset();
  if (database_) database_->Detach();
}

}  // namespace vorna::host
