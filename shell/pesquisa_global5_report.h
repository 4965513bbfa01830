// TF_PesquisaGlobal5Report: a lookup dialog with multiple selection and an active/inactive filter. One instance is
// made at start-up into F_PesquisaGlobal5Report and stays with the application object until the library unloads
// (LibExit leaves it); no routine of the library opens it, it is kept for code that needs it.
//
// - The caller fills parametrosPesquisa and calls Open. The record is reset (Sql empty, ResultField 1, DefaultField
//   2, DefaultOperator 3, nomeCampoAtivo empty, pgWordSearch, no multiple selection) when the dialog is created,
//   when it closes with anything but OK, after OK, and when Open fails.
// - The statement is always the base statement "SELECT T.*  FROM (", Sql, ") T ", "/* Clausula WHERE */",
//   "/* Clausula ORDER BY */", with the WHERE line of the search panel inserted (as in TF_PesquisaGlobal5, the value
//   bound) and, while the active filter shows, " AND <nomeCampoAtivo> = 1 " (only "Ativos" checked) or " = 0 " (only
//   "Inativos") appended; both checked: no condition; neither: the message "Informe uma das situações, "Ativo" ou
//   "Inativo" !" (information icon) and no search.
// - The active filter shows when nomeCampoAtivo is set; when it is empty and Sql mentions ATIVO anywhere (in upper
//   case), it becomes "ATIVO". nomeCampoAtivo is spliced into the statement, so it must be a plain column name;
//   anything else makes Open fail (no list).
// - Multiple selection: the statement's first column is SEL (0 or 1, marks kept in the query's cached updates, never
//   sent); the selection column, the three buttons (select all, clear all, invert, each returning to the row that was
//   current), clicks on the check boxes and the double click (marks the row, then OK) change it.
// - The grid binds field k to data column k (k from 1, SEL in the selection column) with multiple selection, else
//   field k to data column k + 1; data columns no field fills are hidden, a statement with more than nine data
//   columns shows the first nine (the others can still be searched and returned); above three fields the columns
//   take their best width, else they share the grid's width. The current row is white on the colour 6956042; while
//   the filter shows, a row whose flag is not 1 is red.
// - Open answers a new list of texts: with multiple selection the field ResultField (0-based: SEL is field 0) of the
//   only row when there is exactly one, else of every marked row in row order; without it, field ResultField
//   (1-based) of the current row; an empty result gives an empty list. Cancel, and any failure (which shows
//   nothing), give no list. The first search runs as the dialog shows, and one hit closes it with OK.
#pragma once

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/db.h"
#include "platform/ui/kit.h"
#include "shell/pesquisa_global5.h"

namespace vorna {

inline constexpr TColor kSelectedRowColor = 6956042;  // rgb(10, 36, 106)
inline constexpr const char* kSelectionField = "SEL";
inline constexpr const char* kActiveFlagField = "ATIVO";
inline constexpr int kGridDataColumns = 9;
// "Informe uma das situações, "Ativo" ou "Inativo" !"
inline constexpr const char* kChooseSituation = "Informe uma das situações, \"Ativo\" ou \"Inativo\" !";

struct TParametrosPesquisa {
  std::string Sql;
  Variant ResultField = Variant::fromInteger(1);
  Variant DefaultField = Variant::fromInteger(2);
  Variant DefaultOperator = Variant::fromInteger(3);
  std::string nomeCampoAtivo;
  pgStyle Style = pgStyle::pgWordSearch;
  bool utilizaMultiplasSelecao = false;
};

// The statement every search starts from.
std::vector<std::string> ReportBaseStatement(const std::string& sql);

// The search panel of TF_PesquisaGlobal5 (ColumnLookupForm), and its own components.
class TF_PesquisaGlobal5Report : public ColumnLookupForm {
 public:
  explicit TF_PesquisaGlobal5Report(TComponent* owner);

  TPanel pnlAtivo{this, "pnlAtivo"};
  TCheckBox chkAtivos{this, "chkAtivos", "Ativos"};
  TCheckBox chkInativos{this, "chkInativos", "Inativos"};
  TPanel Panel2{this, "Panel2"};
  TSpeedButton B_Localiza{this, "B_Localiza", "&Localizar"};
  TSpeedButton B_Tabela{this, "B_Tabela", "Tabela"};
  TPanel pnlMultiplasSelecao{this, "pnlMultiplasSelecao"};
  TSpeedButton b_SelecionarTodos{this, "b_SelecionarTodos", "Selecionar Todos"};
  TSpeedButton b_DesmarcarTodos{this, "b_DesmarcarTodos", "Desmarcar Todos"};
  TSpeedButton b_InverterSelecao{this, "b_InverterSelecao", "Inverter Seleção"};
  TUpdateSQL UPD_Query{nullptr};
  TQuery Query{nullptr};
  TDataSource DataSource1{"DataSource1", &Query};
  // Columns: grdColunSelecionado, cxGrid1DBTableView1Column2 ... cxGrid1DBTableView1Column10, grdAtivo.
  TDBGrid cxGrid1{this, "cxGrid1", &DataSource1};

  TParametrosPesquisa parametrosPesquisa;

  TColumn& grdColunSelecionado() { return cxGrid1.Columns.front(); }
  TColumn& grdAtivo() { return cxGrid1.Columns.back(); }
  // Data column 2 to 10 (cxGrid1DBTableView1Column2 ... Column10).
  TColumn& DataColumn(int number) { return cxGrid1.Columns.at(static_cast<std::size_t>(number - 1)); }

  std::optional<std::vector<std::string>> Open();

  void FormCreate();
  void FormCloseQuery(bool& CanClose);
  void FormShow();
  void B_LocalizaClick();
  void Localizar1Click();
  void Pesquisar1Click();
  void Word_SearchChange();
  void Word_SearchKeyDown(Key& key);
  void chkAtivosClick();
  void chkInativosClick();
  void cxGrid1DBTableView1DblClick();
  void b_SelecionarTodosClick();
  void b_DesmarcarTodosClick();
  void b_InverterSelecaoClick();
  void cxGrid1DBTableView1CustomDrawCell(int row, const TColumn& column, bool selected, TCellStyle& style);

 private:
  enum class Mark { Select, Clear, Invert };
  void markRows(Mark mark);
  void bindColumns();
  std::vector<std::string> confirmedValues();
  std::exception_ptr showFailure_;
};

extern TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report;

}  // namespace vorna
