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
    if (linha.rfind(kSubstituicao, 0) != 0 || linha.compare(kSubstituicao.size(), kAliasModelo.size(), kAliasModelo))
      continue;
    linha = std::string(kSubstituicao) + alias + linha.substr(kSubstituicao.size() + kAliasModelo.size());
    return linhas;
  }
  throw std::logic_error("a consulta das notas não tem a coluna da substituição tributária");
}

std::vector<std::string> ComColunaApos(std::vector<std::string> linhas, const char* depoisDe, const char* coluna) {
  const std::string fim = std::string(" ") + depoisDe + ",";
  for (auto it = linhas.begin(); it != linhas.end(); ++it)
    if (it->size() >= fim.size() && it->compare(it->size() - fim.size(), fim.size(), fim) == 0) {
      linhas.insert(it + 1, coluna);
      return linhas;
    }
  throw std::logic_error(std::string("a consulta não tem a coluna ") + depoisDe);
}

}  // namespace vorna::standalone
