// The host's returns window (TF_Devolucao_Nota_Saida) for a database: the owner the return exports receive.
//
// - DevolucaoWindow(connection, setup): attaches a database of the host's own ("VORNA_DEVOLUCOES") to the
//   connection, creates the window, opens its returns grid Q_Devolucao (every return with its entry invoice, in the
//   order of the key) and stands it on setup.devolucaoCorrente; a current return that does not exist is refused.
//   PropriedadeRural is setup.propriedadeRural; PrintDialog1 answers through setup.dialogs (null: the host's port).
// - form(): the window, passed to an export as its owner. The queries a routine creates with the window as their
//   owner go with the window.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/db/db.h"
#include "platform/port/dialogs.h"
#include "vorna/devolucao_nota_saida.h"

namespace vorna::host {

struct DevolucaoSetup {
  double devolucaoCorrente = 0;  // ID_DEVOLUCAO_CLIENTE the grid stands on
  double propriedadeRural = 0;
  Dialogs* dialogs = nullptr;
};

class DevolucaoWindow {
 public:
  DevolucaoWindow(Connection& connection, const DevolucaoSetup& setup);
  ~DevolucaoWindow();
  DevolucaoWindow(const DevolucaoWindow&) = delete;
  DevolucaoWindow& operator=(const DevolucaoWindow&) = delete;

  TF_Devolucao_Nota_Saida& form() { return *form_; }

 private:
  std::unique_ptr<TDatabase> database_;
  std::unique_ptr<TF_Devolucao_Nota_Saida> form_;
};

// The SQL of the returns grid.
const std::vector<std::string>& sqlDevolucoes();

}  // namespace vorna::host
