// The return tests on the run harness: the companies and the demo returns, and runs of a routine with the host's own
// returns window as the owner and a printer component as a host hands it over.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/windows/devolucao_window.h"
#include "tests/support/golden.h"
#include "tests/support/run_harness.h"

namespace vorna::testing {

inline void expectGoldenPage(const PageModel& model, const std::string& name) {
  expectGolden(placementList(model), std::string(VORNA_SOURCE_DIR) + "/printing/returns/testdata/" + name);
}

// The placements of one sheet at a column, as (line, text).
std::vector<std::pair<int, std::string>> naColuna(const PageModel& m, int coluna, int folha = 1);

std::string textoEm(const PageModel& m, int linha, int coluna, int folha = 1);

// The lines from `primeira` to `ultima`.
std::vector<int> linhasDe(int primeira, int ultima);
// The lines of a sheet whose text at the column begins with a prefix.
std::vector<int> linhasComPrefixo(const PageModel& m, int coluna, int folha, const std::string& prefixo);
// One report of a wide return form: 66 lines of `colunas` at 6 lines and 20 characters per inch, `folhas` sheets.
void esperaRelatorioLargo(const std::vector<ClosedReport>& reports, int colunas, int folhas);

struct Opcoes {
  double corrente = 0;  // 0: the first key
  double propriedade = 0;
  bool preview = false;
  std::vector<SetupChoice> setup = {};
  bool gradeFechada = false;  // the window's grid is not open (no current return)
  bool reverte = false;       // the host rolls back after the call: what stays was committed by the run itself
  bool gerenciador = false;   // the host's spooler setting and preview print button
  int botao = 0;
  std::vector<bool> printDialog = {};  // the answers of the window's print dialog, in order (none: yes)
  std::function<void(TF_Devolucao_Nota_Saida&)> aoFim = {};  // looks at the owner after the run
  bool chavesGravadas = false;  // the keys are stored already (a test that holds a lock before the run)
  std::function<void(TRDprint&)> aoComecar = {};  // is handed the printer component before the run
};

struct ResultadoRun : RunResult {
  std::vector<RecordingDialogs::Call> chamadas;
  int componentesDoDono = 0;  // what the owner still holds after the run
  std::size_t enviados = 0;   // streams the printer received
  bool gerenciador = false;   // the component's spooler setting and print button after the run
  int botao = 0;
};

class BancoDevolucoes : public RunHarness {
 public:
  BancoDevolucoes() : BancoDevolucoes("host/demo/returns_brenvale_istrane_sarvik.sql") {}
  // The plants' companies and returns, and one demo file of returns besides.
  explicit BancoDevolucoes(const char* demo)
      : RunHarness({"printing/returns/testdata/base.sql", "host/demo/returns.sql", demo}) {}
  // The same on a database file that a second connection may open.
  BancoDevolucoes(const char* demo, const std::string& arquivo)
      : RunHarness({"printing/returns/testdata/base.sql", "host/demo/returns.sql", demo}, arquivo) {}

  void executa(const std::string& sql);
  std::string situacao(int devolucao);
  std::string sequencia(int empresa);

  ResultadoRun roda(const std::function<void(TComponent*, TRDprint*)>& rotina, const std::vector<double>& lista,
                    const Opcoes& o = {});
};

// A run refused at the paging check after its first return: the message and the silent stop, the refused return's
// sheet dropped and the first one's sent.
void esperaRecusaAposAPrimeira(const ResultadoRun& r);

// A dispatch whose company lookup failed: the warning box alone, the run returned with nothing printed.
void esperaAvisoDoDespacho(const ResultadoRun& r);

}  // namespace vorna::testing
