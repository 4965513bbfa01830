#include "printing/standalone/consultas.h"

#include <stdexcept>
#include <string_view>

namespace vorna::standalone {

namespace {

// The model's substitution column, as its file spells it: the alias follows the call.
constexpr std::string_view kSubstituicao = "VORNA_FIS.VALOR_ICMS_SUBSTITUICAO(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) ";
constexpr std::string_view kAliasModelo = "IMPOSTO_ICMS_SUBSTITUICAO";

}  // namespace

std::vector<std::string> ComEtiqueta(std::vector<std::string> linhas, const char* tag) {
  if (!tag || linhas.empty()) return linhas;
  std::string& primeira = linhas.front();
  std::size_t inicio = primeira.find_first_not_of(' ');
  if (inicio == std::string::npos) throw std::logic_error("comando sem palavra-chave");
  std::size_t fim = primeira.find(' ', inicio);
  if (fim == std::string::npos || primeira.find_first_not_of(' ', fim) == std::string::npos)
    primeira += tag;  // " BEGIN  " -> " BEGIN  /*PRG#...*/"
  else
    primeira = primeira.substr(0, fim) + " " + tag + primeira.substr(fim);
  return linhas;
}

std::vector<std::string> ComAliasSubstituicao(std::vector<std::string> linhas, const char* alias) {
  for (std::string& linha : linhas) {
    if (linha.rfind(kSubstituicao, 0) != 0 || linha.compare(kSubstituicao.size(), kAliasModelo.size(), kAliasModelo))
      continue;
    linha = std::string(kSubstituicao) + alias + linha.substr(kSubstituicao.size() + kAliasModelo.size());
    return linhas;
  }
  throw std::logic_error("a consulta das notas não tem a coluna da substituição tributária");
}

}  // namespace vorna::standalone
