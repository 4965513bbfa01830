#include "tests/support/devolucao_fixture.h"

#include <gtest/gtest.h>

namespace vorna::testing {

// The placements of one sheet at a column, as (line, text).
std::vector<std::pair<int, std::string>> naColuna(const PageModel& m, int coluna, int folha) {
  std::vector<std::pair<int, std::string>> out;
  for (const Placement& p : m.placements)
    if (p.column == coluna && p.sheet == folha) out.emplace_back(p.line, p.text);
  return out;
}

std::string textoEm(const PageModel& m, int linha, int coluna, int folha) {
  for (const Placement& p : m.placements)
    if (p.line == linha && p.column == coluna && p.sheet == folha) return p.text;
  return "<nada>";
}

// The lines from `primeira` to `ultima`.
std::vector<int> linhasDe(int primeira, int ultima) {
  std::vector<int> out;
  for (int l = primeira; l <= ultima; ++l) out.push_back(l);
  return out;
}
// The lines of a sheet whose text at the column begins with a prefix.
std::vector<int> linhasComPrefixo(const PageModel& m, int coluna, int folha, const std::string& prefixo) {
  std::vector<int> out;
  for (const auto& [linha, texto] : naColuna(m, coluna, folha))
    if (texto.rfind(prefixo, 0) == 0) out.push_back(linha);
  return out;
}
// One report of a wide return form: 66 lines of `colunas` at 6 lines and 20 characters per inch, `folhas` sheets.
void esperaRelatorioLargo(const std::vector<ClosedReport>& reports, int colunas, int folhas) {
  ASSERT_EQ(reports.size(), 1u);
  const PageModel& m = reports[0].model;
  EXPECT_EQ(reports[0].outcome, ReportOutcome::Printed);
  EXPECT_EQ(m.geometry.lines, 66);
  EXPECT_EQ(m.geometry.columns, colunas);
  EXPECT_EQ(m.geometry.lpp, 0);
  EXPECT_EQ(m.geometry.pitch, 4);
  EXPECT_EQ(m.sheets, folhas);
}

void BancoDevolucoes::executa(const std::string& sql) {
  connection->execute(sql);
  connection->commit();
}
std::string BancoDevolucoes::situacao(int devolucao) {
  return value("SELECT SITUACAO || '/' || NUMERO_NOTA_ENTRADA FROM VORNA_VEN.DEVOLUCAO_CLIENTE "
               "WHERE ID_DEVOLUCAO_CLIENTE = " + std::to_string(devolucao));
}
std::string BancoDevolucoes::sequencia(int empresa) {
  return value("SELECT SEQUENCIA_NOTA FROM VORNA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = " +
               std::to_string(empresa));
}

ResultadoRun BancoDevolucoes::roda(const std::function<void(TComponent*, TRDprint*)>& rotina,
                                   const std::vector<double>& lista, const Opcoes& o) {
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

// A run refused at the paging check after its first return: the message and the silent stop, the refused return's
// sheet dropped and the first one's sent.
void esperaRecusaAposAPrimeira(const ResultadoRun& r) {
  EXPECT_EQ(r.end, RunEnd::aborted);
  EXPECT_EQ(r.messages, std::vector<std::string>{"information: A nota possui mais itens que o permitido!"});
  ASSERT_EQ(r.reports.size(), 1u);
  EXPECT_EQ(r.reports[0].model.sheets, 1);
  EXPECT_EQ(r.enviados, 1u);
}

// A dispatch whose company lookup failed: the warning box alone, the run returned with nothing printed.
void esperaAvisoDoDespacho(const ResultadoRun& r) {
  EXPECT_EQ(r.end, RunEnd::returned) << r.error;
  ASSERT_EQ(r.chamadas.size(), 1u);
  EXPECT_EQ(r.chamadas[0].kind, RecordingDialogs::Kind::SystemMessage);
  EXPECT_EQ(r.chamadas[0].text, "Nota Fiscal não encontrada para impressão.");
  EXPECT_EQ(r.chamadas[0].caption, ".:: Advertência ::.");
  EXPECT_EQ(r.chamadas[0].icon, MessageIcon::Warning);
  EXPECT_TRUE(r.reports.empty());
}

}  // namespace vorna::testing
