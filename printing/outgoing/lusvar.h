// The Lusvar outgoing-invoice layouts: the invoices named in the window's selected-invoice list, one report on the
// window's second printer for the whole selection, each invoice numbered and marked printed in its own transaction
// before its form is placed. The same address of the host's window variable as the other layouts; errors leave to
// the caller.
#pragma once

#include "vorna/nota_faturada.h"

namespace vorna {

void ImpressaoNotaSaidaLusvar(TF_Nota_Faturada** form);
void ImpressaoNotaSaidaLusvarNovo(TF_Nota_Faturada** form);

}  // namespace vorna
