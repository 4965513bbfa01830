// The host's standalone-invoice window (TF_Nota_Avulsa) for one print call.
//
// - buildNotaAvulsa(owner, connection, setup): creates the window as a component of owner (it goes when the owner
//   goes), its print dialog answering through setup.dialogs (null: the host's port), and the rural property it
//   shows. The connection is the database the window's own members read.
// - NotaAvulsaServicoWindow(connection, setup): the window as the service invoice's owner: built with
//   buildNotaAvulsa, on a database of the host's own ("VORNA_NOTA_AVULSA") attached to the connection, with its three
//   queries given their SQL and not opened: Q_NotaSaida (the service invoices of origin "M" listed under key 3 of
//   VORNA.CLAUSULA_IN, with the client's or the rural property's address, in the order of their keys), Q_Itens (the
//   service items of :SEQUENCIAL_NOTA_SAIDA) and Q_Tributacao (its ISS lines: tax type 11, taxation type 1). While it
//   lives the window is published as GlobalStandaloneInvoiceWindow, as for any standalone-invoice export; it is
//   withdrawn before the window goes. Nothing is written.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/windows/published_windows.h"
#include "platform/db/db.h"
#include "platform/port/dialogs.h"
#include "vorna/nota_avulsa.h"

namespace vorna::host {

struct NotaAvulsaSetup {
  double propriedadeRural = 0;  // 0: no rural property shown
  Dialogs* dialogs = nullptr;
};

TF_Nota_Avulsa& buildNotaAvulsa(TComponent& owner, Connection& connection, const NotaAvulsaSetup& setup);

// The SQL of the service invoice's three queries.
const std::vector<std::string>& sqlNotasServico();
const std::vector<std::string>& sqlItensServico();
const std::vector<std::string>& sqlTributacaoServico();

class NotaAvulsaServicoWindow {
 public:
  NotaAvulsaServicoWindow(Connection& connection, const NotaAvulsaSetup& setup);
  ~NotaAvulsaServicoWindow();
  NotaAvulsaServicoWindow(const NotaAvulsaServicoWindow&) = delete;
  NotaAvulsaServicoWindow& operator=(const NotaAvulsaServicoWindow&) = delete;

  TF_Nota_Avulsa& form() { return *form_; }

 private:
  std::unique_ptr<TDatabase> database_;
  TComponent owner_;  // owns the window
  TF_Nota_Avulsa* form_ = nullptr;
  std::unique_ptr<PublishedWindow> publicada_;
};

}  // namespace vorna::host
