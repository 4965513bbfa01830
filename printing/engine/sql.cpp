/*
 * Finds an embedded statement by its exact name and cuts its text into lines. SqlSemSelecao starts
 * from those lines and checks that the last two are the selection. It then drops them, so that
 * SelecionaPorLista can add the run's own keys.
 */
#include "printing/engine/sql.h"

#include <stdexcept>

namespace vorna::engine {

std::vector<std::string> Sql(std::string_view nome) {
  for (const auto& [arquivo, texto] : SqlEmbutido()) {
    if (arquivo != nome) continue;
    std::vector<std::string> linhas;
    std::string::size_type inicio = 0;
    while (inicio < texto.size()) {
      const std::string::size_type fim = texto.find('\n', inicio);
      if (fim == std::string::npos) {
        linhas.push_back(texto.substr(inicio));
        break;
      }
      linhas.push_back(texto.substr(inicio, fim - inicio));
      inicio = fim + 1;
    }
    return linhas;
  }
  throw std::runtime_error("a instrução SQL " + std::string(nome) + " não existe");
}

std::string SqlSemSelecao(std::string_view nome, const Selecao& selecao) {
  std::vector<std::string> linhas = Sql(nome);
  const std::string in = std::string(" AND ") + selecao.coluna + " IN (";
  const std::string ordem = std::string(" ORDER BY ") + selecao.ordem;
  // The size test comes first: it keeps the index of the second last line valid and leaves a line
  // for front(). The keys vary, so that line is compared by its prefix.
  if (linhas.size() < 3 || linhas.back() != ordem || linhas[linhas.size() - 2].rfind(in, 0) != 0)
    throw std::runtime_error("a instrução SQL " + std::string(nome) + " não termina na seleção \"" + in +
                             "...)\" \"" + ordem + "\"");
  linhas.resize(linhas.size() - 2);
  std::string texto = linhas.front();
  for (std::size_t i = 1; i < linhas.size(); ++i) texto += "\n" + linhas[i];
  return texto;
}

}  // namespace vorna::engine
