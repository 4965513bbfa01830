// The change and history dialogs of the billing-type window, headless, over the window's fixture: scripted persons
// answer each modal showing (the dialog, then the lookup dialog inside it), the messages go to the recording
// dialogs port, and what the change wrote is read back on the window's connection and on a second one.
#include <gtest/gtest.h>

#include <map>
#include <functional>
#include <string>
#include <vector>

#include "orders/manutencao_especie_cobranca_alterar.h"
#include "orders/manutencao_especie_cobranca_historico.h"
#include "tests/support/orders_window_fixture.h"
#include "shell/erro.h"

namespace vorna {
namespace {

using Alterar = TF_ManutencaoEspecieCobrancaPedidosAlterar;
using Historico = TF_ManutencaoEspecieCobrancaPedidosHistorico;

const std::string kNotFound = "warning: ATENÇÃO! Espécie de Cobrança não localizada. Por favor verifique.";
const std::string kChoose = "warning: É Necessário Escolher uma Espécie Cobrança!";

class Dialogs : public testing::WindowFixture {
 protected:
  // The window on five orders of the server's day (31001, 31002, 31003 of the fixture, 31006 and 31007), with a
  // row of an earlier change under key 1, listed.
  TF_ManutencaoEspecieCobrancaPedidos& listed() {
    TF_ManutencaoEspecieCobrancaPedidos& w = open();
    orders::addOrders(*connection, {{.seq = 31006, .emissao = "14/12/2026", .especie = 8,
                                     .itens = {{.quantidade = "1", .unitario = "20"}}},
                                    {.seq = 31007, .emissao = "14/12/2026", .especie = 1,
                                     .itens = {{.quantidade = "1", .unitario = "30"}}}});
    connection->execute("INSERT INTO VORNA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 31005)");
    w.B_Localizar.userClick();
    return w;
  }
  int rowOf(int seq) {
    const std::vector<std::string> seqs = column(window->grdPedido, "SEQUENCIAL_PEDIDO");
    for (std::size_t r = 0; r < seqs.size(); ++r)
      if (seqs[r] == std::to_string(seq)) return static_cast<int>(r);
    ADD_FAILURE() << "order " << seq << " not listed";
    return 0;
  }
  void tick(const std::vector<int>& seqs) {
    for (int seq : seqs) window->grdPedido.userToggle(rowOf(seq), 0);
  }
  // The first column of every row of a statement, on the window's connection or on the one given.
  std::vector<std::string> values(const std::string& sql, const std::string& database = "Data_Base") {
    TQuery q;
    q.setDatabaseName(database);
    q.SQL().Add(sql);
    q.Open();
    std::vector<std::string> out;
    for (; !q.Eof(); q.Next()) out.push_back(q.Fields()[0].AsString());
    return out;
  }
  std::map<int, std::string> billingTypes(const std::string& database = "Data_Base") {
    std::map<int, std::string> out;
    TQuery q;
    q.setDatabaseName(database);
    q.SQL().Add("SELECT SEQUENCIAL_PEDIDO, ID_ESPECIE_COBRANCA FROM VORNA_VEN.PEDIDO ORDER BY 1");
    for (q.Open(); !q.Eof(); q.Next())
      out[static_cast<int>(q.Fields()[0].AsInteger())] = q.Fields()[1].AsString();
    return out;
  }
  std::vector<std::string> keyOne(const std::string& database = "Data_Base") {
    return values("SELECT NUMERO FROM VORNA.CLAUSULA_IN WHERE CHAVE = 1 ORDER BY NUMERO", database);
  }
  // The person in the change dialog.
  void inChange(std::function<void(Alterar&)> person) {
    port.people.push_back([person](TForm& form) { person(dynamic_cast<Alterar&>(form)); });
  }
  void inHistory(std::function<void(Historico&)> person) {
    port.people.push_back([person](TForm& form) { person(dynamic_cast<Historico&>(form)); });
  }
  static void enter(Alterar& d, const std::string& code) {
    d.edt_EspecieCobranca_Altera.userType(code);
    d.userKey(Key::Enter);
  }
  static void tab(Alterar& d, const std::string& code) {
    d.edt_EspecieCobranca_Altera.userType(code);
    d.userKey(Key::Tab);
  }
};

const std::map<int, std::string> kBefore = {{31001, "1"}, {31002, "7"}, {31003, "7"}, {31004, "1"},
                                            {31005, "1"}, {31006, "8"}, {31007, "1"}};

TEST_F(Dialogs, TheTickedOrdersAndOnlyThemGetTheNewBillingType) {
  TF_ManutencaoEspecieCobrancaPedidos& w = listed();
  ASSERT_EQ(w.grdPedido.RowCount(), 5);
  ASSERT_EQ(billingTypes(), kBefore);
  tick({31003, 31001, 31006});
  w.grdPedido.userSelect(rowOf(31002), 2);
  int currentOnOpening = -1, currentAfterFilling = -1;
  std::string label;
  bool enabled = false;
  inChange([&](Alterar& d) {
    currentOnOpening = w.grdPedido.Row();
    EXPECT_EQ(d.Lb_EspecieCobrancaAltera.Text, "");
    EXPECT_EQ(d.edt_EspecieCobranca_Altera.Text, "");
    EXPECT_FALSE(d.B_Altera.Enabled);
    enter(d, " 9 ");
    label = d.Lb_EspecieCobrancaAltera.Text;
    enabled = d.B_Altera.Enabled;
    d.B_Altera.userClick();
  });
  // The list is walked to fill the IN-list and put back on its row before the window reads it again.
  const auto beforeClose = w.Q_EspecieCobranca.BeforeClose;
  w.Q_EspecieCobranca.BeforeClose = [&](TQuery& q) {
    currentAfterFilling = w.grdPedido.Row();
    beforeClose(q);
  };
  w.B_Altera.userClick();
  w.Q_EspecieCobranca.BeforeClose = beforeClose;
  EXPECT_EQ(currentOnOpening, rowOf(31006));  // the first ticked row of the list (newest order first)
  EXPECT_EQ(currentAfterFilling, rowOf(31006));
  EXPECT_EQ(label, "Depósito");
  EXPECT_TRUE(enabled);
  EXPECT_TRUE(dialogs.calls.empty());
  EXPECT_EQ(port.shownCaptions, (std::vector<std::string>{"Manutenção Espécie Cobrança Pedidos",
                                                          "Alterar Espécie Cobrança"}));

  std::map<int, std::string> after = kBefore;
  after[31001] = after[31003] = after[31006] = "9";
  EXPECT_EQ(billingTypes(), after);
  EXPECT_EQ(keyOne(), (std::vector<std::string>{"31001", "31003", "31006"}));  // the earlier change's row is gone
  // The list read again: no ticks, the new type shown, the totals moved to it.
  EXPECT_EQ(flags(), std::vector<std::string>(5, "0"));
  EXPECT_EQ(w.grdPedido.CellText(rowOf(31006), TColumn{"DESCRICAO_ESPECIE_COBRANCA", ""}), "Depósito");
  EXPECT_EQ(w.grdPedido.CellText(rowOf(31002), TColumn{"DESCRICAO_ESPECIE_COBRANCA", ""}), "Boleto");
  EXPECT_EQ(column(w.grdCarteira, "DESCRICAO_ESPECIE_COBRANCA"),
            (std::vector<std::string>{"Depósito", "Carteira", "Boleto"}));
  EXPECT_EQ(column(w.grdCarteira, "VALOR_TOTAL"), (std::vector<std::string>{"130,00", "30,00", "1.234,50"}));
}

TEST_F(Dialogs, RefusedEntriesWriteNothing) {
  TF_ManutencaoEspecieCobrancaPedidos& w = listed();
  // No tick: the window's warning and no dialog.
  w.B_Altera.userClick();
  EXPECT_EQ(dialogs.messages(),
            (std::vector<std::string>{"warning: É Necessário Marcar os Itens para Alteração da Espécie Cobrança!"}));
  EXPECT_EQ(port.shownCaptions.size(), 1u);

  tick({31002});
  struct Step {
    const char* what;
    std::function<void(Alterar&)> act;
    const char* label;
    bool enabled;
    std::vector<std::string> messages;
  };
  const std::vector<Step> steps = {
      {"unknown code", [](Alterar& d) { enter(d, "5"); }, "", false, {kNotFound}},
      {"known code", [](Alterar& d) { enter(d, "8"); }, "Boleto", true, {}},
      {"emptied", [](Alterar& d) { enter(d, ""); }, "", false, {}},
      // Tab checks as Enter does.
      {"unknown code, Tab", [](Alterar& d) { tab(d, "5"); }, "", false, {kNotFound}},
      {"known code, Tab", [](Alterar& d) { tab(d, "8"); }, "Boleto", true, {}},
      {"emptied, Tab", [](Alterar& d) { tab(d, ""); }, "", false, {}},
      {"0 after a good check", [](Alterar& d) { enter(d, "8"); d.edt_EspecieCobranca_Altera.userType("0");
                                                 d.B_Altera.userClick(); }, "Boleto", true, {kChoose}},
      {"letters", [](Alterar& d) { d.edt_EspecieCobranca_Altera.userType("xy"); d.B_Altera.userClick(); },
       "Boleto", true, {kChoose}},
      {"changed after its check", [](Alterar& d) { enter(d, "8"); d.edt_EspecieCobranca_Altera.userType("5");
                                                    d.B_Altera.userClick(); }, "", false, {kNotFound}},
      // Letters are no code: not found, never compared with the codes as text.
      {"letters, Enter", [](Alterar& d) { enter(d, "xy"); }, "", false, {kNotFound}},
      {"letters, Tab", [](Alterar& d) { tab(d, "1x"); }, "", false, {kNotFound}},
  };
  std::vector<std::string> focused;
  inChange([&](Alterar& d) {
    for (const Step& s : steps) {
      dialogs.calls.clear();
      s.act(d);
      EXPECT_EQ(d.Lb_EspecieCobrancaAltera.Text, s.label) << s.what;
      EXPECT_EQ(d.B_Altera.Enabled, s.enabled) << s.what;
      EXPECT_EQ(dialogs.messages(), s.messages) << s.what;
      EXPECT_EQ(d.ActiveControl, &d.edt_EspecieCobranca_Altera) << s.what;
      EXPECT_EQ(d.Visible(), true) << s.what;
      EXPECT_EQ(keyOne(), std::vector<std::string>{"31005"}) << s.what;
    }
    // The window under the dialog neither closes nor opens a second dialog.
    const std::size_t shown = port.shownCaptions.size();
    w.userKey(Key::Escape);
    w.B_Altera.userClick();
    EXPECT_TRUE(w.Visible());
    EXPECT_EQ(port.shownCaptions.size(), shown);
    enter(d, "9");
    d.B_Sair.userClick();  // leaves without a change
  });
  w.B_Altera.userClick();
  EXPECT_EQ(port.shownCaptions.back(), "Alterar Espécie Cobrança");
  EXPECT_EQ(billingTypes(), kBefore);
  EXPECT_EQ(keyOne(), std::vector<std::string>{"31005"});
  EXPECT_EQ(flags()[static_cast<std::size_t>(rowOf(31002))], "1");  // the list was not read again
}

TEST_F(Dialogs, TheLookupFillsTheEditAndEnablesTheChangeAtOnce) {
  TF_ManutencaoEspecieCobrancaPedidos& w = listed();
  tick({31001});
  std::vector<std::string> lines, codes;
  std::string op, searchColumn, edit, label;
  bool enabled = false, cancelledEnabled = true;
  inChange([&](Alterar& d) {
    d.Btn_EspecieCobranca.userClick();  // cancelled
    cancelledEnabled = d.B_Altera.Enabled;
    d.userKey(Key::F3);
    edit = d.edt_EspecieCobranca_Altera.Text;
    label = d.Lb_EspecieCobrancaAltera.Text;
    enabled = d.B_Altera.Enabled;
  });
  port.people.push_back([this](TForm&) { lookup().B_Cancela.userClick(); });
  port.people.push_back([&, this](TForm&) {
    lines = StatementLines(lookup().Query);
    op = lookup().ComboBox2.SelectedText();
    searchColumn = lookup().ComboBox1.SelectedText();
    for (int r = 0; r < lookup().DBGrid1.RowCount(); ++r)
      codes.push_back(lookup().DBGrid1.CellText(r, lookup().DBGrid1.Columns[0]));
    lookup().DBGrid1.userSelect(1, 0);
    lookup().B_OK.userClick();
  });
  w.B_Altera.userClick();
  EXPECT_FALSE(cancelledEnabled);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[1], orders::statementText(orders::Statement::EspeciesCobrancaAlteracao));
  EXPECT_EQ(codes, (std::vector<std::string>{"1", "7", "8", "9"}));  // no "all" row
  EXPECT_EQ(op, "Contendo");
  EXPECT_EQ(searchColumn, "Descrição");
  EXPECT_EQ(edit, "7");
  EXPECT_EQ(label, "Boleto");
  EXPECT_TRUE(enabled);
  EXPECT_TRUE(dialogs.calls.empty());
}

TEST_F(Dialogs, HistoryNeedsExactlyOneTick) {
  TF_ManutencaoEspecieCobrancaPedidos& w = listed();
  struct Case {
    std::vector<int> ticks;
    std::string message;
  };
  for (const Case& c :
       {Case{{}, "warning: É Necessário Marcar um Item para Visualizar o Histórico!"},
        Case{{31001, 31007},
             "warning: ATENÇÃO! Para a Visualizar o Histórico só Deve ser Selecionado um registro. Por favor "
             "verifique!."}}) {
    w.btnDesmarcarTodos.userClick();
    tick(c.ticks);
    dialogs.calls.clear();
    w.B_Historico.userClick();
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{c.message});
    EXPECT_EQ(port.shownCaptions.size(), 1u);
  }
}

