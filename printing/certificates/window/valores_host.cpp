/*
 * Turns the pointer found for the host's company window into a typed reference, caching nothing.
 */
#include "printing/certificates/window/valores_host.h"

namespace vorna::certificados {

THostCompanyWindow& JanelaEmpresa() {
  return *static_cast<THostCompanyWindow*>(JanelaDoHost(kJanelaEmpresa, "THostCompanyWindow"));
}

}  // namespace vorna::certificados
