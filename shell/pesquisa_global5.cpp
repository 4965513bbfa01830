/*
 * Holds a lookup statement as a list of lines in which two marker comments bound the WHERE and the
 * ORDER BY part, so that a search and a sort each replace their own part and leave the other. A
 * search runs from SearchWhereLine through SetSearch to a reopened data source, then TreatHits
 * decides whether the dialog closes. The query is the shared state: Open fills it, the handlers
 * edit it while the dialog shows, and ShowForResult reads the result and closes it. The replacing
 * helpers throw on a statement without the markers, so Open comes before them.
 */
#include "shell/pesquisa_global5.h"

#include <stdexcept>
#include <utility>

#include "platform/port/abort.h"
#include "platform/text/text.h"

namespace vorna {

TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;

namespace {

// Changes only the bytes of the plain Latin letters, whatever the locale, so the bytes of accented
// UTF-8 letters pass unchanged.
std::string asciiCase(std::string text, bool upper) {
  for (char& c : text) {
    if (upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (!upper && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// Searches from the end because the caller's own statement stands above the dialog's markers and
// could hold the same text. Answers -1 when no line holds the marker.
int lastLineHolding(const std::vector<std::string>& lines, const char* marker) {
  for (int i = static_cast<int>(lines.size()) - 1; i >= 0; --i)
    if (lines[static_cast<std::size_t>(i)].find(marker) != std::string::npos) return i;
  return -1;
}

}  // namespace

// Oracle matches a quoted name in its exact case, so name has to be spelled as the column is: NOME
// and nome are different columns. A"B becomes "A""B".
std::string QuotedIdentifier(const std::string& name) {
  std::string out = "\"";
  for (char c : name) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

Predicate SearchPredicate(const std::string& op, const std::string& value) {
  // Trimming comes before the wildcards are added: " boi " with "Iniciado" gives "boi%", with no
  // blanks inside the pattern.
  std::string v = Trim(value);
  std::string bound = std::string(" :") + kSearchParameter;
  if (op == "Contendo") return {"LIKE" + bound, "%" + v + "%"};
  if (op == "Iniciado") return {"LIKE" + bound, v + "%"};
  if (op == "Finalizado") return {"LIKE" + bound, "%" + v};
  // These operators go into the SQL text as they are, so only the listed ones pass; any other
  // text, an empty one included, throws before it reaches the statement.
  if (op == "=" || op == "<" || op == "<=" || op == ">" || op == ">=" || op == "<>") return {op + bound, v};
  throw std::invalid_argument("Operador de pesquisa desconhecido: \"" + op + "\"");
}

// Column and value are folded the same way, or rows differing only in case would be missed. Column
// NOME, Upper, "Contendo" and "boi" give WHERE Upper("NOME") LIKE :Valor with "%BOI%".
Predicate SearchWhereLine(const std::string& column, SearchCase letterCase, const std::string& op,
                          const std::string& value) {
  std::string expression = QuotedIdentifier(column);
  std::string typed = value;
  if (letterCase == SearchCase::Upper) {
    expression = "Upper(" + expression + ")";
    typed = asciiCase(typed, true);
  } else if (letterCase == SearchCase::Lower) {
    expression = "Lower(" + expression + ")";
    typed = asciiCase(typed, false);
  }
  Predicate p = SearchPredicate(op, typed);
  p.comparison = "WHERE " + expression + " " + p.comparison;
  return p;
}

void ReplaceWhereClause(std::vector<std::string>& lines, const std::string& whereLine) {
  int where = lastLineHolding(lines, kWhereMarker);
  int order = lastLineHolding(lines, kOrderByMarker);
  // A missing ORDER BY marker is -1, so the second test catches it too.
  if (where < 0 || order < where) throw std::logic_error("A instrução da pesquisa perdeu as suas marcas de cláusula");
  lines.erase(lines.begin() + where, lines.begin() + order);
  lines.insert(lines.begin() + where, {kWhereMarker, whereLine});
}

void ReplaceOrderClause(std::vector<std::string>& lines, const std::string& fieldName) {
  int order = lastLineHolding(lines, kOrderByMarker);
  if (order < 0) throw std::logic_error("A instrução da pesquisa perdeu as suas marcas de cláusula");
  // The ORDER BY part has to stay last in the statement, as every line from its marker on is
  // dropped.
  lines.erase(lines.begin() + order, lines.end());
  lines.push_back(kOrderByMarker);
  lines.push_back("ORDER BY " + QuotedIdentifier(fieldName));
}

std::vector<std::string> StatementLines(TQuery& query) {
  std::vector<std::string> lines;
  for (int i = 0; i < query.SQL().Count(); ++i) lines.push_back(query.SQL()[i]);
  return lines;
}

void SetStatementLines(TQuery& query, const std::vector<std::string>& lines) {
  // Rebuilding the text line by line would lose the values bound so far (the search value): keep them.
  std::vector<std::pair<std::string, Variant>> bound;
  for (int i = 0; i < query.ParamCount(); ++i) bound.emplace_back(query.Params(i).Name(), query.Params(i).Value());
  query.SQL().Clear();
  for (const std::string& line : lines) query.SQL().Add(line);
  // A value goes back to each parameter of its name, in upper or lower case alike; a value whose
  // parameter is gone from the new text is dropped.
  for (const auto& [name, value] : bound)
    for (int i = 0; i < query.ParamCount(); ++i)
      if (UpperCase(query.Params(i).Name()) == UpperCase(name)) query.Params(i).setValue(value);
}

SearchCase CheckedCase(const TRadioButton& upper, const TRadioButton& lower) {
  return upper.Checked() ? SearchCase::Upper : lower.Checked() ? SearchCase::Lower : SearchCase::AsTyped;
}

void SetSearch(TQuery& query, const Predicate& where) {
  // The edit works on a copy, so a lost marker throws before the query is changed.
  std::vector<std::string> lines = StatementLines(query);
  ReplaceWhereClause(lines, where.comparison);
  SetStatementLines(query, lines);
  // Bound last, because :Valor is sure to exist only once the new WHERE line is in the query. The
  // value is text whatever the column's type, and the caller still has to reopen the query.
  query.ParamByName(kSearchParameter).setAsString(where.value);
}

std::vector<std::string> FieldNames(TQuery& query) {
  std::vector<std::string> names;
  for (int i = 0; i < query.FieldCount(); ++i) names.push_back(query.Fields()[i].FieldName());
  return names;
}

// Position 3 of 3 gives 2, while 0 or 4 gives -1. The range is tested in long long before the
// narrowing, so a huge position cannot wrap into a valid index.
int ListIndex(long long position, std::size_t count) {
  return position >= 1 && position <= static_cast<long long>(count) ? static_cast<int>(position - 1) : -1;
}

TField& ResultFieldAt(TQuery& query, int position) {
  if (position < 1 || position > query.FieldCount())
    throw EDatabaseError("A coluna de resultado " + std::to_string(position) + " não existe na pesquisa (" +
                         std::to_string(query.FieldCount()) + " colunas)");
  return query.Fields()[position - 1];
}

Variant ResultValue(TQuery& query, int position) { return ResultFieldAt(query, position).Value(); }

Variant ShowForResult(TForm& dialog, TDataSource& source, int ResultField) {
  TQuery& query = *source.DataSet;
  Variant result = Variant::Null();
  try {
    // The value is read before the close below, while the current row is still there. ResultField
    // is checked only here, so a wrong position throws after OK on a row, not at opening.
    if (dialog.ShowModal() == mrOk && !query.IsEmpty()) result = ResultValue(query, ResultField);
  } catch (...) {
    source.Close();
    throw;
  }
  source.Close();
  return result;
}

void TreatHits(TQuery& query, TButtonControl& ok) {
  int hits = query.RecordCount();
  if (hits == 1) {
    ok.Click();
  } else if (hits > 1) {
    // Moving to the first row has to come before the abort, as the abort ends the action.
    query.First();
    SilentAbort();
  }
}

// No direction is written, so a click sorts ascending and a second click on the same title does
// not reverse it. SetStatementLines carries the bound search value over to the new text.
void SetOrder(TDataSource& source, const std::string& fieldName) {
  TCursorGuard wait(TCursor::crSQLWait);
  std::vector<std::string> lines = StatementLines(*source.DataSet);
  ReplaceOrderClause(lines, fieldName);
  SetStatementLines(*source.DataSet, lines);
  source.Open();
}

void PlaceToolBar(TPanel& bar, std::initializer_list<TButtonControl*> buttons) {
  bar.Align = TAlign::alTop;
  bar.Height = 30;
  bar.Color = clWhite;
  for (TButtonControl* b : buttons) {
    b->Parent = &bar;
    b->Align = TAlign::alLeft;
    b->Width = 70;
    b->Height = 26;
  }
}

void PlaceSearchPanel(TPanel& panel, TEdit& edit, TComboBox& columns, TComboBox& operators,
                      std::initializer_list<TRadioButton*> cases) {
  panel.Align = TAlign::alTop;
  panel.Height = 58;
  edit.Parent = &panel;
  edit.Left = 8, edit.Top = 6, edit.Width = 250, edit.Height = 21;
  columns.Parent = &panel;
  columns.Left = 264, columns.Top = 6, columns.Width = 150, columns.Height = 21;
  operators.Parent = &panel;
  operators.Left = 420, operators.Top = 6, operators.Width = 110, operators.Height = 21;
  // Three buttons land at 8, 118 and 228: each is 100 wide with a gap of 10.
  int left = 8;
  for (TRadioButton* r : cases) {
    r->Parent = &panel;
    r->Left = left, r->Top = 34, r->Width = 100, r->Height = 17;
    left += 110;
  }
  // The first button passed becomes the preset, so the order of the list matters to the caller.
  if (cases.size() > 0) (*cases.begin())->setChecked(true);
}

void PlaceBottomPanel(TPanel& panel, TSpeedButton& search, TSpeedButton& table) {
  panel.Align = TAlign::alBottom;
  panel.Height = 32;
  search.Parent = &panel;
  search.Left = 8, search.Top = 4, search.Width = 90, search.Height = 24;
  // Disabled because the search edit starts empty; the dialog's Word_SearchChange enables it once
  // there is text.
  search.Enabled = false;
  table.Parent = &panel;
  table.Visible = false;
}

// searchMenu is only filled here. The dialog attaches it to its search panel, so that Enter there
// means searchItem and not OK1, which has the same key in formMenu.
void BuildMenus(TForm& form, TDBGrid& grid, TPopupMenu& formMenu, std::initializer_list<TMenuItem*> formItems,
                TPopupMenu& searchMenu, TMenuItem& searchItem) {
  for (TMenuItem* item : formItems) formMenu.Add(*item);
  form.PopupMenu = &formMenu;
  grid.PopupMenu = &formMenu;
  searchMenu.Add(searchItem);
}

// The handlers capture this, so the dialog has to stay at the address where it was made.
// Pesquisar1 is left for the derived dialog to wire.
LookupForm::LookupForm(TComponent* owner, std::string name) : TForm(owner, std::move(name)) {
  B_OK.OnClick = [this] { B_OKClick(); };
  B_Cancela.OnClick = [this] { B_CancelaClick(); };
  OK1.OnClick = [this] { OK1Click(); };
  Cancela1.OnClick = [this] { Cancela1Click(); };
}

void LookupForm::B_OKClick() { ModalResult = mrOk; }

void LookupForm::B_CancelaClick() { ModalResult = mrCancel; }

// Goes through the button, so the menu and the button share one way of confirming.
void LookupForm::OK1Click() { B_OK.Click(); }

void LookupForm::Cancela1Click() { B_Cancela.Click(); }

TF_PesquisaGlobal5::TF_PesquisaGlobal5(TComponent* owner) : ColumnLookupForm(owner, "F_PesquisaGlobal5") {
  Caption = "Pesquisa ";
  ClientWidth = 540;
  ClientHeight = 438;
  Position = TPosition::poScreenCenter;
  BorderStyle = TBorderStyle::bsDialog;

  PlaceToolBar(ToolBar2, {&B_OK, &B_Cancela});
  PlaceSearchPanel(Panel1, Word_Search, ComboBox1, ComboBox2, {&RadioMaiuscula, &RadioMinuscula, &RadioIdentico});
  Word_Search.PopupMenu = &PopupMenu2;
  // SearchPredicate compares these texts exactly, so a changed spelling here must be changed there
  // too. DefaultOperator 1 is "Iniciado" and 3 is "Contendo".
  ComboBox2.Items = {"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"};
  PlaceBottomPanel(Panel2, B_Localiza, B_Tabela);
  B_Localiza.Hint = "Localiza um registro";
  DBGrid1.Align = TAlign::alClient;
  // Each opening sizes the columns to what they show (codes and descriptions of one list look alike cut short).
  DBGrid1.ColumnBestFit = true;
  Query.setDatabaseName("Data_Base");

  BuildMenus(*this, DBGrid1, PopupMenu1, {&Pesquisar1, &N1, &OK1, &Cancela1}, PopupMenu2, Localizar1);
  // Enter anywhere in the search panel (a column, an operator, a letter case just chosen) searches; only in the list,
  // where a row is chosen, does it confirm.
  Panel1.PopupMenu = &PopupMenu2;
  ActiveControl = &Word_Search;

  DBGrid1.OnDblClick = [this] { DBGrid1DblClick(); };
  DBGrid1.OnTitleClick = [this](TColumn& column) { DBGrid1TitleClick(column); };
  Pesquisar1.OnClick = [this] { Pesquisar1Click(); };
  B_Localiza.OnClick = [this] { B_LocalizaClick(); };
  Localizar1.OnClick = [this] { Localizar1Click(); };
  Word_Search.OnChange = [this] { Word_SearchChange(); };
  Word_Search.OnKeyDown = [this](Key& key) { Word_SearchKeyDown(key); };
  OnShow = [this] { FormShow(); };
  DataSource1.AfterOpen = [this] { QueryAfterOpen(); };
}

Variant TF_PesquisaGlobal5::Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                 pgStyle Style, const std::string& OrderField) {
  // One dialog serves every lookup: a call while it shows (from a window under it) would pull its rows away.
  if (Visible()) SilentAbort();
  // Each lookup starts as the dialog was made: nothing of the last one's search (its text, its letter case) narrows
  // this one's first search.
  Word_Search.setText("");
  RadioMaiuscula.setChecked(true);
  DataSource1.Close();
  // The wrapper lets WHERE and ORDER BY name the result's columns however the inner statement is
  // built. The closing parenthesis has its own line, so a trailing line comment in SQL cannot
  // swallow it.
  std::vector<std::string> lines = {"SELECT * FROM (", SQL, ")", kWhereMarker, kOrderByMarker};
  std::string order = Trim(OrderField);
  if (!order.empty()) lines.push_back("ORDER BY " + QuotedIdentifier(order));
  SetStatementLines(Query, lines);
  DataSource1.Open();

  if (Style == pgStyle::pgWordSearch) {
    B_Localiza.Visible = true;
    Panel1.Visible = true;
    Pesquisar1.Enabled = true;
    ComboBox1.Items = FieldNames(Query);
    // Set before ROWID is removed, because DefaultField counts the caller's columns with ROWID
    // among them. For ROWID, CODIGO, NOME and DefaultField 3 the index is 2, and after the removal
    // NOME is still selected at 1.
    ComboBox1.ItemIndex = ListIndex(DefaultField, ComboBox1.Items.size());
    for (int i = static_cast<int>(ComboBox1.Items.size()) - 1; i >= 0; --i) {
      if (UpperCase(ComboBox1.Items[static_cast<std::size_t>(i)]) != "ROWID") continue;
      bool wasChosen = ComboBox1.ItemIndex == i;
      ComboBox1.Delete(i);  // the selection follows the column it was on
      if (wasChosen && !ComboBox1.Items.empty()) ComboBox1.ItemIndex = 0;
      break;
    }
    ComboBox2.ItemIndex = ListIndex(DefaultOperator, ComboBox2.Items.size());
    // Tag tells FormShow, which runs once the dialog shows, whether the search edit is there to
    // take the focus.
    Tag = 1;
  } else {
    B_Localiza.Visible = false;
    Panel1.Visible = false;
    Pesquisar1.Enabled = false;
    Tag = 0;
  }

  // ResultField counts the query's fields, not the search list, so a hidden ROWID keeps its
  // position and can itself be the result.
  return ShowForResult(*this, DataSource1, ResultField);
}

Predicate TF_PesquisaGlobal5::Predicado(const std::string& op, const std::string& value) const {
  return SearchPredicate(op, value);
}

void TF_PesquisaGlobal5::DBGrid1DblClick() { B_OK.Click(); }

void TF_PesquisaGlobal5::Pesquisar1Click() { B_Localiza.Click(); }

void TF_PesquisaGlobal5::DBGrid1TitleClick(TColumn& column) { SetOrder(DataSource1, column.FieldName); }

void TF_PesquisaGlobal5::B_LocalizaClick() {
  TCursorGuard wait(TCursor::crSQLWait);
  SetSearch(Query, SearchWhereLine(ComboBox1.SelectedText(), CheckedCase(RadioMaiuscula, RadioMinuscula),
                                   ComboBox2.SelectedText(), Word_Search.Text));
  DataSource1.Open();

  // Comes last and after the reopening: it counts the new rows and may end the action.
  TreatHits(Query, B_OK);
}

void TF_PesquisaGlobal5::Localizar1Click() {
  B_Localiza.Click();
  DBGrid1.SetFocus();
}

void TF_PesquisaGlobal5::Word_SearchChange() { B_Localiza.Enabled = !Word_Search.Text.empty(); }

void TF_PesquisaGlobal5::FormShow() {
  if (Tag == 1) {
    Word_Search.SetFocus();
    Word_Search.SelectAll();
  } else {
    // The search panel is hidden in this style, so the grid takes the focus.
    DBGrid1.SetFocus();
  }
}

void TF_PesquisaGlobal5::Word_SearchKeyDown(Key& key) {
  if (key == Key::Enter) B_Localiza.Click();
}

// Hooked to the data source's opening and not to Open alone, so that ROWID is hidden again when a
// search or a title click reopens the query.
void TF_PesquisaGlobal5::QueryAfterOpen() {
  for (TColumn& column : DBGrid1.Columns)
    if (UpperCase(column.FieldName) == "ROWID") column.Visible = false;
}

}  // namespace vorna
