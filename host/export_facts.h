// What the host reads of an export besides its shape and window (host/library.h), for the call and before it.
#pragma once

#include <string>

#include "host/library.h"

namespace vorna::host {

// The key of VORNA.CLAUSULA_IN an export reads its documents from, as its row of the export table says
// (shell/exports.table): 2 (receivables) for the slip exports and the Lusvar duplicata, 1 (invoices) for the Pelgar
// duplicata, 3 for the service invoice, 0 for every other.
int documentKeyOf(const ExportInfo& info);

// Whether the export prints a printer text file (the export table's text-file exports): nothing to preview, and no
// report names its documents.
bool printsATextFile(const std::string& exportName);

}  // namespace vorna::host
