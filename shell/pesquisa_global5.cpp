#include "shell/pesquisa_global5.h"

#include <stdexcept>

#include "platform/text/text.h"
#include "platform/ui/abort.h"

namespace vorna {

TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;

namespace {

std::string asciiCase(std::string text, bool upper) {
  for (char& c : text) {
    if (upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (!upper && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

int lastLineHolding(const std::vector<std::string>& lines, const char* marker) {
  for (int i = static_cast<int>(lines.size()) - 1; i >= 0; --i)
    if (lines[static_cast<std::size_t>(i)].find(marker) != std::string::npos) return i;
  return -1;
}

}  // namespace

std::string QuotedIdentifier(const std::string& name) {
  std::string out = "\"";
  for (char c : name) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

Predicate SearchPredicate(const std::string& op, const std::string& value) {
  std::string v = Trim(value);
  std::string bound = std::string(" :") + kSearchParameter;
  if (op == "Contendo") return {"LIKE" + bound, "%" + v + "%"};
  if (op == "Iniciado") return {"LIKE" + bound, v + "%"};
  if (op == "Finalizado") return {"LIKE" + bound, "%" + v};
  if (op == "=" || op == "<" || op == "<=" || op == ">" || op == ">=" || op == "<>") return {op + bound, v};
  throw std::invalid_argument("Operador de pesquisa desconhecido: \"" + op + "\"");
}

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
  if (where < 0 || order < where) throw std::logic_error("A instrução da pesquisa perdeu as suas marcas de cláusula");
  lines.erase(lines.begin() + where, lines.begin() + order);
  lines.insert(lines.begin() + where, {kWhereMarker, whereLine});
}

void ReplaceOrderClause(std::vector<std::string>& lines, const std::string& fieldName) {
  int order = lastLineHolding(lines, kOrderByMarker);
  if (order < 0) throw std::logic_error("A instrução da pesquisa perdeu as suas marcas de cláusula");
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
  for (const auto& [name, value] : bound)
    for (int i = 0; i < query.ParamCount(); ++i)
      if (UpperCase(query.Params(i).Name()) == UpperCase(name)) query.Params(i).setValue(value);
}

TF_PesquisaGlobal5::TF_PesquisaGlobal5(TComponent* owner) : TForm(owner, "F_PesquisaGlobal5") {
  Caption = "Pesquisa ";
  ClientWidth = 540;
  ClientHeight = 438;
  Position = TPosition::poScreenCenter;
  BorderStyle = TBorderStyle::bsDialog;

  ToolBar2.Align = TAlign::alTop;
  ToolBar2.Height = 30;
  ToolBar2.Color = clWhite;
  for (TToolButton* b : {&B_OK, &B_Cancela}) {
    b->Parent = &ToolBar2;
    b->Align = TAlign::alLeft;
    b->Width = 70;
    b->Height = 26;
  }
  Panel1.Align = TAlign::alTop;
  Panel1.Height = 58;
  Word_Search.Parent = &Panel1;
  Word_Search.Left = 8, Word_Search.Top = 6, Word_Search.Width = 250, Word_Search.Height = 21;
  Word_Search.PopupMenu = &PopupMenu2;
  ComboBox1.Parent = &Panel1;
  ComboBox1.Left = 264, ComboBox1.Top = 6, ComboBox1.Width = 150, ComboBox1.Height = 21;
  ComboBox2.Parent = &Panel1;
  ComboBox2.Left = 420, ComboBox2.Top = 6, ComboBox2.Width = 110, ComboBox2.Height = 21;
  ComboBox2.Items = {"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"};
  int left = 8;
  for (TRadioButton* r : {&RadioMaiuscula, &RadioMinuscula, &RadioIdentico}) {
    r->Parent = &Panel1;
    r->Left = left, r->Top = 34, r->Width = 100, r->Height = 17;
    left += 110;
  }
  RadioMaiuscula.setChecked(true);
  Panel2.Align = TAlign::alBottom;
  Panel2.Height = 32;
  B_Localiza.Parent = &Panel2;
  B_Localiza.Left = 8, B_Localiza.Top = 4, B_Localiza.Width = 90, B_Localiza.Height = 24;
  B_Localiza.Hint = "Localiza um registro";
  B_Localiza.Enabled = false;
  B_Tabela.Parent = &Panel2;
  B_Tabela.Visible = false;
  DBGrid1.Align = TAlign::alClient;
  DBGrid1.PopupMenu = &PopupMenu1;
  Query.setDatabaseName("Data_Base");

  PopupMenu1.Add(Pesquisar1);
  PopupMenu1.Add(N1);
  PopupMenu1.Add(OK1);
  PopupMenu1.Add(Cancela1);
  PopupMenu = &PopupMenu1;
  PopupMenu2.Add(Localizar1);
  ActiveControl = &Word_Search;

  B_OK.OnClick = [this] { B_OKClick(); };
  B_Cancela.OnClick = [this] { B_CancelaClick(); };
  DBGrid1.OnDblClick = [this] { DBGrid1DblClick(); };
  DBGrid1.OnTitleClick = [this](TColumn& column) { DBGrid1TitleClick(column); };
  Pesquisar1.OnClick = [this] { Pesquisar1Click(); };
  OK1.OnClick = [this] { OK1Click(); };
  Cancela1.OnClick = [this] { Cancela1Click(); };
  B_Localiza.OnClick = [this] { B_LocalizaClick(); };
  Localizar1.OnClick = [this] { Localizar1Click(); };
  Word_Search.OnChange = [this] { Word_SearchChange(); };
  Word_Search.OnKeyDown = [this](Key& key) { Word_SearchKeyDown(key); };
  OnShow = [this] { FormShow(); };
  DataSource1.AfterOpen = [this] { QueryAfterOpen(); };
}

Variant TF_PesquisaGlobal5::Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                 pgStyle Style, const std::string& OrderField) {
  DataSource1.Close();
  std::vector<std::string> lines = {"SELECT * FROM (", SQL, ")", kWhereMarker, kOrderByMarker};
  std::string order = Trim(OrderField);
  if (!order.empty()) lines.push_back("ORDER BY " + QuotedIdentifier(order));
  SetStatementLines(Query, lines);
  DataSource1.Open();

  if (Style == pgStyle::pgWordSearch) {
    B_Localiza.Visible = true;
    Panel1.Visible = true;
    Pesquisar1.Enabled = true;
    ComboBox1.Clear();
    for (int i = 0; i < Query.FieldCount(); ++i) ComboBox1.Items.push_back(Query.Fields()[i].FieldName());
    ComboBox1.ItemIndex = DefaultField >= 1 && DefaultField <= Query.FieldCount() ? DefaultField - 1 : -1;
    for (int i = static_cast<int>(ComboBox1.Items.size()) - 1; i >= 0; --i) {
      if (UpperCase(ComboBox1.Items[static_cast<std::size_t>(i)]) != "ROWID") continue;
      bool wasChosen = ComboBox1.ItemIndex == i;
      ComboBox1.Delete(i);  // the selection follows the column it was on
      if (wasChosen && !ComboBox1.Items.empty()) ComboBox1.ItemIndex = 0;
      break;
    }
    int operators = static_cast<int>(ComboBox2.Items.size());
    ComboBox2.ItemIndex = DefaultOperator >= 1 && DefaultOperator <= operators ? DefaultOperator - 1 : -1;
    Tag = 1;
  } else {
    B_Localiza.Visible = false;
    Panel1.Visible = false;
    Pesquisar1.Enabled = false;
    Tag = 0;
  }

  Variant result = Variant::Null();
  try {
    if (ShowModal() == mrOk && !Query.IsEmpty()) {
      if (ResultField < 1 || ResultField > Query.FieldCount())
        throw EDatabaseError("A coluna de resultado " + std::to_string(ResultField) + " não existe na pesquisa (" +
                             std::to_string(Query.FieldCount()) + " colunas)");
      result = Query.Fields()[ResultField - 1].Value();
    }
  } catch (...) {
    DataSource1.Close();
    throw;
  }
  DataSource1.Close();
  return result;
}

Predicate TF_PesquisaGlobal5::Predicado(const std::string& op, const std::string& value) const {
  return SearchPredicate(op, value);
}

void TF_PesquisaGlobal5::B_OKClick() { ModalResult = mrOk; }

void TF_PesquisaGlobal5::B_CancelaClick() { ModalResult = mrCancel; }

void TF_PesquisaGlobal5::DBGrid1DblClick() { B_OK.Click(); }

void TF_PesquisaGlobal5::Pesquisar1Click() { B_Localiza.Click(); }

void TF_PesquisaGlobal5::OK1Click() { B_OK.Click(); }

void TF_PesquisaGlobal5::Cancela1Click() { B_Cancela.Click(); }

void TF_PesquisaGlobal5::DBGrid1TitleClick(TColumn& column) {
  TCursorGuard wait(TCursor::crSQLWait);
  std::vector<std::string> lines = StatementLines(Query);
  ReplaceOrderClause(lines, column.FieldName);
  SetStatementLines(Query, lines);
  DataSource1.Open();
}

void TF_PesquisaGlobal5::B_LocalizaClick() {
  TCursorGuard wait(TCursor::crSQLWait);
  SearchCase letterCase = RadioMaiuscula.Checked()   ? SearchCase::Upper
                          : RadioMinuscula.Checked() ? SearchCase::Lower
                                                     : SearchCase::AsTyped;
  Predicate where = SearchWhereLine(ComboBox1.SelectedText(), letterCase, ComboBox2.SelectedText(), Word_Search.Text);
  std::vector<std::string> lines = StatementLines(Query);
  ReplaceWhereClause(lines, where.comparison);
  SetStatementLines(Query, lines);
  Query.ParamByName(kSearchParameter).setAsString(where.value);
  DataSource1.Open();

  int hits = Query.RecordCount();
  if (hits == 1) {
    B_OK.Click();
  } else if (hits > 1) {
    Query.First();
    SilentAbort();
  }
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
    DBGrid1.SetFocus();
  }
}

void TF_PesquisaGlobal5::Word_SearchKeyDown(Key& key) {
  if (key == Key::Enter) B_Localiza.Click();
}

void TF_PesquisaGlobal5::QueryAfterOpen() {
  for (TColumn& column : DBGrid1.Columns)
    if (UpperCase(column.FieldName) == "ROWID") column.Visible = false;
}

}  // namespace vorna
