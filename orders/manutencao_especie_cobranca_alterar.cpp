/*
 * Turns one typed or looked-up code into the new billing type of the orders ticked in the window
 * behind the dialog. The typed text, the lookup button and the change button all lead to
 * confereEspecie, which sets the description and the button's state together. B_AlteraClick then
 * copies the ticks into the IN-list, runs the statement loaded by the constructor and has the
 * window read its list again. The ticks must be copied before that reading, which discards them.
 */
#include "orders/manutencao_especie_cobranca_alterar.h"

#include <initializer_list>

#include "platform/port/abort.h"
#include "platform/text/text.h"
#include "shell/database_helpers.h"

namespace vorna {

// Keeps a reference to the window, not a copy, so the window must outlive the dialog.
TF_ManutencaoEspecieCobrancaPedidosAlterar::TF_ManutencaoEspecieCobrancaPedidosAlterar(
    TComponent* owner, TF_ManutencaoEspecieCobrancaPedidos& janela)
    : TF_Single_Form5(owner, "F_ManutencaoEspecieCobrancaPedidosAlterar"), janela_(janela) {
  Caption = "Alterar Espécie Cobrança";
  ClientWidth = 460;
  ClientHeight = 110;

  placeOnToolBar(B_Altera);
  B_Sair.Align = TAlign::alRight;
  B_Altera.Hint = "Alterar Espécie de Cobrança";
  B_Altera.Enabled = false;

  Panel_EspecieCobranca.Align = TAlign::alClient;
  Panel_EspecieCobranca.Color = clWhite;
  for (TWinControl* c : std::initializer_list<TWinControl*>{&Label_EspecieCobranca, &edt_EspecieCobranca_Altera,
                                                             &Btn_EspecieCobranca, &Lb_EspecieCobrancaAltera})
    c->Parent = &Panel_EspecieCobranca;
  Label_EspecieCobranca.Left = 12, Label_EspecieCobranca.Top = 22, Label_EspecieCobranca.Width = 30;
  Label_EspecieCobranca.Height = 16;
  edt_EspecieCobranca_Altera.Left = 44, edt_EspecieCobranca_Altera.Top = 19, edt_EspecieCobranca_Altera.Width = 60;
  edt_EspecieCobranca_Altera.Height = 22;
  Btn_EspecieCobranca.Left = 106, Btn_EspecieCobranca.Top = 19, Btn_EspecieCobranca.Width = 24;
  Btn_EspecieCobranca.Height = 22;
  Btn_EspecieCobranca.Hint = "Pesquisar Espécie de Cobrança";
  Lb_EspecieCobrancaAltera.Left = 136, Lb_EspecieCobrancaAltera.Top = 22, Lb_EspecieCobrancaAltera.Width = 310;
  Lb_EspecieCobrancaAltera.Height = 16;
  Lb_EspecieCobrancaAltera.Font.Color = clNavy;

  Q_AlteraEspecieCobranca.Name = "Q_AlteraEspecieCobranca";
  Q_AlteraEspecieCobranca.setDatabaseName("Data_Base");
  orders::loadStatement(Q_AlteraEspecieCobranca, orders::Statement::AlteraEspecieCobranca);

  B_Altera.OnClick = [this] { B_AlteraClick(); };
  Btn_EspecieCobranca.OnClick = [this] { Btn_EspecieCobrancaClick(); };
  edt_EspecieCobranca_Altera.OnKeyDown = [this](Key& key) { edt_EspecieCobranca_AlteraKeyDown(key); };
  edt_EspecieCobranca_Altera.OnExit = [this] { edt_EspecieCobranca_AlteraExit(); };
  ActiveControl = &edt_EspecieCobranca_Altera;
  FormCreate();
}

void TF_ManutencaoEspecieCobrancaPedidosAlterar::FormCreate() {
  TF_Single_Form5::FormCreate();
  // The label is built with its own name as text, which would show until the first check.
  Lb_EspecieCobrancaAltera.Text = "";
}

void TF_ManutencaoEspecieCobrancaPedidosAlterar::Btn_EspecieCobrancaClick() {
  edt_EspecieCobranca_Altera.SetFocus();
  Variant code = orders::lookUp(orders::Statement::EspeciesCobrancaAlteracao, 3);
  // A cancelled lookup leaves the text, the description and the button as they were.
  if (code.isNull()) return;
  edt_EspecieCobranca_Altera.setText(code.toString());
  // The focus is already in the edit, so no exit event would check the code just put there.
  edt_EspecieCobranca_AlteraExit();
}

void TF_ManutencaoEspecieCobrancaPedidosAlterar::edt_EspecieCobranca_AlteraKeyDown(Key& key) {
  if (key == Key::F3) Btn_EspecieCobrancaClick();
  // The edit is the dialog's one control that takes the focus, so it can never be left: Enter and Tab, which move
  // on elsewhere, check the code here as leaving the edit would.
  if (key == Key::Enter || key == Key::Tab) edt_EspecieCobranca_AlteraExit();
}

void TF_ManutencaoEspecieCobrancaPedidosAlterar::edt_EspecieCobranca_AlteraExit() {
  // Blanks alone count as empty.
  if (Trim(edt_EspecieCobranca_Altera.Text).empty()) {
    Lb_EspecieCobrancaAltera.Text = "";
    B_Altera.Enabled = false;
    return;
  }
  confereEspecie();
}

void TF_ManutencaoEspecieCobrancaPedidosAlterar::confereEspecie() {
  // The code is a number: a text that is none names no billing type (compared as it is, the database would refuse
  // the comparison itself).
  Variant description = Variant::Null();
  // " 9 " is trimmed and looked up as 9; "1x" raises EConvertError, the description stays Null and
  // the text is refused below. Database errors are not caught here.
  try {
    const double code = StrToFloat(Trim(edt_EspecieCobranca_Altera.Text));
    description = LookupColumnValue("VORNA_FIN.ESPECIE_COBRANCA", "DESCRICAO", "ID_ESPECIE_COBRANCA",
                                    Variant::fromDouble(code), "");
  } catch (const EConvertError&) {
  }
  if (!description.isNull()) {
    Lb_EspecieCobrancaAltera.Text = description.toString();
    B_Altera.Enabled = true;
    return;
  }
  Lb_EspecieCobrancaAltera.Text = "";
  orders::warn("ATENÇÃO! Espécie de Cobrança não localizada. Por favor verifique.");
  if (edt_EspecieCobranca_Altera.CanFocus()) edt_EspecieCobranca_Altera.SetFocus();
  B_Altera.Enabled = false;
  // The abort also ends the caller, so B_AlteraClick never reaches the IN-list with a refused
  // code. The label and button must therefore be set before it.
  SilentAbort();
}

void TF_ManutencaoEspecieCobrancaPedidosAlterar::B_AlteraClick() {
  // The change is made on the window's list: a window no longer shown has none to change.
  if (!janela_.Visible()) {
    B_SairClick();
    SilentAbort();
  }
  const double especie = orders::codeOf(edt_EspecieCobranca_Altera);
  // Both "0" and "xy" stop here, ahead of the lookup, so the result of an earlier check stays:
  // after a good 8, typing 0 leaves its description and the enabled button.
  if (especie == 0) {
    orders::warn("É Necessário Escolher uma Espécie Cobrança!");
    edt_EspecieCobranca_Altera.SetFocus();
    SilentAbort();
  }
  confereEspecie();

  // Rows left under this key by an earlier change would otherwise get the new billing type too.
  ClearInList(kInListMarkedOrders);
  // The ticks exist only in the list's cache, so the statement can learn of them only through
  // these rows.
  janela_.PercorrePedidos([](TQuery& pedidos) {
    if (pedidos.FieldByName("FLAG").AsInteger() == 1)
      AddToInList(kInListMarkedOrders, Variant::fromDouble(pedidos.FieldByName("SEQUENCIAL_PEDIDO").AsFloat()));
  });
  Q_AlteraEspecieCobranca.ParamByName("ID_ESPECIE_COBRANCA").AsFloat(especie);
  // An error here skips the lines below: the list keeps its ticks and the dialog stays open for
  // another try.
  Q_AlteraEspecieCobranca.ExecSQL();

  janela_.DS_EspecieCobranca.Close();
  janela_.DS_EspecieCobranca.Open();
  B_SairClick();
}

}  // namespace vorna
