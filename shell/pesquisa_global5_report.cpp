/*
 * Runs a modal search dialog over a caller's statement and answers the chosen field values as
 * texts. Open first opens the query without a condition to learn its fields, sets up the combo
 * boxes and grid columns from them, and then shows the form, whose OnShow runs the first search.
 * Every search rebuilds the statement from the base lines, so conditions of an earlier search do
 * not pile up. The handlers, bindColumns and confirmedValues all work on the same Query and read
 * parametrosPesquisa, which therefore has to stay filled until the values have been collected.
 */
#include "shell/pesquisa_global5_report.h"

#include <utility>

#include "platform/port/abort.h"
#include "platform/port/dialogs.h"
#include "platform/text/text.h"
#include "shell/database_helpers.h"

namespace vorna {

TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report = nullptr;

// The caller's statement becomes a derived table named T, so a search condition applies to its
// output columns and does not clash with a WHERE or ORDER BY inside it. The text goes in as it is,
// and each marker keeps a line of its own.
std::vector<std::string> ReportBaseStatement(const std::string& sql) {
  return {"SELECT T.*  FROM (", sql, ") T ", kWhereMarker, kOrderByMarker};
}

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(TComponent* owner)
    : ColumnLookupForm(owner, "F_PesquisaGlobal5Report") {
  Caption = "Pesquisa ";
  ClientWidth = 526;
  ClientHeight = 380;
  Position = TPosition::poScreenCenter;
  BorderStyle = TBorderStyle::bsDialog;

  PlaceToolBar(ToolBar2, {&B_OK, &B_Cancela});
  PlaceSearchPanel(Panel1, Word_Search, ComboBox1, ComboBox2, {&RadioMaiuscula, &RadioMinuscula, &RadioIdentico});
  ComboBox2.Width = 98;
  Word_Search.PopupMenu = &PopupMenu2;
  ComboBox2.Items = {"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"};
  pnlAtivo.Parent = &Panel1;
  pnlAtivo.Left = 336, pnlAtivo.Top = 31, pnlAtivo.Width = 180, pnlAtivo.Height = 24;
  chkAtivos.Parent = &pnlAtivo;
  chkAtivos.Left = 4, chkAtivos.Top = 3, chkAtivos.Width = 80, chkAtivos.Height = 17;
  chkAtivos.setChecked(true);
  chkInativos.Parent = &pnlAtivo;
  chkInativos.Left = 90, chkInativos.Top = 3, chkInativos.Width = 80, chkInativos.Height = 17;
  PlaceBottomPanel(Panel2, B_Localiza, B_Tabela);
  B_Localiza.Hint = "Localiza um registro";
  pnlMultiplasSelecao.Parent = &Panel2;
  pnlMultiplasSelecao.Left = 110, pnlMultiplasSelecao.Top = 2, pnlMultiplasSelecao.Width = 410;
  pnlMultiplasSelecao.Height = 28;
  // Each step is the button width of 128 plus a gap of 6: the buttons start at 4, 138 and 272, and
  // the last ends at 400, inside the panel's 410.
  int left = 4;
  for (TSpeedButton* b : {&b_SelecionarTodos, &b_DesmarcarTodos, &b_InverterSelecao}) {
    b->Parent = &pnlMultiplasSelecao;
    b->Left = left, b->Top = 2, b->Width = 128, b->Height = 24;
    b->Hint = b->Caption;
    left += 134;
  }

  // The marks of the selection column stay in the query's cache: the update object sends nothing.
  Query.setDatabaseName("Data_Base");
  Query.CachedUpdates = true;
  Query.UpdateObject = &UPD_Query;
  cxGrid1.Align = TAlign::alClient;
  cxGrid1.ReadOnly = false;
  // Grid columns are read-only unless told otherwise: only the selection column's check box is a person's to click.
  cxGrid1.Columns.resize(kGridDataColumns + 2);
  // Column numbers run one ahead of the vector: 2 to 10 are indexes 1 to 9. Index 0 is left for
  // the selection column and index 10 for the flag, which front() and back() find by position, so
  // the resize has to come first.
  for (int k = 2; k <= kGridDataColumns + 1; ++k) DataColumn(k).Name = "cxGrid1DBTableView1Column" + std::to_string(k);
  grdColunSelecionado().Name = "grdColunSelecionado";
  grdColunSelecionado().CheckBox = true;
  grdColunSelecionado().ReadOnly = false;
  grdAtivo().Name = "grdAtivo";
  grdColunSelecionado().Width = 24;
  grdAtivo().Visible = false;

  BuildMenus(*this, cxGrid1, PopupMenu1, {&Pesquisar1, &N1, &OK1, &Cancela1}, PopupMenu2, Localizar1);
  ActiveControl = &Word_Search;

  B_Localiza.OnClick = [this] { B_LocalizaClick(); };
  Localizar1.OnClick = [this] { Localizar1Click(); };
  Pesquisar1.OnClick = [this] { Pesquisar1Click(); };
  Word_Search.OnChange = [this] { Word_SearchChange(); };
  Word_Search.OnKeyDown = [this](Key& key) { Word_SearchKeyDown(key); };
  chkAtivos.OnClick = [this] { chkAtivosClick(); };
  chkInativos.OnClick = [this] { chkInativosClick(); };
  b_SelecionarTodos.OnClick = [this] { b_SelecionarTodosClick(); };
  b_DesmarcarTodos.OnClick = [this] { b_DesmarcarTodosClick(); };
  b_InverterSelecao.OnClick = [this] { b_InverterSelecaoClick(); };
  cxGrid1.OnDblClick = [this] { cxGrid1DBTableView1DblClick(); };
  cxGrid1.OnCustomDrawCell = [this](int row, const TColumn& column, bool selected, TCellStyle& style) {
    cxGrid1DBTableView1CustomDrawCell(row, column, selected, style);
  };
  // A failing first search belongs to Open, which swallows it: it ends the showing instead of reaching the error
  // window. The silent abort of several hits is the search's normal end.
  OnShow = [this] {
    try {
      FormShow();
    } catch (const Abort&) {
      throw;
    } catch (...) {
      showFailure_ = std::current_exception();
      ModalResult = mrCancel;
    }
  };
  FormCreate();
}

void TF_PesquisaGlobal5Report::FormCreate() { parametrosPesquisa = TParametrosPesquisa{}; }

// Open calls this itself after ShowModal. On OK the record is kept, because confirmedValues still
// needs ResultField and utilizaMultiplasSelecao; Open resets it afterwards.
void TF_PesquisaGlobal5Report::FormCloseQuery(bool& CanClose) {
  CanClose = true;
  if (ModalResult != mrOk) parametrosPesquisa = TParametrosPesquisa{};
}

// No value means that nothing was chosen; an empty list means OK on an empty result or with no row
// marked. A database error that is not a refusal of the statement is thrown on, while exceptions
// of other types that arrive here end as no value.
std::optional<std::vector<std::string>> TF_PesquisaGlobal5Report::Open() {
  std::optional<std::vector<std::string>> result;
  try {
    TParametrosPesquisa& p = parametrosPesquisa;
    const bool multiple = p.utilizaMultiplasSelecao;
    pnlMultiplasSelecao.Visible = multiple;
    grdColunSelecionado().Visible = multiple;
    // The match is on plain text, so ATIVO inside a longer word of the statement turns the filter
    // on as well.
    if (p.nomeCampoAtivo.empty() && UpperCase(p.Sql).find(kActiveFlagField) != std::string::npos)
      p.nomeCampoAtivo = kActiveFlagField;
    // The flag's name is spliced into the statement.
    if (!p.nomeCampoAtivo.empty()) requireIdentifier(p.nomeCampoAtivo, "coluna", false);
    pnlAtivo.Visible = !p.nomeCampoAtivo.empty();
    grdAtivo().FieldName = p.nomeCampoAtivo;

    DataSource1.Close();
    // This run has no WHERE line: it serves to make the field names known, which ComboBox1 and
    // bindColumns need before the form shows.
    SetStatementLines(Query, ReportBaseStatement(p.Sql));
    DataSource1.Open();
    Panel1.Visible = true;
    B_Localiza.Visible = true;
    Pesquisar1.Enabled = true;
    // FormShow reads this and puts the focus on the search text instead of the grid.
    Tag = 1;
    ComboBox1.Items = FieldNames(Query);
    bindColumns();
    for (const std::string& hidden : {UpperCase(p.nomeCampoAtivo), std::string(kSelectionField)}) {
      // Runs backwards because a deletion shifts the items after it.
      for (int i = static_cast<int>(ComboBox1.Items.size()) - 1; i >= 0; --i)
        if (UpperCase(ComboBox1.Items[static_cast<std::size_t>(i)]) == hidden) ComboBox1.Delete(i);
    }
    // Set only after the loop above: DefaultField counts in the list without SEL and the flag.
    // Fields SEL, CODIGO, NOME, ATIVO leave CODIGO and NOME to count.
    ComboBox1.ItemIndex = ListIndex(p.DefaultField.toInteger(), ComboBox1.Items.size());
    ComboBox2.ItemIndex = ListIndex(p.DefaultOperator.toInteger(), ComboBox2.Items.size());

    // A failure left from an earlier showing would otherwise be thrown again after this one.
    showFailure_ = nullptr;
    TModalResult closed = ShowModal();
    // Rethrown inside the try, so a failure of the first search is sorted by the same handlers as
    // one of the opening above. The exchange empties the member before the throw.
    if (showFailure_) std::rethrow_exception(std::exchange(showFailure_, nullptr));
    bool canClose = true;
    FormCloseQuery(canClose);
    if (closed == mrOk) {
      result = confirmedValues();
      parametrosPesquisa = TParametrosPesquisa{};
    }
  } catch (const EDatabaseError& e) {
    parametrosPesquisa = TParametrosPesquisa{};
    result.reset();
    // The search's own refusal gives no list; a failure of the connection, a lock or the time goes on to the run.
    if (!isStatementRefusal(e)) {
      // The throw skips the common Close at the end, so the data source is closed here.
      DataSource1.Close();
      throw;
    }
  } catch (...) {
    parametrosPesquisa = TParametrosPesquisa{};
    result.reset();
  }
  DataSource1.Close();
  return result;
}

// With multiple selection and exactly one row, that row counts as chosen whether it is marked or
// not. Otherwise only rows whose SEL is 1 are taken.
std::vector<std::string> TF_PesquisaGlobal5Report::confirmedValues() {
  std::vector<std::string> values;
  if (Query.IsEmpty()) return values;
  const bool multiple = parametrosPesquisa.utilizaMultiplasSelecao;
  // With multiple selection SEL is field 0, so the result position counts from 0.
  const long long position = parametrosPesquisa.ResultField.toInteger() + (multiple ? 1 : 0);
  // Example: ResultField 1 gives position 1 without multiple selection and 2 with it, one place
  // further because of SEL.
  TField& result = ResultFieldAt(Query, static_cast<int>(position));
  if (!multiple || Query.RecordCount() == 1) {
    values.push_back(result.AsString());
    return values;
  }
  // The field reference follows the query's current record, so the same result gives another row's
  // value after each Next.
  for (Query.First(); !Query.Eof(); Query.Next())
    if (Query.FieldByName(kSelectionField).AsInteger() == 1) values.push_back(result.AsString());
  return values;
}

// Example with fields SEL, CODIGO, NOME and multiple selection: columns 0, 1 and 2 take them and 3
// to 9 are hidden. Without it, fields CODIGO, NOME go to columns 1 and 2, and column 0 computes
// field -1 and stays unbound. The flag column at index 10 is outside the loop.
void TF_PesquisaGlobal5Report::bindColumns() {
  const bool multiple = parametrosPesquisa.utilizaMultiplasSelecao;
  std::vector<std::string> fields = FieldNames(Query);
  // Grid column c shows field c with multiple selection (SEL in the selection column), else field c - 1.
  for (int c = 0; c <= kGridDataColumns; ++c) {
    int field = multiple ? c : c - 1;
    bool filled = field >= 0 && field < static_cast<int>(fields.size());
    TColumn& column = cxGrid1.Columns[static_cast<std::size_t>(c)];
    column.FieldName = filled ? fields[static_cast<std::size_t>(field)] : std::string();
    column.Title = column.FieldName;
    // Column 0 is left out because Open has already set its visibility from
    // utilizaMultiplasSelecao.
    if (c > 0) column.Visible = filled;
  }
  if (multiple) grdColunSelecionado().Title.clear();
  cxGrid1.ColumnAutoWidth = fields.size() <= 3;
  cxGrid1.ColumnBestFit = fields.size() > 3;
  DataSource1.DataChanged();
}

// Each showing starts again with only "Ativos" checked. The boxes are set before the search
// because B_LocalizaClick builds its condition from them.
void TF_PesquisaGlobal5Report::FormShow() {
  if (Tag == 1) {
    Word_Search.SetFocus();
    Word_Search.SelectAll();
  } else {
    cxGrid1.SetFocus();
  }
  chkInativos.setChecked(false);
  chkAtivos.setChecked(true);
  B_LocalizaClick();
}

void TF_PesquisaGlobal5Report::B_LocalizaClick() {
  // The return leaves the rows of the previous search in the grid.
  if (pnlAtivo.Visible && !chkAtivos.Checked && !chkInativos.Checked) {
    hostDialogs().messageBox(kChooseSituation, MessageIcon::Information);
    return;
  }
  TCursorGuard wait(TCursor::crSQLWait);
  std::vector<std::string> lines = ReportBaseStatement(parametrosPesquisa.Sql);
  Predicate where = SearchWhereLine(ComboBox1.SelectedText(), CheckedCase(RadioMaiuscula, RadioMinuscula),
                                    ComboBox2.SelectedText(), Word_Search.Text);
  ReplaceWhereClause(lines, where.comparison);
  // The line lands after the ORDER BY marker, which is only an SQL comment, so it still continues
  // the WHERE line. With a real ORDER BY in the marker's place it would have to go before that.
  // Both boxes checked compare equal and add nothing.
  if (pnlAtivo.Visible && chkAtivos.Checked != chkInativos.Checked)
    lines.push_back(" AND " + parametrosPesquisa.nomeCampoAtivo + (chkAtivos.Checked ? " = 1 " : " = 0 "));
  SetStatementLines(Query, lines);
  // The parameter belongs to the statement just set, so it is bound after SetStatementLines and
  // before the opening.
  Query.ParamByName(kSearchParameter).setAsString(where.value);
  DataSource1.Open();

  // Several hits end in a silent Abort, so code placed after this call would not run for them.
  TreatHits(Query, B_OK);
}

void TF_PesquisaGlobal5Report::Localizar1Click() {
  B_Localiza.Click();
  cxGrid1.SetFocus();
}

void TF_PesquisaGlobal5Report::Pesquisar1Click() { B_Localiza.Click(); }

// Only the button depends on the text: FormShow and the check boxes call B_LocalizaClick directly,
// and so can search with an empty one.
void TF_PesquisaGlobal5Report::Word_SearchChange() { B_Localiza.Enabled = !Word_Search.Text.empty(); }

void TF_PesquisaGlobal5Report::Word_SearchKeyDown(Key& key) {
  if (key == Key::Enter) B_Localiza.Click();
}

void TF_PesquisaGlobal5Report::chkAtivosClick() { B_LocalizaClick(); }

void TF_PesquisaGlobal5Report::chkInativosClick() { B_LocalizaClick(); }

// The row needs its mark because confirmedValues takes only marked rows when there are several.
// Rows marked earlier stay marked and are returned with it.
void TF_PesquisaGlobal5Report::cxGrid1DBTableView1DblClick() {
  if (Query.IsEmpty()) return;
  if (parametrosPesquisa.utilizaMultiplasSelecao) {
    Query.Edit();
    Query.FieldByName(kSelectionField).setAsInteger(1);
    Query.Post();
    DataSource1.DataChanged();
  }
  B_OK.Click();
}

// Walks the whole result and so moves the query's cursor; the row that was current is restored at
// the end.
void TF_PesquisaGlobal5Report::markRows(Mark mark) {
  if (Query.IsEmpty()) return;
  const int current = Query.RecNo();
  for (Query.First(); !Query.Eof(); Query.Next()) {
    TField& sel = Query.FieldByName(kSelectionField);
    // Invert treats every value other than 1 as unmarked and turns it into 1.
    int value = mark == Mark::Select ? 1 : mark == Mark::Clear ? 0 : (sel.AsInteger() == 1 ? 0 : 1);
    Query.Edit();
    sel.setAsInteger(value);
    Query.Post();
  }
  // RecNo counts from 1 and the grid's rows from 0: record 5 goes back to row 4.
  cxGrid1.setRow(current - 1);
  DataSource1.DataChanged();
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick() { markRows(Mark::Select); }

void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick() { markRows(Mark::Clear); }

void TF_PesquisaGlobal5Report::b_InverterSelecaoClick() { markRows(Mark::Invert); }

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1CustomDrawCell(int row, const TColumn&, bool selected,
                                                                   TCellStyle& style) {
  // Selection wins over the flag, so an inactive row shows white text while it is selected.
  if (selected) {
    style = {kSelectedRowColor, clWhite};
    return;
  }
  style = {clWhite, clBlack};
  // The flag column is hidden but stays bound to nomeCampoAtivo, which is what lets its text be
  // read here. An empty flag counts as inactive.
  if (pnlAtivo.Visible && cxGrid1.CellText(row, grdAtivo()) != "1") style.FontColor = clRed;
}

}  // namespace vorna
