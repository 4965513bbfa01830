// The Jorvel transit guide: the Jorvel family's run on the guide's own paper (15 goods lines from line 12, its own
// goods row and footer, no "CONTINUA..."), with the observation block (bloco_observacao.h) at column 5 and the
// Jorvel certificate's sender rule, its goods sorted by product.
//
// - OrdenaRelatorioPorProduto(query): closes the query, makes its SQL "SELECT * FROM ( " + the old text + " ) ORDER BY
//   PRODUTO" and opens it again. The query keeps the wrapped text: a later run on the same window (a certificate
//   too) sees product order, and a second guide wraps it once more with the same rows. Rows of one product come in
//   the order the database gives them. A query without PRODUTO fails with the database's error and stays closed
//   with the wrapped text.
// - The footer's origin place prints the current row's ESTABELECIMENTO_ORIGEM, or "S.I.F " and its SIF when that is
//   empty; the seal place the seal number, " / S.I.F " and the row's SIF.
#pragma once

#include "platform/db/db.h"
#include "printing/certificates/layouts/bloco_observacao.h"

namespace vorna::certificados {

void OrdenaRelatorioPorProduto(TQuery& query);

}  // namespace vorna::certificados
