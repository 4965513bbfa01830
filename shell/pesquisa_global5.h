// TF_PesquisaGlobal5: the library's generic lookup dialog. The caller gives any SELECT statement; the dialog shows
// its rows, lets the person filter them by one column with an operator and a letter case, and returns one column of
// the row confirmed. One instance lives from start-up to LibExit in F_PesquisaGlobal5.
//
// - Open(sql, ResultField, DefaultField, DefaultOperator, Style, OrderField): rebuilds the statement
//     SELECT * FROM (
//     <sql>
//     )
//     /* Clausula WHERE */
//     /* Clausula ORDER BY */
//     ORDER BY "<OrderField>"          (only when OrderField is not blank)
//   opens it, fills the search column list with the field names (ROWID left out; DefaultField's column stays
//   selected, the first one when that was ROWID), selects operator DefaultOperator, shows the dialog modally and
//   answers the ResultField-th column (1-based) of the confirmed row, or Null when cancelled. A statement the
//   database rejects fails here, before the dialog shows. Where no window can be shown it answers Null. Each call
//   starts from the dialog's presets: an empty search text and "&Maiúsculas". A call while the dialog shows (it
//   never re-enters itself) ends with the silent abort and leaves the showing one as it is.
// - A search (B_Localiza, its menu items, Enter in the search panel, F3) replaces the WHERE line: WHERE <column
//   expression> <Predicado>, the column being the chosen field name as a quoted identifier, inside Upper(...) with
//   the value in upper case ("&Maiúsculas"), inside Lower(...) with the value in lower case ("Mi&núsculas"), or alone
//   with the value as typed ("&Idêntico"); only the letters a to z change case. The value is always bound (parameter
//   Valor), never spliced. One hit closes the dialog with that row; none leaves it open; two or more make the first
//   row current and end the action with the silent abort.
// - A title click replaces the ORDER BY line with that column, quoted (inner double quotes doubled); the search
//   stays. Every identifier the dialog splices is quoted the same way.
// - The statement helpers below are shared with the other lookup dialogs.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/db/db.h"
#include "platform/ui/kit.h"

namespace vorna {

enum class pgStyle { pgSingle, pgWordSearch };

inline constexpr const char* kWhereMarker = "/* Clausula WHERE */";
inline constexpr const char* kOrderByMarker = "/* Clausula ORDER BY */";
inline constexpr const char* kSearchParameter = "Valor";

// A column name as an Oracle quoted identifier: in double quotes, inner double quotes doubled.
std::string QuotedIdentifier(const std::string& name);

// The comparison of a WHERE line and the text bound to its parameter.
struct Predicate {
  std::string comparison;  // e.g. "LIKE :Valor"
  std::string value;       // e.g. "%boi%"
};

// The comparison for an operator of the operator list and a value (trimmed of blanks and control characters).
// An operator not in the list raises std::invalid_argument.
Predicate SearchPredicate(const std::string& op, const std::string& value);

enum class SearchCase { Upper, Lower, AsTyped };
// "WHERE <column expression> <comparison>" and the value to bind, for a column, a letter case, an operator of the
// operator list and the value as typed.
Predicate SearchWhereLine(const std::string& column, SearchCase letterCase, const std::string& op,
                          const std::string& value);
// Replaces what stands between the last WHERE marker and the last ORDER BY marker with the marker and whereLine.
void ReplaceWhereClause(std::vector<std::string>& lines, const std::string& whereLine);
// Replaces the last ORDER BY marker and everything after it with the marker and the ORDER BY line of a field.
void ReplaceOrderClause(std::vector<std::string>& lines, const std::string& fieldName);
std::vector<std::string> StatementLines(TQuery& query);
// Sets the lines; parameters that keep their name keep their bound values.
void SetStatementLines(TQuery& query, const std::vector<std::string>& lines);

// What the lookup dialogs share besides their statements.
// The letter case the three case buttons choose (the third one is "as typed").
SearchCase CheckedCase(const TRadioButton& upper, const TRadioButton& lower);
// Replaces the WHERE line of the query's statement with where.comparison and binds where.value.
void SetSearch(TQuery& query, const Predicate& where);
std::vector<std::string> FieldNames(TQuery& query);
// A 1-based position as an index into a list of count items; -1 when outside.
int ListIndex(long long position, std::size_t count);
// The field at a 1-based position; EDatabaseError naming the position when there is none. ResultValue is its value
// in the current row.
TField& ResultFieldAt(TQuery& query, int position);
Variant ResultValue(TQuery& query, int position);
// Shows the dialog modally and answers field ResultField (1-based) of the current row when it closed with OK on a
// row, else Null; the data source is closed after, also on failure.
Variant ShowForResult(TForm& dialog, TDataSource& source, int ResultField);
// After a search: one hit clicks the OK button; two or more make the first row current and end the action with the
// silent abort; none does nothing.
void TreatHits(TQuery& query, TButtonControl& ok);
// Replaces the ORDER BY line with the field's and reopens the data source (the search stays).
void SetOrder(TDataSource& source, const std::string& fieldName);
// The design of the dialogs: the white tool bar on top with its 70 x 26 buttons, the search panel below it (the
// edit, the column and operator lists, the three case buttons), and the bottom panel with the search button and a
// hidden table button.
void PlaceToolBar(TPanel& bar, std::initializer_list<TButtonControl*> buttons);
void PlaceSearchPanel(TPanel& panel, TEdit& edit, TComboBox& columns, TComboBox& operators,
                      std::initializer_list<TRadioButton*> cases);
void PlaceBottomPanel(TPanel& panel, TSpeedButton& search, TSpeedButton& table);
// The window's context menu (also the grid's) with its items, and the search panel's menu with its one item.
void BuildMenus(TForm& form, TDBGrid& grid, TPopupMenu& formMenu, std::initializer_list<TMenuItem*> formItems,
                TPopupMenu& searchMenu, TMenuItem& searchItem);

// What every lookup dialog is made of before its own components (so they come first in its tab order and its
// window's stacking): the tool bar ToolBar2 with B_OK ("&OK": B_OKClick closes with OK) and B_Cancela ("&Cancela":
// B_CancelaClick closes with Cancel); the window's context menu PopupMenu1 with the search item Pesquisar1
// ("&Localizar", F3; the dialog wires it and may caption it otherwise), OK1 ("OK", Enter) and Cancela1 ("Cancela",
// Escape), which click the two buttons; the search panel's menu PopupMenu2. The dialog lays them out (PlaceToolBar,
// BuildMenus). Where no window can be shown a lookup answers Cancel.
class LookupForm : public TForm {
 public:
  LookupForm(TComponent* owner, std::string name);