TEST_F(Dialogs, HistoryShowsTheTickedOrderAndItsChangesNewestFirst) {
  TF_ManutencaoEspecieCobrancaPedidos& w = listed();
  connection->execute("UPDATE VORNA_VEN.PEDIDO SET DATA_CRIACAO = TO_DATE('13/12/2026 16:45:10', "
                      "'DD/MM/YYYY HH24:MI:SS') WHERE SEQUENCIAL_PEDIDO = 31002");
  for (const char* row : {"'31002', TO_DATE('01/12/2026 08:00:00', 'DD/MM/YYYY HH24:MI:SS'), 'ANA', '1', '8'",
                          "'31002', TO_DATE('03/12/2026 09:30:00', 'DD/MM/YYYY HH24:MI:SS'), 'BRUNO', '8', '7'",
                          "'31003', TO_DATE('02/12/2026', 'DD/MM/YYYY'), 'ANA', '1', '7'"})
    connection->execute(std::string("INSERT INTO VORNA.PARAMETRO_LOG (NOME_TABELA, NOME_CAMPO, CHAVE_TABELA, "
                                    "DATA_ALTERACAO, USUARIO, VALOR_ANTERIOR, VALOR_ATUAL) VALUES "
                                    "('VORNA_VEN.PEDIDO', 'ID_ESPECIE_COBRANCA', ") + row + ")");
  connection->execute("INSERT INTO VORNA.PARAMETRO_LOG (NOME_TABELA, NOME_CAMPO, CHAVE_TABELA, DATA_ALTERACAO, "
                      "USUARIO, VALOR_ANTERIOR, VALOR_ATUAL) VALUES ('VORNA_VEN.PEDIDO', 'SITUACAO', '31002', "
                      "TO_DATE('04/12/2026', 'DD/MM/YYYY'), 'ANA', 'E', 'A')");
  w.B_Localizar.userClick();  // read again for the creation time
  tick({31002});
  w.grdPedido.userSelect(rowOf(31007), 2);
  w.cmbEmpresa.userSelect(1);  // another company chosen since the search: the header keeps the order's own
  std::vector<std::string> header, headings;
  std::vector<std::vector<std::string>> rows;
  bool readOnly = false;
  inHistory([&](Historico& d) {
    for (TLabel* l : {&d.Label_Pedido, &d.DBText_Pedido, &d.Label_Empresa, &d.DBText_Empresa, &d.Label_RegiaoVenda,
                      &d.DBText_RegiaoVenda, &d.Label_Data, &d.DBText_Data, &d.Label_Criacao, &d.DBText_Criacao,
                      &d.Label_EspecieCobranca, &d.DBText_EspecieCobranca})
      header.push_back(l->Text);
    for (const TColumn& c : d.grdHistorico.Columns) headings.push_back(c.Title);
    for (int r = 0; r < d.grdHistorico.RowCount(); ++r) {
      rows.emplace_back();
      for (const TColumn& c : d.grdHistorico.Columns) rows.back().push_back(d.grdHistorico.CellText(r, c));
    }
    readOnly = d.grdHistorico.ReadOnly;
  });
  w.B_Historico.userClick();
  EXPECT_EQ(port.shownCaptions.back(), "Histórico de Alteração");
  EXPECT_EQ(header, (std::vector<std::string>{"Pedido", "41002", "Empresa", "( 01) Frigorífico Alfa Ltda",
                                              "Região de Venda", "Norte", "Data", "14/12/2026", "Criação",
                                              "13/12/2026 16:45:10", "Espécie Cobrança", "7 - Boleto"}));
  EXPECT_EQ(headings, (std::vector<std::string>{"Data", "Usuário", "Valor Anterior", "Valor Atual"}));
  EXPECT_EQ(rows, (std::vector<std::vector<std::string>>{{"03/12/2026 09:30:00", "BRUNO", "8", "7"},
                                                         {"01/12/2026 08:00:00", "ANA", "1", "8"}}));
  EXPECT_TRUE(readOnly);
  EXPECT_EQ(w.grdPedido.Row(), rowOf(31002));  // the ticked order stays the current row
  EXPECT_TRUE(dialogs.calls.empty());

  // An order without logged changes: an empty grid.
  w.btnDesmarcarTodos.userClick();
  tick({31007});
  int count = -1;
  inHistory([&](Historico& d) { count = d.grdHistorico.RowCount(); });
  w.B_Historico.userClick();
  EXPECT_EQ(count, 0);
}

