// A program that publishes no windows (this test program defines no vorna_host_windows): the readers of the host's
// standalone-invoice window fail with an error that names the window.
#include "printing/common/janelas_do_host.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace vorna {
namespace {

TEST(HostWindows, WithoutTheHostsTableBothReadersFailNamingTheWindow) {
  for (const std::function<void()>& reader : {std::function<void()>([] { ConfirmaImpressaoNotaAvulsa(); }),
                                              std::function<void()>([] { PropriedadeRuralNotaAvulsa(); })}) {
    try {
      reader();
      ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("GlobalStandaloneInvoiceWindow (TF_Nota_Avulsa)"), std::string::npos);
      EXPECT_NE(std::string(e.what()).find("não publica"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace vorna
