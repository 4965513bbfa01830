// The one table of the library's layouts: every print export with the registration of its layout (its form's
// geometry and print maps), read by the check that every map fits its form. The table is built from the export
// table's registration column (shell/exports.table), so an export's name is written there only.
#pragma once

#include <vector>

#include "printing/engine/registro.h"

namespace vorna {

struct LayoutRegistrado {
  const char* exportacao;              // as the export table spells it
  engine::RegistroLayout (*registro)();  // the layout's registration, without its export's name
};

const std::vector<LayoutRegistrado>& LayoutsRegistrados();

// What the layout registers, under its export's name.
engine::RegistroLayout RegistroDaExportacao(const LayoutRegistrado& layout);

}  // namespace vorna
