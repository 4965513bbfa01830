// The statements of the standalone-invoice run, as the model sends them, and each layout's changes as data.
//
// Every statement is a list of SQL lines. A layout's tag comment ("/*PRG#7919*/") goes right after the first keyword
// of each statement ("SELECT /*PRG#7919*/ NOTA_SAIDA..." and " BEGIN  /*PRG#7919*/").
//
// The invoice query: one row per selected standalone invoice (key 0 of VORNA.CLAUSULA_IN, ORIGEM 'M'), no ORDER BY.
// Its result columns are a table of (name, SQL text); a layout drops columns by name, changes a column's text by
// name, adds columns after the last, names the ICMS substitution amount its own way, or drops the issuing company
// (the table E, its join and its two columns).
#pragma once

#include <span>
#include <string>
#include <vector>

namespace vorna::standalone {

struct ColunaNota {
  const char* nome;       // the result column's name
  const char* expressao;  // its SQL text, alias included
};

struct ConsultaNota {
  const char* aliasSubstituicao = "IMPOSTO_ICMS_SUBSTITUICAO";
  std::span<const char* const> retiradas{};
  std::span<const ColunaNota> trocadas{};
  std::span<const ColunaNota> acrescentadas{};
  bool semEmpresa = false;
};

// The invoice query of the forms that print the entity's name alone and read neither the exit time, the issuing
// company nor the substitution amounts. With `propriedadeDescrita` the address and the district are the rural
// property's description and district when it has them, the entity's otherwise; without it they are the model's.
ConsultaNota ConsultaNomeDaEntidade(bool propriedadeDescrita);

// The model's result columns, in order.
std::span<const ColunaNota> ColunasNotaAvulsa();

// The statement with the tag after its first keyword (no tag: unchanged).
std::vector<std::string> ComEtiqueta(std::vector<std::string> linhas, const char* tag);

std::vector<std::string> SqlNotasAvulsas(const ConsultaNota& consulta = {}, const char* tag = nullptr);
// Instalments (:SEQUENCIAL_NOTA_SAIDA), items (:SEQ_NOTA), ICMS-group texts (:sequencial_nota), ICMS table
// (:SEQUENCIAL_NOTA_SAIDA), NCM list (:SEQ_NOTA).
std::vector<std::string> SqlParcelas(const char* tag = nullptr);
std::vector<std::string> SqlItens(const char* tag = nullptr);
// The items with their own unit code, the product's unit of weight not consulted (:SEQ_NOTA).
std::vector<std::string> SqlItensUnidadeDoItem(const char* tag = nullptr);
// The items without product, classification or unit-of-weight data (:SEQ_NOTA).
std::vector<std::string> SqlItensSemProduto(const char* tag = nullptr);
std::vector<std::string> SqlTextosGrupoIcms(const char* tag = nullptr);
std::vector<std::string> SqlTabelaIcms(const char* tag = nullptr);
std::vector<std::string> SqlNcm(const char* tag = nullptr);

// The state registration in its printed form (:inscricao, :tipo_pessoa, :uf), from DUAL.
std::vector<std::string> SqlInscricaoFormatada();

// The post-print block (:sequencial_nota_saida, :nota, :empresa): the invoice "I" (with numbering: and its number),
// each linked title renumbered to the invoice's number followed by its old part from "-" (a title without "-" gets
// the number alone), the company's sequence raised to the number (never lowered), COMMIT.
std::vector<std::string> SqlAtualizaAposImpressao(bool numera, const char* tag = nullptr);

}  // namespace vorna::standalone
