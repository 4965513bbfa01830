// The host's invoicing window (TF_Nota_Faturada) for a database: every component the print routines read, each
// query with the host's own SQL, the write-back blocks, the printer components with their design settings.
//
// - NotaFaturadaWindow(connection, setup): attaches a database of the host's own ("VORNA_FATURAMENTO") to the
//   connection, creates the window and its members, gives each query its SQL, opens the invoice grid on the load of
//   the invoice setup.notaCorrente and stands on that invoice, opens the load's count queries and the sales
//   parameters of the session's company (Q_Parametros, no row when no company is set), and sets the private fields
//   (numbering mode and next number, the header SQL). An invoice that does not exist is refused.
// - form()/ref(): the window and the address of the variable that holds it, as a print export takes it.
// - The window's RDprint is the printer given (or a new one), with the design settings 72 lines, 170 columns,
//   6 lines and 20 characters per inch.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/db/db.h"
#include "platform/report/rdprint.h"
#include "vorna/nota_faturada.h"

namespace vorna::host {

struct NotaFaturadaSetup {
  double notaCorrente = 0;       // SEQUENCIAL_NOTA_SAIDA the grid stands on
  double modoNumeracao = 0;
  double numeroProximaNota = 0;
  std::unique_ptr<TRDprint> printer;  // null: a new component
  Dialogs* dialogs = nullptr;         // the port of the print dialog and the printer (null: the host's)
};

class NotaFaturadaWindow {
 public:
  NotaFaturadaWindow(Connection& connection, NotaFaturadaSetup setup);
  ~NotaFaturadaWindow();
  NotaFaturadaWindow(const NotaFaturadaWindow&) = delete;
  NotaFaturadaWindow& operator=(const NotaFaturadaWindow&) = delete;

  TF_Nota_Faturada& form() { return *form_; }
  TF_Nota_Faturada** ref() { return &variable_; }

 private:
  std::unique_ptr<TDatabase> database_;
  std::unique_ptr<TF_Nota_Faturada> form_;
  TF_Nota_Faturada* variable_ = nullptr;
};

// The SQL texts of the window, for tests that run them on their own.
const std::string& sqlImprimeNota();
const std::vector<std::string>& sqlItemNotaFrig();

// The design settings of the host's invoice printer (TF_Nota_Faturada's RDprint): 72 lines, 170 columns, 6 lines per
// inch, 20 characters per inch. The standalone-invoice window's printer takes them too, for the forms that set no page
// settings of their own.
void DesenhoImpressoraNota(TRDprint& printer);

}  // namespace vorna::host
