// The documents a run prints: the header query rebuilt on the selection the window hands over, and the company
// of that selection.
#pragma once

#include <string>
#include <vector>

#include "platform/db/db.h"

namespace vorna::engine {

struct Selecao {
  const char* coluna = "NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA";
  int chave = 0;
  const char* ordem = "NOTA_SAIDA.NOTA_SAIDA";
};
inline constexpr Selecao kSelecaoNotaSaida{};
// Rebuilds the header query from the source's base SQL (which ends in its WHERE clause): the base, the
// line " AND <coluna> IN (SELECT NUMERO FROM VORNA.CLAUSULA_IN WHERE CHAVE = <chave>)" and " ORDER BY <ordem>";
// opens it on its first row. `kSelecaoNotaSaida` is key 0 in the order of the stored number.
void Seleciona(TQuery& cabecalho, const std::string& sqlBase, const Selecao& selecao = kSelecaoNotaSaida);
// The keys of a comma list the window hands over (ListaNotasSelecionadas), each parsed as an
// integer; blanks around a key are ignored. An empty list, an empty key or any other text raises an error naming
// it, before any statement runs. Gives the IN list rebuilt from the parsed numbers, never the list's own text.
std::string ChavesDaLista(const std::string& lista);
// The header query from its own SQL, the line " AND <coluna> IN (<keys>)" and
// " ORDER BY <ordem>"; opened on its first row.
void SelecionaPorLista(TQuery& cabecalho, const std::string& sqlBase, const std::string& lista,
                       const Selecao& selecao = kSelecaoNotaSaida);

// The highest company of the selection, read with the layout's statement (its CODIGO_EMPRESA
// column) on a query of its own on "Data_Base", freed once read and also when it fails; NULL (nothing selected)
// reads 0.
double EmpresaDaSelecao(const std::vector<std::string>& linhas);

}  // namespace vorna::engine
