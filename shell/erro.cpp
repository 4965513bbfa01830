#include "shell/erro.h"

#include <sstream>

#include "platform/app/app.h"
#include "platform/db/db.h"
#include "platform/db/messages_pt.h"
#include "platform/port/abort.h"
#include "platform/port/dialogs.h"
#include "platform/report/rdprint.h"
#include "shell/database_helpers.h"
#include "shell/settings.h"
#include "shell/sql.h"

namespace vorna {

TF_Erro* F_Erro = nullptr;
TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia = nullptr;

namespace {

constexpr TColor kDarkBlue = clNavy;

void executeBlock(const char* statement) {
  TQuery q;
  q.setDatabaseName("Data_Base");
  AdicionaSql(q, statement);
  q.ExecSQL();
}

std::vector<std::string> splitOnBlanks(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

}  // namespace

// ---- the error window ----

TF_Erro::TF_Erro(TComponent* owner) : TForm(owner, "F_Erro") {
  Caption = "Mensagem";
  BorderStyle = TBorderStyle::bsNone;
  ClientWidth = 479;
  ClientHeight = 208;
  Color = clWhite;
  Position = TPosition::poScreenCenter;
  Image1.Align = TAlign::alClient;
  Image1.Transparent = true;
  Image2.Left = 16, Image2.Top = 16, Image2.Width = 48, Image2.Height = 48;
  Memo1.Left = 80, Memo1.Top = 16, Memo1.Width = 383, Memo1.Height = 140;
  Memo1.ReadOnly = true;
  Memo1.BorderNone = true;
  Memo1.Font.Color = kDarkBlue;
  Memo1.Color = clWhite;
  Memo1.PopupMenu = &PopupMenu1;
  SpeedButton1.Left = 383, SpeedButton1.Top = 168, SpeedButton1.Width = 80, SpeedButton1.Height = 28;
  SpeedButton1.Font.Bold = true;
  SpeedButton1.Font.Color = kDarkBlue;
  PopupMenu1.Add(Copiarinformaestcnicas1);
  PopupMenu1.Add(Fechar1);
  SpeedButton1.OnClick = [this] { SpeedButton1Click(); };
  // Esc closes the window as OK does: a person dismisses a message with either key.
  KeyPreview = true;
  OnKeyDown = [this](Key& key) {
    if (key != Key::Escape) return;
    key = Key::None;
    SpeedButton1Click();
  };
  Fechar1.OnClick = [this] { SpeedButton1Click(); };
  Copiarinformaestcnicas1.OnClick = [this] { Copiarinformaestcnicas1Click(); };
  ActiveControl = &Memo1;
}

void TF_Erro::Translate(TComponent*, const std::exception& error) {
  if (dynamic_cast<const Abort*>(&error)) return;
  const std::string raw = error.what();
  try {
    if (raw.find("CTB_ONLINE") != std::string::npos) {
      accountingInconsistencies(raw);
      return;
    }
    sMensagemTecnica = raw;
    try {
      TQuery q(this);
      q.setDatabaseName("Data_Base");
      AdicionaSql(q, "traduz_mensagem_erro");
      q.ParamByName("1").setAsString(raw);
      q.Open();
      // The database's explanation keeps the engine's own words where it has none of its own: they read in
      // Portuguese, as every message the person reads.
      Memo1.setText(databaseMessageInPortuguese(q.FieldByName("mensagem").AsString()));
    } catch (const std::exception& failure) {
      return showFailure(raw, failure.what());
    }
    showMessage();
  } catch (const std::exception& e) {
    // The handler of the application's errors has no one to hand its own failure to but the person.
    hostDialogs().messageBox(raw + "\n" + e.what(), MessageIcon::Error);
  }
}

void TF_Erro::showMessage() {
  if (Visible()) return;  // an error raised while the window is up: it shows the newest text already
  ShowModal();
}

void TF_Erro::showFailure(const std::string& raw, const std::string& failure) {
  sMensagemTecnica = raw + "\r\n" + failure;
  Memo1.setText(databaseMessageInPortuguese(raw));
  showMessage();
}

void TF_Erro::accountingInconsistencies(const std::string& raw) {
  std::string failure;
  auto attempt = [&](const std::function<void()>& step) {
    try {
      step();
    } catch (const std::exception& e) {
      if (!failure.empty()) failure += "\r\n";
      failure += e.what();
    }
  };
  bool recorded = false;
  attempt([&] {
    executeBlock("grava_inconsistencia_contabil");
    recorded = true;
  });
  if (recorded)
    attempt([&] {
      Application().CreateForm(F_ProcessarContabilizacaoInconsistencia);
      TF_ProcessarContabilizacaoInconsistencia& window = *F_ProcessarContabilizacaoInconsistencia;
      window.DS_Inconsistencia.Open();
      if (!window.Q_Inconsistencia.IsEmpty()) window.ShowModal();
    });
  if (TF_ProcessarContabilizacaoInconsistencia* window = F_ProcessarContabilizacaoInconsistencia) {
    F_ProcessarContabilizacaoInconsistencia = nullptr;
    window->Release();
  }
  attempt([] { executeBlock("zera_inconsistencia_contabil"); });
  if (!failure.empty()) showFailure(raw, failure);
}

void TF_Erro::SpeedButton1Click() { ModalResult = mrOk; }

void TF_Erro::Copiarinformaestcnicas1Click() {
  TStrings lines;
  lines.Add("****** Mensagem Exibida ******");
  lines.Add(Memo1.Text);
  lines.Add("");
  lines.Add("****** Mensagem Técnica ******");
  lines.Add(sMensagemTecnica);
  Clipboard().setAsText(lines.Text());
}

TModalResult TF_Erro::ShowModalOnConsole() {
  hostDialogs().messageBox(Memo1.Text, MessageIcon::Error);
  return mrOk;
}

// ---- the accounting-inconsistency window ----

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(TComponent* owner)
    : TF_Single_Form5(owner, "F_ProcessarContabilizacaoInconsistencia") {
  Caption = "Inconsistências Contábeis";
  ClientWidth = 885;
  ClientHeight = 560;
  SystemMenu = MinimizeButton = MaximizeButton = true;
  placeOnToolBar(B_Imprime);
  B_Imprime.Hint = "Imprimir o relatório";
  B_Imprime.OnClick = [this] { B_ImprimeClick(); };
  OnShow = [this] { FormShow(); };

  Q_Inconsistencia.setDatabaseName("Data_Base");
  AdicionaSql(Q_Inconsistencia, "lista_inconsistencias_contabeis");
  cxGrid1.Align = TAlign::alClient;
  auto column = [](const char* field, const char* title, TAlignment align = TAlignment::taLeftJustify) {
    TColumn c{field, title};
    c.TitleAlignment = TAlignment::taCenter;
    c.Alignment = align;
    return c;
  };
  cxGrid1.Columns = {column("CODIGO_EMPRESA", "Empresa", TAlignment::taRightJustify), column("DATA", "Data"),
                     column("CHAVE", "Chave", TAlignment::taRightJustify), column("ESPECIE", "Espécie"),
                     column("DOCUMENTO", "Documento"), column("DESCRICAO", "Descrição")};
  cxGrid1.Columns[5].Width = 420;
  cxGrid1.FooterMask = "Total:,0";
  cxGrid1.FooterColumn = "CODIGO_EMPRESA";

  BandedReportLayout& r = Relatorio.Layout;
  r.headerHeight = 30;
  r.header = {
      {"ppLabelTitulo", "Relação Inconsistências Contabilização", 0, 0, 197.3, 14, true, false, BandAlign::Right},
      {"", "Empresa:", 0, 10, 16, 9, false, true},
      {"pplbEmpresa", "", 17, 10, 180, 9, false, true},
      {"", "Período:", 0, 15, 16, 9, false, true},
      {"pplbPeriodo", "", 17, 15, 180, 9, false, true},
  };
  r.headingTop = 23;
  r.columns = {{"Empresa", "CODIGO_EMPRESA", 0, 14, BandAlign::Right},
               {"Data", "DATA", 17, 20},
               {"Chave", "CHAVE", 38, 16, BandAlign::Right},
               {"Espécie", "ESPECIE", 57, 24},
               {"Documento", "DOCUMENTO", 82, 22},
               {"Descrição", "DESCRICAO_ERRO", 106, 91.3, BandAlign::Left, true}};
  r.footer = {{"", "VORNA", 0, 0, 60, 8},
              {"", "Emissão: ", 70, 0, 60, 8, false, false, BandAlign::Center, BandText::Variable::PrintDate},
              {"", "Pag.: ", 140, 0, 57.3, 8, false, false, BandAlign::Right, BandText::Variable::PageNumber}};
  Relatorio.DataPipeline = &Q_Inconsistencia;
  Relatorio.BeforePrint = [this] { RelatorioBeforePrint(); };

  FormCreate();
  DS_Inconsistencia.Open();
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate() {
  // The base window's creation handler ran in its constructor.
  sEmpresaContabil = CompanyDisplayName(CurrentCompany().toDouble());
  sPeriodoContabil = DateToText(ServerNow());
  sPeriodoContabil += " a " + DateToText(ServerNow());
}

void TF_ProcessarContabilizacaoInconsistencia::FormShow() { TF_Single_Form5::FormShow(); }

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick() {
  Relatorio.DeviceType = TBandedReport::Device::Printer;
  std::vector<std::string> command = splitOnBlanks(DeploymentSetting(kSettingReportSpooler).value_or("lp"));
  if (command.empty()) throw EReportError("A configuração " + std::string(kSettingReportSpooler) + " está vazia");
  Relatorio.PrinterCommand = command;
  Relatorio.Print();
}

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint() {
  Relatorio.Label("pplbEmpresa").text = sEmpresaContabil;
  Relatorio.Label("pplbPeriodo").text = sPeriodoContabil;
}

}  // namespace vorna
