// The host's certificate window (TF_Rel_Nota_Avulsa_Certificado_Inspecao) for a database: the goods query of the
// documents to print, the company's certificate parameters, the edits at their design values, and RDprint1 with its
// design settings.
//
// - CertificadoWindow(connection, setup): attaches a database of the host's own ("VORNA_CERTIFICADO") to the
//   connection and creates the window. Q_Relatorio is opened on the invoices listed under key 0 of VORNA.CLAUSULA_IN
//   (the host writes the keys before it builds the window): one row per goods description of each printed ("I")
//   invoice, ordered by DESCRICAO. Q_Verifica_Imprime_Dados is opened for the company of the invoice
//   setup.notaCorrente (its SEQUENCIAL_NOTA_SAIDA); an invoice that does not exist is refused. Nothing is written.
//   With setup.linhasPorNota each row's NOTAS is its own invoice's number, and the rows go by invoice, then by
//   DESCRICAO.
// - The host values the routines read from other windows, published while the window lives (vorna/host_windows.h):
//   GlobalStandaloneInvoiceWindow, a TF_Nota_Avulsa whose Q_NotaSaida stands on the invoice setup.notaCorrente
//   (NOTA_SAIDA, CODIGO_EMPRESA) and whose Q_Empresa on its company (NOME_EMPRESA, CIDADE), and GlobalCompanyWindow,
//   whose HostCompanyDataset stands on the same company. Both are withdrawn before the window goes.
// - edMeioTransporte, edPlaca and edtEstabelecimentoOrigem are edits in capitals (window-kit TEdits, CharCase
//   ecUpperCase): what is set through setText comes out with every letter in capitals, accented ones included.
// - form()/ref(): the window and the address of the variable that holds it, as a certificate export takes it.
// - RDprint1 is the printer given (or a new one) with the window's design settings: 44 lines, 142 columns, 6 lpi,
//   17 cpi, port "LPT1", print manager on, no preview, accents as plain letters.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/db/db.h"
#include "platform/report/rdprint.h"
#include "platform/ui/control.h"
#include "platform/ui/kit.h"
#include "host/windows/published_windows.h"
#include "vorna/certificado_inspecao.h"
#include "vorna/host_windows.h"
#include "vorna/nota_avulsa.h"

namespace vorna::host {

struct CertificadoSetup {
  double notaCorrente = 0;            // SEQUENCIAL_NOTA_SAIDA of the invoice whose company issues the document
  std::unique_ptr<TRDprint> printer;  // null: a new component
  Dialogs* dialogs = nullptr;         // the port of the standalone window's print dialog (null: the host's)
  bool linhasPorNota = false;         // Q_Relatorio: sqlRelatorioCertificadoPorNota
};

class CertificadoWindow {
 public:
  CertificadoWindow(Connection& connection, CertificadoSetup setup);
  ~CertificadoWindow();
  CertificadoWindow(const CertificadoWindow&) = delete;
  CertificadoWindow& operator=(const CertificadoWindow&) = delete;

  TF_Rel_Nota_Avulsa_Certificado_Inspecao& form() { return *form_; }
  TF_Rel_Nota_Avulsa_Certificado_Inspecao** ref() { return &variable_; }
  TF_Nota_Avulsa& notaAvulsa() { return *avulsa_; }
  THostCompanyWindow& empresa() { return empresa_; }

 private:
  std::unique_ptr<TDatabase> database_;
  TComponent owner_;  // owns the standalone window
  TF_Nota_Avulsa* avulsa_ = nullptr;
  THostCompanyWindow empresa_;
  std::unique_ptr<PublishedWindow> publicadaAvulsa_, publicadaEmpresa_;
  std::unique_ptr<TF_Rel_Nota_Avulsa_Certificado_Inspecao> form_;
  TF_Rel_Nota_Avulsa_Certificado_Inspecao* variable_ = nullptr;
};

// The SQL of the window's queries, for tests that run them on their own.
const std::vector<std::string>& sqlRelatorioCertificado();
const std::vector<std::string>& sqlVerificaImprimeDados();
// The goods query with each row's own invoice number in NOTAS (not the selection's "lowest a highest"), its rows by
// invoice and then by description.
const std::vector<std::string>& sqlRelatorioCertificadoPorNota();

}  // namespace vorna::host
