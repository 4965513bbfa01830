// The one table of the library's layouts: every layout export with what it registers (its geometry and its print
// maps), read by the check that every map fits its form.
#pragma once

#include <vector>

#include "printing/engine/registro.h"

namespace vorna {

struct LayoutRegistrado {
  const char* exportacao;
  engine::RegistroLayout (*registro)();
};

const std::vector<LayoutRegistrado>& LayoutsRegistrados();

}  // namespace vorna
