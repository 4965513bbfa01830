/*
 * Edits a SQL statement held as a list of lines, finding each place by the text of its line rather
 * than by position. Each public function works on its own copy and returns it, so a refusal by
 * exception leaves the caller's list as it was. Only the first matching line is edited.
 */
#include "printing/standalone/consultas.h"

#include <stdexcept>
#include <string_view>

namespace vorna::standalone {

namespace {

// The model's substitution column, as its file spells it: the alias follows the call.
constexpr std::string_view kSubstituicao = "VORNA_FIS.VALOR_ICMS_SUBSTITUICAO(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) ";
constexpr std::string_view kAliasModelo = "IMPOSTO_ICMS_SUBSTITUICAO";

}  // namespace

std::vector<std::string> ComAliasSubstituicao(std::vector<std::string> linhas, const char* alias) {
  for (std::string& linha : linhas) {
    // The prefix test must come first: it guarantees the line is long enough for compare to start
    // at that offset without throwing.
    if (linha.rfind(kSubstituicao, 0) != 0 || linha.compare(kSubstituicao.size(), kAliasModelo.size(), kAliasModelo))
      continue;
    // The tail after the old alias is kept, so a closing comma survives the change.
    linha = std::string(kSubstituicao) + alias + linha.substr(kSubstituicao.size() + kAliasModelo.size());
    return linhas;
  }
  throw std::logic_error("a consulta das notas não tem a coluna da substituição tributária");
}

std::vector<std::string> ComColunaApos(std::vector<std::string> linhas, const char* depoisDe, const char* coluna) {
  // The leading space makes the alias match whole: "CATEGORIA" does not match a line ending in "
  // DESCRICAO_CATEGORIA,".
  const std::string fim = std::string(" ") + depoisDe + ",";
  for (auto it = linhas.begin(); it != linhas.end(); ++it)
    if (it->size() >= fim.size() && it->compare(it->size() - fim.size(), fim.size(), fim) == 0) {
      // The insertion invalidates the iterators, hence the immediate return.
      linhas.insert(it + 1, coluna);
      return linhas;
    }
  throw std::logic_error(std::string("a consulta não tem a coluna ") + depoisDe);
}

namespace {

// The index of the first line that begins with `inicio`.
std::size_t linhaQueComeca(const std::vector<std::string>& linhas, std::string_view inicio) {
  for (std::size_t i = 0; i < linhas.size(); ++i)
    if (linhas[i].rfind(inicio, 0) == 0) return i;
  throw std::logic_error("a consulta das notas não tem a linha " + std::string(inicio));
}

// The lines put after line `depois`, which takes the comma of a list that goes on.
void acrescentaALista(std::vector<std::string>& linhas, std::size_t depois, std::span<const char* const> novas) {
  if (novas.empty()) return;
  if (depois >= linhas.size()) throw std::logic_error("a consulta das notas não tem onde acrescentar");
  linhas[depois] += ",";
  for (std::size_t k = 0; k < novas.size(); ++k)
    linhas.insert(linhas.begin() + static_cast<long>(depois + 1 + k), std::string(novas[k]) + (k + 1 < novas.size() ? "," : ""));
}

}  // namespace

std::vector<std::string> ComAcrescimo(std::vector<std::string> linhas, const Acrescimo& a) {
  const std::size_t from = linhaQueComeca(linhas, "FROM ");
  if (from == 0) throw std::logic_error("a consulta das notas não tem colunas antes do FROM");
  acrescentaALista(linhas, from - 1, a.colunas);
  // Sought only now, because the added columns have moved it down.
  const std::size_t where = linhaQueComeca(linhas, "WHERE ");
  acrescentaALista(linhas, where - 1, a.tabelas);
  // With the selection at index 9, two joins land at 9 and 10 in their given order and the
  // selection moves to 11.
  const std::size_t selecao = linhaQueComeca(linhas, "AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA IN (");
  for (std::size_t k = 0; k < a.juncoes.size(); ++k)
    linhas.insert(linhas.begin() + static_cast<long>(selecao + k), a.juncoes[k]);
  return linhas;
}

}  // namespace vorna::standalone
