// The history dialog of the billing-type maintenance window: the logged billing-type changes of the one ticked
// order, newest first. A model on the window kit, modal, without owner; the window frees it when it closes.
//
// - The header shows the order the window's list stands on when the dialog shows: "Pedido" its NUMERO_PEDIDO,
//   "Empresa" the legal name of the order's own company from the window's company list (DS_Empresa), "Região de
//   Venda", "Data" (the issue date), "Criação" and "Espécie Cobrança" ("7 - Boleto"). The list holds the orders of
//   the company chosen when it was read, so that row is the company the combo shows, until the person chooses
//   another company without searching again ("&Histórico" stays enabled): the header then still names the order's
//   own company, since a header naming another company than its order's would mislead. Its lines grow with the
//   dialog: the columns of the company and of the region share the width it gains (a text still too long for its
//   room ends in "…", whole in its tool tip).
// - The grid (read only) shows "Data", "Usuário", "Valor Anterior" and "Valor Atual" of Q_HistoricoAlteracao,
//   which the window opens with :SEQUENCIAL_PEDIDO bound as text before it shows the dialog.
#pragma once

#include "orders/manutencao_especie_cobranca.h"

namespace vorna {

class TF_ManutencaoEspecieCobrancaPedidosHistorico : public TF_Single_Form5 {
 public:
  TF_ManutencaoEspecieCobrancaPedidosHistorico(TComponent* owner, TF_ManutencaoEspecieCobrancaPedidos& janela);

  TPanel Panel_Pedido{this, "Panel_Pedido"};
  TLabel Label_Pedido{this, "Label_Pedido", "Pedido"};
  TLabel DBText_Pedido{this, "DBText_Pedido"};
  TLabel Label_Empresa{this, "Label_Empresa", "Empresa"};
  TLabel DBText_Empresa{this, "DBText_Empresa"};
  TLabel Label_RegiaoVenda{this, "Label_RegiaoVenda", "Região de Venda"};
  TLabel DBText_RegiaoVenda{this, "DBText_RegiaoVenda"};
  TLabel Label_Data{this, "Label_Data", "Data"};
  TLabel DBText_Data{this, "DBText_Data"};
  TLabel Label_Criacao{this, "Label_Criacao", "Criação"};
  TLabel DBText_Criacao{this, "DBText_Criacao"};
  TLabel Label_EspecieCobranca{this, "Label_EspecieCobranca", "Espécie Cobrança"};
  TLabel DBText_EspecieCobranca{this, "DBText_EspecieCobranca"};

  TQuery Q_HistoricoAlteracao{nullptr};
  TDataSource DS_HistoricoAlteracao{"DS_HistoricoAlteracao", &Q_HistoricoAlteracao};
  TDBGrid grdHistorico{this, "grdHistorico", &DS_HistoricoAlteracao};
  // The grid's table view is the grid itself here.
  TDBGrid& View_Historico = grdHistorico;

  void FormCreate();

 private:
  // The header's texts from the window's current row.
  void mostraPedido();

  TF_ManutencaoEspecieCobrancaPedidos& janela_;
};

}  // namespace vorna
