// Load-time registration of the platform's invoice, transport-document and manifest services. Each routine is
// generated from this directory's data files and runs at most once per process; the library's start-up calls them
// in its fixed unit order: loads (transport), then nfe, cte, mdfe.
#pragma once

namespace vorna::services {

void register_nfe();   // INFe and the records and wrappers only it brings
void register_cte();   // ICTe with its correction, billing and insurance records
void register_mdfe();  // IMDFe and its records

}  // namespace vorna::services
