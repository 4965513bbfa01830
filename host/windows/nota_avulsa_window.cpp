#include "host/windows/nota_avulsa_window.h"

namespace vorna {

TF_Nota_Avulsa::TF_Nota_Avulsa(TComponent* owner) : TComponent(owner) {}

}  // namespace vorna

namespace vorna::host {

TF_Nota_Avulsa& buildNotaAvulsa(TComponent& owner, Connection& /*connection*/, const NotaAvulsaSetup& setup) {
  auto* window = new TF_Nota_Avulsa(&owner);  // the owner frees it
  window->Name = "F_Nota_Avulsa";
  window->PrintDialog1 = std::make_unique<TPrintDialog>(setup.dialogs);
  window->PropriedadeRural = setup.propriedadeRural;
  return *window;
}

}  // namespace vorna::host
