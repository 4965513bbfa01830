// The multi-sheet invoice forms in preview, as the host's invoicing window runs them through the loaded library:
// the print button the preview offers and what the run writes back must agree, so that an invoice the database
// marks printed is one the person could print from the preview.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "host/demo_database.h"
#include "host/host.h"
#include "host/print_call.h"
#include "host/windows/nota_faturada_window.h"
#include "platform/report/rdprint.h"
#include "vorna/nota_faturada.h"

// The test program publishes its dialogs port as vorna-host does, so that the loaded library's messages reach it.
extern "C" vorna::Dialogs* vorna_host_dialogs() { return &vorna::host::hostPort(); }

namespace vorna::host {
namespace {

// The preview window: records the print button of each report it shows; the person presses the button whenever it
// can be pressed.
class PressingPreview : public PreviewTarget {
 public:
  bool show(const PageModel&, int botaoImprimir) override {
    buttons.push_back(botaoImprimir);
    return botaoImprimir == 0;
  }
  std::vector<int> buttons;
};

// The printer: takes what the preview's print button sends.
class Paper : public PrinterSink {
 public:
  std::string describe() const override { return "paper"; }
  void send(std::string_view bytes) override { sent += bytes; }
  std::string sent;
};

struct MultiSheetCase {
  const char* name;
  const char* exportName;
  long long invoice;
};

void PrintTo(const MultiSheetCase& c, std::ostream* os) { *os << c.name; }

class MultiSheetPreview : public ::testing::TestWithParam<MultiSheetCase> {
 protected:
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("vorna_preview_writeback_" + std::to_string(getpid()) + "_" + GetParam().name);
  void SetUp() override { std::filesystem::create_directories(dir); }
  void TearDown() override { std::filesystem::remove_all(dir); }
};

std::string situacao(Connection& connection, long long invoice) {
  TDatabase db(nullptr);
  db.setDatabaseName("vorna_test_situacao");
  db.Attach(&connection);
  std::string s;
  {
    TQuery q;
    q.setDatabaseName("vorna_test_situacao");
    q.SQL().Add("SELECT SITUACAO FROM VORNA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :CHAVE");
    q.ParamByName("CHAVE").setAsFloat(static_cast<double>(invoice));
    q.Open();
    s = q.FieldByName("SITUACAO").AsString();
  }
  db.Detach();
  return s;
}

TEST_P(MultiSheetPreview, WhatIsMarkedPrintedCouldBePrintedFromThePreview) {
  const MultiSheetCase& c = GetParam();
  const std::string database = (dir / "demo.db").string();
  createDemoDatabase(database, false);
  DemoDatabase demo = openDemoDatabase(database);
  Connection& connection = *demo.connection;
  ASSERT_NE(situacao(connection, c.invoice), "I") << "the demo invoice is printed already";
  {
    Library library(VORNA_LIBRARY_PATH);
    auto* dbSync = reinterpret_cast<exports::Connection*>(library.find("DBSync"));
    auto* libExit = reinterpret_cast<exports::None*>(library.find("LibExit"));
    ASSERT_TRUE(dbSync && libExit);
    ASSERT_EQ(runExport(
                  [&] {
                    writeSessionParams(connection, database);
                    dbSync(0, reinterpret_cast<std::uintptr_t>(&connection), 0);
                  },
                  connection, hostPort())
                  .ending,
              Ending::returned);
    const ExportInfo* info = findExport(c.exportName);
    ASSERT_NE(info, nullptr);
    PrintSetup setup;
    setup.preview = dir.string();
    setup.keys = {c.invoice};
    putDocumentKeys(connection, setup.keys);
    hostPort().settings.setup = SetupChoice::Preview;  // where the form asks, the person chooses the preview
    PressingPreview preview;
    Paper paper;
    {
      HostCall call = prepareCall(*info, library.find(c.exportName), connection, setup);
      TF_Nota_Faturada& form = std::static_pointer_cast<NotaFaturadaWindow>(call.keepAlive)->form();
      for (TRDprint* p : {form.RDprint.get(), form.RDprint1.get(), form.RDprint2.get(), form.RDprint3.get(),
                          form.RDprint4.get(), form.RDPrintDup.get()})
        if (p) {
          p->Preview = &preview;
          p->Sink = &paper;
        }
      const Outcome outcome = runExport(call.run, connection, hostPort());
      // Company 6's form ends the call with the silent stop once it has printed the selection.
      EXPECT_TRUE(outcome.ending == Ending::returned || outcome.ending == Ending::stopped) << outcome.message;
    }
    hostPort().settings.setup = SetupChoice::Confirm;
    ASSERT_EQ(preview.buttons.size(), 1u) << "one report for the invoice, shown in the preview";
    const bool marked = situacao(connection, c.invoice) == "I";
    EXPECT_TRUE(marked) << "the form writes its invoice back after a preview";
    // Marked printed: the preview's print button was there to print it.
    if (marked) {
      EXPECT_EQ(preview.buttons[0], 0) << "marked printed behind a print button that could not be pressed";
      EXPECT_FALSE(paper.sent.empty()) << "marked printed, never printed";
    }
    runExport([&] { libExit(); }, connection, hostPort());
  }
}

INSTANTIATE_TEST_SUITE_P(Forms, MultiSheetPreview,
                         ::testing::Values(MultiSheetCase{"Helvan", "ex_impressao_nota_saida_helvan", 24011},
                                           MultiSheetCase{"Dorvik", "ex_impressao_nota_saida_dorvik", 24001},
                                           MultiSheetCase{"Castrel", "ex_impressao_nota_saida_castrel", 15001},
                                           MultiSheetCase{"Castrel6", "ex_impressao_nota_saida_castrel", 15004}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorna::host