// Nothing is committed by the dialog: until the host commits, another connection sees none of the new billing types,
// and its own change of those orders waits for the lock, then fails; a failed change undoes itself, the dialog
// staying open with the error at the application's handler. The rows of key 1 are this session's own: another
// connection never sees them, before the commit or after it.
TEST_F(Dialogs, TheChangeHoldsUntilTheHostCommitsAndAFailedOneChangesNothing) {
  TF_ManutencaoEspecieCobrancaPedidos& w = listed();
  connection->commit();
  tick({31001, 31002});
  inChange([](Alterar& d) {
    enter(d, "9");
    d.B_Altera.userClick();
  });
  w.B_Altera.userClick();
  EXPECT_EQ(keyOne(), (std::vector<std::string>{"31001", "31002"}));

  ConnectionOptions o;
  o.path = path_.string();
  o.userName = "OUTRO";
  o.busyTimeoutMs = 200;
  Connection other(o);
  TDatabase otherDb(nullptr);
  otherDb.setDatabaseName("Outra");
  otherDb.Attach(&other);
  EXPECT_EQ(keyOne("Outra"), std::vector<std::string>{});
  EXPECT_EQ(billingTypes("Outra").at(31001), "1");
  try {
    other.execute("UPDATE VORNA_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 8 WHERE SEQUENCIAL_PEDIDO = 31001");
    ADD_FAILURE() << "the other connection's change did not wait for the lock";
  } catch (const EDatabaseError& e) {
    EXPECT_NE(std::string(e.what()).find("ORA-00054"), std::string::npos) << e.what();
  }
  connection->commit();
  EXPECT_EQ(keyOne("Outra"), std::vector<std::string>{});
  EXPECT_EQ(keyOne(), (std::vector<std::string>{"31001", "31002"}));
  EXPECT_EQ(billingTypes("Outra").at(31002), "9");

  // The change log gone, the change's statement fails on its first row: no order changes, the dialog stays.
  connection->execute("DROP TABLE VORNA.PARAMETRO_LOG");
  tick({31003, 31007});
  bool open = false;
  inChange([&](Alterar& d) {
    enter(d, "8");
    d.B_Altera.userClick();
    open = d.Visible();
  });
  w.B_Altera.userClick();
  EXPECT_TRUE(open);
  EXPECT_EQ(port.shownCaptions.back(), "Mensagem");
  EXPECT_NE(F_Erro->MensagemTecnica().find("ORA-00942"), std::string::npos) << F_Erro->MensagemTecnica();
  const std::map<int, std::string> types = billingTypes();
  EXPECT_EQ(types.at(31003), "7");
  EXPECT_EQ(types.at(31007), "1");
  EXPECT_EQ(keyOne(), (std::vector<std::string>{"31003", "31007"}));  // what ran before it stays, uncommitted
  otherDb.Detach();
}

