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

// The components of TF_PesquisaGlobal5 (ColumnLookupForm) but the bottom panel's search button, B_Pesquisa; the menu
// items Pesquisar1 "&Pesquisar" and Localizar1 "&Localizar".
class TF_PesquisaGlobal2 : public ColumnLookupForm {
 public:
  explicit TF_PesquisaGlobal2(TComponent* owner);

  TPanel Panel2{this, "Panel2"};
  TSpeedButton B_Pesquisa{this, "B_Pesquisa", "&Pesquisar"};
  TSpeedButton B_Tabela{this, "B_Tabela", "Tabela"};
  TQuery Query{nullptr};
  TDataSource DataSource1{"DataSource1", &Query};
  TDBGrid DBGrid1{this, "DBGrid1", &DataSource1};

  int ResultField = 1;
  bool WordSearch = false;
  TForm* TableForm = nullptr;

  Variant Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style);

  void DBGrid1DblClick();
  void DBGrid1KeyDown(Key& key);
  void Pesquisar1Click();
  void DBGrid1TitleClick(TColumn& column);
  void B_PesquisaClick();
  void Localizar1Click();
  void Word_SearchChange();
  void FormShow();
};

extern TF_PesquisaGlobal2* F_PesquisaGlobal2;

}  // namespace vorna
