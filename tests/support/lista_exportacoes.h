// The library's export list as a host reads it (vorna/vorna_export_table.inc, generated from shell/exports.table):
// one row per export with its name, ordinal, shape, window type ("void" for none) and the routine it calls.
// A test that includes it links the `vorna_export_table` target.
#pragma once

#include <string>
#include <vector>

namespace vorna::testing {

struct LinhaGerada {
  std::string nome;
  int ordinal;
  std::string forma;
  std::string janela;
  std::string rotina;
};

inline const std::vector<LinhaGerada>& listaGerada() {
  static const std::vector<LinhaGerada> lista = {
#define VORNA_EXPORT(name, ordinal, shape, window, routine) {#name, ordinal, #shape, #window, #routine},
#include "vorna/vorna_export_table.inc"
#undef VORNA_EXPORT
  };
  return lista;
}

inline const LinhaGerada* linhaGerada(const std::string& nome) {
  for (const LinhaGerada& l : listaGerada())
    if (l.nome == nome) return &l;
  return nullptr;
}

}  // namespace vorna::testing
