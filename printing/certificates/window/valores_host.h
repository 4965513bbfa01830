// The host's windows that the certificate routines read without being handed them (vorna/host_windows.h), looked up
// in the main program at each use. A window the host has not published raises an error naming it.
#pragma once

#include "vorna/host_windows.h"
#include "vorna/nota_avulsa.h"

namespace vorna::certificados {

TF_Nota_Avulsa& JanelaNotaAvulsa();      // GlobalStandaloneInvoiceWindow
THostCompanyWindow& JanelaEmpresa();     // GlobalCompanyWindow

}  // namespace vorna::certificados
