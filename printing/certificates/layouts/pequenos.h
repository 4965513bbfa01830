// The small certificates and guides: forms that print only their goods rows, a closing line and the observation in
// three slices; the rest of every page is printed by one of the certificate window's page printers (rodapes.h). A
// member is a record on the certificate skeleton (printing/certificates/window/esqueleto.h):
//   - no edible-products query; the forms that move with the configuration have a METODO_C form of their own (first
//     line and shift);
//   - the goods rows hand the first row's consignee and destination and the page's running totals over to the
//     window after every row, for the page printer;
//   - the page printer closes every page (`paginador`) and the last one; "CONTINUA..." goes on the last goods line at
//     the column of what the page was closed before (a goods row: `continua`; the closing line and each slice:
//     `marcas`);
//   - after the goods, the family's hook: the closing line, then the observation's three slices.
#pragma once

#include "printing/certificates/window/esqueleto.h"

namespace vorna::certificados {

struct Pequeno {
  LinhaFecho fecho{};
  FatiasObservacao fatias{};
};

void ObservacoesPequeno(Esqueleto& e, const Pequeno& p);

using LayoutPequeno = LayoutDoCertificado<Pequeno>;

// "CONTINUA..." at a column (plus the form's shift), on the last goods line of the page it closes.
template <int Coluna>
inline constexpr engine::Campo kContinuaEm[] = {
    {.coluna = Coluna, .dado = engine::Lit("CONTINUA..."), .fonte = FonteImpressao::Comprimir17, .desloca = true}};

}  // namespace vorna::certificados
