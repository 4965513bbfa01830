// The statements of the standalone-invoice run: files of printing/standalone/sql, read with engine::Sql (the corpus
// runs the same files). A layout whose statement differs from the model names a file of its own, or one of the
// named edits below over the model's file.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "printing/engine/sql.h"

namespace vorna::standalone {

// The statement files, by what they read or write.
inline constexpr const char* kSqlNotas = "cabecalho_nota_avulsa";         // key 0 of VORNA.CLAUSULA_IN, ORIGEM 'M'
inline constexpr const char* kSqlParcelas = "parcelas_nota_avulsa";       // :SEQUENCIAL_NOTA_SAIDA
inline constexpr const char* kSqlItens = "itens_nota_avulsa";             // :SEQ_NOTA
inline constexpr const char* kSqlTextosGrupoIcms = "textos_grupo_icms_nota_avulsa";  // :sequencial_nota
inline constexpr const char* kSqlTabelaIcms = "icms_nota_avulsa";         // :SEQUENCIAL_NOTA_SAIDA
inline constexpr const char* kSqlNcm = "ncm_nota_avulsa";                 // :SEQ_NOTA
inline constexpr const char* kSqlInscricaoFormatada = "inscricao_estadual_formatada";  // :inscricao, :tipo_pessoa, :uf
inline constexpr const char* kSqlEmpresaDaSelecao = "empresa_notas_selecionadas_avulsa";
// The post-print block (:sequencial_nota_saida, :nota, :empresa): the invoice "I" (the numbered one: and its
// number), each linked title renumbered to the invoice's number followed by its old part from "-", the company's
// sequence raised to the number (never lowered), COMMIT.
inline constexpr const char* kSqlAtualiza = "atualiza_nota_avulsa_impressa";
inline constexpr const char* kSqlAtualizaNumerada = "atualiza_nota_avulsa_numerada";

// The statement with the layout's tag comment after its first keyword (engine::ComEtiqueta).
using engine::ComEtiqueta;

// The invoice query with the ICMS substitution amount under the layout's own alias; a statement without the model's
// substitution column is refused.
std::vector<std::string> ComAliasSubstituicao(std::vector<std::string> linhas, const char* alias);

// The statement with the select-list line `coluna` (a column and its comma) right after the line that ends in the
// alias `depoisDe` and its comma (a layout that reads one column more than the model, at its own place); a statement
// without that alias is refused.
std::vector<std::string> ComColunaApos(std::vector<std::string> linhas, const char* depoisDe, const char* coluna);
// Columns, tables and their joins added to the invoice query: the columns after the model's last column (the line
// before its FROM), the tables after its last table (the line before its WHERE), the joins just before its selection
// of the listed invoices. A model without those places is refused (std::logic_error).
struct Acrescimo {
  std::span<const char* const> colunas{};
  std::span<const char* const> tabelas{};
  std::span<const char* const> juncoes{};
};
std::vector<std::string> ComAcrescimo(std::vector<std::string> linhas, const Acrescimo& acrescimo);

// The payment condition's and the billing type's descriptions, each of an optional join.
inline constexpr const char* kColunasPagamento[] = {"CP.DESCRICAO DESCRICAO_PAGAMENTO",
                                                    "EC.DESCRICAO DESCRICAO_ESPECIE_COBRANCA"};
inline constexpr const char* kTabelasPagamento[] = {"VORNA_VEN.CONDICAO_PAGAMENTO CP", "VORNA_FIN.ESPECIE_COBRANCA EC"};
inline constexpr const char* kJuncoesPagamento[] = {
    "AND CP.SEQUENCIAL_CONDICAO_PAGAMENTO(+)    = NOTA_SAIDA.SEQUENCIAL_CONDICAO_PAGAMENTO",
    "AND EC.ID_ESPECIE_COBRANCA (+)             = NOTA_SAIDA.ID_ESPECIE_COBRANCA"};
inline constexpr Acrescimo kPagamentoECobranca{kColunasPagamento, kTabelasPagamento, kJuncoesPagamento};

}  // namespace vorna::standalone