// The log rows the database writes for the change: one per changed order, old and new values as numbers' texts,
// the connected user; the history shows them.
TEST_F(Dialogs, TheChangeIsLoggedAndTheHistoryShowsIt) {
  TF_ManutencaoEspecieCobrancaPedidos& w = listed();
  tick({31002, 31006});
  inChange([](Alterar& d) {
    enter(d, "8");  // 31006 has it already: no row for it
    d.B_Altera.userClick();
  });
  w.B_Altera.userClick();
  EXPECT_EQ(values("SELECT CHAVE_TABELA || ' ' || USUARIO || ' ' || VALOR_ANTERIOR || '>' || VALOR_ATUAL || ' ' || "
                   "TO_CHAR(DATA_ALTERACAO, 'DD/MM/YYYY HH24:MI') FROM VORNA.PARAMETRO_LOG"),
            std::vector<std::string>{"31002 TODAS 7>8 14/12/2026 10:00"});
  tick({31002});
  std::vector<std::string> rows;
  inHistory([&](Historico& d) {
    for (int r = 0; r < d.grdHistorico.RowCount(); ++r)
      rows.push_back(d.grdHistorico.CellText(r, d.grdHistorico.Columns[2]) + ">" +
                     d.grdHistorico.CellText(r, d.grdHistorico.Columns[3]));
  });
  w.B_Historico.userClick();
  EXPECT_EQ(rows, std::vector<std::string>{"7>8"});
}

}  // namespace
}  // namespace vorna
