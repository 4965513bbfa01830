/*
 * Turns the export table's layout rows into one list, and completes a layout's registration with
 * the export name that its own function leaves null.
 */
#include "printing/registro.h"

#include "printing/certificates/layouts/layouts.h"
#include "printing/outgoing/boletos.h"
#include "printing/outgoing/layouts.h"
#include "printing/returns/layouts.h"
#include "printing/standalone/layouts.h"

namespace vorna {

const std::vector<LayoutRegistrado>& LayoutsRegistrados() {
  // Built once, on the first call, so the returned reference stays valid.
  static const std::vector<LayoutRegistrado> tabela = {
#define VORNA_LAYOUT(name, registration) {#name, registration},
#include "vorna/vorna_export_table_layouts.inc"
#undef VORNA_LAYOUT
  };
  return tabela;
}

engine::RegistroLayout RegistroDaExportacao(const LayoutRegistrado& layout) {
  engine::RegistroLayout r = layout.registro();
  r.exportacao = layout.exportacao;
  return r;
}

}  // namespace vorna
