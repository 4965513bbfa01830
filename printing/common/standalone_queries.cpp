/*
 * Builds the Oracle statements of the standalone invoices as lists of lines and runs none of them.
 * The invoice statement is assembled from a table of named select expressions, from which a
 * layout's ConsultaNota removes, swaps or appends columns and can leave out the company table. The
 * other statements are fixed texts, apart from the unit column of the items and the invoice number
 * in the update after printing. Statements that take a tag pass through ComEtiqueta as their last
 * step. Values come in through bind variables, except the choice of invoices, which is read from
 * rows in VORNA.CLAUSULA_IN.
 */
#include "printing/common/standalone_queries.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace vorna::standalone {

namespace {

// Each entry pairs the name a layout uses to remove or swap a column with its select expression,
// and the order here is the order of the select list. DECODE on ID_PROPRIEDADE_RURAL with NULL
// works as a null test, since Oracle's DECODE treats two nulls as equal: without a rural property
// the address comes from ENTIDADE, with one from PROPRIEDADE_RURAL and its city. A state of 'EX'
// blanks the client's tax number and phone. VALOR_TOTAL_IPI falls back to the invoice's own
// VALOR_IPI when the function gives 0.
constexpr ColunaNota kColunas[] = {
    {"SEQUENCIAL_NOTA_SAIDA", "NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA"},
    {"NOTA_SAIDA", "NOTA_SAIDA.NOTA_SAIDA"},
    {"SEQUENCIAL_PEDIDO", "NOTA_SAIDA.SEQUENCIAL_PEDIDO"},
    {"CODIGO_FORNECEDOR", "NOTA_SAIDA.CODIGO_FORNECEDOR"},
    {"ESPECIE", "NOTA_SAIDA.ESPECIE"},
    {"SERIE", "NOTA_SAIDA.SERIE"},
    {"DATA_SAIDA", "NOTA_SAIDA.DATA_SAIDA"},
    {"HORA_SAIDA", "TO_CHAR(SYSDATE,'HH24:MI:SS') HORA_SAIDA"},
    {"DATA_EMISSAO", "NOTA_SAIDA.DATA_EMISSAO"},
    {"TOTAL_PRODUTOS", "NOTA_SAIDA.TOTAL_PRODUTOS"},
    {"VALOR_TOTAL", "NOTA_SAIDA.VALOR_TOTAL"},
    {"OBSERVACOES", "NOTA_SAIDA.OBSERVACOES"},
    {"DESCONTO", "NOTA_SAIDA.DESCONTO"},
    {"FRETE", "NOTA_SAIDA.FRETE"},
    {"DESPESAS_ACESSORIAS", "NOTA_SAIDA.DESPESAS_ACESSORIAS"},
    {"OBSERVACOES_LIVROS_FISCAIS", "NOTA_SAIDA.OBSERVACOES_LIVROS_FISCAIS"},
    {"OBSERVACOES_CORPO", "NOTA_SAIDA.OBSERVACOES_CORPO"},
    {"OBSERVACOES_ADICIONAIS", "NOTA_SAIDA.OBSERVACOES_ADICIONAIS"},
    {"QUANTIDADE_VOLUMES", "NOTA_SAIDA.QUANTIDADE_VOLUMES"},
    {"ESPECIE_VOLUMES", "NOTA_SAIDA.ESPECIE_VOLUMES"},
    {"MARCA", "NOTA_SAIDA.MARCA"},
    {"SITUACAO", "NOTA_SAIDA.SITUACAO"},
    {"PRORROGACAO_VENCIMENTO", "NOTA_SAIDA.PRORROGACAO_VENCIMENTO"},
    {"DESCONTO_VALOR", "NOTA_SAIDA.DESCONTO_VALOR"},
    {"SEQUENCIAL_ROMANEIO", "NOTA_SAIDA.SEQUENCIAL_ROMANEIO"},
    {"TIPO_FRETE", "DECODE(NOTA_SAIDA.TIPO_FRETE, 'C','1','2') TIPO_FRETE"},
    {"SEQUENCIAL_LANCAMENTO", "NOTA_SAIDA.SEQUENCIAL_LANCAMENTO"},
    {"PESO_BRUTO", "NOTA_SAIDA.PESO_BRUTO"},
    {"PESO_LIQUIDO", "NOTA_SAIDA.PESO_LIQUIDO"},
    {"CODIGO_EMPRESA", "NOTA_SAIDA.CODIGO_EMPRESA"},
    {"RAZAO_SOCIAL_EMPRESA", "E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA"},
    {"SIF", "E.SIF"},
    {"NOME_CLIENTE", "ENTIDADE.CODIGO_ENTIDADE ||' - '|| ENTIDADE.NOME NOME_CLIENTE"},
    {"CODIGO_CLIENTE", "CLIENTE.CODIGO_CLIENTE"},
    {"SEQUENCIAL_MODELO_ROTULO", "CLIENTE.SEQUENCIAL_MODELO_ROTULO"},
    {"SEQUENCIAL_REGIAO_VENDA", "CLIENTE.SEQUENCIAL_REGIAO_VENDA"},
    {"RAZAO_SOCIAL_CLIENTE", "CLIENTE.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE"},
    {"NOME_FANTAZIA", "CLIENTE.NOME_FANTAZIA"},
    {"ENDERECO_CLIENTE",
     "DECODE(NOTA_SAIDA.ID_PROPRIEDADE_RURAL, NULL, ENTIDADE.ENDERECO ||' '|| ENTIDADE.NUMERO, "
     "PROPRIEDADE_RURAL.ENDERECO ||' '|| PROPRIEDADE_RURAL.NUMERO) ENDERECO_CLIENTE"},
    {"BAIRRO_CLIENTE", "DECODE(NOTA_SAIDA.ID_PROPRIEDADE_RURAL, NULL, ENTIDADE.BAIRRO, NULL) BAIRRO_CLIENTE"},
    {"CGC_CLIENTE",
     "(CASE WHEN CONFIG_VORNA.CALCULO_FATURAMENTO IN ('METODO_C') "
     "THEN DECODE(ENTIDADE.UF,'EX','',TRANSLATE(ENTIDADE.CPF_CNPJ,'0123456789.-/','0123456789')) "
     "ELSE DECODE(CLIENTE.UF,'EX','',CLIENTE.CGC) END) CGC_CLIENTE"},
    {"INSCRICAO_ESTADUAL_CLIENTE",
     "DECODE(NOTA_SAIDA.ID_PROPRIEDADE_RURAL, NULL, DECODE(ENTIDADE.UF,'EX','',ENTIDADE.RG_INSCRICAO), "
     "PROPRIEDADE_RURAL.INSCRICAO_PRODUTOR) INSCRICAO_ESTADUAL_CLIENTE"},
    {"E_MAIL", "CLIENTE.E_MAIL"},
    {"FONE_CLIENTE", "DECODE(ENTIDADE.UF,'EX','',ENTIDADE.FONE) FONE_CLIENTE"},
    {"FAX_CLIENTE", "CLIENTE.FAX FAX_CLIENTE"},
    {"CEP_COBRANCA", "CLIENTE.CEP_COBRANCA"},
    {"CIDADE_COBRANCA", "CLIENTE.CIDADE_COBRANCA"},
    {"CAIXA_POSTAL", "CLIENTE.CAIXA_POSTAL"},
    {"CIDADE_CLIENTE", "DECODE(NOTA_SAIDA.ID_PROPRIEDADE_RURAL, NULL, ENTIDADE.CIDADE, C.DESCRICAO) CIDADE_CLIENTE"},
    {"ENDERECO_COBRANCA", "CLIENTE.ENDERECO_COBRANCA ||' '|| CLIENTE.NUMERO_COBRANCA ENDERECO_COBRANCA"},
    {"BAIRRO_COBRANCA", "CLIENTE.BAIRRO_COBRANCA"},
    {"UF_COBRANCA", "CLIENTE.UF_COBRANCA"},
    {"CEP_CLIENTE",
     "DECODE(NOTA_SAIDA.ID_PROPRIEDADE_RURAL, NULL, DECODE(ENTIDADE.UF,'EX','',ENTIDADE.CEP), "
     "PROPRIEDADE_RURAL.CEP) CEP_CLIENTE"},
    {"E_MAIL_COBRANCA", "CLIENTE.E_MAIL_COBRANCA"},
    {"FONE_COBRANCA", "CLIENTE.FONE_COBRANCA"},
    {"FAX_COBRANCA", "CLIENTE.FAX_COBRANCA"},
    {"CAIXA_POSTAL_COBRANCA", "CLIENTE.CAIXA_POSTAL_COBRANCA"},
    {"TIPO_PESSOA", "CLIENTE.TIPO_PESSOA"},
    {"UF_CLIENTE",
     "DECODE(NOTA_SAIDA.ID_PROPRIEDADE_RURAL, NULL, DECODE(ENTIDADE.UF,'EX','',ENTIDADE.UF), C.UF) UF_CLIENTE"},
    {"CGC_MATRIZ", "CLIENTE.CGC_MATRIZ"},
    {"CODIGO_CONTA_CONTABIL", "CLIENTE.CODIGO_CONTA_CONTABIL"},
    {"SUFRAMA", "CLIENTE.SUFRAMA"},
    {"LIMITE_CREDITO", "CLIENTE.LIMITE_CREDITO"},
    {"PONTO_REFERENCIA", "CLIENTE.PONTO_REFERENCIA"},
    {"RAMO_ATIVIDADE", "TIPO_CLIENTE.DESCRICAO RAMO_ATIVIDADE"},
    {"SEQUENCIAL_TRANSPORTADORA", "TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA"},
    {"RAZAO_SOCIAL_TRANSPORTADORA",
     "(CASE WHEN (TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA IS NULL) THEN 'O PROPRIO' "
     "ELSE TRANSPORTADORA.RAZAO_SOCIAL END) RAZAO_SOCIAL_TRANSPORTADORA"},
    {"ENDERECO_TRANSPORTADORA", "TRANSPORTADORA.ENDERECO ||' '|| TRANSPORTADORA.NUMERO ENDERECO_TRANSPORTADORA"},
    {"BAIRRO_TRANSPORTADORA", "TRANSPORTADORA.BAIRRO BAIRRO_TRANSPORTADORA"},
    {"CIDADE_TRANSPORTADORA", "TRANSPORTADORA.CIDADE CIDADE_TRANSPORTADORA"},
    {"CEP_TRANSPORTADORA", "TRANSPORTADORA.CEP CEP_TRANSPORTADORA"},
    {"UF_TRANSPORTADORA", "TRANSPORTADORA.UF UF_TRANSPORTADORA"},
    {"CGC_TRANSPORTADORA", "TRANSPORTADORA.CGC CGC_TRANSPORTADORA"},
    {"INSCRICAO_ESTADUAL_TRANSP", "TRANSPORTADORA.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRANSP"},
    {"FONE_TRANSPORTADORA", "TRANSPORTADORA.TELEFONE FONE_TRANSPORTADORA"},
    {"FAX_TRANSPORTADORA", "TRANSPORTADORA.FAX FAX_TRANSPORTADORA"},
    {"PLACA_VEICULO", "NOTA_SAIDA.PLACA_VEICULO"},
    {"OBSERVACAO_NOTA", "NOTA_SAIDA.OBSERVACOES_CORPO OBSERVACAO_NOTA"},
    {"DESCRICAO_CATEGORIA", "CATEGORIA_PEDIDO.DESCRICAO DESCRICAO_CATEGORIA"},
    {"CODIGO_NATUREZA_OPERACAO",
     "VORNA_VEN.CODIGO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) CODIGO_NATUREZA_OPERACAO"},
    {"DESCRICAO_NATUREZA_OPERACAO",
     "VORNA_VEN.DESCRICAO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) DESCRICAO_NATUREZA_OPERACAO"},
    {"ALIQUOTA_ICMS", "VORNA_FIS.ALIQUOTA_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) ALIQUOTA_ICMS"},
    {"BASE_ICMS", "VORNA_FIS.BASE_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) BASE_ICMS"},
    {"IMPOSTO_ICMS", "VORNA_FIS.VALOR_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) IMPOSTO_ICMS"},
    {"BASE_ICMS_SUBSTITUICAO",
     "VORNA_FIS.BASE_ICMS_SUBSTITUICAO(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) BASE_ICMS_SUBSTITUICAO"},
    {"IMPOSTO_ICMS_SUBSTITUICAO", "VORNA_FIS.VALOR_ICMS_SUBSTITUICAO(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA)"},
    {"VALOR_TOTAL_IPI",
     "DECODE(VORNA_FIS.VALOR_IPI(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA), 0, NOTA_SAIDA.VALOR_IPI, "
     "VORNA_FIS.VALOR_IPI(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA)) VALOR_TOTAL_IPI"},
};
// The substitution amount's alias is the layout's: its text above ends before the alias.
constexpr const char* kColunaSubstituicao = "IMPOSTO_ICMS_SUBSTITUICAO";

// The two columns read from EMPRESA E. They must go whenever that table goes, or the select list
// would name an alias the FROM clause lacks. A new column taken from E has to be added here.
bool daEmpresa(const char* nome) {
  return std::strcmp(nome, "RAZAO_SOCIAL_EMPRESA") == 0 || std::strcmp(nome, "SIF") == 0;
}

// Compares the text and not the pointers, because a layout's names and the table's names are
// separate literals.
bool nomeado(std::span<const char* const> nomes, const char* nome) {
  return std::any_of(nomes.begin(), nomes.end(), [&](const char* n) { return std::strcmp(n, nome) == 0; });
}

// Gives null for an unknown name, which SqlNotasAvulsas reads as an error in a layout's lists and
// as "no swap" while it builds the columns. The pointer leads into the caller's array and lives no
// longer than that array.
const ColunaNota* achaColuna(std::span<const ColunaNota> colunas, const char* nome) {
  for (const ColunaNota& c : colunas)
    if (std::strcmp(c.nome, nome) == 0) return &c;
  return nullptr;
}

// These arrays stand at namespace scope because ConsultaNomeDaEntidade returns views of them,
// which have to stay valid after it returns.
constexpr const char* kSemHoraNemSubstituicao[] = {"HORA_SAIDA", "BASE_ICMS_SUBSTITUICAO", "IMPOSTO_ICMS_SUBSTITUICAO"};
constexpr ColunaNota kNomeDaEntidade[] = {{"NOME_CLIENTE", "ENTIDADE.NOME NOME_CLIENTE"}};
// NVL falls back column by column: a property with a description but no BAIRRO prints its
// description with the entity's district. Without a property the outer join gives nulls, so both
// columns come from the entity. Each text carries its own alias, since a swap replaces the whole
// expression.
constexpr ColunaNota kNomeEPropriedadeDescrita[] = {
    {"NOME_CLIENTE", "ENTIDADE.NOME NOME_CLIENTE"},
    {"ENDERECO_CLIENTE",
     "NVL(PROPRIEDADE_RURAL.DESCRICAO, ENTIDADE.ENDERECO || ' ' || ENTIDADE.NUMERO) ENDERECO_CLIENTE"},
    {"BAIRRO_CLIENTE", "NVL(PROPRIEDADE_RURAL.BAIRRO, ENTIDADE.BAIRRO) BAIRRO_CLIENTE"},
};

}  // namespace

