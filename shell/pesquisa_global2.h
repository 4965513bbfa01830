// TF_PesquisaGlobal2: the lookup dialog TF_PesquisaGlobal5 grew from. One instance lives from start-up to LibExit in
// F_PesquisaGlobal2; no routine of the library opens it, it is kept for code that needs it.
//
// It behaves as TF_PesquisaGlobal5 (shell/pesquisa_global5.h) but for:
// - Open(sql, ResultField, DefaultField, DefaultOperator, Style) takes no order: the statement ends with the ORDER BY
//   marker. The search column list holds every field, ROWID included, and the grid hides no column.
// - The operators are listed "Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>".
// - The search (B_Pesquisa, "&Pesquisar"; F3; Enter on the search panel, which then focuses the grid) rebuilds the
//   WHERE line and reopens the query, but never counts the hits nor closes the dialog.
// - Enter in the grid confirms; the search edit takes the focus whenever it can when the dialog shows.
// ResultField, WordSearch and TableForm are the caller's fields; the dialog does not read them.
#pragma once

#include <string>

#include "platform/db/db.h"
#include "platform/ui/kit.h"
#include "shell/pesquisa_global5.h"

namespace vorna {

class TF_PesquisaGlobal2 : public TForm {
 public:
  explicit TF_PesquisaGlobal2(TComponent* owner);

  TPanel ToolBar2{this, "ToolBar2"};
  TToolButton B_OK{this, "B_OK", "&OK"};
  TToolButton B_Cancela{this, "B_Cancela", "&Cancela"};
  TPanel Panel1{this, "Panel1"};
  TEdit Word_Search{this, "Word_Search"};
  TComboBox ComboBox1{this, "ComboBox1"};
  TComboBox ComboBox2{this, "ComboBox2"};
  TRadioButton RadioMaiuscula{this, "RadioMaiuscula", "&Maiúsculas"};
  TRadioButton RadioMinuscula{this, "RadioMinuscula", "Mi&núsculas"};
  TRadioButton RadioIdentico{this, "RadioIdentico", "&Idêntico"};
  TPanel Panel2{this, "Panel2"};
  TSpeedButton B_Pesquisa{this, "B_Pesquisa", "&Pesquisar"};
  TSpeedButton B_Tabela{this, "B_Tabela", "Tabela"};
  TQuery Query{nullptr};
  TDataSource DataSource1{"DataSource1", &Query};
  TDBGrid DBGrid1{this, "DBGrid1", &DataSource1};
  TPopupMenu PopupMenu1{this, "PopupMenu1"};
  TMenuItem Pesquisar1{"Pesquisar1", "&Pesquisar", Key::F3};
  TMenuItem N1{"N1", "-"};
  TMenuItem OK1{"OK1", "OK", Key::Enter};
  TMenuItem Cancela1{"Cancela1", "Cancela", Key::Escape};
  TPopupMenu PopupMenu2{this, "PopupMenu2"};
  TMenuItem Localizar1{"Localizar1", "&Localizar", Key::Enter};

  int ResultField = 1;
  bool WordSearch = false;
  TForm* TableForm = nullptr;

  Variant Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style);

  void B_OKClick();
  void B_CancelaClick();
  void DBGrid1DblClick();
  void DBGrid1KeyDown(Key& key);
  void Pesquisar1Click();
  void OK1Click();
  void Cancela1Click();
  void DBGrid1TitleClick(TColumn& column);
  void B_PesquisaClick();
  void Localizar1Click();
  void Word_SearchChange();
  void FormShow();

  TModalResult ShowModalOnConsole() override { return mrCancel; }
};

extern TF_PesquisaGlobal2* F_PesquisaGlobal2;

}  // namespace vorna
