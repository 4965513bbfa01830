/*
 * Shows a modal lookup window over the statement the caller has put into Query and returns one
 * field of the chosen row. Query, WordSearch and ResultField are set before Open; FormShow then
 * opens the rows, a search binds its text and opens them again, and a click on a column title
 * rewrites the order in the statement. Only a confirmed Open replaces Results, so GetResults
 * answers from the last confirmed row. A new order stays in Query after the window closes.
 */
#include "shell/pesquisa_global.h"

#include <stdexcept>

#include "platform/port/abort.h"
#include "platform/port/dialogs.h"
#include "platform/text/text.h"

namespace vorna {

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;

std::string TitleOrderStatement(const std::string& statement, const std::string& fieldName) {
  // Both clauses are found in a lowered copy but cut from the original at the same positions, so
  // LowerCase must keep the length. The first match counts, even one inside a subquery.
  const std::string lower = LowerCase(statement);
  const std::size_t where = lower.find("where"), order = lower.find("order by");
  const std::size_t end = statement.size();
  std::string before = statement.substr(0, std::min(where, order));
  // The blank that led the previous clause would pile up with every click.
  while (!before.empty() && before.back() == ' ') before.pop_back();
  std::string condition, oldOrder;
  if (where != std::string::npos) {
    // Each clause ends where the other begins if that comes later, else at the end of the text.
    // The 5 and 8 skip the words "where" and "order by" themselves.
    std::size_t stop = order != std::string::npos && order > where ? order : end;
    condition = Trim(statement.substr(where + 5, stop - where - 5));
  }
  if (order != std::string::npos) {
    std::size_t stop = where != std::string::npos && where > order ? where : end;
    oldOrder = Trim(statement.substr(order + 8, stop - order - 8));
  }
  const std::string column = QuotedIdentifier(fieldName);
  std::string next = before;
  if (where != std::string::npos) next += " where " + condition;
  // An old order that is exactly the quoted column is dropped. Otherwise a text containing "NOME"
  // ASC, quotes included, gets DESC for NOME, and one without it gets ASC, so repeated clicks
  // alternate.
  if (oldOrder != column) {
    bool ascending = statement.find(column + " ASC") != std::string::npos;
    next += " order by " + column + (ascending ? " DESC /* ORDER DESC */" : " ASC /* ORDER ASC */");
  }
  return next;
}

TF_PesquisaGlobal::TF_PesquisaGlobal(TComponent* owner) : LookupForm(owner, "F_PesquisaGlobal") {
  Caption = "Pesquisa ";
  ClientWidth = 426;
  ClientHeight = 336;
  Position = TPosition::poScreenCenter;
  BorderStyle = TBorderStyle::bsDialog;

  PlaceToolBar(ToolBar2, {&B_OK, &B_Cancela, &B_Tabela});
  B_Tabela.Visible = false;
  Panel1.Align = TAlign::alTop;
  Panel1.Height = 58;
  Panel1.PopupMenu = &PopupMenu2;
  B_Pesquisa.Parent = &Panel1;
  B_Pesquisa.Left = 8, B_Pesquisa.Top = 6, B_Pesquisa.Width = 80, B_Pesquisa.Height = 22;
  Label1.Parent = &Panel1;
  Label1.Left = 96, Label1.Top = 10, Label1.Width = 120, Label1.Height = 16;
  Word_Search.Parent = &Panel1;
  Word_Search.Left = 220, Word_Search.Top = 6, Word_Search.Width = 198, Word_Search.Height = 21;
  Word_Search.Text = "%";
  struct Mode {
    TRadioButton* button;
    const char* hint;
  } modes[] = {{&RadioButton1, "Considera o conteúdo do campo para executar a pesquisa"},
               {&RadioButton2, "Considera o início do campo para executar a pesquisa"},
               {&RadioButton3, "Considera o final do campo para executar a pesquisa"}};
  int left = 8;
  for (const Mode& m : modes) {
    m.button->Parent = &Panel1;
    m.button->Left = left, m.button->Top = 34, m.button->Width = 120, m.button->Height = 17;
    m.button->Hint = m.hint;
    left += 130;
  }
  // One button has to be checked from the start, because bindSearch adds wildcards only for a
  // checked button.
  RadioButton1.setChecked(true);
  DBGrid1.Align = TAlign::alClient;
  Query.setDatabaseName("Data_Base");

  Pesquisar1.Caption = "&Pesquisar";
  BuildMenus(*this, DBGrid1, PopupMenu1, {&Pesquisar1, &OK1, &Cancela1}, PopupMenu2, Pesquisar2);

  B_Pesquisa.OnClick = [this] { B_PesquisaClick(); };
  DBGrid1.OnDblClick = [this] { DBGrid1DblClick(); };
  DBGrid1.OnTitleClick = [this](TColumn& column) { DBGrid1TitleClick(column); };
  Pesquisar1.OnClick = [this] { Pesquisar1Click(); };
  Pesquisar2.OnClick = [this] { Pesquisar2Click(); };
  Word_Search.OnChange = [this] { Word_SearchChange(); };
  OnShow = [this] { FormShow(); };
}

Variant TF_PesquisaGlobal::Open() {
  Variant result = Variant::Null();
  try {
    if (ShowModal() == mrOk) {
      // The values are copied while the query is open and moved into Results only after
      // ResultValue has returned, so an exception there leaves the previous row in place.
      std::vector<Variant> row;
      for (int i = 0; i < Query.FieldCount(); ++i) row.push_back(Query.Fields()[i].Value());
      result = ResultValue(Query, ResultField);
      Results = std::move(row);
    }
  } catch (...) {
    DataSource1.Close();
    throw;
  }
  DataSource1.Close();
  return result;
}

Variant TF_PesquisaGlobal::GetResults(int position) const {
  int index = ListIndex(position, Results.size());
  if (index < 0)
    throw std::out_of_range("Não há resultado na posição " + std::to_string(position) + " da pesquisa (" +
                            std::to_string(Results.size()) + " valores)");
  return Results[static_cast<std::size_t>(index)];
}

void TF_PesquisaGlobal::FormShow() {
  Pesquisar1.Enabled = WordSearch;
  Word_Search.setText("");
  if (WordSearch) {
    Panel1.Visible = true;
    Word_Search.SetFocus();
    bindSearch();
  } else {
    Panel1.Visible = false;
  }
  DataSource1.Open();
}

void TF_PesquisaGlobal::bindSearch() {
  // Trimming comes before the wildcards: " costela " becomes "%COSTELA%" with the first button. An
  // empty box gives "%%" there.
  std::string value = Trim(UpperCase(Word_Search.Text));
  if (RadioButton1.Checked()) value = "%" + value + "%";
  else if (RadioButton2.Checked()) value += "%";
  else if (RadioButton3.Checked()) value = "%" + value;
  Query.ParamByName(kWordSearchParameter).setAsString(value);
}

void TF_PesquisaGlobal::B_PesquisaClick() {
  TCursorGuard wait(TCursor::crSQLWait);
  bindSearch();
  DataSource1.Open();
}

void TF_PesquisaGlobal::Pesquisar2Click() {
  B_Pesquisa.Click();
  // With the focus in the grid, the next Enter reaches the grid's menu and confirms instead of
  // searching again.
  DBGrid1.SetFocus();
}

void TF_PesquisaGlobal::DBGrid1TitleClick(TColumn& column) {
  TCursorGuard wait(TCursor::crSQLWait);
  // Changing the text keeps the values bound to parameters that keep their names.
  const std::string previous = Query.SQL().Text();
  Query.SQL().SetText(TitleOrderStatement(previous, column.FieldName));
  try {
    DataSource1.Open();
  } catch (const std::exception& e) {
    // An order the database refuses is told and undone; a failure of the connection, a lock or the time goes on.
    if (const auto* db = dynamic_cast<const EDatabaseError*>(&e); db && !isStatementRefusal(*db)) throw;
    // An exception that is no EDatabaseError is undone here too, since db is then null. The old
    // statement is reopened before SilentAbort leaves the handler, so the window still has its
    // rows.
    hostDialogs().messageBox(kFilterError, MessageIcon::Error);
    Query.SQL().SetText(previous);
    DataSource1.Open();
    SilentAbort();
  }
}

void TF_PesquisaGlobal::DBGrid1DblClick() { B_OK.Click(); }

void TF_PesquisaGlobal::Pesquisar1Click() { B_Pesquisa.Click(); }

void TF_PesquisaGlobal::Word_SearchChange() { B_Pesquisa.Enabled = !Word_Search.Text.empty(); }

}  // namespace vorna