// The result has no SIF or RAZAO_SOCIAL_EMPRESA column, so a form that prints the producer line
// needs another query. The explicit spans give both branches of the choice one type, as the two
// arrays differ in length.
ConsultaNota ConsultaNomeDaEntidade(bool propriedadeDescrita) {
  return {.retiradas = kSemHoraNemSubstituicao,
          .trocadas = propriedadeDescrita ? std::span<const ColunaNota>(kNomeEPropriedadeDescrita)
                                          : std::span<const ColunaNota>(kNomeDaEntidade),
          .semEmpresa = true};
}

// A view of the static table, valid for the whole run. Its names are the ones SqlNotasAvulsas
// accepts in retiradas and trocadas.
std::span<const ColunaNota> ColunasNotaAvulsa() { return kColunas; }

// Takes the lines by value and changes only the first one, so the number of lines stays the same.
// A null tag returns the statement as it came.
std::vector<std::string> ComEtiqueta(std::vector<std::string> linhas, const char* tag) {
  if (!tag || linhas.empty()) return linhas;
  std::string& primeira = linhas.front();
  std::size_t inicio = primeira.find_first_not_of(' ');
  // A first line of blanks only has no keyword to put the tag after, so it is treated as a coding
  // error and not passed on.
  if (inicio == std::string::npos) throw std::logic_error("comando sem palavra-chave");
  std::size_t fim = primeira.find(' ', inicio);
  if (fim == std::string::npos || primeira.find_first_not_of(' ', fim) == std::string::npos)
    primeira += tag;  // " BEGIN  " -> " BEGIN  /*PRG#...*/"
  else
    primeira = primeira.substr(0, fim) + " " + tag + primeira.substr(fim);
  return linhas;
}

