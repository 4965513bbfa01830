// The billing-type maintenance window: one company's open sales orders issued within a date range, narrowed by
// sales region, payment condition and billing type, ticked in the list, with the number of orders and their value
// per billing type beside it. A model on the window kit; the Qt views show it as it is.
//
// - Created by the export (Ex_F_ManutencaoEspecieCobrancaPedidos, owned by the application object) and shown by
//   ExibeManutencaoEspecieCobranca: a modal call first compares the server's clock (ServerNow) with the
//   workstation's (vorna::Now, which tests fix), in whole milliseconds: more than 0.125 day apart gives the warning
//   "Data/hora do servidor é muito diferente do computador local." and no window; otherwise the window shows
//   modally. The window is freed either way, also when it cannot be shown. A non-modal call shows the window and
//   returns at once, without a clock check; the window is released when the person closes it, and every call opens
//   a further one.
// - Creation: the companies the user may work on in cmbEmpresa, the session's company chosen, the user's
//   permissions read. The first show puts each date on the server's day, each from a reading of its own. Nothing is listed until the
//   first search; "&Alterar" and "&Histórico" are enabled exactly while the last search listed rows.
// - The three code edits: F3 or their button opens the lookup dialog (F_PesquisaGlobal5) on their list (the
//   region list of a user limited to his regions holds only his), and a code chosen there goes into the edit and is
//   checked at once. Leaving an edit checks its code and shows its name in the label beside it: an empty region
//   gives the error box and keeps the focus; a billing type not found gives a warning and keeps the focus; a
//   payment condition not found gives a warning and puts the focus back, the focus change going on; a region that
//   is not among a limited user's regions empties the label and puts the focus back, without a message.
// - "&Localizar" refuses a start day after the end day (a warning, the focus on the end date) and otherwise lists the
//   orders and their totals again, which clears every tick. The list's parameters come from the filters as they
//   stand when it opens (the toolbar takes no focus, so no edit is checked first).
// - Ticks live in the list's cache only (FLAG); the three tick buttons set, clear or invert them all and leave the
//   current row where it was; on an empty list they do nothing.
// - "&Alterar" opens the change dialog (manutencao_especie_cobranca_alterar.h) on the first ticked order, which
//   becomes the current row; without a tick it warns "É Necessário Marcar os Itens para Alteração da Espécie
//   Cobrança!" and opens nothing. "&Histórico" counts the ticks as the grid shows them: none or several give their
//   warnings, exactly one makes that order the current row and opens the history dialog
//   (manutencao_especie_cobranca_historico.h) on it. Both dialogs are modal, have no owner, bind to this window and
//   are freed when they close, also when an error ends them.
// - Messages go through the host's dialogs port (hostDialogs()), with one OK button. A refused entry ends its handler
//   with the silent abort; database errors reach the application's exception handler (the error window).
#pragma once

#include <cstdint>
#include <functional>

#include "orders/statements.h"
#include "platform/db/db.h"
#include "platform/ui/kit.h"
#include "shell/form5.h"

namespace vorna {

class TF_ManutencaoEspecieCobrancaPedidos : public TF_Single_Form5 {
 public:
  explicit TF_ManutencaoEspecieCobrancaPedidos(TComponent* owner);

  TToolButton B_Altera{this, "B_Altera", "&Alterar"};
  TToolButton B_Localizar{this, "B_Localizar", "&Localizar"};
  TToolButton B_Historico{this, "B_Historico", "&Histórico"};

  TQuery Q_Empresa{nullptr};
  TDataSource DS_Empresa{"DS_Empresa", &Q_Empresa};
  TQuery Q_VerificaPermissao{nullptr};
  TQuery Q_EspecieCobranca{nullptr};
  TDataSource DS_EspecieCobranca{"DS_EspecieCobranca", &Q_EspecieCobranca};
  TQuery Q_PedidoCarteira{nullptr};
  TDataSource DS_PedidoCarteira{"DS_PedidoCarteira", &Q_PedidoCarteira};

