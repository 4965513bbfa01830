/*
 * Assembles the invoicing window for one current invoice: composes the SQL of its layouts, sets up
 * the printers and opens the queries that a print run finds open. Helper functions return
 * statements as line lists or whole texts and share fragments, and the query helpers turn these
 * into named queries on one database. The constructor then looks up the invoice's load, opens the
 * grid on it and moves the finished form into the window. UNION branches match by position, so a
 * column added to one has to be added to the others.
 */
#include "host/windows/nota_faturada_window.h"

#include <stdexcept>


namespace vorna::host {
namespace {

// The database and the queries made by both query() helpers carry this name; a query under another
// name would not reach the connection attached in the constructor.
constexpr const char* kDatabaseName = "VORNA_FATURAMENTO";

// A column of the client's address: from the entity when the billing method works on entities, else from the
// client record; empty for a foreign client when foreignEmpty.
std::string enderecoCliente(const char* coluna, const char* alias, bool foreignEmpty) {
  // The same column name is read from ENTIDADE and from CLIENTE, so it has to exist in both. For
  // CEP the text becomes DECODE(CONFIG_VORNA.CALCULO_FATURAMENTO, 'METODO_C', ENTIDADE.CEP,
  // 'METODO_F', ENTIDADE.CEP, CLIENTE.CEP). ENTIDADE is an outer join in header(), so under those
  // two methods a client without an entity gets null, not the value of CLIENTE.
  std::string value = std::string("DECODE(CONFIG_VORNA.CALCULO_FATURAMENTO, 'METODO_C', ENTIDADE.") + coluna +
                      ", 'METODO_F', ENTIDADE." + coluna + ", CLIENTE." + coluna + ")";
  // The foreign test wraps the finished expression and so wins over the billing method: with
  // CLIENTE.UF 'EX' the column is null whichever method is set.
  if (foreignEmpty) value = "DECODE(CLIENTE.UF, 'EX', NULL, " + value + ")";
  // The comma is part of the line, so it can stand between other columns of header() but not last
  // before FROM.
  return "       " + value + " " + alias + ",";
}

// Composes the invoice header statement that both Q_Imprime_Nota and SQLImprimeNota receive. It
// ends in its WHERE clause and names no invoice, so a condition can be appended with AND; opened
// as it stands it runs over all invoices that have an order. The order and the client are inner
// joins. The entity, carrier, load, category and representative are outer joins and leave nulls.
std::string header() {
  // CONFIG_VORNA has no join condition, so the query counts on that table holding one row; a
  // second row would repeat each invoice. In the entity's tax number, TRANSLATE maps 0 to itself
  // and drops points, slashes, dashes and blanks: 1.234/5-6 becomes 123456. ENTIDADE is joined
  // three times, for the client, the carrier and the representative, and the alias tells which one
  // a column belongs to.
  std::vector<std::string> l = {
      "SELECT NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA,",
      "       NOTA_SAIDA.NOTA_SAIDA,",
      "       NOTA_SAIDA.SEQUENCIAL_PEDIDO,",
      "       NOTA_SAIDA.SITUACAO,",
      "       NOTA_SAIDA.DATA_EMISSAO,",
      "       NOTA_SAIDA.DATA_SAIDA,",
      "       TO_CHAR(SYSDATE, 'HH24:MI:SS') HORA_SAIDA,",
      "       NOTA_SAIDA.TOTAL_PRODUTOS,",
      "       NOTA_SAIDA.VALOR_TOTAL,",
      "       NVL(NOTA_SAIDA.FRETE, 0) FRETE,",
      "       NVL(NOTA_SAIDA.DESPESAS_ACESSORIAS, 0) DESPESAS_ACESSORIAS,",
      "       NOTA_SAIDA.OBSERVACOES,",
      "       NOTA_SAIDA.OBSERVACOES_CORPO,",
      "       NOTA_SAIDA.QUANTIDADE_VOLUMES,",
      "       NOTA_SAIDA.ESPECIE_VOLUMES,",
      "       NOTA_SAIDA.MARCA,",
      "       NOTA_SAIDA.PESO_BRUTO,",
      "       NOTA_SAIDA.PESO_LIQUIDO,",
      "       PEDIDO.SEQUENCIAL_ROMANEIO,",
      "       NOTA_SAIDA.SELO_FISCAL,",
      "       DECODE(NOTA_SAIDA.TIPO_FRETE, 'C', '1', '2') TIPO_FRETE,",
      "       VORNA_VEN.CODIGO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) CODIGO_NATUREZA_OPERACAO,",
      "       VORNA_VEN.DESCRICAO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) DESCRICAO_NATUREZA_OPERACAO,",
      "       NVL(VORNA_FIS.BASE_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA), 0) BASE_ICMS,",
      "       NVL(VORNA_FIS.VALOR_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA), 0) IMPOSTO_ICMS,",
      "       NVL(VORNA_FIS.VALOR_IPI(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA), 0) VALOR_TOTAL_IPI,",
      "       NVL(VORNA_FIS.BASE_ICMS_SUBSTITUICAO(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA), 0) BASE_ICMS_SUBSTITUICAO,",
      "       NVL(VORNA_FIS.VALOR_ICMS_SUBSTITUICAO(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA), 0) IMPOSTO_ICMS_SUBSTITUICAO,",
      "       ENTIDADE.CODIGO_ENTIDADE || ' - ' || CLIENTE.RAZAO_SOCIAL NOME_CLIENTE,",
      "       ENTIDADE.NOME NOME_ENTIDADE_CLIENTE,",
      "       CLIENTE.TIPO_PESSOA,",
      "       CLIENTE.NOME_FANTAZIA,",
      "       DECODE(CLIENTE.UF, 'EX', NULL,",
      "              DECODE(CONFIG_VORNA.CALCULO_FATURAMENTO,",
      "                     'METODO_C', TRANSLATE(ENTIDADE.CPF_CNPJ, '0./- ', '0'),",
      "                     'METODO_F', TRANSLATE(ENTIDADE.CPF_CNPJ, '0./- ', '0'),",
      "                     CLIENTE.CGC)) CGC_CLIENTE,",
      "       DECODE(CLIENTE.UF, 'EX', NULL, CLIENTE.INSCRICAO_ESTADUAL) INSCRICAO_ESTADUAL_CLIENTE,",
      enderecoCliente("ENDERECO", "ENDERECO_CLIENTE", false),
      enderecoCliente("BAIRRO", "BAIRRO_CLIENTE", false),
      enderecoCliente("CEP", "CEP_CLIENTE", true),
      enderecoCliente("CIDADE", "CIDADE_CLIENTE", false),
      enderecoCliente("FONE", "FONE_CLIENTE", true),
      enderecoCliente("UF", "UF_CLIENTE", true),
      "       CLIENTE.SUFRAMA,",
      "       CLIENTE.DATA_VALIDADE_SUFRAMA,",
      "       NVL(TRANSPORTADORA.RAZAO_SOCIAL, 'O PROPRIO') RAZAO_SOCIAL_TRANSPORTADORA,",
      "       TRANSPORTADORA.ENDERECO ENDERECO_TRANSPORTADORA,",
      "       TRANSPORTADORA.CIDADE CIDADE_TRANSPORTADORA,",
      "       TRANSPORTADORA.UF UF_TRANSPORTADORA,",
      "       TRANSPORTADORA.CGC CGC_TRANSPORTADORA,",
      "       TRANSPORTADORA.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRANSP,",
      "       NVL(NOTA_SAIDA.PLACA_VEICULO, ROMANEIO.PLACA_VEICULO) PLACA_VEICULO,",
      "       NOTA_SAIDA.CODIGO_EMPRESA,",
      "       PEDIDO.NUMERO_PEDIDO,",
      "       CATEGORIA_PEDIDO.SERIE SERIE_CATEGORIA,",
      "       CATEGORIA_PEDIDO.ESPECIE ESPECIE_CATEGORIA,",
      "       NVL(CATEGORIA_PEDIDO.VALIDA_SUFRAMA, 0) VALIDA_SUFRAMA,",
      "       NOTA_SAIDA.ESPECIE,",
      "       (SELECT L.NOME FROM VORNA_VEN.LOCAL_ENTREGA L",
      "         WHERE L.SEQUENCIAL_LOCAL_ENTREGA = PEDIDO.SEQUENCIAL_LOCAL_ENTREGA) FILIAL_LOCAL_ENTREGA,",
      "       TO_CHAR(CATEGORIA_PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO) CATEGORIA_PEDIDO_NOTA,",
      "       NVL(PEDIDO.VENDA_ORGAO_PUBLICO, 0) VENDA_ORGAO_PUBLICO,",
      "       PEDIDO.ORDEM_CARREGAMENTO,",
      "       (SELECT MIN(CARGA.ORDEM_CARREGAMENTO) FROM VORNA_VEN.PEDIDO CARGA",
      "         WHERE CARGA.SEQUENCIAL_ROMANEIO = PEDIDO.SEQUENCIAL_ROMANEIO) MENOR_ORDEM_CARREGAMENTO,",
      "       ENTIDADE_TRANSP.TIPO_ENTIDADE TIPO_PESSOA_TRANSP,",
      "       PEDIDO.CODIGO_REPRESENTANTE,",
      "       ENTIDADE_REPR.NOME_FANTASIA NOME_FANTASIA_REPRESENTANTE,",
      "       ENTIDADE_REPR.FONE FONE_REPRESENTANTE,",
      // The promotional discount's rate; the category's ICMS rules (by default ICMS shows and is computed on the
      // freight); the order's sales region and date.
      "       NVL((SELECT SUM(D.PERCENTUAL) FROM VORNA_MAT.NOTA_SAIDA_DESCONTO D",
      "             WHERE D.SEQUENCIAL_NOTA_SAIDA = NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA AND D.TIPO = 'PR'), 0)"
      " DESCONTO_PROMOCIONAL,",
      "       NVL(CATEGORIA_PEDIDO.DESTACA_ICMS, 1) DESTACA_ICMS,",
      "       NVL(CATEGORIA_PEDIDO.CATEGORIA_SEROSA, 0) CATEGORIA_SEROSA,",
      "       NVL(CATEGORIA_PEDIDO.CALCULA_ICMS_SOBRE_FRETE, 1) CALCULA_ICMS_SOBRE_FRETE,",
      "       PEDIDO.SEQUENCIAL_REGIAO_VENDA,",
      "       PEDIDO.DATA_EMISSAO DATA_PEDIDO",
      "  FROM VORNA_MAT.NOTA_SAIDA NOTA_SAIDA,",
      "       VORNA_VEN.PEDIDO PEDIDO,",
      "       VORNA_FIN.CLIENTE CLIENTE,",
      "       VORNA_VEN.ENTIDADE ENTIDADE,",
      "       VORNA_VEN.TRANSPORTADORA TRANSPORTADORA,",
      "       VORNA_VEN.ROMANEIO ROMANEIO,",
      "       VORNA_VEN.CATEGORIA_PEDIDO CATEGORIA_PEDIDO,",
      "       VORNA.CONFIG_VORNA CONFIG_VORNA,",
      "       VORNA_VEN.ENTIDADE ENTIDADE_TRANSP,",
      "       VORNA_FIN.REPRESENTANTE REPRESENTANTE,",
      "       VORNA_VEN.ENTIDADE ENTIDADE_REPR",
      " WHERE PEDIDO.SEQUENCIAL_PEDIDO = NOTA_SAIDA.SEQUENCIAL_PEDIDO",
      "   AND CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE",
      "   AND ENTIDADE.ID_ENTIDADE (+) = CLIENTE.ID_ENTIDADE",
      "   AND TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA (+) = NOTA_SAIDA.SEQUENCIAL_TRANSPORTADORA",
      "   AND ROMANEIO.SEQUENCIAL_ROMANEIO (+) = PEDIDO.SEQUENCIAL_ROMANEIO",
      "   AND CATEGORIA_PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO (+) = PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO",
      "   AND ENTIDADE_TRANSP.ID_ENTIDADE (+) = TRANSPORTADORA.ID_ENTIDADE",
      "   AND REPRESENTANTE.CODIGO_REPRESENTANTE (+) = PEDIDO.CODIGO_REPRESENTANTE",
      "   AND ENTIDADE_REPR.ID_ENTIDADE (+) = REPRESENTANTE.ID_ENTIDADE",
  };
  std::string text;
  // Each line ends in CR LF, the last one too, so text appended to the statement starts on a line
  // of its own.
  for (const auto& line : l) text += line + "\r\n";
  return text;
}

// A text row of the item query: no product, the freight kind of the invoice, and the texts and amounts given.
std::string linhaTexto(int tipo, const std::string& descricao, const std::string& total,
                       const std::string& desconto, const std::string& observacao, const std::string& fromWhere) {
  // The 22 columns stand in the order of the product row in itemNotaFrig, because UNION ALL pairs
  // them by position and takes the names from the first branch. The string arguments are SQL
  // expressions and go in as they are: a caller passes 0, D.VALOR or a literal with its own
  // quotes. fromWhere follows the alias N directly, so it begins with a blank or with a comma and
  // further tables. Freight 'F' gives 2, 'S' gives 3 and anything else, null included, gives 1.
  return "SELECT " + std::to_string(tipo) +
         " TIPO, NULL SEQUENCIAL_PRODUTO, NULL CODIGO_PRODUTO,"
         " DECODE(N.TIPO_FRETE, 'F', 2, 'S', 3, 1) TIPO_FRETE, " +
         descricao + " DESCRICAO, NULL PESO_LIQUIDO, NULL CODIGO_SITUACAO_TRIBUTARIA, NULL CODIGO_UNIDADE_MEDIDA,"
         " NULL QUANTIDADE, NULL VALOR_UNITARIO, " +
         total + " TOTAL_ITEM, " + desconto +
         " DESCONTO_SUFRAMA, NULL ALIQUOTA_ICMS, NULL ALIQUOTA_IPI, NULL VALOR_IPI,"
         " NULL CODIGO_CLASSIFICACAO, NULL CLASSIFICACAO_FISCAL, NULL CODIGO_NATUREZA_OPERACAO, NULL CODIGO_NCM, " +
         observacao +
         " OBSERVACAO_CORPO, NULL TIPO_UNIDADE_MEDIDA, NULL CODIGO_UNIDADE_MEDIDA_FATURAM"
         "  FROM VORNA_MAT.NOTA_SAIDA N" +
         fromWhere;
}

// The observations of the invoice's products' ICMS groups for the client's state (alias G), selected as `colunas`.
std::vector<std::string> observacoesGrupoIcms(const std::string& colunas) {
  // colunas goes straight after SELECT, so a caller can put DISTINCT in it; without that, two
  // products of one group give the same observation twice. The category is the invoice's own. The
  // joins are inner, so a product without a group, or a group without an entry for the state and
  // category, adds no row. The parameter here is :SEQ_NOTA, not the :SEQUENCIAL_NOTA_SAIDA of the
  // refrigerated-goods rows.
  return {
      "SELECT " + colunas,
      "  FROM VORNA_VEN.ITEM_SAIDA_PRODUTO I, VORNA_VEN.PRODUTO P, VORNA_VEN.ITEM_GRUPO_ICMS G,",
      "       VORNA_MAT.NOTA_SAIDA N, VORNA_FIN.CLIENTE C",
      " WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA AND I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA",
      "   AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO AND C.CODIGO_CLIENTE = N.CODIGO_CLIENTE",
      "   AND G.SEQUENCIAL_GRUPO_ICMS = P.SEQUENCIAL_GRUPO_ICMS",
      "   AND G.SEQUENCIAL_CATEGORIA_PEDIDO = N.SEQUENCIAL_CATEGORIA_PEDIDO AND G.UF = C.UF",
      "   AND G.OBSERVACAO IS NOT NULL",
  };
}

// A statement's lines followed by more lines.
std::vector<std::string> operator+(std::vector<std::string> l, const std::vector<std::string>& mais) {
  // l is taken by value, so the caller's list is not changed. The pieces are joined with nothing
  // between them, so each has to bring its own UNION ALL or closing clause.
  l.insert(l.end(), mais.begin(), mais.end());
  return l;
}

// The ICMS retained by tax substitution on the invoice N, as one text.
std::string retencao() {
  // The expression needs NOTA_SAIDA under the alias N. Both statements that use it also ask for an
  // amount above 0, so an invoice without substitution gets no such line. FM removes the padding,
  // and G and D follow the session's number format: 1234.5 becomes 1.234,50 where the comma marks
  // the decimals.
  return "'ICMS RETIDO POR SUBSTITUICAO TRIBUTARIA R$ ' ||"
         " TO_CHAR(VORNA_FIS.VALOR_ICMS_SUBSTITUICAO(N.SEQUENCIAL_NOTA_SAIDA), 'FM999G999G990D00')";
}

// Lusvar's items: the product rows, then the discounts and the observations of the products' ICMS groups for the
// client's state, both with item key 0 (a discount has no observation).
std::vector<std::string> itemNotaLusvar() {
  // Three branches of 15 columns, named by the first, with ORDEM keeping products, discounts and
  // observations apart. The product total is the net weight times the price less its discount,
  // rounded to cents: 12.5 at 8.00 with 0.40 off gives 95.00, whatever QUANTIDADE holds. DISTINCT
  // in the last branch folds an observation shared by several products into one row.
  return std::vector<std::string>{
      "SELECT 1 ORDEM, I.ID_ITEM_SAIDA_PRODUTO, P.CODIGO_GRUPO, P.CODIGO_PRODUTO,",
      "       P.DESCRICAO_FATURAMENTO NOME_PRODUTO, I.QUANTIDADE, I.CODIGO_SITUACAO_TRIBUTARIA,",
      "       NVL(I.CODIGO_UNIDADE_MEDIDA_FATURAM, P.CODIGO_UNIDADE_MEDIDA) CODIGO_UNIDADE_MEDIDA, I.PESO_LIQUIDO,",
      "       I.VALOR_UNITARIO, ROUND(I.PESO_LIQUIDO * (I.VALOR_UNITARIO - NVL(I.DESCONTO, 0)), 2) VALOR_TOTAL_PRODUTO,",
      "       I.ALIQUOTA_ICMS, I.ALIQUOTA_IPI, I.VALOR_IPI, NULL OBSERVACAO",
      "  FROM VORNA_VEN.ITEM_SAIDA_PRODUTO I, VORNA_VEN.PRODUTO P",
      " WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
      " UNION ALL",
      "SELECT 2, 0, NULL, NULL,",
      "       DECODE(D.TIPO, 'PR', 'DESCONTO PROMOCIONAL', 'DESCONTO CONCEDIDO') || ' ' ||",
      "       TO_CHAR(D.PERCENTUAL, 'FM990D00') || '%', NULL, NULL, NULL, NULL, NULL, D.VALOR, NULL, NULL, NULL, NULL",
      "  FROM VORNA_MAT.NOTA_SAIDA_DESCONTO D",
      " WHERE D.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA",
      " UNION ALL",
  } + observacoesGrupoIcms("DISTINCT 3, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, G.OBSERVACAO") +
         std::vector<std::string>{" ORDER BY ORDEM, ID_ITEM_SAIDA_PRODUTO"};
}

// The Pelgar and Orvane items: the product rows with their line and observation, then, with item key 0 and the text
// in OBSERVACAO, the discounts, the observations of the products' ICMS groups for the client's state, the invoice's
// own observations and the ICMS it retains by tax substitution.
std::vector<std::string> itemPedido() {
  // Five branches of 14 columns, sorted by ORDEM. A discount has its label in NOME_PRODUTO and its
  // amount in VALOR_TOTAL_PRODUTO, while kinds 3 to 5 fill OBSERVACAO alone, so a reader has to
  // tell the rows apart by ORDEM. LINHA is an outer join: a product without a line keeps its row,
  // with a null NOME_LINHA. The ORDER BY stands after the last branch because it sorts the whole
  // union.
  return std::vector<std::string>{
      "SELECT 1 ORDEM, I.ID_ITEM_SAIDA_PRODUTO, P.CODIGO_PRODUTO, P.DESCRICAO_FATURAMENTO NOME_PRODUTO,",
      "       L.DESCRICAO NOME_LINHA, P.CLASSIFICACAO_FISCAL, I.CODIGO_SITUACAO_TRIBUTARIA, I.ALIQUOTA_ICMS,",
      "       NVL(I.CODIGO_UNIDADE_MEDIDA_FATURAM, P.CODIGO_UNIDADE_MEDIDA) CODIGO_UNIDADE_MEDIDA, I.QUANTIDADE,",
      "       I.VALOR_UNITARIO, ROUND(I.PESO_LIQUIDO * (I.VALOR_UNITARIO - NVL(I.DESCONTO, 0)), 2) VALOR_TOTAL_PRODUTO,",
      "       P.OBSERVACAO OBSERVACAO_PRODUTO, NULL OBSERVACAO",
      "  FROM VORNA_VEN.ITEM_SAIDA_PRODUTO I, VORNA_VEN.PRODUTO P, VORNA_VEN.LINHA L",
      " WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
      "   AND L.SEQUENCIAL_LINHA (+) = P.SEQUENCIAL_LINHA",
      " UNION ALL",
      "SELECT 2, 0, NULL, DECODE(D.TIPO, 'PR', 'DESCONTO PROMOCIONAL', 'DESCONTO CONCEDIDO'), NULL, NULL, NULL, NULL,",
      "       NULL, NULL, NULL, D.VALOR, NULL, NULL",
      "  FROM VORNA_MAT.NOTA_SAIDA_DESCONTO D",
      " WHERE D.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA",
      " UNION ALL",
  } + observacoesGrupoIcms("DISTINCT 3, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, G.OBSERVACAO") +
         std::vector<std::string>{
             " UNION ALL",
             "SELECT 4, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, N.OBSERVACOES",
             "  FROM VORNA_MAT.NOTA_SAIDA N",
             " WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA AND N.OBSERVACOES IS NOT NULL",
             " UNION ALL",
             "SELECT 5, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, " + retencao(),
             "  FROM VORNA_MAT.NOTA_SAIDA N",
             " WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA",
             "   AND NVL(VORNA_FIS.VALOR_ICMS_SUBSTITUICAO(N.SEQUENCIAL_NOTA_SAIDA), 0) > 0",
             " ORDER BY ORDEM, ID_ITEM_SAIDA_PRODUTO",
         };
}

// The instalments of one invoice: its order's receivables that carry the invoice's number ("<number>-n"), the due
// date as text or "C/APRES." for a category whose instalments fall due on presentation.
std::vector<std::string> tituloNota() {
  // COUNT and SUM with OVER () put the number of instalments and their total on each row, so the
  // first row already gives both. The number test cuts the last two characters: 4521-1 leaves
  // 4521, which equals the text of invoice 4521, so it expects a suffix of a dash and one digit.
  // The receivables are found through the order, and this test keeps out the ones numbered for
  // another invoice; a receivable appears here once it bears this invoice's number.
  return {
      "SELECT COUNT(*) OVER () TOTAL_TITULOS, T.NUMERO_TITULO, T.VALOR VALOR_PARCELA, SUM(T.VALOR) OVER () VALOR,",
      "       DECODE(CP.VENCIMENTO_NOTA, 'A', 'C/APRES.', TO_CHAR(T.DATA_VENCIMENTO, 'DD/MM/YYYY')) VENCIMENTO",
      "  FROM VORNA_MAT.NOTA_SAIDA N, VORNA_VEN.PEDIDO P, VORNA_VEN.CATEGORIA_PEDIDO CP,",
      "       VORNA_FIN.RELACIONAMENTO_TITULO_RECEBER R, VORNA_FIN.TITULO_RECEBER T",
      " WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA",
      "   AND P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO",
      "   AND CP.SEQUENCIAL_CATEGORIA_PEDIDO (+) = P.SEQUENCIAL_CATEGORIA_PEDIDO",
      "   AND R.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO",
      "   AND T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER",
      "   AND TRIM(SUBSTR(T.NUMERO_TITULO, 1, LENGTH(T.NUMERO_TITULO) - 2)) = TO_CHAR(N.NOTA_SAIDA)",
      " ORDER BY T.NUMERO_TITULO",
  };
}

// The observation lines of one invoice, distinct and in the order of their text: the ICMS-group observations of
// its products for the client's state with the group's code, the invoice's own observations, its PIS and Cofins
// SUFRAMA discounts and the ICMS it retains by tax substitution.
std::vector<std::string> obsTibrun() {
  // The outer DISTINCT works across the four sources, so an observation shared by several products
  // comes out once. Sorting is by text, not by source or number: a line that begins with group
  // code 12 comes before one that begins with 5. The DECODE labels 'SP' as PIS and anything else
  // as Cofins, which holds because the filter admits 'SP' and 'SC' alone.
  return std::vector<std::string>{
      "SELECT DISTINCT OBSERVACAO FROM (",
  } + observacoesGrupoIcms("G.SEQUENCIAL_GRUPO_ICMS || ' - ' || G.OBSERVACAO OBSERVACAO") +
         std::vector<std::string>{
             " UNION ALL",
             "SELECT N.OBSERVACOES FROM VORNA_MAT.NOTA_SAIDA N",
             " WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA AND N.OBSERVACOES IS NOT NULL",
             " UNION ALL",
             "SELECT DECODE(D.TIPO, 'SP', 'DESCONTO PIS SUFRAMA ', 'DESCONTO COFINS SUFRAMA ') ||",
             "       TO_CHAR(D.PERCENTUAL, 'FM990D00') || '% R$ ' || TO_CHAR(D.VALOR, 'FM999G999G990D00')",
             "  FROM VORNA_MAT.NOTA_SAIDA_DESCONTO D",
             " WHERE D.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA AND D.TIPO IN ('SP', 'SC')",
             " UNION ALL",
             "SELECT " + retencao() + " FROM VORNA_MAT.NOTA_SAIDA N",
             " WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA",
             "   AND NVL(VORNA_FIS.VALOR_ICMS_SUBSTITUICAO(N.SEQUENCIAL_NOTA_SAIDA), 0) > 0",
             ") ORDER BY OBSERVACAO",
         };
}

// The item rows of the refrigerated-goods forms: the products, discounts, the load's seal, the body observation, the
// delivery place and the SUFRAMA discounts; Helvan's form has the kinds up to the first SUFRAMA discount and, as
// kind 11, the client's SUFRAMA registration while it is valid.
std::vector<std::string> itemNotaFrig(bool helvan = false) {
  // nota binds the invoice and is the WHERE clause itself; pedido puts the order's table in front
  // of it and the order's join after it. Further tables therefore go before either string and
  // further conditions after it.
  const std::string nota = " WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA";
  const std::string pedido = ", VORNA_VEN.PEDIDO PE" + nota + " AND PE.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO";
  // Left open after D.TIPO = so that each row adds its own quoted type. A row needs all of this at
  // once: a category that validates SUFRAMA, a client with a registration, an issue date not later
  // than its end, and a discount of that type on the invoice. A null end date fails the comparison
  // and gives no row.
  const std::string suframa =
      ", VORNA_VEN.PEDIDO PE, VORNA_VEN.CATEGORIA_PEDIDO CP, VORNA_FIN.CLIENTE C, VORNA_MAT.NOTA_SAIDA_DESCONTO D" +
      nota +
      " AND PE.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO"
      " AND CP.SEQUENCIAL_CATEGORIA_PEDIDO = PE.SEQUENCIAL_CATEGORIA_PEDIDO AND NVL(CP.VALIDA_SUFRAMA, 0) <> 0"
      " AND C.CODIGO_CLIENTE = N.CODIGO_CLIENTE AND C.SUFRAMA IS NOT NULL"
      " AND N.DATA_EMISSAO <= C.DATA_VALIDADE_SUFRAMA"
      " AND D.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA AND D.TIPO = ";
  // Ends inside an open SUBSTR call, and the caller supplies start and length. A slice past the
  // end of the text is null and gives no row: 300 characters fill kinds 4, 5 and 6 with 130, 130
  // and 40.
  const std::string corpo = nota + " AND SUBSTR(N.OBSERVACOES_CORPO, ";
  // QUANTIDADE_REGISTROS counts the text rows too, while TOTAL_PRODUTOS adds up kind 1 alone. A
  // product is charged by quantity when its unit kind is 'U' or it has a billing unit, otherwise
  // by net weight: 10 pieces weighing 250.5 at 4.00 less 0.50 give 35.00 by quantity and 876.75 by
  // weight. Kind 2 leaves out the SUFRAMA types so that they are not listed twice; those rows
  // carry their amount in DESCONTO_SUFRAMA, with TOTAL_ITEM 0.
  std::vector<std::string> l = {
      "SELECT X.*,",
      "       COUNT(*) OVER () QUANTIDADE_REGISTROS,",
      "       SUM(DECODE(X.TIPO, 1, X.TOTAL_ITEM, 0)) OVER () TOTAL_PRODUTOS",
      "  FROM (",
      // 1: the items
      "SELECT 1 TIPO, P.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO,"
      " DECODE(N.TIPO_FRETE, 'F', 2, 'S', 3, 1) TIPO_FRETE,"
      " SUBSTR(DECODE(C.UF, 'EX', NVL(P.DESCRICAO_EXPORTACAO, P.DESCRICAO_FATURAMENTO), P.DESCRICAO_FATURAMENTO),"
      " 1, 50) DESCRICAO,"
      " I.PESO_LIQUIDO, I.CODIGO_SITUACAO_TRIBUTARIA,"
      " NVL(I.CODIGO_UNIDADE_MEDIDA_FATURAM, P.CODIGO_UNIDADE_MEDIDA) CODIGO_UNIDADE_MEDIDA,"
      " I.QUANTIDADE, I.VALOR_UNITARIO,"
      " ROUND(DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', I.QUANTIDADE,"
      " DECODE(I.CODIGO_UNIDADE_MEDIDA_FATURAM, NULL, I.PESO_LIQUIDO, I.QUANTIDADE))"
      " * (I.VALOR_UNITARIO - NVL(I.DESCONTO, 0)), 2) TOTAL_ITEM,"
      " 0 DESCONTO_SUFRAMA, I.ALIQUOTA_ICMS, I.ALIQUOTA_IPI, I.VALOR_IPI,"
      " CF.CODIGO_CLASSIFICACAO, CF.CODIGO_NCM CLASSIFICACAO_FISCAL,"
      " VORNA_VEN.CODIGO_NATUREZA(N.SEQUENCIAL_NOTA_SAIDA) CODIGO_NATUREZA_OPERACAO, CF.CODIGO_NCM, NULL OBSERVACAO_CORPO,"
      " I.TIPO_UNIDADE_MEDIDA, I.CODIGO_UNIDADE_MEDIDA_FATURAM"
      "  FROM VORNA_MAT.NOTA_SAIDA N, VORNA_VEN.ITEM_SAIDA_PRODUTO I, VORNA_VEN.PRODUTO P,"
      " VORNA_FIS.CLASSIFICACAO_FISCAL CF, VORNA_FIN.CLIENTE C" +
          nota +
          " AND I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA"
          " AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
          " AND CF.ID_CLASSIFICACAO_FISCAL (+) = P.ID_CLASSIFICACAO_FISCAL"
          " AND C.CODIGO_CLIENTE = N.CODIGO_CLIENTE",
      " UNION ALL ",
      // 2: the discounts
      linhaTexto(2,
                 "DECODE(D.TIPO, 'PR', 'DESCONTO PROMOCIONAL.....:  ', 'DESCONTO CONCEDIDO.......:  ')"
                 " || TO_CHAR(D.PERCENTUAL, 'FM990D00') || '%'",
                 "D.VALOR", "0", "NULL",
                 ", VORNA_MAT.NOTA_SAIDA_DESCONTO D" + nota +
                     " AND D.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA"
                     " AND D.TIPO NOT IN ('ES', 'SF', 'IC', 'SP', 'SC')"),
      " UNION ALL ",
      // 3: the load's seal
      linhaTexto(3, "'NUMERO DO LACRE..........:  ' || R.NUMERO_LACRE", "0", "0", "NULL",
                 ", VORNA_VEN.ROMANEIO R" + pedido +
                     " AND R.SEQUENCIAL_ROMANEIO = PE.SEQUENCIAL_ROMANEIO"
                     " AND R.NUMERO_LACRE IS NOT NULL AND R.NUMERO_LACRE <> '0'"),
      " UNION ALL ",
      // 4 to 6: the body observation in slices of 130
      linhaTexto(4, "NULL", "0", "0", "SUBSTR(N.OBSERVACOES_CORPO, 1, 130)", corpo + "1, 130) IS NOT NULL"),
      " UNION ALL ",
      linhaTexto(5, "NULL", "0", "0", "SUBSTR(N.OBSERVACOES_CORPO, 131, 130)", corpo + "131, 130) IS NOT NULL"),
      " UNION ALL ",
      linhaTexto(6, "NULL", "0", "0", "SUBSTR(N.OBSERVACOES_CORPO, 261, 130)", corpo + "261, 130) IS NOT NULL"),
      " UNION ALL ",
      // 7: the delivery-place observation of the company
      linhaTexto(7, "NULL", "0", "0", "SUBSTR(PAR.OBSERVACAO_LOCAL_ENTREGA, 1, 80)",
                 ", VORNA_VEN.PARAMETROS PAR" + pedido +
                     " AND PE.SEQUENCIAL_LOCAL_ENTREGA IS NOT NULL AND PAR.CODIGO_EMPRESA = N.CODIGO_EMPRESA"
                     " AND PAR.OBSERVACAO_LOCAL_ENTREGA IS NOT NULL"),
      " UNION ALL ",
      // 8, 9: the delivery place
      linhaTexto(8, "NULL", "0", "0", "L.NOME || ' - ' || L.ENDERECO",
                 ", VORNA_VEN.LOCAL_ENTREGA L" + pedido +
                     " AND L.SEQUENCIAL_LOCAL_ENTREGA = PE.SEQUENCIAL_LOCAL_ENTREGA"),
      " UNION ALL ",
      linhaTexto(9, "NULL", "0", "0", "L.BAIRRO || ' - ' || L.CIDADE || ' - ' || L.CEP || ' - ' || L.UF",
                 ", VORNA_VEN.LOCAL_ENTREGA L" + pedido +
                     " AND L.SEQUENCIAL_LOCAL_ENTREGA = PE.SEQUENCIAL_LOCAL_ENTREGA"),
      " UNION ALL ",
      // 10 to 13: the SUFRAMA discounts, while the client's registration is valid
      linhaTexto(10, "NULL", "0", "D.VALOR", "'Desconto Referente ICMS Suframa'", suframa + "'SF'"),
  };
  // Kind 11 has two meanings: the client's registration here and an ICMS discount in the other
  // branch. A layout that tests kinds has to be used with the statement it was written for.
  if (helvan) {
    // Helvan's rows without a product carry no freight kind: the freight box reads the kind of the last row.
    for (std::string& linha : l) {
      // The search text begins with NULL CODIGO_PRODUTO, so it finds rows written by linhaTexto
      // and passes over the product row, which has P.CODIGO_PRODUTO there and keeps its freight
      // kind. It has to match the wording of linhaTexto letter for letter, because a row in which
      // it is not found stays as it is.
      const std::string frete = "NULL CODIGO_PRODUTO, DECODE(N.TIPO_FRETE, 'F', 2, 'S', 3, 1) TIPO_FRETE";
      if (const auto p = linha.find(frete); p != std::string::npos)
        linha.replace(p, frete.size(), "NULL CODIGO_PRODUTO, NULL TIPO_FRETE");
    }
    l.push_back(" UNION ALL ");
    // 11: the client's SUFRAMA registration, while it is valid
    l.push_back(linhaTexto(11, "NULL", "0", "0", "'CODIGO SUFRAMA: ' || C.SUFRAMA",
                           ", VORNA_VEN.PEDIDO PE, VORNA_VEN.CATEGORIA_PEDIDO CP, VORNA_FIN.CLIENTE C" + nota +
                               " AND PE.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO"
                               " AND CP.SEQUENCIAL_CATEGORIA_PEDIDO = PE.SEQUENCIAL_CATEGORIA_PEDIDO"
                               " AND NVL(CP.VALIDA_SUFRAMA, 0) <> 0 AND C.CODIGO_CLIENTE = N.CODIGO_CLIENTE"
                               " AND C.SUFRAMA IS NOT NULL AND N.DATA_EMISSAO <= C.DATA_VALIDADE_SUFRAMA"));
  } else {
    // Each row brings its own UNION ALL, since the list ends in a SELECT at this point. The three
    // types share the conditions of kind 10 and add the rate to the label, so an 'IC' discount of
    // 7 reads ICMS DISPENSADO 7,00% where the session uses a decimal comma.
    for (const std::string& linha : {
             std::string(" UNION ALL "),
             linhaTexto(11, "NULL", "0", "D.VALOR", "'ICMS DISPENSADO ' || TO_CHAR(D.PERCENTUAL, 'FM990D00') || '%'", suframa + "'IC'"),
             std::string(" UNION ALL "),
             linhaTexto(12, "NULL", "0", "D.VALOR", "'DESCONTO PIS SUFRAMA ' || TO_CHAR(D.PERCENTUAL, 'FM990D00') || '%'", suframa + "'SP'"),
             std::string(" UNION ALL "),
             linhaTexto(13, "NULL", "0", "D.VALOR", "'DESCONTO COFINS SUFRAMA ' || TO_CHAR(D.PERCENTUAL, 'FM990D00') || '%'", suframa + "'SC'")})
      l.push_back(linha);
  }
  // Closes the derived table X and sorts its rows. Oracle puts nulls last in ascending order, so
  // the text rows, which have no product code, follow the products and sort among themselves by
  // kind. itemNotaGeral removes and restores exactly two closing lines, so these have to remain
  // the last two entries of the list.
  for (const char* linha : {
           "       ) X",
           " ORDER BY X.CODIGO_PRODUTO, X.TIPO"})
    l.emplace_back(linha);
  return l;
}

// The general item rows: Helvan's kinds, then as kind 12 the observations of the products' ICMS groups for the
// client's state, once each; ordered by product code and kind, the text rows after the products.
std::vector<std::string> itemNotaGeral() {
  // The list is built anew by this call, so the changes below do not reach the statement given to
  // Q_Item_Nota_Helvan.
  std::vector<std::string> l = itemNotaFrig(true);
  // The closing bracket and the ORDER BY are set aside, so that the new branch lands inside the
  // derived table. Appended after them it would follow the ORDER BY and the statement would not
  // parse.
  const std::vector<std::string> fim(l.end() - 2, l.end());
  l.resize(l.size() - 2);
  l.push_back(" UNION ALL ");
  // DISTINCT sits in a subselect because linhaTexto writes a plain SELECT: an observation shared
  // by three products would otherwise give three equal rows. The subselect hands out the invoice
  // key so that G can be joined to N, and its own invoice table is called NG to keep it apart from
  // the outer one.
  l.push_back(linhaTexto(12, "NULL", "0", "0", "G.OBSERVACAO",
                         ", (SELECT DISTINCT I.SEQUENCIAL_NOTA_SAIDA, IG.OBSERVACAO"
                         "     FROM VORNA_VEN.ITEM_SAIDA_PRODUTO I, VORNA_VEN.PRODUTO P, VORNA_VEN.ITEM_GRUPO_ICMS IG,"
                         "          VORNA_MAT.NOTA_SAIDA NG, VORNA_FIN.CLIENTE C"
                         "    WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA"
                         "      AND NG.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA"
                         "      AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO AND C.CODIGO_CLIENTE = NG.CODIGO_CLIENTE"
                         "      AND IG.SEQUENCIAL_GRUPO_ICMS = P.SEQUENCIAL_GRUPO_ICMS"
                         "      AND IG.SEQUENCIAL_CATEGORIA_PEDIDO = NG.SEQUENCIAL_CATEGORIA_PEDIDO AND IG.UF = C.UF"
                         "      AND IG.OBSERVACAO IS NOT NULL) G"
                         " WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA"
                         " AND G.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA"));
  // As Helvan's text rows, this one carries no freight kind.
  std::string& grupo = l.back();
  const std::string frete = "DECODE(N.TIPO_FRETE, 'F', 2, 'S', 3, 1) TIPO_FRETE";
  // The text is found because linhaTexto wrote it into the row just added. If the wording changes
  // there it has to change here as well, since replace throws std::out_of_range for a position of
  // npos.
  grupo.replace(grupo.find(frete), frete.size(), "NULL TIPO_FRETE");
  l.insert(l.end(), fim.begin(), fim.end());
  return l;
}

// The items of the billing methods that bill by entity: no text rows; the export description for a foreign client.
std::vector<std::string> itemNotaMetodoC() {
  // The charge is by quantity for unit kind 'U' and by net weight otherwise, even when the item
  // has a billing unit; itemNotaFrig uses the quantity in that case. TOTAL_PRODUTOS adds the row
  // totals after rounding, so it agrees with the rows shown: 10.01 and 20.02 give 30.03. The sum
  // is repeated on each row.
  return {
      "SELECT X.*, SUM(X.TOTAL_ITEM) OVER () TOTAL_PRODUTOS",
      "  FROM (SELECT P.CODIGO_PRODUTO,",
      "               SUBSTR(DECODE(C.UF, 'EX', P.DESCRICAO_EXPORTACAO, P.DESCRICAO_FATURAMENTO), 1, 50) DESCRICAO,",
      "               I.CODIGO_SITUACAO_TRIBUTARIA,",
      "               NVL(I.CODIGO_UNIDADE_MEDIDA_FATURAM, P.CODIGO_UNIDADE_MEDIDA) CODIGO_UNIDADE_MEDIDA,",
      "               I.QUANTIDADE, I.PESO_LIQUIDO, I.VALOR_UNITARIO,",
      "               ROUND(DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', I.QUANTIDADE, I.PESO_LIQUIDO)",
      "                     * (I.VALOR_UNITARIO - NVL(I.DESCONTO, 0)), 2) TOTAL_ITEM,",
      "               I.ALIQUOTA_ICMS, I.ALIQUOTA_IPI, I.VALOR_IPI, CF.CODIGO_NCM,",
      "               DECODE(N.TIPO_FRETE, 'F', 2, 'S', 3, 1) TIPO_FRETE",
      "          FROM VORNA_MAT.NOTA_SAIDA N, VORNA_VEN.ITEM_SAIDA_PRODUTO I, VORNA_VEN.PRODUTO P,",
      "               VORNA_FIS.CLASSIFICACAO_FISCAL CF, VORNA_FIN.CLIENTE C",
      "         WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA",
      "           AND I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA",
      "           AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
      "           AND CF.ID_CLASSIFICACAO_FISCAL (+) = P.ID_CLASSIFICACAO_FISCAL",
      "           AND C.CODIGO_CLIENTE = N.CODIGO_CLIENTE) X",
      " ORDER BY X.CODIGO_PRODUTO",
  };
}

// Composes the query for an invoice's ICMS-group observations, cut to largura characters.
// clientePeloPedido decides whose client supplies the state, the order's when true and the
// invoice's when false. The category is the order's in both cases, whereas observacoesGrupoIcms
// takes the invoice's.
std::vector<std::string> observacao(int largura, bool clientePeloPedido) {
  // Carriage returns are removed before the cut, so they use up none of the width; line feeds stay
  // in. DISTINCT compares the cut texts: at width 145, two observations that first differ at
  // character 200 come out as one row.
  return {
      "SELECT DISTINCT SUBSTR(REPLACE(IG.OBSERVACAO, CHR(13), ''), 1, " + std::to_string(largura) + ") OBSERVACAO",
      "  FROM VORNA_MAT.NOTA_SAIDA N, VORNA_VEN.PEDIDO PE, VORNA_VEN.ITEM_SAIDA_PRODUTO I,",
      "       VORNA_VEN.PRODUTO P, VORNA_VEN.ITEM_GRUPO_ICMS IG, VORNA_FIN.CLIENTE C",
      " WHERE N.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida",
      "   AND PE.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO",
      "   AND I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA",
      "   AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
      "   AND IG.SEQUENCIAL_GRUPO_ICMS = P.SEQUENCIAL_GRUPO_ICMS",
      std::string("   AND C.CODIGO_CLIENTE = ") + (clientePeloPedido ? "PE" : "N") + ".CODIGO_CLIENTE",
      "   AND IG.UF = C.UF",
      "   AND IG.SEQUENCIAL_CATEGORIA_PEDIDO = PE.SEQUENCIAL_CATEGORIA_PEDIDO",
      "   AND IG.OBSERVACAO IS NOT NULL",
  };
}

// The receivables of the order that this invoice or no invoice names take the invoice's number in front of their
// instalment suffix ("-1", "-2" ...).
std::string renumeraTitulos(const char* adiantamento) {
  // For invoice 4521, receivable 980-2 has its dash at position 4, keeps -2 from there and becomes
  // 4521-2; a number without a dash becomes plain 4521. Running it again gives the same numbers.
  // NVL lets a relation without an invoice count as this invoice's, and a relation to another
  // invoice is left alone. adiantamento is appended inside the subselect, so it is either empty or
  // a further AND condition on R.
  return std::string(
             "  UPDATE VORNA_FIN.TITULO_RECEBER T\n"
             "     SET T.NUMERO_TITULO = :nota || DECODE(VORNA.POS(T.NUMERO_TITULO, '-'), 0, NULL,\n"
             "                                  SUBSTR(T.NUMERO_TITULO, VORNA.POS(T.NUMERO_TITULO, '-')))\n"
             "   WHERE T.SEQUENCIAL_TITULO_RECEBER IN\n"
             "         (SELECT R.SEQUENCIAL_TITULO_RECEBER\n"
             "            FROM VORNA_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
             "           WHERE R.SEQUENCIAL_PEDIDO = :sequencial_pedido\n"
             "             AND NVL(R.SEQUENCIAL_NOTA_SAIDA, :sequencial_nota_saida) = :sequencial_nota_saida") +
         adiantamento + ");\n";
}

// No COMMIT of its own: it runs between the sequence lock and the write-back that advances the sequence, and a
// commit here would release the lock, so that another workstation would read the same maximum and issue the same
// number. The host commits after the export (a preview, a refused invoice keep the renumbering then).
std::string atualizaTitulo() { return "BEGIN\n" + renumeraTitulos("") + "END;"; }

// The sequence only moves up: a lower number would let later invoices reuse fiscal numbers.
const char* kSequencia =
    "  UPDATE VORNA_MAT.NOTA_SAIDA_SEQUENCIA\n"
    "     SET SEQUENCIA_NOTA = :nota\n"
    "   WHERE CODIGO_EMPRESA = :empresa\n"
    "     AND NVL(SEQUENCIA_NOTA, 0) < :nota;\n";

// Writes an issued invoice back in one PL/SQL block: state, series, kind and number on the
// invoice, the print date on its order, the receivables' numbers, the company's sequence and the
// document of the entity's account entries. The COMMIT comes last, so the changes become permanent
// together and a lock held on the sequence lasts until then. Receivables for advances are
// renumbered too. NVL on DOCUMENTO lets entries without a document be updated, while those that
// already bear the number are not touched.
std::string atualizaNotaC() {
  return std::string(
             "BEGIN\n"
             "  UPDATE VORNA_MAT.NOTA_SAIDA\n"
             "     SET SITUACAO = 'I', SERIE = :serie, ESPECIE = :especie, NOTA_SAIDA = :nota\n"
             "   WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida;\n"
             "  UPDATE VORNA_VEN.PEDIDO\n"
             "     SET DATA_IMPRESSAO_NOTA = SYSDATE\n"
             "   WHERE SEQUENCIAL_PEDIDO = :sequencial_pedido;\n") +
         renumeraTitulos("") + kSequencia +
         "  UPDATE VORNA_VEN.CONTA_CORRENTE_ENTIDADE\n"
         "     SET DOCUMENTO = TO_CHAR(:nota)\n"
         "   WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida\n"
         "     AND NVL(DOCUMENTO, ' ') <> TO_CHAR(:nota);\n"
         "  COMMIT;\n"
         "END;";
}

// The shorter write-back: the series is fixed at '1', the kind is not written and no account entry
// is changed, so it binds neither :serie nor :especie. Receivables marked as advances keep their
// numbers, through the condition passed to renumeraTitulos. As in atualizaNotaC the COMMIT ends
// the block, after the sequence has moved up.
std::string atualizaNota() {
  return std::string(
             "BEGIN\n"
             "  UPDATE VORNA_MAT.NOTA_SAIDA\n"
             "     SET SITUACAO = 'I', SERIE = '1', NOTA_SAIDA = :nota\n"
             "   WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida;\n"
             "  UPDATE VORNA_VEN.PEDIDO\n"
             "     SET DATA_IMPRESSAO_NOTA = SYSDATE\n"
             "   WHERE SEQUENCIAL_PEDIDO = :sequencial_pedido;\n") +
         renumeraTitulos("\n             AND NVL(R.TITULO_ADIANTAMENTO, 0) = 0") + kSequencia +
         "  COMMIT;\n"
         "END;";
}

// Makes a closed query on kDatabaseName from a list of lines; without lines it has a name but no
// SQL. A list of three or more literals in braces can mean a vector alone, whereas one or two
// would also fit the std::string overload, so short statements name the vector type in the call.
std::unique_ptr<TQuery> query(const std::string& name, const std::vector<std::string>& lines = {}) {
  auto q = std::make_unique<TQuery>();
  q->Name = name;
  q->setDatabaseName(kDatabaseName);
  for (const auto& line : lines) q->SQL().Add(line);
  return q;
}

// For a statement held as one text, such as the header and the PL/SQL blocks. SetText takes the
// place of adding line by line.
std::unique_ptr<TQuery> query(const std::string& name, const std::string& text) {
  auto q = query(name);
  q->SQL().SetText(text);
  return q;
}

// Makes a printer with its page measured in lines and columns. The arguments are four plain
// integers in the order lines, columns, LPP, font size, so a swapped pair would compile unnoticed.
std::unique_ptr<TRDprint> printer(int lines, int columns, int lpp, int pitch) {
  auto p = std::make_unique<TRDprint>();
  p->TamanhoQteLinhas = lines;
  p->TamanhoQteColunas = columns;
  p->TamanhoQteLPP = lpp;
  p->FonteTamanhoPadrao = pitch;
  return p;
}

// The duplicata rows of the selected invoices: receivables of kind 'CA' of each invoice (or of its order when the
// relation names no invoice); ends in its WHERE clause, which the layouts extend.
std::vector<std::string> sqlImpressaoDuplicata() {
  // The due date is the original one when IMPRESSAO_VENCIMENTO_FAT is 'O', otherwise the current
  // one. CONFIG_VORNA is again read without a join condition and has to hold one row. The
  // statement names no invoice, so the text added to it has to begin with AND. CIDADE is returned
  // under the name DESCRICAO, which Q_Duplicata_Marchant repeats so that both give the same
  // columns.
  return {
      "SELECT T.SEQUENCIAL_TITULO_RECEBER, T.DATA_EMISSAO, T.NUMERO_TITULO,",
      "       DECODE(CFG.IMPRESSAO_VENCIMENTO_FAT, 'O', T.DATA_VENCIMENTO_ORIGINAL, T.DATA_VENCIMENTO) DATA_VENCIMENTO,",
      "       T.DESCONTO, T.VALOR, T.DATA_DESCONTO, NF.SEQUENCIAL_NOTA_SAIDA, NF.NOTA_SAIDA,",
      "       CL.RAZAO_SOCIAL, CL.ENDERECO, CL.CEP, CL.CGC, CL.INSCRICAO_ESTADUAL, CL.CIDADE DESCRICAO, CL.UF",
      "  FROM VORNA_MAT.NOTA_SAIDA NF, VORNA_FIN.RELACIONAMENTO_TITULO_RECEBER R, VORNA_FIN.TITULO_RECEBER T,",
      "       VORNA_FIN.ESPECIE_TITULO E, VORNA_FIN.CLIENTE CL, VORNA.CONFIG_VORNA CFG",
      " WHERE R.SEQUENCIAL_PEDIDO = NF.SEQUENCIAL_PEDIDO",
      "   AND NVL(R.SEQUENCIAL_NOTA_SAIDA, NF.SEQUENCIAL_NOTA_SAIDA) = NF.SEQUENCIAL_NOTA_SAIDA",
      "   AND T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER",
      "   AND E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO",
      "   AND E.TIPO = 'CA'",
      "   AND CL.CODIGO_CLIENTE = NF.CODIGO_CLIENTE",
  };
}

}  // namespace

// Sets the page of the invoice form: 72 lines of 170 columns in the 20 cpi font. The constructor
// applies it to a printer passed in through the setup as well, so values set there beforehand for
// these four properties are overwritten.
void DesenhoImpressoraNota(TRDprint& printer) {
  printer.TamanhoQteLinhas = 72;
  printer.TamanhoQteColunas = 170;
  printer.TamanhoQteLPP = 0;
  printer.FonteTamanhoPadrao = TamanhoFonte::Cpi20;
}

// The text is composed at the first call and kept for the life of the program, so the reference
// stays valid and the header query and SQLImprimeNota start from the same statement.
const std::string& sqlImprimeNota() {
  static const std::string text = header();
  return text;
}

// Composed once, without Helvan's changes, and loaded into two queries of the window, Q_Item_Nota
// and Q_Item_Nota_Frig.
const std::vector<std::string>& sqlItemNotaFrig() {
  static const std::vector<std::string> lines = itemNotaFrig();
  return lines;
}

// Builds the form in a local pointer and stores it in the window at the very end, once the lookups
// have succeeded. Most queries are left closed for the layouts to bind and open; the grid, the two
// counts on the load and the company's parameters are opened here. setup is taken by value because
// its printer is moved out of it.
NotaFaturadaWindow::NotaFaturadaWindow(Connection& connection, NotaFaturadaSetup setup) {
  database_ = std::make_unique<TDatabase>(nullptr);
  database_->setDatabaseName(kDatabaseName);
  database_->Attach(&connection);

  auto f = std::make_unique<TF_Nota_Faturada>();
  f->Name = "F_Nota_Faturada";
  // Two ways into the grid: invoices whose order is on the load, or the current invoice by its own
  // key. The second keeps an invoice without a load in its own grid, where the load parameter is
  // -1. E is an outer join, so an invoice whose company is not found still shows, without the
  // company's name.
  f->Q_Nota_Fiscal = query("Q_Nota_Fiscal", {
      "SELECT N.*, E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, E.SIF, P.SEQUENCIAL_ROMANEIO",
      "  FROM VORNA_MAT.NOTA_SAIDA N, VORNA_VEN.PEDIDO P, VORNA_FIS.EMPRESA E",
      " WHERE P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO",
      "   AND E.CODIGO_EMPRESA (+) = N.CODIGO_EMPRESA",
      "   AND (P.SEQUENCIAL_ROMANEIO = :romaneio OR N.SEQUENCIAL_NOTA_SAIDA = :nota)",
      " ORDER BY N.SEQUENCIAL_NOTA_SAIDA",
  });
  f->Extenso1 = std::make_unique<TExtenso>();
  f->Q_Impressao_Duplicata = query("Q_Impressao_Duplicata", sqlImpressaoDuplicata());
  // Takes over the caller's printer if there is one and makes a new one otherwise; either way the
  // form owns it from here on.
  f->RDprint = setup.printer ? std::move(setup.printer) : std::make_unique<TRDprint>();
  DesenhoImpressoraNota(*f->RDprint);
  // Without dialogs in the setup the printer keeps the ones it already has, which matters for a
  // printer that was passed in.
  if (setup.dialogs) f->RDprint->Dialogs = setup.dialogs;
  f->Q_Item_Nota = query("Q_Item_Nota", sqlItemNotaFrig());
  // The instalments are found through the order, so the relation must name this invoice or none;
  // one tied to another invoice of the same order is left out. Receivables marked as advances are
  // left out as well. The date shown is the original due date when the configuration says 'O'.
  f->Q_Fatura = query("Q_Fatura", {
      "SELECT T.NUMERO_TITULO,",
      "       DECODE(CFG.IMPRESSAO_VENCIMENTO_FAT, 'O', T.DATA_VENCIMENTO_ORIGINAL, T.DATA_VENCIMENTO) DATA_VENCIMENTO,",
      "       T.VALOR",
      "  FROM VORNA_MAT.NOTA_SAIDA N, VORNA_FIN.RELACIONAMENTO_TITULO_RECEBER R,",
      "       VORNA_FIN.TITULO_RECEBER T, VORNA.CONFIG_VORNA CFG",
      " WHERE N.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida",
      "   AND R.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO",
      "   AND NVL(R.SEQUENCIAL_NOTA_SAIDA, N.SEQUENCIAL_NOTA_SAIDA) = N.SEQUENCIAL_NOTA_SAIDA",
      "   AND NVL(R.TITULO_ADIANTAMENTO, 0) = 0",
      "   AND T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER",
      " ORDER BY T.DATA_VENCIMENTO, T.NUMERO_TITULO",
  });
  // An observation goes up to 450 characters here and in Q_Observacao_MetodoC, which has the same
  // text, and up to 145 in Q_ObservacaoMarchant, where the order's client decides the state.
  f->Q_Observacao = query("Q_Observacao", observacao(450, false));
  f->Q_Imprime_Nota = query("Q_Imprime_Nota", sqlImprimeNota());
  f->Q_Item_Pedido = query("Q_Item_Pedido", itemPedido());
  f->Q_TituloNota = query("Q_TituloNota", tituloNota());
  // The first DECODE compares the operation code with its whole part: 5102 is written without
  // decimals and 5102.1 with one. TO_CHAR leaves room for a sign in front, so both texts begin
  // with a blank.
  f->Q_Resumo = query("Q_Resumo", {
      "SELECT DECODE(TRUNC(T.CODIGO_NATUREZA_OPERACAO), T.CODIGO_NATUREZA_OPERACAO,",
      "              TO_CHAR(T.CODIGO_NATUREZA_OPERACAO, '9999'),",
      "              TO_CHAR(T.CODIGO_NATUREZA_OPERACAO, '9999.9')) CODIGO_NATUREZA_OPERACAO,",
      "       T.BASE_CALCULO, T.ALIQUOTA, T.IMPOSTO_DEBITADO,",
      "       SUBSTR(T.OBSERVACOES, 1, 20) OBSERVACAO, ROWNUM CONTADOR",
      "  FROM VORNA_FIS.TRIBUTACAO_SAIDA T",
      " WHERE T.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida",
      "   AND T.CODIGO_TIPO_IMPOSTO = 1",
      "   AND T.CODIGO_TIPO_TRIBUTACAO = 1",
  });
  f->Q_Item_Nota_Lusvar = query("Q_Item_Nota_Lusvar", itemNotaLusvar());
  f->RDprint1 = printer(64, 80, 1, 3);
  f->Q_Atualiza_Nota = query("Q_Atualiza_Nota", atualizaNota());
  f->RDPrintDup = printer(36, 80, 0, 1);
  f->Q_Item_Nota_MetodoC = query("Q_Item_Nota_MetodoC", itemNotaMetodoC());
  f->Q_Observacao_MetodoC = query("Q_Observacao_MetodoC", observacao(450, false));
  f->Q_VerificaMarchant = query("Q_VerificaMarchant", {
      "SELECT COUNT(1) QUANTIDADE",
      "  FROM VORNA_VEN.PEDIDO P, VORNA_FIN.REPRESENTANTE R",
      " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
      "   AND R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE",
      "   AND R.TIPO_COMISSAO = 3",
  });
  f->Q_ObservacaoMarchant = query("Q_ObservacaoMarchant", observacao(145, true));
  f->PrintDialog1 = std::make_unique<TPrintDialog>(setup.dialogs);
  f->Q_VerificaDistribuicao = query("Q_VerificaDistribuicao", {
      "SELECT COUNT(1) QUANTIDADE",
      "  FROM VORNA_VEN.ROMANEIO R",
      " WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
      "   AND R.DISTRIBUIR = 'C'",
  });
  // Makes one duplicata out of the invoice itself instead of its receivables: key 0, number 4521-1
  // for invoice 4521, due on the issue date, for the full total. The columns are those of
  // sqlImpressaoDuplicata, so one layout can read either. This text too ends in its WHERE clause
  // without naming an invoice, to be narrowed before it is opened.
  f->Q_Duplicata_Marchant = query("Q_Duplicata_Marchant", {
      "SELECT 0 SEQUENCIAL_TITULO_RECEBER, NF.DATA_EMISSAO, NF.NOTA_SAIDA || '-1' NUMERO_TITULO,",
      "       NF.DATA_EMISSAO DATA_VENCIMENTO, NF.DESCONTO, NF.VALOR_TOTAL VALOR, NULL DATA_DESCONTO,",
      "       NF.SEQUENCIAL_NOTA_SAIDA, NF.NOTA_SAIDA, CL.RAZAO_SOCIAL, CL.ENDERECO, CL.CEP, CL.CGC,",
      "       CL.INSCRICAO_ESTADUAL, CL.CIDADE DESCRICAO, CL.UF",
      "  FROM VORNA_MAT.NOTA_SAIDA NF, VORNA_FIN.CLIENTE CL",
      " WHERE CL.CODIGO_CLIENTE = NF.CODIGO_CLIENTE",
  });
  // Starts without any SQL, so a routine has to supply the statement before opening it.
  f->Q_Titulo_Observacao = query("Q_Titulo_Observacao");
  f->Q_Frete = query("Q_Frete", {
      "SELECT N.CODIGO_CLIENTE, F.FRETE, F.ALIQUOTA_ICMS, F.TIPO_FRETE",
      "  FROM VORNA_MAT.NOTA_SAIDA N, VORNA_FIN.CLIENTE C, VORNA_VEN.PRECO_FRETE F",
      " WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA",
      "   AND C.CODIGO_CLIENTE = N.CODIGO_CLIENTE",
      "   AND F.UF = C.UF",
      "   AND F.TIPO_FRETE = :tipo_frete",
  });
  f->Q_Parametros = query("Q_Parametros", {
      "SELECT P.IMPRIME_FRETE_NOTA, P.UTILIZA_SELO_FISCAL, P.PERCENTUAL_BASE, P.SERIE,",
      "       P.IMPRIME_TIPO_NOTA, P.IMPRIME_IPI_NOTA, P.CONTROLA_NUMERACAO_NOTA",
      "  FROM VORNA_VEN.PARAMETROS P",
      " WHERE P.CODIGO_EMPRESA = :codigo_empresa",
  });
  // The invoice's gross weight is repeated on each item row, so MAX takes it once where a sum
  // would multiply it: items of 100, 50 and 25 with a gross weight of 190 give 175 net and 190
  // gross, not 570. The outer join keeps the gross weight for an invoice without items, whose net
  // weight is then null.
  f->Q_PesoNota = query("Q_PesoNota", {
      "SELECT SUM(I.PESO_LIQUIDO) PESO_LIQUIDO, MAX(N.PESO_BRUTO) PESO_BRUTO",
      "  FROM VORNA_MAT.NOTA_SAIDA N, VORNA_VEN.ITEM_SAIDA_PRODUTO I",
      " WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA",
      "   AND I.SEQUENCIAL_NOTA_SAIDA (+) = N.SEQUENCIAL_NOTA_SAIDA",
  });
  f->Q_Atualiza_NotaC = query("Q_Atualiza_NotaC", atualizaNotaC());
  // Company and invoice are not joined to each other: each is fixed by its own parameter, and the
  // single row puts the company's state beside the state of the invoice's client for comparison.
  f->Q_PesquisaEmpresa = query("Q_PesquisaEmpresa", {
      "SELECT E.CODIGO_EMPRESA, E.UF UF_EMPRESA, C.UF UF_NOTA",
      "  FROM VORNA_FIS.EMPRESA E, VORNA_MAT.NOTA_SAIDA N, VORNA_FIN.CLIENTE C",
      " WHERE E.CODIGO_EMPRESA = :codigo_empresa",
      "   AND N.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida",
      "   AND C.CODIGO_CLIENTE = N.CODIGO_CLIENTE",
  });
  f->RDprint2 = printer(66, 80, 0, 2);
  f->RDprint2->UsaGerenciadorImpr = true;
  f->RDprint3 = printer(66, 80, 0, 2);
  f->RDprint3->UsaGerenciadorImpr = true;
  // A complete statement, unlike Q_Impressao_Duplicata: its invoices are the keys stored under key
  // 1 of CLAUSULA_IN, which have to be written before it is opened. It has columns of its own,
  // such as VALOR_DUPLICATA next to VALOR_NOTA_SAIDA, so the two queries cannot stand in for each
  // other.
  f->Q_Impressao_Duplicata_Pelgar = query("Q_Impressao_Duplicata_Pelgar", {
      "SELECT T.SEQUENCIAL_TITULO_RECEBER, T.DATA_EMISSAO, T.NUMERO_TITULO,",
      "       DECODE(CFG.IMPRESSAO_VENCIMENTO_FAT, 'O', T.DATA_VENCIMENTO_ORIGINAL, T.DATA_VENCIMENTO) DATA_VENCIMENTO,",
      "       T.DESCONTO, T.VALOR VALOR_DUPLICATA, T.DATA_DESCONTO, T.MORA_DIARIA, NF.NOTA_SAIDA,",
      "       NF.VALOR_TOTAL VALOR_NOTA_SAIDA, CL.RAZAO_SOCIAL,",
      "       NVL(CL.ENDERECO_COBRANCA, CL.ENDERECO) ENDERECO_COBRANCA, CL.CIDADE_COBRANCA PRACA_PAGAMENTO,",
      "       CL.UF_COBRANCA, CL.CEP_COBRANCA, CL.CGC, CL.TIPO_PESSOA, CL.INSCRICAO_ESTADUAL",
      "  FROM VORNA_MAT.NOTA_SAIDA NF, VORNA_FIN.RELACIONAMENTO_TITULO_RECEBER R, VORNA_FIN.TITULO_RECEBER T,",
      "       VORNA_FIN.ESPECIE_TITULO E, VORNA_FIN.CLIENTE CL, VORNA.CONFIG_VORNA CFG",
      " WHERE NF.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM VORNA.CLAUSULA_IN WHERE CHAVE = 1)",
      "   AND R.SEQUENCIAL_PEDIDO = NF.SEQUENCIAL_PEDIDO",
      "   AND NVL(R.SEQUENCIAL_NOTA_SAIDA, NF.SEQUENCIAL_NOTA_SAIDA) = NF.SEQUENCIAL_NOTA_SAIDA",
      "   AND T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER",
      "   AND E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO",
      "   AND E.TIPO = 'CA'",
      "   AND CL.CODIGO_CLIENTE = NF.CODIGO_CLIENTE",
      " ORDER BY NF.NOTA_SAIDA, T.NUMERO_TITULO",
  });
  f->Q_Item_Nota_Frig = query("Q_Item_Nota_Frig", sqlItemNotaFrig());
  f->RDprint4 = printer(66, 80, 0, 1);
  f->Q_Obs_Tibrun = query("Q_Obs_Tibrun", obsTibrun());
  f->Q_Nota_Farinha = query("Q_Nota_Farinha", {
      "SELECT N.VALOR_TOTAL, N.FRETE, N.ALIQUOTA_FRETE, N.TIPO_FRETE, COUNT(I.SEQUENCIAL_PRODUTO) QUANTIDADE_ITENS",
      "  FROM VORNA_MAT.NOTA_SAIDA N, VORNA_VEN.ITEM_SAIDA_PRODUTO I",
      " WHERE N.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida",
      "   AND I.SEQUENCIAL_NOTA_SAIDA (+) = N.SEQUENCIAL_NOTA_SAIDA",
      " GROUP BY N.VALOR_TOTAL, N.FRETE, N.ALIQUOTA_FRETE, N.TIPO_FRETE",
  });
  // A price of zero or null counts as no price: the query is then empty, just as when the product
  // is not in the table.
  f->Q_VerificaPauta = query("Q_VerificaPauta", {
      "SELECT PRECO",
      "  FROM VORNA_VEN.ITEM_PRECO",
      " WHERE SEQUENCIAL_PRODUTO = :sequencial_produto",
      "   AND SEQUENCIAL_TABELA_PRECO = :sequencial_tabela_preco",
      "   AND PRECO > 0",
  });
  // The rate and base reduction of the ICMS group of an order's item, for the client's state.
  f->Q_VerificaReducao = query("Q_VerificaReducao", {
      "SELECT IG.ALIQUOTA, IG.REDUCAO",
      "  FROM VORNA_VEN.PEDIDO PE, VORNA_VEN.PRODUTO P, VORNA_VEN.ITEM_GRUPO_ICMS IG, VORNA_FIN.CLIENTE C",
      " WHERE PE.SEQUENCIAL_PEDIDO = :sequencial_pedido",
      "   AND P.SEQUENCIAL_PRODUTO = :sequencial_produto",
      "   AND IG.SEQUENCIAL_GRUPO_ICMS = P.SEQUENCIAL_GRUPO_ICMS",
      "   AND IG.SEQUENCIAL_CATEGORIA_PEDIDO = PE.SEQUENCIAL_CATEGORIA_PEDIDO",
      "   AND C.CODIGO_CLIENTE = PE.CODIGO_CLIENTE",
      "   AND IG.UF = C.UF",
  });
  f->Q_Item_Nota_Helvan = query("Q_Item_Nota_Helvan", itemNotaFrig(true));
  // This block has no COMMIT, unlike the two write-backs above, so its changes stay in the
  // transaction that is open when it runs.
  f->Q_Atualiza_Titulo = query("Q_Atualiza_Titulo", atualizaTitulo());
  f->Q_Item_Nota_Geral = query("Q_Item_Nota_Geral", itemNotaGeral());

  // The grid: the invoices of the current invoice's load, standing on that invoice.
  double romaneio = -1;
  {
    // A short-lived query that finds the load of the current invoice before the grid can be bound.
    // The vector type is written out because two literals in braces would fit both query()
    // overloads and leave the call ambiguous.
    auto q = query("", std::vector<std::string>{"SELECT P.SEQUENCIAL_ROMANEIO FROM VORNA_MAT.NOTA_SAIDA N, VORNA_VEN.PEDIDO P",
                        " WHERE P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO AND N.SEQUENCIAL_NOTA_SAIDA = :nota"});
    q->ParamByName("nota").AsFloat(setup.notaCorrente);
    q->Open();
    // The order is an inner join, so this also refuses an invoice that has no order, not just an
    // unknown key. The form is still a local at this point and is freed by the exception.
    if (q->IsEmpty())
      throw std::runtime_error("a nota fiscal " + FloatToText(setup.notaCorrente) + " não existe");
    // A null load keeps the -1 set above. For load 70 the grid holds all its invoices; with -1 the
    // load condition is there to match nothing, and the grid shows the current invoice alone.
    if (!q->FieldByName("SEQUENCIAL_ROMANEIO").IsNull()) romaneio = q->FieldByName("SEQUENCIAL_ROMANEIO").AsFloat();
  }
  TQuery& grade = *f->Q_Nota_Fiscal;
  grade.ParamByName("romaneio").AsFloat(romaneio);
  grade.ParamByName("nota").AsFloat(setup.notaCorrente);
  grade.Open();
  // The loop leaves the cursor on the current invoice. It is expected to be found, since the
  // lookup above uses the same order join and the grid also selects by this key.
  for (grade.First(); !grade.Eof(); grade.Next())
    if (grade.FieldByName("SEQUENCIAL_NOTA_SAIDA").AsFloat() == setup.notaCorrente) break;
  // Both are counts without GROUP BY, so they give one row even for load -1, with a QUANTIDADE of
  // 0 when nothing matches. A reader can use the field without testing for an empty result.
  for (TQuery* contagem : {f->Q_VerificaMarchant.get(), f->Q_VerificaDistribuicao.get()}) {
    contagem->ParamByName("SEQUENCIAL_ROMANEIO").AsFloat(romaneio);
    contagem->Open();
  }
  // The sales parameters of the session's company, which layouts read as the window holds them when a run starts.
  {
    // The company comes from the database session, through the package function, not from the
    // invoice or the setup. The session therefore has to have its company set before the window is
    // built.
    auto empresa = query("", std::vector<std::string>{"SELECT VORNA.PKG_VORNA.GET_EMPRESA EMPRESA FROM DUAL"});
    empresa->Open();
    // Value() hands the field on without turning it into a number or a text first. With a company
    // that has no PARAMETROS row the query opens empty.
    f->Q_Parametros->ParamByName("codigo_empresa").setValue(empresa->FieldByName("EMPRESA").Value());
    f->Q_Parametros->Open();
  }

  // The window keeps the two base statements as text beside the queries, so the original is still
  // at hand after a layout has extended the SQL of a query.
  f->SQLImprimeNota = sqlImprimeNota();
  // Read back from the query while it still holds the unextended statement, so this has to run
  // before a layout adds conditions.
  f->SQLDuplicata = f->Q_Impressao_Duplicata->SQL().Text();
  f->ModoNumeracao = setup.modoNumeracao;
  f->NumeroProximaNota = setup.numeroProximaNota;
  form_ = std::move(f);
  // Set after the move, when f is already empty; it points at the form without owning it.
  variable_ = form_.get();
}

NotaFaturadaWindow::~NotaFaturadaWindow() {
  // The form goes first because its queries, some of them open, work on the database that is
  // detached next. The test covers a window without a database.
  form_.reset();
  if (database_) database_->Detach();
}

}  // namespace vorna::host
