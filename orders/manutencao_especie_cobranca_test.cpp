// The billing-type maintenance window as a model on the headless port, over the orders fixture: the library is
// started and handed a connection whose USER is the user of the case, the lookup dialog is the shell's own, driven
// by scripted persons, and the messages go to a recording dialogs port that the test program publishes.
#include "orders/manutencao_especie_cobranca.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/orders_window_fixture.h"
#include "platform/app/app.h"
#include "platform/port/abort.h"
#include "platform/port/dialogs.h"
#include "shell/erro.h"
#include "shell/library.h"
#include "shell/pesquisa_global5.h"

// Checks what the billing-type window does on opening, on leaving each code edit, on searching, on
// ticking orders and on failing. Some cases go through Ex_F_ManutencaoEspecieCobrancaPedidos,
// which makes the window itself, and compare the number of windows before and after; the others
// hold the window through the fixture and read its controls after scripted clicks and keys. A
// session has to be started before a window is made. A person has to be queued in `port.people`
// before the form he acts on is shown modally, since the call returns after that form is closed.
// The hook hands out the port on which `dialogs.calls` is recorded.
extern "C" vorna::Dialogs* vorna_host_dialogs() { return vorna::testing::publishedDialogs; }

namespace vorna {
namespace {

using Window = testing::WindowFixture;
using testing::kServer;

const char* const kCaption = "Manutenção Espécie Cobrança Pedidos";
// The recording port puts the kind of message before its text, so a comparison with this string
// checks the icon as well as the words.
const std::string kClockWarning = "warning: Data/hora do servidor é muito diferente do computador local.";

// The tolerance is three hours in either direction, the bound included: exactly three hours opens
// the window, one second more gives the warning and shows nothing. The two signs prove that the
// distance counts and not which clock is ahead.
TEST_F(Window, AModalCallChecksTheClocksAndFreesTheWindowEitherWay) {
  start();
  // Counted after start() and used as the base of every later count, so windows the application
  // already owns do not disturb the result.
  const int before = windowsOfTheApplication();
  struct Case {
    const char* what;
    TDateTime workstation;
    bool shown;
  };
  // A TDateTime counts in days: three hours are 3/24 = 0.125, and the extra second adds 1/86400,
  // about 0.0000116.
  const TDateTime hour = 1.0 / 24, second = 1.0 / 86400;
  for (const Case& c : {Case{"three hours ahead", kServer + 3 * hour, true},
                        Case{"three hours behind", kServer - 3 * hour, true},
                        Case{"three hours and a second ahead", kServer + 3 * hour + second, false},
                        Case{"three hours and a second behind", kServer - 3 * hour - second, false}}) {
    setClock(fixedClock(c.workstation));
    // The recorders are shared by the four passes; without clearing them a pass would also see the
    // captions and messages of the ones before.
    port.shownCaptions.clear();
    dialogs.calls.clear();
    int during = 0;
    // Runs while the modal form is up, the one moment at which the window can be counted. In a
    // refused call it never runs and `during` stays 0, hence the condition on `c.shown` below.
    port.people.push_back([&](TForm&) { during = windowsOfTheApplication(); });
    Ex_F_ManutencaoEspecieCobrancaPedidos(0, true);
    EXPECT_EQ(port.shownCaptions, c.shown ? std::vector<std::string>{kCaption} : std::vector<std::string>{})
        << c.what;
    EXPECT_EQ(dialogs.messages(), c.shown ? std::vector<std::string>{} : std::vector<std::string>{kClockWarning})
        << c.what;
    if (c.shown) {
      EXPECT_EQ(during, before + 1) << c.what;  // owned by the application while shown
    }
    EXPECT_EQ(windowsOfTheApplication(), before) << c.what;
    // A refused call leaves its person in the queue. He holds a reference to this pass's `during`,
    // so he must be gone before another form is shown.
    port.people.clear();
  }
  // Without a windowed port the modal call is refused by the kit, and the window still goes.
  setClock(fixedClock(kServer));
  // The clocks agree again at this point; with the last case's clock the call would end in the
  // warning and never get as far as the missing port.
  setWindowPort(nullptr);
  EXPECT_THROW(Ex_F_ManutencaoEspecieCobrancaPedidos(0, true), EWindowUnavailable);
  EXPECT_EQ(windowsOfTheApplication(), before);
}

// The server's clock as a connection that drops at its n-th statement gives it.
class DroppingClock : public ServerClock {
 public:
  // Counts first and compares afterwards, so `dropAt` = 7 lets six readings through and fails the
  // seventh and every later one, as a lost connection does.
  TDateTime now() const override {
    if (++statements >= dropAt) throw EDatabaseError("ORA-03113: end-of-file on communication channel");
    return kServer;
  }
  mutable int statements = 0;
  // Over a thousand million readings, which stands for "does not drop" until a test sets the
  // number it wants.
  int dropAt = 1 << 30;
};

// The failure has to fall after the window exists and before it is shown, since that is where an
// exception could leave a window behind.
TEST_F(Window, AnErrorOfTheClockQueryLeavesTheCallAndTakesTheWindowWithIt) {
  start();
  auto clock = std::make_shared<DroppingClock>();
  connection->setClock(clock);
  const int before = windowsOfTheApplication();
  const int beforeCreation = clock->statements;
  // A trial window, made and deleted at once, to measure how many clock readings that takes; the
  // test then needs no fixed number that would break when the constructor changes.
  delete new TF_ManutencaoEspecieCobrancaPedidos(nullptr);
  const int creation = clock->statements - beforeCreation;
  // With 4 readings so far and 2 for a window, `dropAt` is 7: the call's own window uses the fifth
  // and sixth, and the seventh fails.
  clock->dropAt = clock->statements + creation + 1;  // the first statement after the window was made
  EXPECT_THROW(Ex_F_ManutencaoEspecieCobrancaPedidos(0, true), EDatabaseError);
  // The failing reading is counted too, so equality says that the error came from exactly that
  // reading and that nothing asked the clock again on the way out.
  EXPECT_EQ(clock->statements, clock->dropAt);
  EXPECT_TRUE(port.shownCaptions.empty());
  EXPECT_TRUE(dialogs.calls.empty());
  EXPECT_EQ(windowsOfTheApplication(), before);
}

TEST_F(Window, NonModalCallsCheckNothingOpenAWindowEachAndAClosedOneIsReleased) {
  start();
  // Far beyond the three hours a modal call allows, so the empty list of dialogs below shows that
  // the check is skipped and not merely passed.
  setClock(fixedClock(kServer + 2));  // two days apart: no check
  const int before = windowsOfTheApplication();
  Ex_F_ManutencaoEspecieCobrancaPedidos(0, false);
  Ex_F_ManutencaoEspecieCobrancaPedidos(0, false);
  EXPECT_EQ(port.shownCaptions, (std::vector<std::string>{kCaption, kCaption}));
  EXPECT_TRUE(dialogs.calls.empty());
  // Fatal on failure, because the search below must find a window before `first` is dereferenced.
  ASSERT_EQ(windowsOfTheApplication(), before + 2);
  TF_ManutencaoEspecieCobrancaPedidos* first = nullptr;
  for (int i = 0; i < Application().ComponentCount() && !first; ++i)
    first = dynamic_cast<TF_ManutencaoEspecieCobrancaPedidos*>(Application().Components(i));
  first->B_Sair.userClick();
  EXPECT_EQ(windowsOfTheApplication(), before + 1);
  // The second window is still open here: closing one empties the name and does not hand it to the
  // one that remains.
  EXPECT_EQ(CurrentWindowName(), "");  // cleared as it went
  // Escape frees the window at once and shortens the list under the loop. One window of this type
  // is left, so the entry that moves into its place is not one the loop needs.
  for (int i = 0; i < Application().ComponentCount(); ++i)
    if (auto* other = dynamic_cast<TF_ManutencaoEspecieCobrancaPedidos*>(Application().Components(i)))
      other->userKey(Key::Escape);
  EXPECT_EQ(windowsOfTheApplication(), before);
}

// No window outlives its call or its closing, and none is shown again: what a person did in one (a search, which
// enables "&Alterar") is not there in the window of the next call, modal or not.
TEST_F(Window, EveryCallOpensAFreshWindowAndLeavesNoneBehind) {
  start();
  const int before = windowsOfTheApplication();
  std::vector<bool> changeEnabledOnShow;
  // Reads the button before searching, because the search enables it; the other way round the
  // record would be true in every window, fresh or not.
  auto search = [&](TF_ManutencaoEspecieCobrancaPedidos& w) {
    changeEnabledOnShow.push_back(w.B_Altera.Enabled);
    w.B_Localizar.userClick();
    EXPECT_TRUE(w.B_Altera.Enabled);  // the search listed orders
  };
  for (int call = 0; call < 2; ++call) {
    // The cast is to a reference, so any other form shown here would throw instead of being
    // searched by mistake.
    port.people.push_back([&](TForm& form) { search(dynamic_cast<TF_ManutencaoEspecieCobrancaPedidos&>(form)); });
    Ex_F_ManutencaoEspecieCobrancaPedidos(0, true);
    EXPECT_EQ(windowsOfTheApplication(), before) << "modal call " << call;
  }
  for (int call = 0; call < 2; ++call) {
    Ex_F_ManutencaoEspecieCobrancaPedidos(0, false);
    ASSERT_EQ(windowsOfTheApplication(), before + 1) << "modeless call " << call;
    TF_ManutencaoEspecieCobrancaPedidos* open = nullptr;
    for (int i = 0; i < Application().ComponentCount() && !open; ++i)
      open = dynamic_cast<TF_ManutencaoEspecieCobrancaPedidos*>(Application().Components(i));
    search(*open);
    open->B_Sair.userClick();
    EXPECT_EQ(windowsOfTheApplication(), before) << "modeless call " << call;
  }
  // Two modal and two modeless calls make four entries. A window kept and shown again would give
  // true from its second showing on.
  EXPECT_EQ(changeEnabledOnShow, std::vector<bool>(4, false));
  EXPECT_EQ(port.shownCaptions, std::vector<std::string>(4, kCaption));
}

TEST_F(Window, FirstShowAndTheButtonsThatFollowTheSearch) {
  TF_ManutencaoEspecieCobrancaPedidos& w = open();
  EXPECT_EQ(w.Name, "F_ManutencaoEspecieCobrancaPedidos");
  EXPECT_EQ(CurrentWindowName(), "F_ManutencaoEspecieCobrancaPedidos");
  EXPECT_EQ(w.edtDataInicial.Date(), EncodeDate(2026, 12, 14));
  EXPECT_EQ(w.edtDataFinal.Date(), EncodeDate(2026, 12, 14));
  EXPECT_EQ(w.cmbEmpresa.Items, (std::vector<std::string>{"( 01) Frigorífico Alfa Ltda", "( 12) Entreposto Doze S.A."}));
  EXPECT_EQ(w.cmbEmpresa.SelectedText(), "( 01) Frigorífico Alfa Ltda");
  // Code 0 stands for no restriction, and the label says so before anything is typed.
  for (TLabel* l : {&w.Lb_RegiaoVenda, &w.Lbl_CondicaoPagamento, &w.Lb_EspecieCobranca}) EXPECT_EQ(l->Text, "< Todas >");
  for (TEdit* e : {&w.edt_RegiaoVenda, &w.edt_CondicaoPagamento, &w.edt_EspecieCobranca}) EXPECT_EQ(e->Text, "0");
  EXPECT_FALSE(w.Q_EspecieCobranca.Active());
  EXPECT_FALSE(w.B_Altera.Enabled);
  EXPECT_FALSE(w.B_Historico.Enabled);

  w.B_Localizar.userClick();
  EXPECT_EQ(column(w.grdPedido, "SEQUENCIAL_PEDIDO"), (std::vector<std::string>{"31003", "31002", "31001"}));
  EXPECT_TRUE(w.B_Altera.Enabled);
  EXPECT_TRUE(w.B_Historico.Enabled);
  // Row by row with the numbers above: 31003 has 100,00, 31002 has 1.234,50 and 31001 has 10,00,
  // together the 1.344,50 of the footer.
  EXPECT_EQ(column(w.grdPedido, "VALOR_TOTAL"), (std::vector<std::string>{"100,00", "1.234,50", "10,00"}));
  EXPECT_EQ(w.grdPedido.FooterItemText(0), "1.344,50");
  EXPECT_EQ(column(w.grdCarteira, "DESCRICAO_ESPECIE_COBRANCA"), (std::vector<std::string>{"Carteira", "Boleto"}));
  // The same orders grouped by billing type: 31001 alone makes 10,00, and 100,00 + 1.234,50 of the
  // other two make 1.334,50. The footer's count 3 and total must agree with the order list.
  EXPECT_EQ(column(w.grdCarteira, "VALOR_TOTAL"), (std::vector<std::string>{"10,00", "1.334,50"}));
  EXPECT_EQ(w.grdCarteira.FooterItemText(0), "Total");
  EXPECT_EQ(w.grdCarteira.FooterItemText(1), "3");
  EXPECT_EQ(w.grdCarteira.FooterItemText(2), "1.344,50");

  w.cmbEmpresa.userSelect(1);  // company 12, a day without orders
  // Both dates are moved before the search. With the start alone on the 15th the range would be
  // reversed and the search refused, which is not what is checked here.
  w.edtDataInicial.userType("15/12/2026");
  w.edtDataFinal.userType("15/12/2026");
  w.B_Localizar.userClick();
  EXPECT_EQ(w.grdPedido.RowCount(), 0);
  EXPECT_FALSE(w.B_Altera.Enabled);
  EXPECT_FALSE(w.B_Historico.Enabled);
  // The empty totals: "Total" and zero sums.
  EXPECT_EQ(w.grdCarteira.FooterItemText(0), "Total");
  EXPECT_EQ(w.grdCarteira.FooterItemText(1), "0");
  EXPECT_EQ(w.grdCarteira.FooterItemText(2), "0,00");
  EXPECT_EQ(w.grdPedido.FooterItemText(0), "0,00");
  // Finding no orders is an ordinary result: it disables the buttons and zeroes the totals without
  // a message.
  EXPECT_TRUE(dialogs.calls.empty());
}

// The server's clock passing midnight: the readings after the first `lastOfTheDay` fall on the next day.
class MidnightClock : public ServerClock {
 public:
  TDateTime now() const override {
    // Two milliseconds apart but on different days: with `lastOfTheDay` = 5 the fifth reading is
    // 23:59:59.999 of the 14th and the sixth 00:00:00.001 of the 15th.
    return ++readings > lastOfTheDay ? EncodeDate(2026, 12, 15) + EncodeTime(0, 0, 0, 1)
                                     : EncodeDate(2026, 12, 14) + EncodeTime(23, 59, 59, 999);
  }
  mutable int readings = 0;
  int lastOfTheDay = 1 << 30;
};

TEST_F(Window, EachDateOfTheFirstShowReadsTheServerClockItself) {
  start();
  auto clock = std::make_shared<MidnightClock>();
  connection->setClock(clock);
  window.reset(new TF_ManutencaoEspecieCobrancaPedidos(nullptr));
  // Set after the constructor has run, so that its readings, if any, do not use up the last one of
  // the day.
  clock->lastOfTheDay = clock->readings + 1;  // midnight passes between the show's first reading and its second
  window->Show();
  // The show takes two readings, one for each date. A single shared reading would put both dates
  // on the 14th.
  EXPECT_EQ(clock->readings, clock->lastOfTheDay + 1);
  EXPECT_EQ(window->edtDataInicial.Date(), EncodeDate(2026, 12, 14));  // each the whole day, its time cut off
  EXPECT_EQ(window->edtDataFinal.Date(), EncodeDate(2026, 12, 15));
}

TEST_F(Window, LeavingTheRegionEditForEveryRegionOrOnlyTheUsersOwn) {
  // One visit to the region edit: what the user types before Tab, then the label, the focus and
  // the messages that must follow.
  struct Case {
    const char* user;
    const char* typed;
    const char* label;
    const char* focused;  // after Tab
    std::vector<std::string> messages;
  };
  const std::string empty = "error: É Necessário Selecionar uma Região de Venda !";
  // Letters count as 0, while a blank or empty code is an error that brings the focus back. An
  // unknown code empties the label for both users, but the unrestricted one moves on and the
  // limited one is sent back.
  const std::vector<Case> cases = {
      {"TODAS", "0", "< Todas >", "edt_CondicaoPagamento", {}},
      {"TODAS", "sul", "< Todas >", "edt_CondicaoPagamento", {}},
      {"TODAS", "20", "Norte", "edt_CondicaoPagamento", {}},
      {"TODAS", "99", "", "edt_CondicaoPagamento", {}},
      {"TODAS", " ", "< Todas >", "edt_RegiaoVenda", {empty}},
      {"VENDA_SUL", "10", "Sul", "edt_CondicaoPagamento", {}},
      {"VENDA_SUL", "0", "< Todas >", "edt_CondicaoPagamento", {}},
      {"VENDA_SUL", "20", "", "edt_RegiaoVenda", {}},  // another region's code: back to the edit, no message
      {"VENDA_SUL", "", "< Todas >", "edt_RegiaoVenda", {empty}},
  };
  std::string user;
  for (const Case& c : cases) {
    // Cases of the same user share one session and window; a change of user ends the session and
    // opens another, because the rights belong to the connection's user. On the first pass there
    // is no session to end.
    if (user != c.user) {
      if (started) LibExit();
      window.reset();
      open(c.user);
      user = c.user;
    }
    dialogs.calls.clear();
    window->edt_RegiaoVenda.userType(c.typed);
    window->userKey(Key::Tab);
    EXPECT_EQ(window->Lb_RegiaoVenda.Text, c.label) << c.user << " " << c.typed;
    EXPECT_EQ(window->ActiveControl->Name, c.focused) << c.user << " " << c.typed;
    EXPECT_EQ(dialogs.messages(), c.messages) << c.user << " " << c.typed;
    // Puts the code and the focus back for the next case, which types into the edit and leaves it
    // by Tab wherever this one ended.
    window->edt_RegiaoVenda.Text = "0";
    window->ActiveControl = &window->edt_RegiaoVenda;
  }
  // A limited user's search with another region's code lists nothing: the rights exclude it.
  window->edt_RegiaoVenda.Text = "20";
  window->B_Localizar.userClick();
  EXPECT_EQ(window->grdPedido.RowCount(), 0);
  // Code 0 stays within the user's rights: 31002, which the unfiltered search of the first-show
  // test lists for the same day, is missing.
  window->edt_RegiaoVenda.Text = "0";
  window->B_Localizar.userClick();
  EXPECT_EQ(column(window->grdPedido, "SEQUENCIAL_PEDIDO"), (std::vector<std::string>{"31003", "31001"}));
}

TEST_F(Window, BillingTypeAndPaymentConditionNotFound) {
  TF_ManutencaoEspecieCobrancaPedidos& w = open();
  // A billing type not found refuses the focus change.
  w.edt_EspecieCobranca.userType("5");
  // The refusal keeps the focus from ever leaving, unlike the payment condition below, where the
  // focus moves and is put back.
  w.userKey(Key::Tab);
  EXPECT_EQ(w.ActiveControl, &w.edt_EspecieCobranca);
  EXPECT_EQ(w.Lb_EspecieCobranca.Text, "");
  EXPECT_EQ(dialogs.messages(),
            (std::vector<std::string>{"warning: ATENÇÃO! Espécie de Cobrança não localizada. Por favor verifique."}));
  w.edt_EspecieCobranca.userType("7");
  // Enter leaves the edit as Tab does and runs the same check.
  w.userKey(Key::Enter);
  EXPECT_EQ(w.Lb_EspecieCobranca.Text, "Boleto");
  // Letters stand for every billing type.
  w.edt_EspecieCobranca.userType("xy");
  w.userKey(Key::Tab);
  EXPECT_EQ(w.Lb_EspecieCobranca.Text, "< Todas >");
  w.B_Localizar.userClick();
  EXPECT_EQ(w.grdPedido.RowCount(), 3);

  // A payment condition not found keeps its value and puts the focus back; the search lists nothing with it.
  dialogs.calls.clear();
  w.edt_CondicaoPagamento.userType("ZZ");
  w.edtDataInicial.userFocus();
  EXPECT_EQ(w.ActiveControl, &w.edt_CondicaoPagamento);
  EXPECT_EQ(w.Lbl_CondicaoPagamento.Text, "");
  EXPECT_EQ(w.edt_CondicaoPagamento.Text, "ZZ");
  EXPECT_EQ(dialogs.messages(), (std::vector<std::string>{
                                    "warning: ATENÇÃO! Condição de Pagamento não localizada. Por favor verifique."}));
  // The unknown code is still used as a filter; it is not treated as "all", so no order matches.
  w.B_Localizar.userClick();
  EXPECT_EQ(w.grdPedido.RowCount(), 0);
  w.edt_CondicaoPagamento.userType("AV");
  w.userKey(Key::Tab);
  EXPECT_EQ(w.Lbl_CondicaoPagamento.Text, "À vista");
  w.B_Localizar.userClick();
  EXPECT_EQ(column(w.grdPedido, "SEQUENCIAL_PEDIDO"), (std::vector<std::string>{"31002"}));
}

TEST_F(Window, AStartDayAfterTheEndDayIsRefusedEqualDaysSearch) {
  TF_ManutencaoEspecieCobrancaPedidos& w = open();
  w.edtDataInicial.userType("15/12/2026");
  // Leaving the start date with the range reversed gives no message. The single warning expected
  // below comes from the search, which also moves the focus from the region to the end date.
  w.edt_RegiaoVenda.userFocus();
  w.B_Localizar.userClick();
  EXPECT_EQ(dialogs.messages(), (std::vector<std::string>{"warning: Data Final deve ser maior que a Data Inicial!"}));
  EXPECT_EQ(w.ActiveControl, &w.edtDataFinal);
  // The range is checked before the query is opened, so a refused search reads nothing.
  EXPECT_FALSE(w.Q_EspecieCobranca.Active());
  w.edtDataInicial.userType("10/12/2026");
  w.edtDataFinal.userType("10/12/2026");
  w.B_Localizar.userClick();
  EXPECT_EQ(column(w.grdPedido, "SEQUENCIAL_PEDIDO"), (std::vector<std::string>{"31005"}));
}

TEST_F(Window, TheLookupDialogGetsTheFieldsListAndItsAnswerIsChecked) {
  TF_ManutencaoEspecieCobrancaPedidos& w = open("VENDA_SUL");
  struct Seen {
    std::vector<std::string> lines;
    std::string searchColumn, op;
    bool searchPanel = false;
    std::vector<std::string> codes;
    std::string searchText = "(not opened)";
    bool upperCase = false, reentered = false, stillListed = false;
  };
  // Queues a person for the next lookup, who notes how it opened, disturbs it, then answers with
  // row `chooseRow` or cancels when that is negative. `chooseRow` is copied because look() has
  // returned by the time he acts; `seen` is a reference and has to outlive the lookup.
  auto look = [&](Seen& seen, int chooseRow) {
    port.people.push_back([&seen, chooseRow, this, &w](TForm&) {
      // Each lookup opens with an empty search text and in capitals, whatever the person chose in the last one.
      seen.searchText = lookup().Word_Search.Text;
      seen.upperCase = lookup().RadioMaiuscula.Checked();
      // Leaves a text and another letter case behind on purpose; the next lookup then shows
      // whether the presets are set anew at each opening.
      lookup().Word_Search.userType("Su");
      lookup().RadioIdentico.userCheck();
      // F3 on the window under the lookup: the lookup is not opened again over itself.
      w.userKey(Key::F3);
      try {
        // Opening the dialog over itself must end in Abort before it touches anything:
        // `stillListed` then finds the first query open and "Su" still in place.
        lookup().Open("SELECT 1 A FROM DUAL", 1, 1, 1, pgStyle::pgWordSearch, "");
      } catch (const Abort&) {
        seen.reentered = true;
      }
      seen.stillListed = lookup().Query.Active() && lookup().Word_Search.Text == "Su";
      seen.lines = StatementLines(lookup().Query);
      seen.searchColumn = lookup().ComboBox1.SelectedText();
      seen.op = lookup().ComboBox2.SelectedText();
      seen.searchPanel = lookup().Panel1.Showing();
      for (int r = 0; r < lookup().DBGrid1.RowCount(); ++r)
        seen.codes.push_back(lookup().DBGrid1.CellText(r, lookup().DBGrid1.Columns[0]));
      if (chooseRow < 0) return lookup().B_Cancela.userClick();
      lookup().DBGrid1.userSelect(chooseRow, 0);
      lookup().B_OK.userClick();
    });
  };
  Seen region;
  // Row 1 of the codes "0" and "10", hence the 10 expected in the edit.
  look(region, 1);
  w.edt_RegiaoVenda.userFocus();
  w.userKey(Key::F3);
  // Fatal on failure, since the next line reads the second line, where the lookup places the
  // statement it was given.
  ASSERT_EQ(region.lines.size(), 5u);  // no ORDER BY line
  EXPECT_EQ(region.lines[1], orders::statementText(orders::Statement::RegioesVendaUsuario));
  EXPECT_EQ(region.searchColumn, "Nome");
  EXPECT_EQ(region.op, "Iniciado");
  EXPECT_TRUE(region.searchPanel);
  EXPECT_EQ(region.codes, (std::vector<std::string>{"0", "10"}));  // his regions only
  EXPECT_EQ(w.edt_RegiaoVenda.Text, "10");
  EXPECT_EQ(w.Lb_RegiaoVenda.Text, "Sul");

  Seen condition;
  look(condition, 2);
  w.Btn_CondicaoPagamento.userClick();
  // The button moves the focus to its edit, so the lookup behaves as if F3 had been pressed there.
  EXPECT_EQ(w.ActiveControl, &w.edt_CondicaoPagamento);
  EXPECT_EQ(condition.lines[1], orders::statementText(orders::Statement::CondicoesPagamento));
  EXPECT_EQ(condition.searchColumn, "Descrição");
  EXPECT_EQ(condition.op, "Contendo");
  EXPECT_EQ(w.edt_CondicaoPagamento.Text, "AV");
  EXPECT_EQ(w.Lbl_CondicaoPagamento.Text, "À vista");

  Seen billing;
  look(billing, -1);  // cancelled: nothing changes
  w.edt_EspecieCobranca.userFocus();
  w.userKey(Key::F3);
  EXPECT_EQ(billing.lines[1], orders::statementText(orders::Statement::EspeciesCobranca));
  EXPECT_EQ(billing.op, "Contendo");
  for (const Seen* seen : {&region, &condition, &billing}) {
    EXPECT_EQ(seen->searchText, "");
    EXPECT_TRUE(seen->upperCase);
    EXPECT_TRUE(seen->reentered);
    EXPECT_TRUE(seen->stillListed);
  }
  EXPECT_EQ(w.edt_EspecieCobranca.Text, "0");
  EXPECT_EQ(w.Lb_EspecieCobranca.Text, "< Todas >");
  EXPECT_TRUE(dialogs.calls.empty());
}

TEST_F(Window, TicksLiveInTheListOnly) {
  TF_ManutencaoEspecieCobrancaPedidos& w = open();
  w.btnMarcarTodos.userClick();  // nothing listed yet: nothing happens
  w.btnInverterTodos.userClick();
  // The one caption is the window's own from open(); an error would add the error window's caption
  // as a second one.
  EXPECT_EQ(port.shownCaptions.size(), 1u);  // no error window
  w.B_Localizar.userClick();
  // Row 1 is neither the first nor the last, so a walk over the list that did not restore the
  // position would show.
  w.grdPedido.userSelect(1, 2);
  w.btnMarcarTodos.userClick();
  EXPECT_EQ(flags(), (std::vector<std::string>{"1", "1", "1"}));
  EXPECT_EQ(w.grdPedido.Row(), 1);  // back on the row it stood on
  w.btnDesmarcarTodos.userClick();
  EXPECT_EQ(flags(), (std::vector<std::string>{"0", "0", "0"}));
  // Ticking row 2 gives 0 0 1; inverted 1 1 0; inverted again 0 0 1; and the toggle of row 0
  // further down makes 1 0 1.
  w.grdPedido.userToggle(2, 0);
  w.btnInverterTodos.userClick();
  EXPECT_EQ(flags(), (std::vector<std::string>{"1", "1", "0"}));
  w.btnInverterTodos.userClick();
  EXPECT_EQ(flags(), (std::vector<std::string>{"0", "0", "1"}));
  w.grdPedido.userToggle(0, 0);
  EXPECT_EQ(flags(), (std::vector<std::string>{"1", "0", "1"}));
  w.B_Localizar.userClick();  // a search clears them
  EXPECT_EQ(flags(), (std::vector<std::string>{"0", "0", "0"}));
  w.edtDataInicial.userType("01/01/2027");
  w.edtDataFinal.userType("01/01/2027");
  w.B_Localizar.userClick();
  w.btnInverterTodos.userClick();  // an empty list: nothing happens
  EXPECT_EQ(w.grdPedido.RowCount(), 0);
  EXPECT_EQ(port.shownCaptions.size(), 1u);
}

TEST_F(Window, ADatabaseErrorReachesTheErrorWindow) {
  TF_ManutencaoEspecieCobrancaPedidos& w = open();
  // Takes away a table the search reads, so that the failure comes from the database itself and in
  // the middle of a click.
  connection->execute("DROP TABLE VORNA_VEN.CONTAINER");
  w.B_Localizar.userClick();
  // The click returns normally: the error is caught on its way out and shown in the error window,
  // whose technical text keeps the database's own code.
  EXPECT_EQ(port.shownCaptions, (std::vector<std::string>{kCaption, "Mensagem"}));
  EXPECT_NE(F_Erro->MensagemTecnica().find("ORA-00942"), std::string::npos);
  EXPECT_FALSE(w.Q_EspecieCobranca.Active());
}

}  // namespace
}  // namespace vorna
