#include "shell/sql.h"

#include <stdexcept>

namespace vorna {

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

void AdicionaSql(TQuery& q, std::string_view nome) {
  for (const std::string& linha : Sql(nome)) q.SQL().Add(linha);
}

}  // namespace vorna
