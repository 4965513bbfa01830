#include "printing/engine/sql.h"

#include <stdexcept>

namespace vorna::engine {

std::string SqlSemSelecao(std::string_view nome, const Selecao& selecao) {
  std::vector<std::string> linhas = Sql(nome);
  const std::string in = std::string(" AND ") + selecao.coluna + " IN (";
  const std::string ordem = std::string(" ORDER BY ") + selecao.ordem;
  if (linhas.size() < 3 || linhas.back() != ordem || linhas[linhas.size() - 2].rfind(in, 0) != 0)
    throw std::runtime_error("a instrução SQL " + std::string(nome) + " não termina na seleção \"" + in +
                             "...)\" \"" + ordem + "\"");
  linhas.resize(linhas.size() - 2);
  std::string texto = linhas.front();
  for (std::size_t i = 1; i < linhas.size(); ++i) texto += "\n" + linhas[i];
  return texto;
}

std::vector<std::string> ComEtiqueta(std::vector<std::string> linhas, const char* tag) {
  if (!tag || linhas.empty()) return linhas;
  std::string& primeira = linhas.front();
  std::size_t inicio = primeira.find_first_not_of(' ');
  if (inicio == std::string::npos) throw std::logic_error("comando sem palavra-chave");
  std::size_t fim = primeira.find(' ', inicio);
  // The model's own tag comment, where it has one, gives way to the layout's.
  const std::size_t comentario = fim == std::string::npos ? fim : primeira.find_first_not_of(' ', fim);
  if (comentario != std::string::npos && primeira.compare(comentario, 2, "/*") == 0) {
    const std::size_t fecha = primeira.find("*/", comentario + 2);
    if (fecha == std::string::npos) throw std::logic_error("comentário sem fim");
    primeira.replace(comentario, fecha + 2 - comentario, tag);
    return linhas;
  }
  if (fim == std::string::npos || primeira.find_first_not_of(' ', fim) == std::string::npos)
    primeira += tag;  // " BEGIN  " -> " BEGIN  /*PRG#...*/"
  else
    primeira = primeira.substr(0, fim) + " " + tag + primeira.substr(fim);
  return linhas;
}

}  // namespace vorna::engine