// Works in a fixed order: check the names, choose the columns, then write the select list, the
// tables and the conditions, and tag the result. The alias E appears in three of these steps, each
// governed by semEmpresa, and they have to agree.
std::vector<std::string> SqlNotasAvulsas(const ConsultaNota& consulta, const char* tag) {
  // Without these checks a misspelt name would match nothing, and the layout would keep the
  // standard column with no sign of it.
  for (const char* nome : consulta.retiradas)
    if (!achaColuna(kColunas, nome)) throw std::logic_error(std::string("coluna retirada desconhecida: ") + nome);
  for (const ColunaNota& c : consulta.trocadas)
    if (!achaColuna(kColunas, c.nome)) throw std::logic_error(std::string("coluna trocada desconhecida: ") + c.nome);

  std::vector<std::string> colunas;
  for (const ColunaNota& c : kColunas) {
    // Removal is tested before the swap, so a column in both lists is left out, and so is a
    // swapped company column when semEmpresa is set.
    if (nomeado(consulta.retiradas, c.nome) || (consulta.semEmpresa && daEmpresa(c.nome))) continue;
    // A swapped column keeps its place in the list. If the substitution amount itself is swapped,
    // aliasSubstituicao is not added, so the new text has to bring its own alias.
    if (const ColunaNota* troca = achaColuna(consulta.trocadas, c.nome))
      colunas.emplace_back(troca->expressao);
    else if (std::strcmp(c.nome, kColunaSubstituicao) == 0)
      colunas.push_back(std::string(c.expressao) + " " + consulta.aliasSubstituicao);
    else
      colunas.emplace_back(c.expressao);
  }
  // Added columns go last, in the order given. Their names are not checked against the table, and
  // their expressions can only use tables listed in the FROM clause below.
  for (const ColunaNota& c : consulta.acrescentadas) colunas.emplace_back(c.expressao);

  std::vector<std::string> linhas;
  // Every line but the last ends in a comma: columns A, B and C give "SELECT A,", "B," and "C".
  // This is done after all choices are made, so removing the last column leaves no stray comma.
  for (std::size_t i = 0; i < colunas.size(); ++i)
    linhas.push_back((i == 0 ? "SELECT " : "") + colunas[i] + (i + 1 < colunas.size() ? "," : ""));
  const char* tabelas[] = {"VORNA_MAT.NOTA_SAIDA",      "VORNA_FIN.CLIENTE",     "VORNA_VEN.TRANSPORTADORA",
                           "VORNA_VEN.CATEGORIA_PEDIDO", "VORNA.CONFIG_VORNA",    "VORNA_VEN.ENTIDADE",
                           "VORNA_FIN.TIPO_CLIENTE",     "VORNA_PEC.PROPRIEDADE_RURAL", "VORNA_FIN.CEP CEP",
                           "VORNA_FIN.CIDADE C",         "VORNA_FIS.EMPRESA E"};
  // EMPRESA E is last in the array so that it can be left out by count alone. A new table goes
  // before it, and both numbers then grow by one.
  const std::size_t nTabelas = consulta.semEmpresa ? 10 : 11;
  for (std::size_t i = 0; i < nTabelas; ++i)
    linhas.push_back(std::string(i == 0 ? "FROM " : "") + tabelas[i] + (i + 1 < nTabelas ? "," : ""));
  // The (+) marks keep an invoice that has no carrier, client type or rural property. The joins to
  // the client and the order category have none, so an invoice lacking either gives no row.
  // CONFIG_VORNA is joined to nothing: each invoice comes once per row of that table, so the
  // statement relies on it holding exactly one.
  linhas.insert(linhas.end(),
                {"WHERE CLIENTE.CODIGO_CLIENTE =  NOTA_SAIDA.CODIGO_CLIENTE",
                 "AND TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA (+) = NOTA_SAIDA.SEQUENCIAL_TRANSPORTADORA",
                 "AND CLIENTE.SEQUENCIAL_TIPO_CLIENTE = TIPO_CLIENTE.SEQUENCIAL_TIPO_CLIENTE (+)",
                 "AND NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO = CATEGORIA_PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO",
                 "AND NOTA_SAIDA.ID_PROPRIEDADE_RURAL = PROPRIEDADE_RURAL.ID_PROPRIEDADE_RURAL(+)",
                 "AND CLIENTE.ID_ENTIDADE(+) = ENTIDADE.ID_ENTIDADE", "AND PROPRIEDADE_RURAL.CEP = CEP.CEP(+)",
                 "AND CEP.CODIGO_CIDADE = C.ID_CIDADE(+)"});
  // An inner join, added only together with its table: with the table but no condition, each
  // invoice would be repeated for every company.
  if (!consulta.semEmpresa) linhas.emplace_back("AND NOTA_SAIDA.CODIGO_EMPRESA = E.CODIGO_EMPRESA");
  // The wanted invoice numbers must be in CLAUSULA_IN under key 0 before the query is opened; with
  // none there, the result is empty. No ORDER BY follows, so the order of the invoices is left to
  // the database.
  linhas.insert(linhas.end(), {"AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM VORNA.CLAUSULA_IN WHERE CHAVE = 0)",
                               "AND NOTA_SAIDA.ORIGEM = 'M'"});
  return ComEtiqueta(std::move(linhas), tag);
}

