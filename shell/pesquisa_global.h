// TF_PesquisaGlobal: the older lookup dialog, over a statement the caller prepares. One instance lives from
// start-up to LibExit in F_PesquisaGlobal; no routine of the library opens it, it is kept for code that needs it.
//
// - The caller sets Query's statement (holding the parameter :WordSearch where it wants the search value),
//   ResultField (1-based) and WordSearch (show the search panel) before Open. TableForm is the caller's, unused here.
// - FormShow enables F3 (Pesquisar1) as WordSearch says, empties the search edit, shows the search panel and binds
//   the parameter from the empty edit when WordSearch is set (else hides the panel), then reopens Query.
// - A search (B_Pesquisa, F3, Enter on the search panel) binds WordSearch as text: the edit's text with a to z
//   upper-cased, trimmed, with "%" before and after it ("Conteúdo"), after it ("Iniciado por") or before it
//   ("Finalizado por"), and reopens Query. It never counts the hits nor closes the dialog. The value is always a
//   bound parameter.
// - Open shows the dialog modally. On OK it answers field ResultField of the current row and fills Results with
//   every field of that row in order (Null for each when the grid is empty); on Cancel it answers Null and Results
//   keeps what it held. Query is closed after. GetResults(n) is Results' n-th value (1-based).
// - A title click orders by that column (TitleOrderStatement below) with the parameters kept. When the reordered
//   statement fails, "Erro no filtro!" is shown with the error icon, the previous statement is put back and opened
//   again, and the action ends with the silent abort.
#pragma once

#include <string>
#include <vector>

#include "platform/db/db.h"
#include "platform/ui/kit.h"
#include "shell/pesquisa_global5.h"

namespace vorna {

inline constexpr const char* kWordSearchParameter = "WordSearch";
inline constexpr const char* kFilterError = "Erro no filtro!";

// The statement a title click gives: the text is split at the first "where" and the first "order by" of its lower
// case copy into the part before, the condition and the old order. The result is the part before, " where " and
// the trimmed condition when there was one, then, unless the old order was exactly the column's quoted name,
// " order by " <column quoted> " ASC /* ORDER ASC */", or " DESC /* ORDER DESC */" when the text already held that
// column's ascending order.
std::string TitleOrderStatement(const std::string& statement, const std::string& fieldName);

// The tool bar and menus of every lookup dialog (LookupForm; the menu item Pesquisar1 "&Pesquisar"), and its own
// components.
class TF_PesquisaGlobal : public LookupForm {
 public:
  explicit TF_PesquisaGlobal(TComponent* owner);

  TToolButton B_Tabela{this, "B_Tabela", "Tabela"};
  TPanel Panel1{this, "Panel1"};
  TLabel Label1{this, "Label1", "Modo de Pesquisa:"};
  TEdit Word_Search{this, "Word_Search"};
  TSpeedButton B_Pesquisa{this, "B_Pesquisa", "&Pesquisar"};
  TRadioButton RadioButton1{this, "RadioButton1", "Conteúdo"};
  TRadioButton RadioButton2{this, "RadioButton2", "Iniciado por"};
  TRadioButton RadioButton3{this, "RadioButton3", "Finalizado por"};
  TQuery Query{nullptr};
  TDataSource DataSource1{"DataSource1", &Query};
  TDBGrid DBGrid1{this, "DBGrid1", &DataSource1};
  TMenuItem Pesquisar2{"Pesquisar2", "&Localizar", Key::Enter};

  int ResultField = 1;
  bool WordSearch = false;
  TForm* TableForm = nullptr;
  std::vector<Variant> Results;

  Variant Open();
  Variant GetResults(int position) const;

  void FormShow();
  void B_PesquisaClick();
  void Pesquisar2Click();
  void DBGrid1TitleClick(TColumn& column);
  void DBGrid1DblClick();
  void Pesquisar1Click();
  void Word_SearchChange();

 private:
  void bindSearch();
};

extern TF_PesquisaGlobal* F_PesquisaGlobal;

}  // namespace vorna
