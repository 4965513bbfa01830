// The host's windows that the certificate routines read without being handed them (vorna/host_windows.h), looked up
// in the main program at each use through printing/common/janelas_do_host.h. A window the host has not published
// raises an error naming it.
#pragma once

#include "printing/common/janelas_do_host.h"
#include "vorna/host_windows.h"
#include "vorna/nota_avulsa.h"

namespace vorna::certificados {

using vorna::JanelaNotaAvulsa;           // GlobalStandaloneInvoiceWindow
THostCompanyWindow& JanelaEmpresa();     // GlobalCompanyWindow

}  // namespace vorna::certificados
