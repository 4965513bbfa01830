// Load-time registration of the platform's invoice, transport-document and manifest services. Each routine is
// generated from this directory's data files and runs at most once per process; the library's start-up runs them
// in its fixed unit order, right after the loads service: invoices, transport_documents, manifests.
#pragma once

namespace vorna::services {

void register_invoices();             // INFe and the records and wrappers only it brings
void register_transport_documents();  // ICTe with its correction, billing and insurance records
void register_manifests();            // IMDFe and its records

}  // namespace vorna::services
