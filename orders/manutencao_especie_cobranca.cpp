#include "orders/manutencao_especie_cobranca.h"

#include <cmath>
#include <cstdlib>
#include <memory>

#include "orders/manutencao_especie_cobranca_alterar.h"
#include "orders/manutencao_especie_cobranca_historico.h"
#include "platform/app/app.h"
#include "platform/port/abort.h"
#include "platform/port/dialogs.h"
#include "platform/text/text.h"
#include "shell/database_helpers.h"
#include "shell/pesquisa_global5.h"

namespace vorna {

namespace {

constexpr const char* kTodas = "< Todas >";
constexpr const char* kValorFormato = "#,###,###,##0.00";

void place(TWinControl& c, TWinControl* parent, int left, int top, int width, int height) {
  c.Parent = parent;
  c.Left = left, c.Top = top, c.Width = width, c.Height = height;
}

TColumn column(const char* field, const char* title, TAlignment alignment = TAlignment::taLeftJustify) {
  TColumn c{field, title};
  c.Name = std::string("View_Pedido") + field;
  c.Alignment = alignment;
  return c;
}

}  // namespace

namespace orders {

double codeOf(const TEdit& edit) {
  try {
    return StrToFloat(Trim(edit.Text));
  } catch (const EConvertError&) {
    return 0;
  }
}

void warn(const char* text) { hostDialogs().messageBox(text, MessageIcon::Warning); }

Variant lookUp(Statement list, int defaultOperator) {
  if (!F_PesquisaGlobal5) throw EInvalidOperation("A janela de pesquisa não foi criada (DBSync não foi chamado)");
  // The dialog itself starts each lookup from its presets (an empty search text, capitals).
  return F_PesquisaGlobal5->Open(statementText(list), 1, 2, defaultOperator, pgStyle::pgWordSearch, "");
}

}  // namespace orders

using orders::codeOf;
using orders::lookUp;
using orders::warn;

TF_ManutencaoEspecieCobrancaPedidos::TF_ManutencaoEspecieCobrancaPedidos(TComponent* owner)
    : TF_Single_Form5(owner, "F_ManutencaoEspecieCobrancaPedidos") {
  Caption = "Manutenção Espécie Cobrança Pedidos";
  ClientWidth = 1100;
  ClientHeight = 600;
  // Narrower, the filters' last column (the billing type) is cut off; lower, the order list has no rows left to
  // show and the totals crowd the tick buttons.
  Constraints.MinWidth = 910;
  Constraints.MinHeight = 400;
  MaximizeButton = true;

  for (TToolButton* b : {&B_Altera, &B_Localizar, &B_Historico}) placeOnToolBar(*b);
  B_Sair.Align = TAlign::alRight;
  B_Altera.Hint = "Alterar Espécie de Cobrança";
  B_Localizar.Hint = "Localizar";
  B_Historico.Hint = "Histórico de Alteração de Espécie de Cobrança";
  B_Altera.Enabled = false;
  B_Historico.Enabled = false;

  Panel_Filtros.Align = TAlign::alTop;
  Panel_Filtros.Height = 100;
  Panel_Filtros.Color = clWhite;
  TPanel* f = &Panel_Filtros;
  place(Label_Empresa, f, 8, 6, 300, 16);
  place(cmbEmpresa, f, 8, 22, 320, 22);
  place(Label_DataEmissao, f, 340, 6, 200, 16);
  place(edtDataInicial, f, 340, 22, 110, 22);
  place(Label_A, f, 456, 25, 14, 16);
  place(edtDataFinal, f, 472, 22, 110, 22);
  struct Code {
    TLabel& caption;
    TEdit& edit;
    TSpeedButton& button;
    TLabel& name;
  };
  int left = 8;
  for (const Code& c : {Code{Label_RegiaoVenda, edt_RegiaoVenda, Btn_RegiaoVenda, Lb_RegiaoVenda},
                        Code{Label_CondicaoPagamento, edt_CondicaoPagamento, Btn_CondicaoPagamento,
                             Lbl_CondicaoPagamento},
                        Code{Label_EspecieCobranca, edt_EspecieCobranca, Btn_EspecieCobranca, Lb_EspecieCobranca}}) {
    place(c.caption, f, left, 52, 200, 16);
    place(c.edit, f, left, 68, 60, 22);
    place(c.button, f, left + 62, 68, 24, 22);
    place(c.name, f, left + 92, 71, 200, 16);
    c.edit.Text = "0";
    left += 300;
  }
  Lb_RegiaoVenda.Font.Color = Lbl_CondicaoPagamento.Font.Color = Lb_EspecieCobranca.Font.Color = clNavy;

  GB_PedidoCarteira.Align = TAlign::alRight;
  GB_PedidoCarteira.Width = 340;
  GB_PedidoCarteira.Color = clWhite;
  Label_PedidoCarteira.Parent = &GB_PedidoCarteira;
  Label_PedidoCarteira.Align = TAlign::alTop;
  Label_PedidoCarteira.Height = 20;
  Label_PedidoCarteira.Font.Bold = true;
  grdCarteira.Parent = &GB_PedidoCarteira;
  grdCarteira.Align = TAlign::alClient;
  grdCarteira.TitleClickable = false;
  grdCarteira.Columns = {TColumn{"DESCRICAO_ESPECIE_COBRANCA", "Espécie de Cobrança"},
                         TColumn{"QTDE_COBRANCA", "Qtde Pedidos"}, TColumn{"VALOR_TOTAL", "Valor Total"}};
  grdCarteira.ColumnAutoWidth = true;
  grdCarteira.Columns[1].Alignment = grdCarteira.Columns[2].Alignment = TAlignment::taRightJustify;
  grdCarteira.FooterItems = {
      {.FieldName = "DESCRICAO_ESPECIE_COBRANCA",
       .Kind = TSummaryKind::skCount,
       .OnGetText = [this](std::string& text) {
         View_CarteiraTcxGridDBDataControllerTcxDataSummaryFooterSummaryItems0GetText(text);
       }},
      {.FieldName = "QTDE_COBRANCA", .Format = ",0"},
      {.FieldName = "VALOR_TOTAL", .Format = ",0.00"}};

  Panel_Marcacao.Align = TAlign::alBottom;
  Panel_Marcacao.Height = 30;
  Panel_Marcacao.Color = clWhite;
  btnMarcarTodos.Hint = "Selecionar Todos";
  btnDesmarcarTodos.Hint = "Desmarcar Todos";
  btnInverterTodos.Hint = "Inverter Seleção";
  left = 4;
  for (TSpeedButton* b : {&btnMarcarTodos, &btnDesmarcarTodos, &btnInverterTodos}) {
    place(*b, &Panel_Marcacao, left, 3, 80, 24);
    left += 84;
  }

  grdPedido.Align = TAlign::alClient;
  grdPedido.ReadOnly = false;
  grdPedido.TitleClickable = false;
  TColumn flag{"FLAG", ""};
  flag.Name = "View_PedidoFLAG";
  flag.CheckBox = true;
  flag.ReadOnly = false;
  flag.Width = 24;
  grdPedido.Columns = {flag,
                       column("CODIGO_EMPRESA", "Empresa", TAlignment::taRightJustify),
                       column("SITUACAO_PED", "Situação"),
                       column("SEQUENCIAL_PEDIDO", "Pedido", TAlignment::taRightJustify),
                       column("SEQUENCIAL_ROMANEIO", "Romaneio", TAlignment::taRightJustify),
                       column("DATA_EMISSAO", "Emissão"),
                       column("CODIGO_CONDICAO_PAGAMENTO", "Código"),
                       column("DESCRICAO_CONDICAO_PAGAMENTO", "Condição Pagamento"),
                       column("ID_ESPECIE_COBRANCA", "Código", TAlignment::taRightJustify),
                       column("DESCRICAO_ESPECIE_COBRANCA", "Espécie de Cobrança"),
                       column("CODIGO_BANCO", "Banco", TAlignment::taRightJustify),
                       column("NOME", "Nome"),
                       column("VALOR_TOTAL", "Valor", TAlignment::taRightJustify),
                       column("CODIGO_CLIENTE", "Cliente", TAlignment::taRightJustify),
                       column("RAZAO_SOCIAL_CLIENTE", "Razão Social"),
                       column("CODIGO_REPRESENTANTE", "Agente", TAlignment::taRightJustify),
                       column("RAZAO_SOCIAL_REPRESENTANTE", "Nome")};
  grdPedido.Columns[3].Name = "View_PedidoNUMERO_PEDIDO";
  // Each column as wide as its heading and its texts once the list opens ("Condição Pagamento", the descriptions).
  grdPedido.ColumnBestFit = true;
  grdPedido.FooterItems = {{.FieldName = "VALOR_TOTAL", .Format = ",0.00"}};

  for (TQuery* q : {&Q_Empresa, &Q_VerificaPermissao, &Q_EspecieCobranca, &Q_PedidoCarteira})
    q->setDatabaseName("Data_Base");
  Q_Empresa.Name = "Q_Empresa";
  Q_VerificaPermissao.Name = "Q_VerificaPermissao";
  Q_EspecieCobranca.Name = "Q_EspecieCobranca";
  Q_PedidoCarteira.Name = "Q_PedidoCarteira";
  orders::loadStatement(Q_Empresa, orders::Statement::Empresa);
  orders::loadStatement(Q_VerificaPermissao, orders::Statement::VerificaPermissao);
  orders::loadStatement(Q_EspecieCobranca, orders::Statement::EspecieCobranca);
  orders::loadStatement(Q_PedidoCarteira, orders::Statement::PedidoCarteira);
  // The ticks are edits of the list that stay in its cache; the totals are only read.
  Q_EspecieCobranca.CachedUpdates = true;
  Q_PedidoCarteira.CachedUpdates = true;
  cmbEmpresa.KeyField = "CODIGO_EMPRESA";
  cmbEmpresa.ListField = "RAZAO_SOCIAL";

  Q_VerificaPermissao.BeforeOpen = [this](TQuery&) { Q_VerificaPermissaoBeforeOpen(); };
  Q_EspecieCobranca.BeforeOpen = [this](TQuery&) { Q_EspecieCobrancaBeforeOpen(); };
  Q_EspecieCobranca.AfterOpen = [this](TQuery&) { Q_EspecieCobrancaAfterOpen(); };
  Q_EspecieCobranca.BeforeClose = [this](TQuery&) { Q_EspecieCobrancaBeforeClose(); };
  Q_PedidoCarteira.BeforeOpen = [this](TQuery&) { Q_PedidoCarteiraBeforeOpen(); };
  Q_PedidoCarteira.AfterOpen = [this](TQuery&) { Q_PedidoCarteiraAfterOpen(); };
  Btn_RegiaoVenda.OnClick = [this] { Btn_RegiaoVendaClick(); };
  Btn_CondicaoPagamento.OnClick = [this] { Btn_CondicaoPagamentoClick(); };
  Btn_EspecieCobranca.OnClick = [this] { Btn_EspecieCobrancaClick(); };
  edt_RegiaoVenda.OnKeyDown = [this](Key& key) { edt_RegiaoVendaKeyDown(key); };
  edt_CondicaoPagamento.OnKeyDown = [this](Key& key) { edt_CondicaoPagamentoKeyDown(key); };
  edt_EspecieCobranca.OnKeyDown = [this](Key& key) { edt_EspecieCobrancaKeyDown(key); };
  edt_RegiaoVenda.OnEnter = [this] { edt_RegiaoVendaEnter(); };
  edt_RegiaoVenda.OnExit = [this] { edt_RegiaoVendaExit(); };
  edt_CondicaoPagamento.OnExit = [this] { edt_CondicaoPagamentoExit(); };
  edt_EspecieCobranca.OnExit = [this] { edt_EspecieCobrancaExit(); };
  B_Localizar.OnClick = [this] { B_LocalizarClick(); };
  B_Altera.OnClick = [this] { B_AlteraClick(); };
  B_Historico.OnClick = [this] { B_HistoricoClick(); };
  btnMarcarTodos.OnClick = [this] { btnMarcarTodosClick(); };
  btnDesmarcarTodos.OnClick = [this] { btnDesmarcarTodosClick(); };
  btnInverterTodos.OnClick = [this] { btnInverterTodosClick(); };
  OnShow = [this] { FormShow(); };
  edtDataInicial.Title = "Data de Emissão (inicial)";
  edtDataFinal.Title = "Data de Emissão (final)";
  FormCreate();
}

void TF_ManutencaoEspecieCobrancaPedidos::FormCreate() {
  TF_Single_Form5::FormCreate();
  DS_Empresa.Open();
  cmbEmpresa.setKeyValue(CurrentCompany());
  Q_VerificaPermissao.Open();
}

void TF_ManutencaoEspecieCobrancaPedidos::FormShow() {
  TF_Single_Form5::FormShow();
  // Each date reads the server's clock itself: shown at midnight, the range can end on the day after its start,
  // which the search takes as it takes any range of two days.
  edtDataInicial.setDate(std::floor(ServerNow()));
  edtDataFinal.setDate(std::floor(ServerNow()));
}

void TF_ManutencaoEspecieCobrancaPedidos::Q_VerificaPermissaoBeforeOpen() {
  Q_VerificaPermissao.ParamByName("USUARIO").AsString(CurrentDbUser());
}

bool TF_ManutencaoEspecieCobrancaPedidos::VisualizaTodasRegioes() {
  if (!Q_VerificaPermissao.Active()) Q_VerificaPermissao.Open();
  return Q_VerificaPermissao.FieldByName("VISUALIZAR_PEDIDOS").AsFloat() != 0;
}

void TF_ManutencaoEspecieCobrancaPedidos::Btn_RegiaoVendaClick() {
  edt_RegiaoVenda.SetFocus();
  Variant code = lookUp(VisualizaTodasRegioes() ? orders::Statement::RegioesVenda
                                                : orders::Statement::RegioesVendaUsuario,
                        1);
  if (code.isNull()) return;
  edt_RegiaoVenda.setText(code.toString());
  edt_RegiaoVendaExit();
}

void TF_ManutencaoEspecieCobrancaPedidos::Btn_CondicaoPagamentoClick() {
  edt_CondicaoPagamento.SetFocus();
  Variant code = lookUp(orders::Statement::CondicoesPagamento, 3);
  if (code.isNull()) return;
  edt_CondicaoPagamento.setText(code.toString());
  edt_CondicaoPagamentoExit();
}

void TF_ManutencaoEspecieCobrancaPedidos::Btn_EspecieCobrancaClick() {
  edt_EspecieCobranca.SetFocus();
  Variant code = lookUp(orders::Statement::EspeciesCobranca, 3);
  if (code.isNull()) return;
  edt_EspecieCobranca.setText(code.toString());
  edt_EspecieCobrancaExit();
}

void TF_ManutencaoEspecieCobrancaPedidos::edt_RegiaoVendaKeyDown(Key& key) {
  if (key == Key::F3) Btn_RegiaoVendaClick();
}

void TF_ManutencaoEspecieCobrancaPedidos::edt_CondicaoPagamentoKeyDown(Key& key) {
  if (key == Key::F3) Btn_CondicaoPagamentoClick();
}

void TF_ManutencaoEspecieCobrancaPedidos::edt_EspecieCobrancaKeyDown(Key& key) {
  if (key == Key::F3) Btn_EspecieCobrancaClick();
}

void TF_ManutencaoEspecieCobrancaPedidos::edt_RegiaoVendaEnter() {
  Q_VerificaPermissao.Close();
  Q_VerificaPermissao.Open();
}

void TF_ManutencaoEspecieCobrancaPedidos::edt_RegiaoVendaExit() {
  const double code = codeOf(edt_RegiaoVenda);
  if (code == 0) {
    Lb_RegiaoVenda.Text = kTodas;
  } else if (VisualizaTodasRegioes()) {
    Variant name = LookupColumnValue("VORNA_FIN.REGIAO_VENDA", "NOME", "SEQUENCIAL_REGIAO_VENDA",
                                     Variant::fromDouble(code), "");
    Lb_RegiaoVenda.Text = name.isNull() ? "" : name.toString();
  } else {
    // A user limited to his regions: another region's code is not his to see.
    TQuery q;
    q.setDatabaseName("Data_Base");
    orders::loadStatement(q, orders::Statement::RegiaoVendaDoUsuario);
    q.ParamByName("SEQUENCIAL_REGIAO_VENDA").AsFloat(code);
    q.Open();
    if (!q.Eof()) {
      Lb_RegiaoVenda.Text = q.FieldByName("NOME").AsString();
    } else {
      edt_RegiaoVenda.SetFocus();
      Lb_RegiaoVenda.Text = "";
    }
  }
  if (Trim(edt_RegiaoVenda.Text).empty()) {
    hostDialogs().messageBox("É Necessário Selecionar uma Região de Venda !", MessageIcon::Error);
    edt_RegiaoVenda.SetFocus();
    SilentAbort();
  }
}

void TF_ManutencaoEspecieCobrancaPedidos::edt_CondicaoPagamentoExit() {
  if (Trim(edt_CondicaoPagamento.Text) == "0") {
    Lbl_CondicaoPagamento.Text = kTodas;
    return;
  }
  Variant description = LookupColumnValue("VORNA_VEN.CONDICAO_PAGAMENTO", "DESCRICAO", "CODIGO_CONDICAO_PAGAMENTO",
                                          Variant::fromString(edt_CondicaoPagamento.Text), "");
  if (!description.isNull()) {
    Lbl_CondicaoPagamento.Text = description.toString();
    return;
  }
  warn("ATENÇÃO! Condição de Pagamento não localizada. Por favor verifique.");
  Lbl_CondicaoPagamento.Text = "";
  if (edt_CondicaoPagamento.CanFocus()) edt_CondicaoPagamento.SetFocus();
}

void TF_ManutencaoEspecieCobrancaPedidos::edt_EspecieCobrancaExit() {
  const double code = codeOf(edt_EspecieCobranca);
  if (code == 0) {
    Lb_EspecieCobranca.Text = kTodas;
    return;
  }
  Variant description = LookupColumnValue("VORNA_FIN.ESPECIE_COBRANCA", "DESCRICAO", "ID_ESPECIE_COBRANCA",
                                          Variant::fromDouble(code), "");
  if (!description.isNull()) {
    Lb_EspecieCobranca.Text = description.toString();
    return;
  }
  Lb_EspecieCobranca.Text = "";
  warn("ATENÇÃO! Espécie de Cobrança não localizada. Por favor verifique.");
  if (edt_EspecieCobranca.CanFocus()) edt_EspecieCobranca.SetFocus();
  SilentAbort();
}

void TF_ManutencaoEspecieCobrancaPedidos::B_LocalizarClick() {
  if (std::floor(edtDataInicial.Date()) > std::floor(edtDataFinal.Date())) {
    warn("Data Final deve ser maior que a Data Inicial!");
    edtDataFinal.SetFocus();
    SilentAbort();
  }
  DS_EspecieCobranca.Close();
  DS_EspecieCobranca.Open();
}

orders::SearchFilters TF_ManutencaoEspecieCobrancaPedidos::Filtros() const {
  orders::SearchFilters f;
  f.codigoEmpresa = cmbEmpresa.KeyValue().toDouble();
  f.dataInicial = edtDataInicial.Date();
  f.dataFinal = edtDataFinal.Date();
  f.regiaoVenda = codeOf(edt_RegiaoVenda);
  f.especieCobranca = codeOf(edt_EspecieCobranca);
  f.condicaoPagamento = edt_CondicaoPagamento.Text;
  return f;
}

void TF_ManutencaoEspecieCobrancaPedidos::Q_EspecieCobrancaBeforeOpen() {
  orders::bindSearchFilters(Q_EspecieCobranca, Filtros());
}

void TF_ManutencaoEspecieCobrancaPedidos::Q_PedidoCarteiraBeforeOpen() {
  orders::bindSearchFilters(Q_PedidoCarteira, Filtros());
}

void TF_ManutencaoEspecieCobrancaPedidos::Q_EspecieCobrancaAfterOpen() {
  DS_PedidoCarteira.Open();
  B_Altera.Enabled = !Q_EspecieCobranca.IsEmpty();
  B_Historico.Enabled = B_Altera.Enabled;
  Q_EspecieCobranca.FieldByName("VALOR_TOTAL").DisplayFormat = kValorFormato;
}

void TF_ManutencaoEspecieCobrancaPedidos::Q_EspecieCobrancaBeforeClose() { DS_PedidoCarteira.Close(); }

void TF_ManutencaoEspecieCobrancaPedidos::Q_PedidoCarteiraAfterOpen() {
  Q_PedidoCarteira.FieldByName("VALOR_TOTAL").DisplayFormat = kValorFormato;
}

void TF_ManutencaoEspecieCobrancaPedidos::View_CarteiraTcxGridDBDataControllerTcxDataSummaryFooterSummaryItems0GetText(
    std::string& text) {
  text = "Total";
}

void TF_ManutencaoEspecieCobrancaPedidos::btnMarcarTodosClick() { marcar(Marcacao::Todos); }
void TF_ManutencaoEspecieCobrancaPedidos::btnDesmarcarTodosClick() { marcar(Marcacao::Nenhum); }
void TF_ManutencaoEspecieCobrancaPedidos::btnInverterTodosClick() { marcar(Marcacao::Inverter); }

void TF_ManutencaoEspecieCobrancaPedidos::marcar(Marcacao how) {
  PercorrePedidos([how](TQuery& q) {
    TField& flag = q.FieldByName("FLAG");
    if (q.State() != TDataSetState::dsEdit) q.Edit();
    int value = how == Marcacao::Todos ? 1 : how == Marcacao::Nenhum ? 0 : flag.AsInteger() == 1 ? 0 : 1;
    flag.setAsInteger(value);
    q.Post();
  });
}

void TF_ManutencaoEspecieCobrancaPedidos::PercorrePedidos(const std::function<void(TQuery& list)>& each) {
  TQuery& q = Q_EspecieCobranca;
  if (!q.Active() || q.IsEmpty()) return;
  const int remembered = q.RecNo() - 1;
  for (q.First(); !q.Eof(); q.Next()) each(q);
  q.First();
  for (int i = 0; i < remembered; ++i) q.Next();
  // The grid follows once, after the whole list was walked.
  DS_EspecieCobranca.DataChanged();
}

bool TF_ManutencaoEspecieCobrancaPedidos::localizaPedido(const std::function<bool(TQuery& list)>& is) {
  TQuery& q = Q_EspecieCobranca;
  if (!q.Active() || q.IsEmpty()) return false;
  const int remembered = q.RecNo() - 1;
  for (q.First(); !q.Eof(); q.Next()) {
    if (is(q)) {
      DS_EspecieCobranca.DataChanged();
      return true;
    }
  }
  q.First();
  for (int i = 0; i < remembered; ++i) q.Next();
  return false;
}

void TF_ManutencaoEspecieCobrancaPedidos::B_AlteraClick() {
  // One dialog at a time: a second one would change the orders the first is about to change.
  if (OpenDialog()) SilentAbort();
  if (!localizaPedido([](TQuery& q) { return q.FieldByName("FLAG").AsInteger() == 1; })) {
    warn("É Necessário Marcar os Itens para Alteração da Espécie Cobrança!");
    SilentAbort();
  }
  std::unique_ptr<TF_ManutencaoEspecieCobrancaPedidosAlterar> dialog(
      new TF_ManutencaoEspecieCobrancaPedidosAlterar(nullptr, *this));
  dialog->ShowModal();
}

void TF_ManutencaoEspecieCobrancaPedidos::B_HistoricoClick() {
  if (OpenDialog()) SilentAbort();
  // The ticks as the grid shows them, and the order that its "Pedido" column shows.
  const TColumn* flag = nullptr;
  const TColumn* pedido = nullptr;
  for (const TColumn& c : grdPedido.Columns) {
    if (c.FieldName == "FLAG") flag = &c;
    if (c.FieldName == "SEQUENCIAL_PEDIDO") pedido = &c;
  }
  int marked = 0;
  std::string sequencial;
  for (int r = 0; r < grdPedido.RowCount(); ++r) {
    if (grdPedido.CellText(r, *flag) != "1") continue;
    ++marked;
    sequencial = grdPedido.CellText(r, *pedido);
  }
  if (marked == 0) {
    warn("É Necessário Marcar um Item para Visualizar o Histórico!");
    SilentAbort();
  }
  if (marked > 1) {
    warn("ATENÇÃO! Para a Visualizar o Histórico só Deve ser Selecionado um registro. Por favor verifique!.");
    SilentAbort();
  }
  std::unique_ptr<TF_ManutencaoEspecieCobrancaPedidosHistorico> dialog(
      new TF_ManutencaoEspecieCobrancaPedidosHistorico(nullptr, *this));
  localizaPedido([&](TQuery& q) { return q.FieldByName("SEQUENCIAL_PEDIDO").AsString() == sequencial; });
  TQuery& historico = dialog->Q_HistoricoAlteracao;
  historico.Close();
  historico.ParamByName("SEQUENCIAL_PEDIDO").AsString(Q_EspecieCobranca.FieldByName("SEQUENCIAL_PEDIDO").AsString());
  dialog->DS_HistoricoAlteracao.Open();
  dialog->ShowModal();
}

void ExibeManutencaoEspecieCobranca(TF_ManutencaoEspecieCobrancaPedidos* window, bool Modal) {
  if (!Modal) {
    // Nothing uses a window once it is closed: it goes then, instead of living hidden until the application ends.
    window->OnClose = [](TCloseAction& action) { action = TCloseAction::caFree; };
    try {
      window->Show();
    } catch (...) {
      delete window;
      throw;
    }
    return;
  }
  std::unique_ptr<TF_ManutencaoEspecieCobrancaPedidos> owned(window);
  const TDateTime server = ServerNow();
  const TDateTime workstation = Now();
  // Whole milliseconds, so that exactly three hours apart passes whatever the rounding of the two readings.
  const long long apart = std::llabs(std::llround((workstation - server) * 86400000.0));
  if (apart > std::llround(0.125 * 86400000.0)) {
    warn("Data/hora do servidor é muito diferente do computador local.");
    return;
  }
  window->ShowModal();
}

void Ex_F_ManutencaoEspecieCobrancaPedidos(std::uintptr_t, bool Modal) {
  TF_ManutencaoEspecieCobrancaPedidos* window = nullptr;
  Application().CreateForm(window);
  ExibeManutencaoEspecieCobranca(window, Modal);
}

}  // namespace vorna
