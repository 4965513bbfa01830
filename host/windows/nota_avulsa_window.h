// The host's standalone-invoice window (TF_Nota_Avulsa) for one print call.
//
// - buildNotaAvulsa(owner, connection, setup): creates the window as a component of owner (it goes when the owner
//   goes), its print dialog answering through setup.dialogs (null: the host's port), and the rural property it
//   shows. The connection is the database the window's own members read.
#pragma once

#include "platform/db/db.h"
#include "platform/ui/dialogs.h"
#include "vorna/nota_avulsa.h"

namespace vorna::host {

struct NotaAvulsaSetup {
  double propriedadeRural = 0;  // 0: no rural property shown
  Dialogs* dialogs = nullptr;
};

TF_Nota_Avulsa& buildNotaAvulsa(TComponent& owner, Connection& connection, const NotaAvulsaSetup& setup);

}  // namespace vorna::host
