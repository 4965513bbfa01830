// The change dialog of the billing-type maintenance window: every ticked order of the window that opened it gets
// one new billing type. A model on the window kit, modal, without owner; the window frees it when it closes.
//
// - "Para": the code of the new billing type, empty at start; F3 or the button beside it opens the lookup dialog on
//   every billing type (no "all" row), and a code chosen there goes into the edit and is checked at once. Leaving
//   the edit checks it: empty, the description is emptied and "&Alterar" disabled, silently; found, the
//   description shows and "&Alterar" is enabled; not found, the warning "ATENÇÃO! Espécie de Cobrança não
//   localizada. Por favor verifique.", the description emptied, "&Alterar" disabled and the focus kept (a text that
//   is no number is not found: it is never compared with the codes as text). The edit
//   being the one control that takes the focus, Enter or Tab in it checks it the same way.
// - "&Alterar": a code of 0 (or a text that is no number) gets "É Necessário Escolher uma Espécie Cobrança!".
//   Because the tool bar takes no focus, the text is checked again as leaving the edit checks it, so that a code
//   typed after the last check never reaches the orders unchecked. Then key 1 of VORNA.CLAUSULA_IN is cleared and
//   filled with the ticked orders of the window's list (the list's current row kept), the change runs once on the
//   orders of key 1, the window's list and totals are read again (no ticks), and the dialog closes. From a dialog
//   whose window no longer shows nothing is changed: the dialog closes.
// - Nothing here starts or ends a transaction: the rows of key 1 and the change stay uncommitted, private to the
//   connection, until the host commits. A database error leaves the dialog open and reaches the application's
//   exception handler; a failed statement undoes only itself.
// - No right is checked here: who may open the window is the host's menu right.
#pragma once

#include "orders/manutencao_especie_cobranca.h"

namespace vorna {

class TF_ManutencaoEspecieCobrancaPedidosAlterar : public TF_Single_Form5 {
 public:
  TF_ManutencaoEspecieCobrancaPedidosAlterar(TComponent* owner, TF_ManutencaoEspecieCobrancaPedidos& janela);

  TToolButton B_Altera{this, "B_Altera", "&Alterar"};
  TPanel Panel_EspecieCobranca{this, "Panel_EspecieCobranca"};
  TLabel Label_EspecieCobranca{this, "Label_EspecieCobranca", "Para"};
  TEdit edt_EspecieCobranca_Altera{this, "edt_EspecieCobranca_Altera"};
  TSpeedButton Btn_EspecieCobranca{this, "Btn_EspecieCobranca", "..."};
  TLabel Lb_EspecieCobrancaAltera{this, "Lb_EspecieCobrancaAltera", "Lb_EspecieCobrancaAltera"};
  TQuery Q_AlteraEspecieCobranca{nullptr};

  void FormCreate();
  void Btn_EspecieCobrancaClick();
  void edt_EspecieCobranca_AlteraKeyDown(Key& key);
  void edt_EspecieCobranca_AlteraExit();
  void B_AlteraClick();

 private:
  // Looks the edit's text up: shows the description and enables "&Alterar", or refuses the text as not found.
  void confereEspecie();

  TF_ManutencaoEspecieCobrancaPedidos& janela_;
};

}  // namespace vorna
