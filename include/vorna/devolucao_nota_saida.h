// TF_Devolucao_Nota_Saida: the host's returns window, as the return print routines see it.
//
// The window belongs to the host and is the owner a return export receives. The host creates it with the members
// below, opens Q_Devolucao and stands it on the return the user is looking at, sets PropriedadeRural, and passes the
// window itself as the owner. A routine reads the members, creates its own queries with the window as their owner,
// and never frees the window or any member.
//
// - PropriedadeRural: the rural property the window shows (an id of VORNA_COOP.PROPRIEDADE_RURAL); 0 for none.
// - Q_Devolucao: the window's returns grid; the ID_DEVOLUCAO_CLIENTE of its current row is the current return.
// - PrintDialog1: the window's print dialog; Execute() is the user's print confirmation.
#pragma once

#include <memory>

#include "vorna/component.h"

namespace vorna {

// The platform's classes of the members (the host and the library each include their full declarations).
class TQuery;
class TPrintDialog;

class TF_Devolucao_Nota_Saida : public TComponent {
 public:
  // Defined by the host (host/windows), where its members' classes are complete: the window is the host's to create
  // and free (its implicit destructor is emitted where it is constructed).
  explicit TF_Devolucao_Nota_Saida(TComponent* owner = nullptr);

  std::unique_ptr<TQuery> Q_Devolucao;
  std::unique_ptr<TPrintDialog> PrintDialog1;
  double PropriedadeRural = 0;
};

}  // namespace vorna
