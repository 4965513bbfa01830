// Routines behind the probe library's exports: each reports what it received by throwing it back to the caller.
#include <cstdint>

#include "tests/support/export_probe.h"
#include "vorna/exports.h"

namespace vorna {
class TF_Nota_Faturada;
}

namespace vorna::probe {
namespace {
std::uintptr_t word(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }
}  // namespace

void Connection(std::uintptr_t a, std::uintptr_t b, std::uintptr_t c) { throw ProbeCall{"Connection", {a, b, c}}; }
void None() { throw ProbeCall{"None", {}}; }
void Window(TF_Nota_Faturada** form) { throw ProbeCall{"Window", {word(form)}}; }
void OwnerPrinter(TComponent* owner, TRDprint* printer) {
  throw ProbeCall{"OwnerPrinter", {word(owner), word(printer)}};
}
void Slip(TQuery** slips, TRDprint** printer) { throw ProbeCall{"Slip", {word(slips), word(printer)}}; }
void WindowRequest(std::uintptr_t ignored, bool modal) {
  throw ProbeCall{"WindowRequest", {ignored, static_cast<std::uintptr_t>(modal)}};
}

}  // namespace vorna::probe

#include "platform/db/db.h"
#include "platform/port/abort.h"

namespace vorna::probe {
void RaiseAbort() { throw Abort(); }
void RaiseDbError() { throw EDBEngineError(942, "ORA-00942: table or view does not exist"); }
}  // namespace vorna::probe

#include "platform/port/dialogs.h"

namespace vorna::probe {
// A refused document: the message goes to the host's port, then the run stops silently.
void Refuse() {
  hostDialogs().messageBox("Nota fiscal já impressa!", MessageIcon::Information);
  SilentAbort();
}
}  // namespace vorna::probe
