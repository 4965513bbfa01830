// TF_Nota_Avulsa: the host's standalone-invoice window, as the print routines read it: the routines that are not
// handed it find it published, the service invoice receives it as its owner.
//
// The window belongs to the host, which creates it with its members and publishes it while it is open as
// "GlobalStandaloneInvoiceWindow" (vorna/host_windows.h). A routine reads it at the moment it needs a value and never
// creates, keeps or frees it or any of its members; it may close, bind and open the window's queries.
#pragma once

#include <memory>

#include "vorna/component.h"

namespace vorna {

// The platform's classes of the members (the host and the library each include their full declarations).
class TPrintDialog;
class TQuery;

class TF_Nota_Avulsa : public TComponent {
 public:
  explicit TF_Nota_Avulsa(TComponent* owner = nullptr);

  // ---- components ----
  std::unique_ptr<TPrintDialog> PrintDialog1;  // the print confirmation: Execute() is true when the user confirms
  std::unique_ptr<TQuery> Q_NotaSaida;         // the invoice shown: NOTA_SAIDA (its number), CODIGO_EMPRESA
  std::unique_ptr<TQuery> Q_Empresa;           // its issuing company: NOME_EMPRESA, CIDADE
  // For the service invoice Q_NotaSaida holds the invoices to print (key 3 of VORNA.CLAUSULA_IN, one header row
  // each); these are the service items of one (parameter SEQUENCIAL_NOTA_SAIDA) and its ISS lines (the same).
  std::unique_ptr<TQuery> Q_Itens;
  std::unique_ptr<TQuery> Q_Tributacao;

  // ---- what the window shows ----
  double PropriedadeRural = 0;  // ID_PROPRIEDADE_RURAL of the rural property shown; 0 for none
};

}  // namespace vorna
