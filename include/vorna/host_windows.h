// The host's open windows that the library reads without being handed them.
//
// A host program defines and exports (in its dynamic symbol table) the C-linkage function vorna_host_windows: given a
// window's name it returns the host's object, or null when that window is not open. The library looks the function
// up in the main program each time it needs a window (dlsym), never keeps what it returns beyond the call of the
// export, and never publishes anything itself. A program without the function has no window open.
//
// Names and the type of the object each one returns:
//   "GlobalStandaloneInvoiceWindow"   vorna::TF_Nota_Avulsa*   (vorna/nota_avulsa.h)
//   "GlobalCompanyWindow"             vorna::THostCompanyWindow* (below)
#pragma once

#include <memory>

#include "vorna/component.h"

extern "C" {
using VornaHostWindows = void* (*)(const char* name);
void* vorna_host_windows(const char* name);
}

namespace vorna {
class TQuery;

inline constexpr const char* kJanelaNotaAvulsa = "GlobalStandaloneInvoiceWindow";
inline constexpr const char* kJanelaEmpresa = "GlobalCompanyWindow";

// The host's company window: HostCompanyDataset stands on the issuing company (NOME_EMPRESA, CIDADE).
class THostCompanyWindow : public TComponent {
 public:
  // Defined by the host (host/windows), where the query's class is complete.
  explicit THostCompanyWindow(TComponent* owner = nullptr);
  std::unique_ptr<TQuery> HostCompanyDataset;
};
}  // namespace vorna
