// Load-time steps of the partner services and of the boleto field map. The registration routines are generated from
// this directory's data files and run at most once per process. In the library's unit order they stand as follows:
//   register_cep, register_trip_monitoring, register_traceability, (loads and the document services),
//   register_invoice_retrieval, register_route_planning, register_freight_payment, BuildBoletoApiFieldMap,
//   register_insurance_endorsement, register_destined_invoices.
// At unload only the boleto field map releases anything (ReleaseBoletoApiFieldMap); the contract units unregister
// nothing.
#pragma once

#include "services/partners/boleto_field_map.h"

namespace vorna::services {

void register_cep();                    // IQJXCep
void register_trip_monitoring();        // SiviraFullWebServiceSoap, ...HttpGet, ...HttpPost
void register_traceability();           // LeitorCarnesWS
void register_invoice_retrieval();      // InvoiceCareServicesSoap
void register_route_planning();         // VisiLog_Rotas_PRO_WSSoap
void register_freight_payment();        // WSTransacional
void register_insurance_endorsement();  // ATMWebSvrPortType
void register_destined_invoices();      // IQJX

}  // namespace vorna::services