  TPanel ToolBar2{this, "ToolBar2"};
  TToolButton B_OK{this, "B_OK", "&OK"};
  TToolButton B_Cancela{this, "B_Cancela", "&Cancela"};
  TPopupMenu PopupMenu1{this, "PopupMenu1"};
  TMenuItem Pesquisar1{"Pesquisar1", "&Localizar", Key::F3};
  TMenuItem OK1{"OK1", "OK", Key::Enter};
  TMenuItem Cancela1{"Cancela1", "Cancela", Key::Escape};
  TPopupMenu PopupMenu2{this, "PopupMenu2"};

  void B_OKClick();
  void B_CancelaClick();
  void OK1Click();
  void Cancela1Click();

  TModalResult ShowModalOnConsole() override { return mrCancel; }
};

// What TF_PesquisaGlobal5 adds next, and with it the dialogs made as its variants (TF_PesquisaGlobal2,
// TF_PesquisaGlobal5Report): the search panel Panel1 with Word_Search, the column list ComboBox1, the operator list
// ComboBox2 and the three case buttons (PlaceSearchPanel); the context menu's separator N1 and the search panel's
// item Localizar1 ("Localizar", Enter; the dialog wires it and may caption it otherwise).
class ColumnLookupForm : public LookupForm {
 public:
  using LookupForm::LookupForm;

  TPanel Panel1{this, "Panel1"};
  TEdit Word_Search{this, "Word_Search"};
  TComboBox ComboBox1{this, "ComboBox1"};
  TComboBox ComboBox2{this, "ComboBox2"};
  TRadioButton RadioMaiuscula{this, "RadioMaiuscula", "&Maiúsculas"};
  TRadioButton RadioMinuscula{this, "RadioMinuscula", "Mi&núsculas"};
  TRadioButton RadioIdentico{this, "RadioIdentico", "&Idêntico"};
  TMenuItem N1{"N1", "-"};
  TMenuItem Localizar1{"Localizar1", "Localizar", Key::Enter};
};

class TF_PesquisaGlobal5 : public ColumnLookupForm {
 public:
  explicit TF_PesquisaGlobal5(TComponent* owner);

  TPanel Panel2{this, "Panel2"};
  TSpeedButton B_Localiza{this, "B_Localiza", "&Localizar"};
  TSpeedButton B_Tabela{this, "B_Tabela", "Tabela"};
  TQuery Query{nullptr};
  TDataSource DataSource1{"DataSource1", &Query};
  TDBGrid DBGrid1{this, "DBGrid1", &DataSource1};

  Variant Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
               const std::string& OrderField);
  Predicate Predicado(const std::string& op, const std::string& value) const;

  void DBGrid1DblClick();
  void Pesquisar1Click();
  void DBGrid1TitleClick(TColumn& column);
  void B_LocalizaClick();
  void Localizar1Click();
  void Word_SearchChange();
  void FormShow();
  void Word_SearchKeyDown(Key& key);
  void QueryAfterOpen();
};

extern TF_PesquisaGlobal5* F_PesquisaGlobal5;

}  // namespace vorna