  TPanel Panel_Filtros{this, "Panel_Filtros"};
  TLabel Label_Empresa{this, "Label_Empresa", "Empresa"};
  TDBLookupComboBox cmbEmpresa{this, "cmbEmpresa", &DS_Empresa};
  TLabel Label_DataEmissao{this, "Label_DataEmissao", "Data de Emissão"};
  TDateEdit edtDataInicial{this, "edtDataInicial"};
  TLabel Label_A{this, "Label_A", "à"};
  TDateEdit edtDataFinal{this, "edtDataFinal"};
  TLabel Label_RegiaoVenda{this, "Label_RegiaoVenda", "Região de Venda"};
  TEdit edt_RegiaoVenda{this, "edt_RegiaoVenda"};
  TSpeedButton Btn_RegiaoVenda{this, "Btn_RegiaoVenda", "..."};
  TLabel Lb_RegiaoVenda{this, "Lb_RegiaoVenda", "< Todas >"};
  TLabel Label_CondicaoPagamento{this, "Label_CondicaoPagamento", "Condição Pagamento"};
  TEdit edt_CondicaoPagamento{this, "edt_CondicaoPagamento"};
  TSpeedButton Btn_CondicaoPagamento{this, "Btn_CondicaoPagamento", "..."};
  TLabel Lbl_CondicaoPagamento{this, "Lbl_CondicaoPagamento", "< Todas >"};
  TLabel Label_EspecieCobranca{this, "Label_EspecieCobranca", "Espécie Cobrança"};
  TEdit edt_EspecieCobranca{this, "edt_EspecieCobranca"};
  TSpeedButton Btn_EspecieCobranca{this, "Btn_EspecieCobranca", "..."};
  TLabel Lb_EspecieCobranca{this, "Lb_EspecieCobranca", "< Todas >"};

  // The order list comes right after the filters in the tab order, as it stands under them; the totals at the right
  // and the tick buttons under the list follow (the layout places the list in what the panels leave).
  TDBGrid grdPedido{this, "grdPedido", &DS_EspecieCobranca};
  TPanel GB_PedidoCarteira{this, "GB_PedidoCarteira"};
  TLabel Label_PedidoCarteira{this, "Label_PedidoCarteira", "Pedidos em Carteira"};
  TDBGrid grdCarteira{this, "grdCarteira", &DS_PedidoCarteira};
  TPanel Panel_Marcacao{this, "Panel_Marcacao"};
  TSpeedButton btnMarcarTodos{this, "btnMarcarTodos", "&Todos"};
  TSpeedButton btnDesmarcarTodos{this, "btnDesmarcarTodos", "&Nenhum"};
  TSpeedButton btnInverterTodos{this, "btnInverterTodos", "&Inverter"};
  // The grids' table views are the grids themselves here.
  TDBGrid& View_Pedido = grdPedido;
  TDBGrid& View_Carteira = grdCarteira;

  void FormCreate();
  void FormShow();
  void Q_VerificaPermissaoBeforeOpen();
  void Btn_RegiaoVendaClick();
  void Btn_CondicaoPagamentoClick();
  void Btn_EspecieCobrancaClick();
  void edt_RegiaoVendaKeyDown(Key& key);
  void edt_CondicaoPagamentoKeyDown(Key& key);
  void edt_EspecieCobrancaKeyDown(Key& key);
  void edt_RegiaoVendaEnter();
  void edt_RegiaoVendaExit();
  void edt_CondicaoPagamentoExit();
  void edt_EspecieCobrancaExit();
  void B_LocalizarClick();
  void Q_EspecieCobrancaBeforeOpen();
  void Q_PedidoCarteiraBeforeOpen();
  void Q_EspecieCobrancaAfterOpen();
  void Q_EspecieCobrancaBeforeClose();
  void Q_PedidoCarteiraAfterOpen();
  void View_CarteiraTcxGridDBDataControllerTcxDataSummaryFooterSummaryItems0GetText(std::string& text);
  void btnMarcarTodosClick();
  void btnDesmarcarTodosClick();
  void btnInverterTodosClick();
  void B_AlteraClick();
  void B_HistoricoClick();

  // The filters as the list's parameters take them.
  orders::SearchFilters Filtros() const;
  // Whether the user sees every sales region (VISUALIZAR_PEDIDOS not 0).
  bool VisualizaTodasRegioes();

  // Runs `each` on every row of the order list, first to last, then puts the cursor back on the row it stood on
  // and refreshes the grid once. Nothing on an empty or closed list.
  void PercorrePedidos(const std::function<void(TQuery& list)>& each);

 private:
  // Makes the first row of the order list for which `is` holds the current row; false (the cursor where it was)
  // when none does.
  bool localizaPedido(const std::function<bool(TQuery& list)>& is);
  enum class Marcacao { Todos, Nenhum, Inverter };
  void marcar(Marcacao how);
};

namespace orders {
// What the window and its dialogs share: the code an edit holds (0 for a text that is no number), a warning with
// one OK button, and the lookup dialog on one of the statements' lists, opening with an empty search text (the code
// chosen, or Null).
double codeOf(const TEdit& edit);
void warn(const char* text);
Variant lookUp(Statement list, int defaultOperator);
}  // namespace orders

void ExibeManutencaoEspecieCobranca(TF_ManutencaoEspecieCobrancaPedidos* window, bool Modal);
void Ex_F_ManutencaoEspecieCobrancaPedidos(std::uintptr_t unused, bool Modal);

}  // namespace vorna
