// What the layouts read of the host's windows that they are not handed (vorna/host_windows.h): the host's table is
// looked up in the main program at every call, never kept and never set by the library.
//
// - JanelaDoHost(name, type): the host's object published under name. No table in the program, or no window of that
//   name open: an error naming the missing window and its type.
// - ConfirmaImpressaoNotaAvulsa(): the print dialog (PrintDialog1) of the standalone-invoice window, true when the user
//   confirms. PropriedadeRuralNotaAvulsa(): the rural property the window shows (0 for none). Both fail as
//   JanelaDoHost does, and on a window without its print dialog.
#pragma once

#include "vorna/nota_avulsa.h"

namespace vorna {

void* JanelaDoHost(const char* nome, const char* tipo);
TF_Nota_Avulsa& JanelaNotaAvulsa();
bool ConfirmaImpressaoNotaAvulsa();
double PropriedadeRuralNotaAvulsa();

}  // namespace vorna
