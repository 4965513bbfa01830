/*
 * Rebuilds and opens the header query a run loops over, selecting its rows either by a stored
 * selection key or by an explicit list of keys. The list first goes through ChavesDaLista, which
 * lets only parsed integers into the SQL text. Both ways leave the query open on its first row.
 * The company of the selection is read through a separate query, so the header's cursor does not
 * move.
 */
#include "printing/engine/selecao.h"

#include <algorithm>
#include <stdexcept>

#include "printing/engine/consultas.h"

namespace vorna::engine {

void Seleciona(TQuery& cab, const std::string& sqlBase, const Selecao& s) {
  cab.Close();
  cab.SQL().Clear();
  cab.SQL().SetText(sqlBase);
  cab.SQL().Add(std::string(" AND ") + s.coluna + " IN (SELECT NUMERO FROM VORNA.CLAUSULA_IN WHERE CHAVE = " +
                std::to_string(s.chave) + ")");
  cab.SQL().Add(std::string(" ORDER BY ") + s.ordem);
  cab.Open();
  cab.First();
}

std::string ChavesDaLista(const std::string& lista) {
  std::string in;
  std::size_t inicio = 0;
  const auto recusa = [](const std::string& chave) {
    throw std::runtime_error("Nota selecionada inválida: \"" + chave + "\"");
  };
  if (lista.find_first_not_of(" \t") == std::string::npos) throw std::runtime_error("Nenhuma nota foi selecionada.");
  // The loop runs once more when inicio equals the size, so a trailing comma is refused: "12,"
  // gives 12, then an empty key.
  while (inicio <= lista.size()) {
    const std::size_t virgula = std::min(lista.find(',', inicio), lista.size());
    std::string chave = lista.substr(inicio, virgula - inicio);
    const auto a = chave.find_first_not_of(" \t");
    const auto b = chave.find_last_not_of(" \t");
    chave = a == std::string::npos ? std::string() : chave.substr(a, b - a + 1);
    // Eighteen characters, a sign included, fit the 64-bit integer that stoll gives, so the
    // conversion below cannot overflow.
    if (chave.empty() || chave.size() > 18) recusa(chave);
    std::size_t i = chave[0] == '-' ? 1 : 0;
    if (i == chave.size()) recusa(chave);
    for (; i < chave.size(); ++i)
      if (chave[i] < '0' || chave[i] > '9') recusa(chave);
    if (!in.empty()) in += ",";
    in += std::to_string(std::stoll(chave));
    inicio = virgula + 1;
  }
  return in;
}

void SelecionaPorLista(TQuery& cab, const std::string& sqlBase, const std::string& lista, const Selecao& s) {
  const std::string chaves = ChavesDaLista(lista);  // refused before the query is touched
  cab.Close();
  cab.SQL().Clear();
  cab.SQL().SetText(sqlBase);
  cab.SQL().Add(std::string(" AND ") + s.coluna + " IN (" + chaves + ")");
  cab.SQL().Add(std::string(" ORDER BY ") + s.ordem);
  cab.Open();
  cab.First();
}

double EmpresaDaSelecao(const std::vector<std::string>& linhas) {
  auto q = ConsultaPropria(linhas);  // freed here, also when it fails
  q->Open();
  if (q->IsEmpty() || q->FieldByName("codigo_empresa").IsNull()) return 0;
  return q->FieldByName("codigo_empresa").AsFloat();
}

}  // namespace vorna::engine