// A setting of 'O' prints the title's original due date, and any other value the current one. The
// sort names the table's column, so rows follow the current due date in both cases. ESPECIE_TITULO
// gives no column, but its inner join drops a title whose kind has no row there. CONFIG_VORNA is
// again unjoined and has to hold one row.
std::vector<std::string> SqlParcelas(const char* tag) {
  return ComEtiqueta(
      {"SELECT decode(c.impressao_vencimento_fat, 'O', t.data_vencimento_original, t.data_vencimento) data_vencimento,",
       "T.VALOR VALOR, T.numero_titulo", "FROM VORNA.CONFIG_VORNA C,", "VORNA_MAT.NOTA_SAIDA N,",
       "VORNA_FIN.RELACIONAMENTO_TITULO_RECEBER R,", "VORNA_FIN.TITULO_RECEBER T,", "VORNA_FIN.ESPECIE_TITULO ESP_TIT",
       "WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA", "AND R.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA",
       "AND T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER",
       "AND ESP_TIT.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO", "ORDER BY T.DATA_VENCIMENTO"},
      tag);
}

namespace {

// The item's own unit '0' turns quantity and unit price into 0, even when the printed unit is the
// product's; VALOR_TOTAL stays as stored. The outer joins keep an item whose product or
// classification is not found. With unidadeDoItem false the unit is the product's weight unit, or
// the item's own when the product has none or is not found. The final sort keeps the items in the
// order of their sequence number.
std::vector<std::string> itens(const char* tag, bool unidadeDoItem) {
  return ComEtiqueta({"SELECT NS.CODIGO_PRODUTO,",
                      "NS.DESCRICAO,",
                      "DECODE(NS.CODIGO_UNIDADE_MEDIDA,'0',0,NS.QUANTIDADE) QUANTIDADE,",
                      "NS.PESO,",
                      "(CASE WHEN (NS.CODIGO_UNIDADE_MEDIDA <> '0') THEN NS.VALOR_UNITARIO ELSE 0 END) VALOR_UNITARIO,",
                      "NS.VALOR_TOTAL,",
                      "NS.INSS,",
                      "NS.IRRF,",
                      "NS.IPI,",
                      "NS.IPI_VALOR,",
                      "NS.ICMS,",
                      "NS.CODIGO_SITUACAO_TRIBUTARIA,",
                      unidadeDoItem ? "NS.CODIGO_UNIDADE_MEDIDA,"
                                    : "NVL(P.CODIGO_UNIDADE_PESO,NS.CODIGO_UNIDADE_MEDIDA) CODIGO_UNIDADE_MEDIDA,",
                      "CF.Codigo_Classificacao,",
                      "P.Classificacao_Fiscal",
                      "FROM VORNA_MAT.ITEM_NOTA_SERVICO NS,",
                      "VORNA_VEN.PRODUTO P,",
                      "VORNA_FIS.CLASSIFICACAO_FISCAL CF",
                      "WHERE P.Codigo_Produto (+) = NS.Codigo_Produto",
                      "AND CF.Id_Classificacao_Fiscal (+) = P.Id_Classificacao_Fiscal",
                      "AND NS.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA",
                      "ORDER BY SEQUENCIAL_ITEM_NOTA_SERVICO"},
                     tag);
}

}  // namespace

