// Rulmet's standalone form printed end to end over the demo database on the printer vorna-host hands over (its invoice
// printer's design settings): the recorded pages against golden placement lists, the foot's rules and the carried
// sheets as tables of cases, the numbers each invoice takes and where they go, a refused confirmation, and a failure
// past the sequence lock.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "printing/common/janelas_do_host.h"
#include "printing/standalone/layouts.h"
#include "tests/support/golden.h"
#include "tests/support/standalone_fixture.h"

// The C linkage keeps the symbol unmangled, so it can be found under exactly this name; the
// function just forwards the name to publishedWindow.
extern "C" void* vorna_host_windows(const char* name) { return vorna::host::publishedWindow(name); }

namespace vorna {
namespace {

using testing::RunEnd;
using testing::StandaloneDatabase;

// Takes the page model, the sheet, the line and the column. An empty place comes back as "<nada>",
// which the tables below use to state that nothing may print there.
constexpr auto at = testing::textoNaFolha;
const testing::Routine kRulmet = ImpressaoNotaAvulsaRulmet;

// Runs Rulmet over the given invoice keys with the print confirmation answered yes. A test that
// needs a refusal has to call db.run itself.
testing::RunResultAvulsa imprime(StandaloneDatabase& db, std::vector<double> notas) {
  db.keys(notas);
  return db.run(kRulmet, {.printDialog = {true}, .desenhoDaNota = true});
}

// The invoice's items replaced by n short rows of 10,00 each, the row `longa` (from 1) with a description of
// `fatias` slices of 53.
void itens(StandaloneDatabase& db, int seq, int n, int longa = 0, int fatias = 1) {
  // The old rows go first so that the invoice holds exactly n items. The new row numbers start at
  // 42301 whatever the invoice, so filling a second invoice in the same database would repeat
  // them.
  db.exec("DELETE VORNA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(seq));
  for (int i = 1; i <= n; ++i) {
    // The long description is filler up to its last slice, which starts with "FIM": for 3 slices,
    // 106 D's fill two lines of 53 and "FIM" opens the third. A test can thus find where the last
    // slice went. With longa = 0 no row matches, since i starts from 1.
    const std::string descricao = i == longa ? std::string(53 * (fatias - 1), 'D') + "FIM" : "ITEM " + std::to_string(i);
    db.exec("INSERT INTO VORNA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, "
            "CODIGO_PRODUTO, DESCRICAO, QUANTIDADE, PESO, VALOR_UNITARIO, VALOR_TOTAL, ICMS, "
            "CODIGO_SITUACAO_TRIBUTARIA, CODIGO_UNIDADE_MEDIDA) VALUES (" +
            std::to_string(42300 + i) + ", " + std::to_string(seq) + ", " + std::to_string(i) + ", '" + descricao +
            "', 1, 1, 10, 10, 12, '000', 'KG')");
  }
}

// Sheet and line of the first text that starts with `texto`; {0, 0} when none.
std::pair<int, int> onde(const PageModel& m, const std::string& texto) {
  // The match is by prefix and the first placement in recorded order wins. "ITEM 1" is also a
  // prefix of "ITEM 10", so finding item 1 relies on its row being recorded before the later ones.
  for (const Placement& p : m.placements)
    if (p.text.rfind(texto, 0) == 0) return {p.sheet, p.line};
  // Doubles as an expected value: a case that lists {0, 0} requires the text to be absent from
  // every sheet.
  return {0, 0};
}

TEST(RulmetFormulario, EachInvoicePrintsAtItsPlaces) {
  const struct {
    double nota;
    const char* golden;
  } casos[] = {
      {42201, "rulmet_42201.txt"},  // company 60: IPI columns, retention, exit mark, order number
      {42202, "rulmet_42202.txt"},  // company 6: the ICMS table of three rows and the ICMS summary
      {42203, "rulmet_42203.txt"},  // 15 items over two sheets, no IPI columns
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.golden);
    // A printed invoice is written back with a new status and number, so each case starts from a
    // fresh database.
    StandaloneDatabase db;
    auto r = imprime(db, {c.nota});
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    // Stops the test here when there is no report, because the lines below index reports[0].
    ASSERT_EQ(r.reports.size(), 1u);
    EXPECT_EQ(r.reports[0].outcome, ReportOutcome::Previewed);  // always into the preview
    testing::expectGolden(r.reports[0].model, c.golden);
  }
}

// ---- the foot's rules --------------------------------------------------------------------------------------------

TEST(RulmetCampos, EachRuleAtItsPlace) {
  // The expected text is compared whole, except for two markers: "<150>" and "<50>" stand for the
  // length of the text found. Together they cover an observation of 200 characters, cut at 150.
  const struct {
    const char* nome;
    double nota;
    std::string antes;  // a statement run first
    int folha, linha, coluna;
    std::string texto;
  } casos[] = {
      {"retenção: o valor do serviço", 42201, "", 1, 58, 10, "VALOR DA PRESTACAO R$            1.000,00"},
      {"retenção: a base", 42201, "", 1, 59, 10, "BASE DE CALCULO    R$              200,00"},
      {"retenção: o ICMS retido", 42201, "", 1, 60, 10, "ICMS A SER RETIDO  R$               24,00"},
      {"retenção: o responsável, com ponto", 42201, "", 1, 61, 10,
       "RESPONSAVEL PELO ICMS - BELCOR EXPORT. DE ALIM. E LOGISTICA LTDA."},
      {"empresa 60: o pedido", 42201, "", 1, 69, 115, "Pedido No. - 42201"},
      {"outra empresa: nenhum pedido", 42203, "", 2, 69, 115, "<nada>"},
      {"marca de saída 3", 42201, "", 1, 8, 105, "XX"},
      {"marca de saída 2: nenhuma", 42203, "", 1, 8, 105, "<nada>"},
      {"sem linha de parâmetros: nenhuma marca", 42204, "", 1, 8, 105, "<nada>"},
      {"sem linha de parâmetros: a tabela de ICMS", 42204, "", 1, 57, 10,
       "Nat. Op. Base Calculo dos PRODUTOS   Valor do ICMS PRODUTOS  Aliquota"},
      {"sem colunas de IPI: a alíquota de ICMS em 159", 42204, "", 1, 28, 159, "12,00"},
      {"com colunas de IPI: o valor do IPI alinhado a 8", 42201, "", 1, 28, 154, "   40,00"},
      {"com colunas de IPI: o IPI total em 116", 42201, "", 1, 47, 116, "35,50"},
      {"sem colunas de IPI: o IPI total em 120", 42203, "", 2, 47, 120, "0,00"},
      {"substituição e ramo SOAP: a base própria", 42205, "", 1, 45, 26, "900,00"},
      {"substituição e ramo SOAP: o ICMS próprio", 42205, "", 1, 45, 60, "108,00"},
      {"pessoa sem propriedade: ISENTO", 42205, "", 1, 21, 120, "ISENTO"},
      {"produtor com propriedade: a inscrição do produtor", 42204, "", 1, 21, 120, "562.114.008.117"},
      {"pessoa: o CPF por posição", 42205, "", 1, 17, 115, "987.654.321-00"},
      {"observação de 200: 150 na linha 41", 42203, "", 2, 41, 9, "<150>"},
      {"observação de 200: o resto na linha 42", 42203, "", 2, 42, 9, "<50>"},
      {"unidade 0: quantidade e preço 0", 42201, "", 1, 32, 95, "    000"},
      {"código com o branco do sinal", 42201, "", 1, 28, 5, "   42201"},
      {"empresa 6: o resumo de ICMS", 42202, "", 1, 62, 10, "BASE ICMS(R$ 2.500,00)"},
      {"empresa 6: o canhoto na linha seguinte", 42202, "", 1, 63, 10,
       "FAVOR DEVOLVER O CANHOTO CARIMBADO E ASSINADO POR EXTENSO E DATADO."},
      {"substituição e outro ramo: base 0,00", 42205,
       "UPDATE VORNA_FIS.EMPRESA SET RAMO_ATIVIDADE = 'CARNES' WHERE CODIGO_EMPRESA = 42203", 1, 45, 26, "0,00"},
      {"substituição e outro ramo: ICMS 0,00", 42205,
       "UPDATE VORNA_FIS.EMPRESA SET RAMO_ATIVIDADE = 'CARNES' WHERE CODIGO_EMPRESA = 42203", 1, 45, 60, "0,00"},
  };
  // Each invoice prints once per database state (the demo's setting prints an invoice alike again); one database at
  // a time, since the library's connection is the last one attached. The cases with a statement come last.
  std::unique_ptr<StandaloneDatabase> db;
  // No case has "-" as its statement, so the first case, whose statement is empty, still differs
  // from it and gets a database built.
  std::string estado = "-";
  // The statement is part of the key because the same invoice prints differently after it: the own
  // ICMS base of 42205 is 900,00 as stored and 0,00 once the company's line of business is
  // changed.
  std::map<std::pair<std::string, double>, PageModel> paginas;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    if (c.antes != estado) {
      // The old database must be gone before the new one is built. The assignment alone would
      // construct the new one first and destroy the old one afterwards.
      db.reset();
      db = std::make_unique<StandaloneDatabase>();
      if (!c.antes.empty()) db->exec(c.antes);
      estado = c.antes;
    }
    auto pagina = paginas.find({c.antes, c.nota});
    if (pagina == paginas.end()) {
      auto r = imprime(*db, {c.nota});
      ASSERT_EQ(r.end, RunEnd::returned) << r.error;
      // The map keeps its own copy of the page, since the run result r ends with this block while
      // later cases still read the page.
      pagina = paginas.emplace(std::pair{c.antes, c.nota}, r.reports.at(0).model).first;
    }
    const std::string texto = at(pagina->second, c.folha, c.linha, c.coluna);
    if (c.texto == "<150>" || c.texto == "<50>")
      EXPECT_EQ(Length(texto), c.texto == "<150>" ? 150u : 50u) << texto;
    else
      EXPECT_EQ(texto, c.texto);
  }
}

// ---- the carried sheets --------------------------------------------------------------------------------------------

TEST(RulmetFolhas, CountedLinesPerSheet) {
  const struct {
    const char* nome;
    int itens, longa, fatias;
    int folhas;
    std::vector<std::pair<std::string, std::pair<int, int>>> onde;  // text (prefix) -> sheet, line
  } casos[] = {
      {"14 itens: uma folha", 14, 0, 1, 1, {{"ITEM 14", {1, 41}}, {"A TRANSPORTAR", {0, 0}}}},
      {"15 itens: 14 e 1", 15, 0, 1, 2,
       {{"ITEM 14", {1, 41}}, {"A TRANSPORTAR....    140,00", {1, 42}}, {"DE TRANSPORTE .....  140,00", {2, 27}},
        {"ITEM 15", {2, 28}}}},
      {"uma descrição de três fatias conta três linhas", 13, 2, 3, 2,
       {{"ITEM 1", {1, 28}}, {"FIM", {1, 31}}, {"ITEM 3", {1, 32}}, {"ITEM 12", {1, 41}},
        {"A TRANSPORTAR....    120,00", {1, 42}}, {"ITEM 13", {2, 28}}}},
      {"uma fatia que acharia a folha cheia vai à seguinte sem lugar", 14, 13, 2, 2,
       {{"ITEM 12", {1, 39}}, {"A TRANSPORTAR....    130,00", {1, 41}}, {"DE TRANSPORTE .....  130,00", {2, 27}},
        {"FIM", {2, 28}}, {"ITEM 14", {2, 29}}}},
      {"a folha seguinte cheia: mais uma só com o transporte", 27, 0, 1, 3,
       {{"ITEM 27", {2, 40}}, {"A TRANSPORTAR....    270,00", {2, 41}}, {"DE TRANSPORTE .....  270,00", {3, 27}}}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    StandaloneDatabase db;
    // Every row is worth 10,00, so a carried amount tells how many items were added up before the
    // break. In the case where item 13 is split, 130,00 shows that its value is already counted on
    // the first sheet although "FIM" prints on the second.
    itens(db, 42203, c.itens, c.longa, c.fatias);
    auto r = imprime(db, {42203});
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    const PageModel& m = r.reports.at(0).model;
    EXPECT_EQ(m.sheets, c.folhas);
    for (const auto& [texto, lugar] : c.onde) EXPECT_EQ(onde(m, texto), lugar) << texto;
  }
}

TEST(RulmetFolhas, EachInvoiceHasItsOwnCarry) {
  StandaloneDatabase db;
  auto r = imprime(db, {42203, 42204});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  const PageModel& m = r.reports.at(0).model;
  // Both invoices share one report: 42203 takes sheets 1 and 2, and 42204 takes sheet 3.
  ASSERT_EQ(m.sheets, 3);
  EXPECT_EQ(at(m, 2, 27, 10).rfind("DE TRANSPORTE", 0), 0u);
  // The second invoice: 14 rows from line 28 on its one sheet, nothing carried.
  EXPECT_EQ(at(m, 3, 27, 10), "<nada>");
  EXPECT_EQ(at(m, 3, 41, 147), "    540,00");
  EXPECT_EQ(at(m, 3, 42, 28), "<nada>");
  EXPECT_EQ(at(m, 3, 7, 148), "005012");
}

// ---- numbers: from the sequence, stored, written back -------------------------------------------------------------

TEST(RulmetNumeracao, NumbersAndWhatTheBlockWrites) {
  // With setting 0 the number is the sequence plus one, 700 giving 701. With setting 1 the stored
  // 456 is kept and the sequence ends at the larger of the two: 400 rises to 456, 900 stays. The
  // last invoice is already printed, and its 5012 does not raise the sequence from 5000.
  const struct {
    const char* nome;
    int controla;
    double nota;
    int empresa;
    std::string sequenciaAntes;
    const char* impresso;
    const char* depois;
    const char* sequencia;
    const char* titulos;
  } casos[] = {
      {"da sequência: o próximo número, os títulos renumerados", 0, 42201, 60, "700", "000701", "I/701", "701",
       "701-1 701"},
      {"outra configuração: o número guardado, a sequência elevada", 1, 42201, 60, "400", "000456", "I/456", "456",
       "456-1 456"},
      {"outra configuração: a sequência maior fica", 1, 42201, 60, "900", "000456", "I/456", "900", "456-1 456"},
      {"já impressa: nada se escreve", 0, 42204, 42202, "5000", "005012", "I/5012", "5000", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    StandaloneDatabase db;
    db.exec("UPDATE VORNA.CONFIG_VORNA SET CONTROLA_FORMULARIO = " + std::to_string(c.controla));
    db.exec("UPDATE VORNA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = " + c.sequenciaAntes +
            " WHERE CODIGO_EMPRESA = " + std::to_string(c.empresa));
    auto r = imprime(db, {c.nota});
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    const PageModel& m = r.reports.at(0).model;
    EXPECT_EQ(at(m, 1, 7, 148), c.impresso);
    // The number prints a second time near the foot, and both places must show the same one.
    EXPECT_EQ(at(m, 1, 68, 107), c.impresso);
    // The helper gives the status and the stored number, so 42201 goes from "F/456" to "I/" and
    // the number it took.
    EXPECT_EQ(db.nota(static_cast<int>(c.nota)), c.depois);
    EXPECT_EQ(db.sequencia(c.empresa), c.sequencia);
    EXPECT_EQ(db.titulos(static_cast<int>(c.nota)), c.titulos);
    // A transaction left open would go on holding its locks, the one on the sequence included,
    // after the run returned.
    EXPECT_FALSE(db.connection->engineTransactionOpen());
  }
}

TEST(RulmetNumeracao, ACompanyWithoutSequenceIsRefused) {
  StandaloneDatabase db;
  db.exec("UPDATE VORNA.CONFIG_VORNA SET CONTROLA_FORMULARIO = 0");
  // Invoice 42203 belongs to company 42201. With setting 0 its number has to come from the row
  // deleted here.
  db.exec("DELETE VORNA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 42201");
  auto r = imprime(db, {42203});
  ASSERT_EQ(r.end, RunEnd::failed);
  // The key printed is 42203, so finding 42201 in the message shows that it names the company and
  // not the invoice.
  EXPECT_NE(r.error.find("42201"), std::string::npos) << r.error;
  EXPECT_EQ(db.nota(42203), "F/71");
}

TEST(RulmetConfirmacao, ARefusalOpensPrintsAndWritesNothing) {
  StandaloneDatabase db;
  db.keys({42201});
  // Saying no is a normal end: the run returns instead of failing or aborting, without a report
  // and with no query left with the owner.
  auto r = db.run(kRulmet, {.printDialog = {false}, .desenhoDaNota = true});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  EXPECT_TRUE(r.reports.empty());
  EXPECT_TRUE(r.ownerSql.empty());
  // The confirmation is the one dialog of the run; nothing else is shown after the refusal.
  ASSERT_EQ(r.calls.size(), 1u);
  EXPECT_EQ(r.calls[0].kind, RecordingDialogs::Kind::PrintDialog);
  EXPECT_EQ(db.nota(42201), "F/456");
}

// ---- the sequence lock on a database file that a second connection opens ----------------------------------------

TEST(RulmetTrava, AFailurePastTheLockIsTheHostsToRollBack) {
  // A second connection needs a real file to open. The process id keeps test processes running at
  // the same time from sharing it.
  const auto arquivo = std::filesystem::temp_directory_path() / ("vorna_rulmet_" + std::to_string(::getpid()) + ".db");
  // A failed ASSERT below returns before the final removal and can leave the file behind. Removing
  // a file that does not exist is not an error.
  std::filesystem::remove(arquivo);
  ::setenv("VORNA_LOCK_WAIT_SECONDS", "1", 1);
  {
    // The inner block makes both connections close before the file is removed at the end.
    StandaloneDatabase db(arquivo.string());
    // Makes the run draw its number from the sequence.
    db.exec("UPDATE VORNA.CONFIG_VORNA SET CONTROLA_FORMULARIO = 0");
    ConnectionOptions o;
    o.path = arquivo.string();
    o.mode = TransactionMode::Oracle;
    // A short wait, so that the attempt made while the table is locked fails quickly instead of
    // holding up the run.
    o.busyTimeoutMs = 100;
    Connection segunda(o);
    static constexpr const char* kTrava = "BEGIN LOCK TABLE VORNA_MAT.NOTA_SAIDA_SEQUENCIA IN EXCLUSIVE MODE; END;";
    // The post-print block fails on the invoice's titles, after its number was reserved under the lock.
    bool bloqueada = false;
    // The function holds segunda and bloqueada by reference, so it must not be called once this
    // block has ended.
    db.connection->registerFunction("VORNA.POS", RoutineResult::Number,
                                    [&](Connection&, const std::vector<Variant>&) -> Variant {
                                      try {
                                        // Tried from inside the run, while its transaction is
                                        // still open: the one moment when the lock can be seen
                                        // from outside.
                                        segunda.execute(kTrava);
                                      } catch (const EDatabaseError& e) {
                                        // ORA-00054 is Oracle's "resource busy" error. Any other
                                        // database error leaves the flag false and fails the check
                                        // further down.
                                        bloqueada = std::string(e.what()).find("ORA-00054") != std::string::npos;
                                      }
                                      // Thrown whether or not the lock attempt was refused, so the
                                      // run fails after its number was reserved in either case.
                                      throw EDBEngineError(20002, "ORA-20002: título indisponível");
                                    });
    auto r = imprime(db, {42201});
    ASSERT_EQ(r.end, RunEnd::failed);
    EXPECT_NE(r.error.find("ORA-20002"), std::string::npos) << r.error;
    EXPECT_TRUE(bloqueada);                    // the invoice held the sequence
    EXPECT_NO_THROW(segunda.execute(kTrava));  // the host's rollback freed it
    // Gives the table lock up again before the checks below read the database.
    segunda.rollback();
    // Number, sequence and titles are back at their starting values: the 701 reserved during the
    // run is not used up.
    EXPECT_EQ(db.nota(42201), "F/456");
    EXPECT_EQ(db.sequencia(60), "700");
    EXPECT_EQ(db.titulos(42201), "300-1 300");
    EXPECT_FALSE(r.reportLeftOpen);
  }
  ::unsetenv("VORNA_LOCK_WAIT_SECONDS");
  std::filesystem::remove(arquivo);
}

}  // namespace
}  // namespace vorna
