// The Kelmor sanitary certificate: the Jorvel certificate's paper (its goods rows, footer and sender rule) with the
// observation block (bloco_observacao.h) in place of the three slices, always in preview, and one certificate per
// invoice of the rows.
//
// - Before anything prints the report is switched to preview; it stays so for the component's later reports (the
//   host closes this one after the call and shows it).
// - The certificate's number is the first row's NOTAS read as a number; a NOTAS that is no number (none on an empty
//   query, or the range "100 a 105" the window gives rows of several invoices) stops the run before anything prints,
//   with an error naming NOTAS and its value.
// - After each goods row, when the next row's NOTAS is another number, the certificate closes with its footer, which
//   shows its own number at the invoice numbers' place (FloatToText: 456 gives "456"), without "CONTINUA..." or
//   block; the next certificate starts on a new form with the next row's number. A form that fills closes with the
//   row's footer and "CONTINUA..." on line 23, below the goods area.
#pragma once

#include "printing/certificates/layouts/bloco_observacao.h"

namespace vorna::certificados {

// The break of a certificate closed by the change of invoice (Continua::marcas: it has no mark).
inline constexpr int kMarcaNovoCertificado = 5;

}  // namespace vorna::certificados
