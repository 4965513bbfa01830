// The shapes of the library's exports, for hosts that load libvorna.so and resolve its exports by name.
//
// Every export has C linkage, returns nothing and takes its arguments in one of these shapes:
// - Connection: DBSync(first, handle, third): only the second, the host's open database handle (the address of the
//   host's TDatabase handle object, as a machine word), is used; the other two are ignored.
// - None: LibExit().
// - Window<W>: one argument, the address of the host's variable that holds its document window W
//   (TF_Nota_Faturada for outgoing invoices and duplicatas, TF_Rel_Nota_Avulsa_Certificado_Inspecao for certificates
//   and transit guides).
// - OwnerPrinter: the owner component (for the service invoice the host's TF_Nota_Avulsa window, for returns the
//   host's returns window TF_Devolucao_Nota_Saida) and the host's TRDprint component. The table names the owner's
//   window type where the export reads the owner as that window (its window type; void where any component will do).
// - Slip: the address of the host's variable that holds its slip query, and of the one that holds its TRDprint.
// - WindowRequest: the first argument is ignored, the second is Modal.
//
// Calling order: DBSync once the host's database is open and before any other export; the print and window
// exports; LibExit before the library is unloaded. Errors leave an export as C++ exceptions: vorna::Abort is the silent
// abort (nothing to report), every other exception carries its message. The host commits what is still open after an
// export returns or ends with the silent abort.
//
// The export table itself (names, ordinals, shapes, and the routine behind each) is the generated list
// vorna/vorna_export_table.inc, one VORNA_EXPORT(name, ordinal, shape, window type, routine) per export; the routine
// is namespace-qualified, as the library's own code names it.
#pragma once

#include <cstdint>

namespace vorna {
class TComponent;
class TQuery;
class TRDprint;

namespace exports {

enum class Shape { connection, none, window, owner_printer, slip, window_request };

using Connection = void(std::uintptr_t first, std::uintptr_t handle, std::uintptr_t third);
using None = void();
template <class W>
using Window = void(W** form);
using OwnerPrinter = void(TComponent* owner, TRDprint* printer);
using Slip = void(TQuery** slips, TRDprint** printer);
using WindowRequest = void(std::uintptr_t ignored, bool modal);

inline const char* shapeName(Shape shape) {
  switch (shape) {
    case Shape::connection: return "connection";
    case Shape::none: return "none";
    case Shape::window: return "window";
    case Shape::owner_printer: return "owner and printer";
    case Shape::slip: return "slip";
    case Shape::window_request: return "window request";
  }
  return "?";
}

}  // namespace exports
}  // namespace vorna
