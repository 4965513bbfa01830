// Load-time registration of every service contract unit with the SOAP runtime.
//
// Contract:
// - registerServiceContracts() runs the units in the library's fixed load order: postal-code lookup, trip
//   monitoring, meat traceability, loads, invoices, transport documents, manifests, electronic-invoice retrieval,
//   route planning, freight payment, the boleto field mapping, cargo-insurance endorsement, destined invoices.
//   It runs at most once per process; a second call, from any thread, returns when the first has finished.
//   The registrations report nothing and cannot fail visibly.
// - finalizeServiceContracts() runs at unload: the contract units unregister nothing; the boleto field mapping
//   releases its lists. At most once, and only after a registration.
// - serviceUnitOrder() lists the units in load order; declaredServiceUnits() those this build carries.
#pragma once

#include <string>
#include <vector>

namespace vorna {

void registerServiceContracts();
void finalizeServiceContracts();

std::vector<std::string> serviceUnitOrder();
std::vector<std::string> declaredServiceUnits();

}  // namespace vorna