// The two variants share one text and bind :SEQ_NOTA alike, so a column added to the item list
// reaches both.
std::vector<std::string> SqlItens(const char* tag) { return itens(tag, false); }
std::vector<std::string> SqlItensUnidadeDoItem(const char* tag) { return itens(tag, true); }

// Reads the item table alone, so it lacks IPI_VALOR, Codigo_Classificacao and
// Classificacao_Fiscal; an item map that uses one of these needs one of the statements above. The
// rule for unit '0' is the same there and here, and a change to it has to be made in both texts.
std::vector<std::string> SqlItensSemProduto(const char* tag) {
  return ComEtiqueta({"SELECT CODIGO_PRODUTO,",
                      "DESCRICAO,",
                      "DECODE(CODIGO_UNIDADE_MEDIDA,'0',0,QUANTIDADE) QUANTIDADE,",
                      "PESO,",
                      "(CASE WHEN (CODIGO_UNIDADE_MEDIDA <> '0') THEN VALOR_UNITARIO ELSE 0 END) VALOR_UNITARIO,",
                      "VALOR_TOTAL,",
                      "INSS,",
                      "IRRF,",
                      "IPI,",
                      "ICMS,",
                      "CODIGO_SITUACAO_TRIBUTARIA,",
                      "CODIGO_UNIDADE_MEDIDA",
                      "FROM VORNA_MAT.ITEM_NOTA_SERVICO",
                      "WHERE SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA",
                      "ORDER BY SEQUENCIAL_ITEM_NOTA_SERVICO"},
                     tag);
}

