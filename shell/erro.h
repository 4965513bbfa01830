// The library's error window and its application-wide exception handler, and the accounting-inconsistency window.
//
// TF_Erro (one instance from start-up to LibExit, in F_Erro):
// - Translate(sender, error), installed by DBSync as Application().OnException, never lets an exception out and
//   ignores the silent abort.
//   An ordinary error (its message without "CTB_ONLINE", compared case-sensitively): the message is kept in
//   sMensagemTecnica, the database explains it ("select vorna.pkg_erro.mensagem_erro(:1) mensagem from dual", the
//   message bound as text) into Memo1, replacing what it showed, the database's messages in it in Portuguese
//   (databaseMessageInPortuguese), and the window shows modally until OK, Fechar, Enter or Esc. Where no window can be shown, the memo's text goes to the dialogs port as an error message.
//   An error holding "CTB_ONLINE": the database records the inconsistencies (the grava_inconsistencia block), the
//   inconsistency window is created and, when its query has rows, shown modally, then released; the reset block
//   (zera_inconsistencia and the DELETE of VORNA_FIS.INCONSISTENCIA_CONTABILIZACAO) runs whatever happened in
//   between. The error's own message is not shown.
//   When the explanation or an inconsistency statement fails, the window shows the raw message in the memo (its
//   database messages in Portuguese), and the technical information holds the raw message, as it came, with the
//   failure's text after it.
// - Copiarinformaestcnicas1Click puts five lines on the clipboard, each ended by CR LF: "****** Mensagem Exibida
//   ******", the memo's text, an empty line, "****** Mensagem Técnica ******", sMensagemTecnica.
//
// TF_ProcessarContabilizacaoInconsistencia (created by Translate through the application object, released after
// one display): the list of VORNA_FIS.INCONSISTENCIA_CONTABILIZACAO in a grid of six columns with the row count
// ("Total:,0") under Empresa, and the report "Relação Inconsistências Contabilização" of the same rows, printed by
// B_Imprime on a page printer: the PDF goes to the spooler command of setting VORNA_REPORT_SPOOLER (default "lp",
// split on blanks, run without a shell). Company and period ("dd/mm/yyyy a dd/mm/yyyy", the server date read twice)
// are computed when the window is created.
#pragma once

#include <exception>
#include <string>

#include "platform/report/banded.h"
#include "platform/ui/kit.h"
#include "shell/form5.h"

namespace vorna {

inline constexpr const char* kSettingReportSpooler = "VORNA_REPORT_SPOOLER";

class TF_Erro : public TForm {
 public:
  explicit TF_Erro(TComponent* owner);

  TImage Image1{this, "Image1", "background"};
  TImage Image2{this, "Image2", "error-icon"};
  TMemo Memo1{this, "Memo1"};
  TSpeedButton SpeedButton1{this, "SpeedButton1", "&OK"};
  TPopupMenu PopupMenu1{this, "PopupMenu1"};
  TMenuItem Copiarinformaestcnicas1{"Copiarinformaestcnicas1", "Copiar informações técnicas"};
  TMenuItem Fechar1{"Fechar1", "Fechar", Key::Enter};

  void Translate(TComponent* sender, const std::exception& error);
  void SpeedButton1Click();
  void Copiarinformaestcnicas1Click();

  const std::string& MensagemTecnica() const { return sMensagemTecnica; }
  TModalResult ShowModalOnConsole() override;

 private:
  void showMessage();
  void showFailure(const std::string& raw, const std::string& failure);
  void accountingInconsistencies(const std::string& raw);
  std::string sMensagemTecnica;
};

class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
 public:
  explicit TF_ProcessarContabilizacaoInconsistencia(TComponent* owner);

  TToolButton B_Imprime{this, "B_Imprime", "&Imprime"};
  TQuery Q_Inconsistencia{nullptr};
  TDataSource DS_Inconsistencia{"DS_Inconsistencia", &Q_Inconsistencia};
  TDBGrid cxGrid1{this, "cxGrid1", &DS_Inconsistencia};
  TBandedReport Relatorio;

  void FormCreate();
  void FormShow();
  void B_ImprimeClick();
  void RelatorioBeforePrint();

  const std::string& EmpresaContabil() const { return sEmpresaContabil; }
  const std::string& PeriodoContabil() const { return sPeriodoContabil; }

 private:
  std::string sEmpresaContabil;
  std::string sPeriodoContabil;
};

extern TF_Erro* F_Erro;
extern TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia;

// The statements of the handler are files of shell/sql: traduz_mensagem_erro, grava_inconsistencia_contabil,
// lista_inconsistencias_contabeis, zera_inconsistencia_contabil.

}  // namespace vorna
