// The units run in this fixed order, written out here rather than left to the order in which static initialisers of
// the units happen to run. A unit the build does not declare (see units.h) is skipped.
#include "services/registration.h"

#include <mutex>

#include "units.h"

namespace vorna {
namespace {

std::once_flag gRegistered;
std::once_flag gFinalized;
bool gDidRegister = false;

constexpr const char* kLoadOrder[] = {
    "cep",                  // IQJXCep
    "trip_monitoring",      // SiviraFullWebServiceSoap and its two plain-HTTP bindings
    "traceability",         // LeitorCarnesWS
    "transport",            // ICargas
    "invoices",             // INFe
    "transport_documents",  // ICTe
    "manifests",            // IMDFe
    "invoice_retrieval",    // InvoiceCareServicesSoap
    "route_planning",       // VisiLog_Rotas_PRO_WSSoap
    "freight_payment",      // WSTransacional
    "boleto_field_map",     // the boleto API field mapping
    "insurance_endorsement",  // ATMWebSvrPortType
    "destined_invoices",    // IQJX
};

void runAll() {
  using namespace vorna::services;
#ifdef VORNA_SERVICES_HAS_UNIT_cep
  register_cep();
#endif
#ifdef VORNA_SERVICES_HAS_UNIT_trip_monitoring
  register_trip_monitoring();
#endif
#ifdef VORNA_SERVICES_HAS_UNIT_traceability
  register_traceability();
#endif
#ifdef VORNA_SERVICES_HAS_UNIT_transport
  register_transport();
#endif
#ifdef VORNA_SERVICES_HAS_UNIT_invoices
  register_invoices();
#endif
#ifdef VORNA_SERVICES_HAS_UNIT_transport_documents
  register_transport_documents();
#endif
#ifdef VORNA_SERVICES_HAS_UNIT_manifests
  register_manifests();
#endif
#ifdef VORNA_SERVICES_HAS_UNIT_invoice_retrieval
  register_invoice_retrieval();
#endif
#ifdef VORNA_SERVICES_HAS_UNIT_route_planning
  register_route_planning();
#endif
#ifdef VORNA_SERVICES_HAS_UNIT_freight_payment
  register_freight_payment();
#endif
#ifdef VORNA_SERVICES_HAS_UNIT_boleto_field_map
  register_boleto_field_map();
#endif
#ifdef VORNA_SERVICES_HAS_UNIT_insurance_endorsement
  register_insurance_endorsement();
#endif
#ifdef VORNA_SERVICES_HAS_UNIT_destined_invoices
  register_destined_invoices();
#endif
}

}  // namespace

void registerServiceContracts() {
  std::call_once(gRegistered, [] {
    runAll();
    gDidRegister = true;
  });
}

void finalizeServiceContracts() {
  std::call_once(gFinalized, [] {
    if (!gDidRegister) return;
#ifdef VORNA_SERVICES_HAS_UNIT_boleto_field_map
    vorna::services::release_boleto_field_map();
#endif
  });
}

std::vector<std::string> serviceUnitOrder() { return {std::begin(kLoadOrder), std::end(kLoadOrder)}; }

std::vector<std::string> declaredServiceUnits() {
  std::vector<std::string> out;
  for (const char* const* u = vorna::services::kDeclaredUnits; *u != nullptr; ++u) out.emplace_back(*u);
  return out;
}

}  // namespace vorna