// A text is chosen by the product's ICMS group, the invoice's order category, the region of the
// client's state and the item's tax situation, and all four must match. DISTINCT prints a text
// once when several items lead to it. RTRIM turns a text of blanks into null, which Oracle treats
// like an empty string, so blank texts are left out. Items without a registered product add
// nothing, as the joins are inner. The order of the texts is not fixed.
std::vector<std::string> SqlTextosGrupoIcms(const char* tag) {
  return ComEtiqueta({"SELECT V.OBSERVACAO FROM (",
                      "SELECT DISTINCT ITEM_GRUPO_ICMS.OBSERVACAO",
                      "FROM VORNA_VEN.ITEM_GRUPO_ICMS,",
                      "VORNA_VEN.GRUPO_ICMS,",
                      "VORNA_MAT.ESTADO,",
                      "VORNA_MAT.NOTA_SAIDA,",
                      "VORNA_MAT.ITEM_NOTA_SERVICO,",
                      "VORNA_FIN.CLIENTE,",
                      "VORNA_VEN.PRODUTO",
                      "WHERE ESTADO.UF = CLIENTE.UF",
                      "AND CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE",
                      "AND ITEM_NOTA_SERVICO.SEQUENCIAL_NOTA_SAIDA = NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA",
                      "AND PRODUTO.CODIGO_PRODUTO = ITEM_NOTA_SERVICO.CODIGO_PRODUTO",
                      "AND GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS = PRODUTO.SEQUENCIAL_GRUPO_ICMS",
                      "AND ITEM_GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS = GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS",
                      "AND ITEM_GRUPO_ICMS.SEQUENCIAL_CATEGORIA_PEDIDO = NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO",
                      "AND ITEM_GRUPO_ICMS.DESTINO = ESTADO.CODIGO_REGIAO_UF",
                      "AND ITEM_GRUPO_ICMS.CODIGO_SITUACAO_TRIBUTARIA = ITEM_NOTA_SERVICO.CODIGO_SITUACAO_TRIBUTARIA",
                      "AND RTRIM(ITEM_GRUPO_ICMS.OBSERVACAO) IS NOT NULL",
                      "AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota",
                      ") V"},
                     tag);
}

