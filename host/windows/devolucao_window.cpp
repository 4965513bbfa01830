/*
 * Opens the returns grid on the caller's connection and gives out a window whose cursor already
 * stands on the requested return. The constructor attaches a named database, builds the form in a
 * local pointer, loads its query from the shared SQL and walks the rows until the key matches. The
 * query reaches the connection through the database name alone, so the database is attached before
 * Open and detached after the form is gone.
 */
#include "host/windows/devolucao_window.h"

#include <stdexcept>

#include "platform/port/dialogs.h"
#include "platform/text/text.h"

namespace vorna {

TF_Devolucao_Nota_Saida::TF_Devolucao_Nota_Saida(TComponent* owner) : TComponent(owner) {}

}  // namespace vorna

namespace vorna::host {

namespace {
constexpr const char* kDatabaseName = "VORNA_DEVOLUCOES";
}

const std::vector<std::string>& sqlDevolucoes() {
  // The invoice is an outer join, so a return without an entry invoice keeps its row, with nulls
  // in the N columns.
  static const std::vector<std::string> lines = {
      "SELECT D.ID_DEVOLUCAO_CLIENTE, D.SITUACAO, D.NUMERO_NOTA_ENTRADA, D.TIPO_NOTA, D.OBSERVACAO,",
      "       N.SEQUENCIAL_NOTA_ENTRADA, N.NOTA_ENTRADA, N.CODIGO_EMPRESA, N.DATA_ENTRADA, N.SITUACAO SITUACAO_NOTA",
      "  FROM VORNA_VEN.DEVOLUCAO_CLIENTE D, VORNA_MAT.NOTA_ENTRADA N",
      " WHERE N.SEQUENCIAL_NOTA_ENTRADA (+) = D.SEQUENCIAL_NOTA_ENTRADA",
      " ORDER BY D.ID_DEVOLUCAO_CLIENTE",
  };
  return lines;
}

DevolucaoWindow::DevolucaoWindow(Connection& connection, const DevolucaoSetup& setup) {
  database_ = std::make_unique<TDatabase>(nullptr);
  database_->setDatabaseName(kDatabaseName);
  database_->Attach(&connection);

  auto f = std::make_unique<TF_Devolucao_Nota_Saida>();
  f->Name = "F_Devolucao_Nota_Saida";
  f->Q_Devolucao = std::make_unique<TQuery>();
  f->Q_Devolucao->Name = "Q_Devolucao";
  f->Q_Devolucao->setDatabaseName(kDatabaseName);
  for (const std::string& line : sqlDevolucoes()) f->Q_Devolucao->SQL().Add(line);
  f->PrintDialog1 = std::make_unique<TPrintDialog>(setup.dialogs);
  f->PropriedadeRural = setup.propriedadeRural;

  TQuery& grade = *f->Q_Devolucao;
  grade.Open();
  bool found = false;
  for (grade.First(); !grade.Eof(); grade.Next())
    if (grade.FieldByName("ID_DEVOLUCAO_CLIENTE").AsFloat() == setup.devolucaoCorrente) {
      found = true;
      break;
    }
  // A constructor that throws gets no destructor call, so the form and its open query are released
  // here, before Detach, in the order the destructor uses.
  if (!found) {
    f.reset();
    database_->Detach();
    throw std::runtime_error("a devolução " + FloatToText(setup.devolucaoCorrente) + " não existe");
  }
  form_ = std::move(f);
}

DevolucaoWindow::~DevolucaoWindow() {
  form_.reset();
  if (database_) database_->Detach();
}

}  // namespace vorna::host
