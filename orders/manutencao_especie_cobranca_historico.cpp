/*
 * Builds the history dialog's header panel and grid in code and fills the header from the window
 * that opened it. The constructor lays out the controls and loads the history statement without
 * opening the query; showing the dialog then copies the current order's texts into the labels. The
 * order and company queries belong to that window, which the dialog holds by reference, so it must
 * outlive the dialog.
 */
#include "orders/manutencao_especie_cobranca_historico.h"

#include <initializer_list>

namespace vorna {

namespace {

TColumn column(const char* field, const char* title) {
  TColumn c{field, title};
  // Prefixes the field, so "USUARIO" gives a column named "View_HistoricoUSUARIO".
  c.Name = std::string("View_Historico") + field;
  return c;
}

}  // namespace

TF_ManutencaoEspecieCobrancaPedidosHistorico::TF_ManutencaoEspecieCobrancaPedidosHistorico(
    TComponent* owner, TF_ManutencaoEspecieCobrancaPedidos& janela)
    : TF_Single_Form5(owner, "F_ManutencaoEspecieCobrancaPedidosHistorico"), janela_(janela) {
  Caption = "Histórico de Alteração";
  ClientWidth = 700;
  ClientHeight = 420;
  B_Sair.Align = TAlign::alRight;

  Panel_Pedido.Align = TAlign::alTop;
  Panel_Pedido.Height = 84;
  Panel_Pedido.Color = clWhite;
  struct Par {
    TLabel& caption;
    TLabel& value;
    int left, top, width;
  };
  // Each caption sits 16 above its value. The second row starts at 44, its values at 60, and ends
  // at 76, inside the panel's 84. The right column ends at 468 + 220 = 688 of the 700 wide client
  // area.
  for (const Par& p : {Par{Label_Pedido, DBText_Pedido, 8, 6, 110}, Par{Label_Empresa, DBText_Empresa, 128, 6, 330},
                       Par{Label_RegiaoVenda, DBText_RegiaoVenda, 468, 6, 220},
                       Par{Label_Data, DBText_Data, 8, 44, 110}, Par{Label_Criacao, DBText_Criacao, 128, 44, 330},
                       Par{Label_EspecieCobranca, DBText_EspecieCobranca, 468, 44, 220}}) {
    p.caption.Parent = p.value.Parent = &Panel_Pedido;
    p.caption.Left = p.value.Left = p.left;
    p.caption.Width = p.value.Width = p.width;
    p.caption.Top = p.top;
    p.value.Top = p.top + 16;
    p.caption.Height = p.value.Height = 16;
    p.value.Font.Color = clNavy;
    p.value.Font.Bold = true;
  }
  // The company, the region and the billing type (code and description) are the long texts: their two columns
  // share what a wider window gives, so that each line grows with the dialog.
  for (TLabel* l : {&Label_Empresa, &DBText_Empresa, &Label_Criacao, &DBText_Criacao}) l->Stretch = {0, 0.5};
  // This column also moves right by the half its neighbour gains, or the two would overlap: 100
  // more pixels put its left at 518, while the company ends at 508.
  for (TLabel* l : {&Label_RegiaoVenda, &DBText_RegiaoVenda, &Label_EspecieCobranca, &DBText_EspecieCobranca})
    l->Stretch = {0.5, 0.5};

  grdHistorico.Align = TAlign::alClient;
  grdHistorico.ReadOnly = true;
  grdHistorico.TitleClickable = false;
  grdHistorico.ColumnAutoWidth = true;
  grdHistorico.Columns = {column("DATA_ALTERACAO", "Data"), column("USUARIO", "Usuário"),
                          column("VALOR_ANTERIOR", "Valor Anterior"), column("VALOR_ATUAL", "Valor Atual")};

  Q_HistoricoAlteracao.Name = "Q_HistoricoAlteracao";
  Q_HistoricoAlteracao.setDatabaseName("Data_Base");
  orders::loadStatement(Q_HistoricoAlteracao, orders::Statement::HistoricoAlteracao);
  Q_HistoricoAlteracao.CachedUpdates = true;

  // The texts are read at show time rather than in the constructor, so they follow the row the
  // list stands on by then.
  OnShow = [this] {
    TF_Single_Form5::FormShow();
    mostraPedido();
  };
  FormCreate();
}

void TF_ManutencaoEspecieCobrancaPedidosHistorico::FormCreate() {
  TF_Single_Form5::FormCreate();
  // The grid keeps the kit's standard cell style (white rows, the current one white on navy): nothing to set.
}

void TF_ManutencaoEspecieCobrancaPedidosHistorico::mostraPedido() {
  TQuery& pedido = janela_.Q_EspecieCobranca;
  // Without a current order the labels keep the text they had.
  if (!pedido.Active() || pedido.IsEmpty()) return;
  DBText_Pedido.Text = pedido.FieldByName("NUMERO_PEDIDO").AsString();
  DBText_RegiaoVenda.Text = pedido.FieldByName("REGIAO_VENDA").AsString();
  DBText_Data.Text = pedido.FieldByName("DATA_EMISSAO").AsString();
  DBText_Criacao.Text = pedido.FieldByName("CRIACAO").AsString();
  DBText_EspecieCobranca.Text = pedido.FieldByName("ESPECIE_COBRANCA_DETALHE").AsString();

  // The order's own company: the combo may show another one since the list was read.
  DBText_Empresa.Text.clear();
  TQuery& empresas = janela_.Q_Empresa;
  if (!empresas.Active()) return;
  const double codigo = pedido.FieldByName("CODIGO_EMPRESA").AsFloat();
  // The search below moves the window's own cursor, so its place is kept as a count of steps from
  // the first row: row 3 gives 2.
  const int remembered = empresas.RecNo() - 1;
  for (empresas.First(); !empresas.Eof(); empresas.Next()) {
    if (empresas.FieldByName("CODIGO_EMPRESA").AsFloat() == codigo) {
      DBText_Empresa.Text = empresas.FieldByName("RAZAO_SOCIAL").AsString();
      break;
    }
  }
  // Reached after a match and after a search without one, which leaves the company blank; both put
  // the cursor back.
  empresas.First();
  for (int i = 0; i < remembered; ++i) empresas.Next();
}

}  // namespace vorna
