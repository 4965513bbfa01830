// The invoicing window's life: its members go with it.
#include "vorna/nota_faturada.h"

#include "platform/db/db.h"
#include "platform/port/dialogs.h"
#include "platform/report/rdprint.h"
#include "platform/text/text.h"

namespace vorna {

TF_Nota_Faturada::TF_Nota_Faturada(TComponent* owner) : TComponent(owner) {}

}  // namespace vorna
