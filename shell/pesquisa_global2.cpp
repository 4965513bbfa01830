/*
 * Wires a lookup dialog from the shared helpers and runs its searches. Open wraps the caller's
 * SELECT in marker lines, opens it and shows the dialog modally. While it shows, a search or a
 * title click rewrites one marked clause of the same Query and reopens it, so the filter and the
 * order survive each other. Open has to come first, since the clause helpers throw when the
 * markers are absent.
 */
#include "shell/pesquisa_global2.h"

#include "platform/text/text.h"

namespace vorna {

TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;

TF_PesquisaGlobal2::TF_PesquisaGlobal2(TComponent* owner) : ColumnLookupForm(owner, "F_PesquisaGlobal2") {
  Caption = "Pesquisa ";
  ClientWidth = 705;
  ClientHeight = 440;
  Position = TPosition::poScreenCenter;
  BorderStyle = TBorderStyle::bsDialog;
  KeyPreview = true;

  PlaceToolBar(ToolBar2, {&B_OK, &B_Cancela});
  PlaceSearchPanel(Panel1, Word_Search, ComboBox1, ComboBox2, {&RadioMaiuscula, &RadioMinuscula, &RadioIdentico});
  Panel1.PopupMenu = &PopupMenu2;
  // DefaultOperator counts in this order from 1: 1 is "Contendo", 4 is "=". TF_PesquisaGlobal5
  // orders the first three differently, so positions 1 to 3 do not carry over between the dialogs.
  ComboBox2.Items = {"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"};
  PlaceBottomPanel(Panel2, B_Pesquisa, B_Tabela);
  B_Pesquisa.Hint = "Localiza um registro";
  DBGrid1.Align = TAlign::alClient;
  Query.setDatabaseName("Data_Base");

  Pesquisar1.Caption = "&Pesquisar";
  Localizar1.Caption = "&Localizar";
  BuildMenus(*this, DBGrid1, PopupMenu1, {&Pesquisar1, &N1, &OK1, &Cancela1}, PopupMenu2, Localizar1);
  ActiveControl = &Word_Search;

  DBGrid1.OnDblClick = [this] { DBGrid1DblClick(); };
  DBGrid1.OnKeyDown = [this](Key& key) { DBGrid1KeyDown(key); };
  DBGrid1.OnTitleClick = [this](TColumn& column) { DBGrid1TitleClick(column); };
  Pesquisar1.OnClick = [this] { Pesquisar1Click(); };
  B_Pesquisa.OnClick = [this] { B_PesquisaClick(); };
  Localizar1.OnClick = [this] { Localizar1Click(); };
  Word_Search.OnChange = [this] { Word_SearchChange(); };
  OnShow = [this] { FormShow(); };
}

Variant TF_PesquisaGlobal2::Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                 pgStyle Style) {
  DataSource1.Close();
  SetStatementLines(Query, {"SELECT * FROM (", SQL, ")", kWhereMarker, kOrderByMarker});
  DataSource1.Open();

  bool searching = Style == pgStyle::pgWordSearch;
  B_Pesquisa.Visible = searching;
  Panel1.Visible = searching;
  Pesquisar1.Enabled = searching;
  if (searching) {
    ComboBox1.Items = FieldNames(Query);
    ComboBox1.ItemIndex = ListIndex(DefaultField, ComboBox1.Items.size());
    ComboBox2.ItemIndex = ListIndex(DefaultOperator, ComboBox2.Items.size());
  }

  // The parameter ResultField hides the member of the same name, so the caller's argument is what
  // counts here.
  return ShowForResult(*this, DataSource1, ResultField);
}

void TF_PesquisaGlobal2::DBGrid1DblClick() { B_OK.Click(); }

void TF_PesquisaGlobal2::DBGrid1KeyDown(Key& key) {
  if (key == Key::Enter) B_OK.Click();
}

void TF_PesquisaGlobal2::Pesquisar1Click() { B_Pesquisa.Click(); }

void TF_PesquisaGlobal2::DBGrid1TitleClick(TColumn& column) { SetOrder(DataSource1, column.FieldName); }

void TF_PesquisaGlobal2::B_PesquisaClick() {
  TCursorGuard wait(TCursor::crSQLWait);
  SetSearch(Query, SearchWhereLine(ComboBox1.SelectedText(), CheckedCase(RadioMaiuscula, RadioMinuscula),
                                   ComboBox2.SelectedText(), Word_Search.Text));
  DataSource1.Open();
}

void TF_PesquisaGlobal2::Localizar1Click() {
  B_Pesquisa.Click();
  // The grid takes the focus so that the next Enter reaches DBGrid1KeyDown and confirms the row.
  DBGrid1.SetFocus();
}

// Blanks alone count as text here; SearchPredicate trims them later, so "Contendo" then binds
// "%%".
void TF_PesquisaGlobal2::Word_SearchChange() { B_Pesquisa.Enabled = !Word_Search.Text.empty(); }

void TF_PesquisaGlobal2::FormShow() {
  if (Word_Search.CanFocus()) {
    Word_Search.SetFocus();
    Word_Search.SelectAll();
  }
}

}  // namespace vorna
