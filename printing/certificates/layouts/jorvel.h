// The Jorvel family: certificates whose forms hold the goods rows from a start line, a closing line of asterisks,
// the observation in three slices and a footer of their own on every form (Jorvel, JorvelNorte, Castrel, Helvan).
// A member is a record of the small forms' run (pequenos.h: its closing line and three slices) whose form carries
// its own footer map instead of a window page printer; the goods rows hand the first row's consignee and
// destination to the window (no totals), and a full form closes with its footer and "CONTINUA..." on its last goods
// line.
//
// Jorvel's sender rule runs once before the goods (`RemetenteJorvel`): when the first row's REMETENTE is exactly
// the configured city name, the sender is the legal name of company 3 (one read of the library's own, an empty text
// without a row) and the shipper the configured legal name; else the first row's REMETENTE and EMBARCADOR. Both go
// to the document's run texts "Remetente" and "Embarcador", which the footer prints on every form.
#pragma once

#include "printing/certificates/layouts/pequenos.h"

namespace vorna::certificados {

void RemetenteJorvel(Esqueleto& e, const Pequeno&);

// The Jorvel certificate's goods row (at its line) and its footer, which the family's other forms on that paper
// print too.
engine::Mapa ItemJorvel();
engine::Mapa RodapeJorvel();

}  // namespace vorna::certificados