// DISTINCT works on all five columns, so entries alike in operation code, base, rate, tax and the
// first 20 characters of the note come out as one row. The note is cut to those 20 characters
// before the comparison.
std::vector<std::string> SqlTabelaIcms(const char* tag) {
  return ComEtiqueta({"SELECT DISTINCT CODIGO_NATUREZA_OPERACAO,", "BASE_CALCULO,", "ALIQUOTA,", "IMPOSTO_DEBITADO,",
                      "SUBSTR(OBSERVACOES,1,20) OBSERVACAO", "FROM VORNA_FIS.TRIBUTACAO_SAIDA",
                      "WHERE SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA", "AND CODIGO_TIPO_IMPOSTO = 1",
                      "AND CODIGO_TIPO_TRIBUTACAO = 1"},
                     tag);
}

// ImprimeNcm reads the columns by these aliases. Classificacao_Fiscal is the classification's
// codigo_ncm here, while in the item statement the same name is the product's own column. Through
// the outer joins, items without a product or a classification fold into a single row of nulls.
std::vector<std::string> SqlNcm(const char* tag) {
  return ComEtiqueta({"SELECT DISTINCT CF.Codigo_Classificacao Codigo_Classificacao,",
                      "CF.codigo_ncm Classificacao_Fiscal", "FROM VORNA_FIS.CLASSIFICACAO_FISCAL CF,",
                      "VORNA_VEN.PRODUTO P,", "VORNA_MAT.ITEM_NOTA_SERVICO NS",
                      "WHERE CF.Id_Classificacao_Fiscal (+) = P.Id_Classificacao_Fiscal",
                      "AND P.Codigo_Produto (+) = NS.Codigo_Produto", "AND NS.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA"},
                     tag);
}

