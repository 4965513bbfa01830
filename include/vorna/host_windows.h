// The host's open windows that the library reads without being handed them.
//
// A host program defines and exports (in its dynamic symbol table) the C-linkage function vorna_host_windows: given a
// window's name it returns the host's object, or null when that window is not open. The library looks the function
// up in the main program each time it needs a window (dlsym), never keeps what it returns beyond the call of the
// export, and never publishes anything itself. A program without the function has no window open.
//
// Names and the type of the object each one returns:
//   "GlobalStandaloneInvoiceWindow"   vorna::TF_Nota_Avulsa*   (vorna/nota_avulsa.h)
#pragma once

extern "C" {
using VornaHostWindows = void* (*)(const char* name);
void* vorna_host_windows(const char* name);
}

namespace vorna {
inline constexpr const char* kJanelaNotaAvulsa = "GlobalStandaloneInvoiceWindow";
}  // namespace vorna
