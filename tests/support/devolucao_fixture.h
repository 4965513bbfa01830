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
inline std::vector<std::pair<int, std::string>> naColuna(const PageModel& m, int coluna, int folha = 1) {
  std::vector<std::pair<int, std::string>> out;
  for (const Placement& p : m.placements)
    if (p.column == coluna && p.sheet == folha) out.emplace_back(p.line, p.text);
  return out;
}

inline std::string textoEm(const PageModel& m, int linha, int coluna, int folha = 1) {
  for (const Placement& p : m.placements)
    if (p.line == linha && p.column == coluna && p.sheet == folha) return p.text;
  return "<nada>";
}

// The lines from `primeira` to `ultima`.
inline std::vector<int> linhasDe(int primeira, int ultima) {
  std::vector<int> out;
  for (int l = primeira; l <= ultima; ++l) out.push_back(l);
  return out;
}
// The lines of a sheet whose text at the column begins with a prefix.
inline std::vector<int> linhasComPrefixo(const PageModel& m, int coluna, int folha, const std::string& prefixo) {
  std::vector<int> out;
  for (const auto& [linha, texto] : naColuna(m, coluna, folha))
    if (texto.rfind(prefixo, 0) == 0) out.push_back(linha);
  return out;
}
// One report of a wide return form: 66 lines of `colunas` at 6 lines and 20 characters per inch, `folhas` sheets.
inline void esperaRelatorioLargo(const std::vector<ClosedReport>& reports, int colunas, int folhas) {
  ASSERT_EQ(reports.size(), 1u);
  const PageModel& m = reports[0].model;
  EXPECT_EQ(reports[0].outcome, ReportOutcome::Printed);
  EXPECT_EQ(m.geometry.lines, 66);
  EXPECT_EQ(m.geometry.columns, colunas);
  EXPECT_EQ(m.geometry.lpp, 0);
  EXPECT_EQ(m.geometry.pitch, 4);
  EXPECT_EQ(m.sheets, folhas);
}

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

  void executa(const std::string& sql) {
    connection->execute(sql);
    connection->commit();
  }
  std::string situacao(int devolucao) {
    return value("SELECT SITUACAO || '/' || NUMERO_NOTA_ENTRADA FROM VORNA_VEN.DEVOLUCAO_CLIENTE "
                 "WHERE ID_DEVOLUCAO_CLIENTE = " + std::to_string(devolucao));
  }
  std::string sequencia(int empresa) {
    return value("SELECT SEQUENCIA_NOTA FROM VORNA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = " +
                 std::to_string(empresa));
  }

  ResultadoRun roda(const std::function<void(TComponent*, TRDprint*)>& rotina, const std::vector<double>& lista,
                    const Opcoes& o = {}) {
    if (!o.chavesGravadas) keys(lista);
    Impressora impressora(o.preview, o.setup);
    for (bool b : o.printDialog) impressora.dialogs.printDialogAnswers.push_back(b);
    TRDprint& rd = *impressora.printer;
    rd.UsaGerenciadorImpr = o.gerenciador;
    rd.OpcoesPreview.BotaoImprimir = o.botao;
    host::DevolucaoSetup setup;
    setup.devolucaoCorrente = o.corrente ? o.corrente : (lista.empty() ? 29001 : lista.front());
    setup.propriedadeRural = o.propriedade;
    setup.dialogs = &impressora.dialogs;
    host::DevolucaoWindow window(*connection, setup);
    if (o.aoComecar) o.aoComecar(rd);
    if (o.gradeFechada) window.form().Q_Devolucao->Close();
    ResultadoRun r;
    static_cast<RunResult&>(r) = run(
        [&] {
          rotina(&window.form(), &rd);
          if (o.reverte) connection->rollback();
        },
        rd, impressora.dialogs);
    if (o.aoFim) o.aoFim(window.form());
    r.chamadas = impressora.dialogs.calls;
    r.componentesDoDono = window.form().ComponentCount();
    r.enviados = impressora.sink.streams.size();
    r.gerenciador = rd.UsaGerenciadorImpr;
    r.botao = rd.OpcoesPreview.BotaoImprimir;
    return r;
  }
};

// A run refused at the paging check after its first return: the message and the silent stop, the refused return's
// sheet dropped and the first one's sent.
inline void esperaRecusaAposAPrimeira(const ResultadoRun& r) {
  EXPECT_EQ(r.end, RunEnd::aborted);
  EXPECT_EQ(r.messages, std::vector<std::string>{"information: A nota possui mais itens que o permitido!"});
  ASSERT_EQ(r.reports.size(), 1u);
  EXPECT_EQ(r.reports[0].model.sheets, 1);
  EXPECT_EQ(r.enviados, 1u);
}

// A dispatch whose company lookup failed: the warning box alone, the run returned with nothing printed.
inline void esperaAvisoDoDespacho(const ResultadoRun& r) {
  EXPECT_EQ(r.end, RunEnd::returned) << r.error;
  ASSERT_EQ(r.chamadas.size(), 1u);
  EXPECT_EQ(r.chamadas[0].kind, RecordingDialogs::Kind::SystemMessage);
  EXPECT_EQ(r.chamadas[0].text, "Nota Fiscal não encontrada para impressão.");
  EXPECT_EQ(r.chamadas[0].caption, ".:: Advertência ::.");
  EXPECT_EQ(r.chamadas[0].icon, MessageIcon::Warning);
  EXPECT_TRUE(r.reports.empty());
}

}  // namespace vorna::testing
