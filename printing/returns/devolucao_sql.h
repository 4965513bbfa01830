// The statements of the return print run: the model texts and each layout's edits as data.
//
// The model texts are the Marvix layout's. A layout gives a tag comment (placed after the first keyword of its
// rural-property, main, item and references statements), its edits to the main, item, references and status
// statements (SqlEdit, line numbers of the model), and the dispatch query's tag.
//
// - sqlPropriedadeRural: the rural property (":propriedade").
// - sqlCabecalho: one row per return listed under key 0 of VORNA.CLAUSULA_IN. With a rural property, the six
//   address columns are the property's values, bound as the text parameters :endereco, :bairro,
//   :inscricao_produtor, :cidade, :cep and :uf (never spliced into the text).
// - sqlItens: the return's product, text and discount rows (":ID_DEVOLUCAO_CLIENTE").
// - sqlReferencias: the outgoing invoices the return refers to (":ID_DEVOLUCAO_CLIENTE").
// - sqlAtualizaDevolucao: the status block (":nota", ":ID_DEVOLUCAO_CLIENTE", ":empresa"): the return becomes "I"
//   with its number, the company's sequence follows the number when that number is above it, and the block commits.
// - sqlEmpresaDevolucao(tag): the company of the outgoing invoice a return refers to (":ID_DEVOLUCAO_CLIENTE").
#pragma once

#include <span>
#include <string_view>

#include "printing/common/sql_lines.h"

namespace vorna::returns {

struct ConsultasDevolucao {
  std::string_view tag = {};
  std::span<const SqlEdit> cabecalho = {};
  std::span<const SqlEdit> itens = {};
  std::span<const SqlEdit> referencias = {};
  std::span<const SqlEdit> atualiza = {};
};

// The model's main-query lines that the rural property replaces (ENDERECO_CLIENTE ... UF_CLIENTE).
inline constexpr int kLinhasEnderecoCliente[] = {35, 36, 37, 38, 39, 40};

SqlLines sqlPropriedadeRural(const ConsultasDevolucao& c);
SqlLines sqlCabecalho(const ConsultasDevolucao& c, bool propriedadeRural);
SqlLines sqlItens(const ConsultasDevolucao& c);
SqlLines sqlReferencias(const ConsultasDevolucao& c);
SqlLines sqlAtualizaDevolucao(const ConsultasDevolucao& c);
SqlLines sqlEmpresaDevolucao(std::string_view tag);

}  // namespace vorna::returns