// Leaves the formatting to a database function; DUAL makes it exactly one row. The alias is the
// same as that of the invoice's registration column, so the result can be read under the same
// name.
std::vector<std::string> SqlInscricaoFormatada() {
  return {"Select vorna.formata_rg_inscricao(:inscricao, :tipo_pessoa, :uf ) INSCRICAO_ESTADUAL_CLIENTE From DUAL "};
}

// One PL/SQL block marks the invoice as printed, renumbers its titles and moves the company's
// sequence, with the COMMIT as its last step. If a statement before it raises an error, the COMMIT
// is not reached, so the three changes are saved together or not at all.
std::vector<std::string> SqlAtualizaAposImpressao(bool numera, const char* tag) {
  std::vector<std::string> l = {" BEGIN  ", "UPDATE VORNA_MAT.NOTA_SAIDA"};
  // numera decides only whether the invoice row receives the number. The titles and the sequence
  // use :nota in either case, so it must be bound even when numera is false.
  if (numera)
    l.insert(l.end(), {"SET SITUACAO = 'I',", "NOTA_SAIDA = :nota"});
  else
    l.emplace_back("SET SITUACAO = 'I'");
  // A title keeps its suffix from the first "-" on: with :nota 456, "123-2" becomes "456-2" and
  // "123" becomes "456". SUBSTR is given the full length, which is more than remains, and stops at
  // the end of the text. For the sequence, a stored 500 stays when :nota is 498, and a null counts
  // as 0. A company without a row in NOTA_SAIDA_SEQUENCIA gets none, as this is a plain UPDATE.
  l.insert(l.end(),
           {"WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida;",
            "FOR REG IN (SELECT R.SEQUENCIAL_TITULO_RECEBER,",
            // VORNA.POS gives 0 for a title without "-": SUBSTR from 0 would glue the whole old number after the new.
            "TO_CHAR(:nota)||DECODE(VORNA.POS(T.NUMERO_TITULO,'-'),0,NULL,"
            "SUBSTR(T.NUMERO_TITULO,VORNA.POS(T.NUMERO_TITULO,'-'),LENGTH(T.NUMERO_TITULO))) NUMERO_TITULO",
            "FROM VORNA_FIN.RELACIONAMENTO_TITULO_RECEBER R,", "VORNA_FIN.TITULO_RECEBER T",
            "WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER",
            "AND R.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida) LOOP", "UPDATE VORNA_FIN.TITULO_RECEBER",
            "SET NUMERO_TITULO = REG.NUMERO_TITULO", "WHERE SEQUENCIAL_TITULO_RECEBER = REG.SEQUENCIAL_TITULO_RECEBER;",
            "END LOOP;", "UPDATE VORNA_MAT.NOTA_SAIDA_SEQUENCIA", "SET SEQUENCIA_NOTA = :nota",
            "WHERE CODIGO_EMPRESA = :empresa",
            // The sequence only moves up: a lower one would let later invoices reuse issued fiscal numbers.
            "AND NVL(SEQUENCIA_NOTA, 0) < :nota;", " COMMIT;       ", " END;          "});
  return ComEtiqueta(std::move(l), tag);
}

}  // namespace vorna::standalone
