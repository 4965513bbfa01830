// The standalone-invoice tests' database: the run harness over all of the demo data (host/demo/*.sql in name
// order), and runs of a layout routine with the host's owner, the printer component it hands over and its
// standalone-invoice window published as the host publishes it.
//
// A program that uses it publishes the host's windows as vorna-host does: it defines vorna_host_windows (forwarding to
// host::publishedWindow) and exports it (link with host/vorna-host.dynlist).
//
// - values(sql): the first column of every row, joined by " ".
// - textoNaFolha(model, sheet, line, column): the text placed there, "<nada>" when nothing is.
// - expectGolden(model, name): the page model's placement list against printing/standalone/testdata/<name>.
// - run(routine, options): the run as the host ends it (run_harness.h), with the dialogs it asked for, whether it left
//   the report open, the first line of each query it left with the owner and the printer's column count.
// - nota(seq): an invoice's "SITUACAO/NOTA_SAIDA"; sequencia(company): its SEQUENCIA_NOTA; titulos(seq): the numbers
//   of its receivable titles.
#pragma once

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/windows/nota_avulsa_window.h"
#include "host/windows/nota_faturada_window.h"
#include "host/windows/published_windows.h"
#include "tests/support/golden.h"
#include "tests/support/run_harness.h"
#include "vorna/host_windows.h"
#include "vorna/nota_avulsa.h"

namespace vorna::testing {

inline std::vector<std::string> demoScripts() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(VORNA_SOURCE_DIR) + "/host/demo"))
    if (entry.path().extension() == ".sql") names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  for (std::string& name : names) name = "host/demo/" + name;
  return names;
}

std::string textoNaFolha(const PageModel& m, int sheet, int line, int column);

inline void expectGolden(const PageModel& model, const std::string& name) {
  expectGolden(placementList(model), std::string(VORNA_SOURCE_DIR) + "/printing/standalone/testdata/" + name);
}

struct RunResultAvulsa : RunResult {
  std::vector<RecordingDialogs::Call> calls;
  bool reportLeftOpen = false;
  std::vector<std::string> ownerSql;
  int columns = 0;  // the printer's TamanhoQteColunas after the run (the geometry a layout set, or the host's)
};

using Routine = std::function<void(TComponent*, TRDprint*)>;

struct RunOptions {
  bool preview = false;
  std::vector<SetupChoice> setup{};
  std::vector<bool> printDialog{};
  double ruralProperty = 0;
  bool publishWindow = true;
  // The printer as vorna-host hands it to the plain owner-and-printer exports: the design settings of its invoice
  // printer (host::DesenhoImpressoraNota), for the forms that set no page settings of their own.
  bool desenhoDaNota = false;
  std::function<void(TRDprint&)> prepara{};  // called on the printer before the routine runs
};

class StandaloneDatabase : public RunHarness {
 public:
  explicit StandaloneDatabase(const std::string& path = ":memory:") : RunHarness(demoScripts(), path) {}

  void exec(const std::string& sql);

  std::string values(const std::string& sql);

  std::string nota(int seq);
  std::string sequencia(int empresa);
  // The numbers of the invoice's receivable titles, in the order of their keys.
  std::string titulos(int seq);

  RunResultAvulsa run(const Routine& routine, const RunOptions& o = RunOptions());
};

}  // namespace vorna::testing
