// The standalone-invoice run's steps as a layout's record switches them: dispatch, the host's print confirmation
// before or after the invoice query, the "controla formulário" numbers, the write-back in preview, the host values,
// and the sequence lock that an error past it leaves to the host's rollback.
#include "printing/standalone/nota_avulsa.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "printing/common/janelas_do_host.h"
#include "printing/standalone/blocos.h"
#include "tests/support/standalone_fixture.h"

// Drives the run through a minimal layout that prints one number, so that what differs between
// cases is the run record, the database rows or the host's answers. A database case fills a
// StandaloneDatabase, selects invoices with keys(), passes a routine to db.run and then compares
// the run's end, its reports and the invoice row read back through situacao. The extra hook lets a
// case act while an invoice is printing, which is how it reads run state, changes rows or throws
// midway. The registration case at the end needs no database and compares lists of map names.
extern "C" void* vorna_host_windows(const char* name) { return vorna::host::publishedWindow(name); }

namespace vorna::standalone {
namespace {

using testing::RunEnd;
using testing::StandaloneDatabase;

constexpr engine::Campo kNumero[] = {{1, 1, engine::Numero(), "000000"}};

// A layout of one field: the number it bears.
struct Teste;
// Declared ahead of the struct because the default value of blocos names this function, while the
// function itself takes a Teste.
void imprime(DocumentoNotaAvulsa& doc, const Teste& t);
struct Teste {
  NotaAvulsa nota{};
  void (*blocos)(DocumentoNotaAvulsa&, const Teste&) = imprime;
  // Called for each invoice right after its number is placed, so the run is still open at that
  // point. An empty function is skipped.
  std::function<void(DocumentoNotaAvulsa&)> extra{};
};
void imprime(DocumentoNotaAvulsa& doc, const Teste& t) {
  engine::ImprimeMapa(doc, kNumero);
  if (t.extra) t.extra(doc);
}

// Builds the routine that db.run calls with its owner and printer. The lambda copies its captures,
// but a span copy does not copy the elements, so the array behind desvios must outlive the
// routine.
testing::Routine layout(engine::Run run, std::function<void(DocumentoNotaAvulsa&)> extra = {},
                        std::span<const engine::DesvioEmpresa> desvios = {}) {
  return [run, extra, desvios](TComponent* owner, TRDprint* rd) {
    const bool numera = run.regra == engine::RegraNumero::ControlaFormulario;
    // The write-back statement has to match the number rule: a run that takes numbers from the
    // sequence uses the numbered variant, any other the plain one.
    const Teste forma{.nota = {.atualiza = numera ? kSqlAtualizaNumerada : kSqlAtualiza}, .extra = extra};
    const LayoutNotaAvulsa<Teste> L = NotaAvulsaComRun(run, {.linhas = 10, .colunas = 20}, forma);
    DocumentoNotaAvulsa doc(owner, rd, nullptr);
    // Without routes the layout runs directly. With them, Executa also gets the owner and printer,
    // the two arguments a route's routine takes.
    if (desvios.empty())
      engine::Executa(doc, L);
    else
      engine::Executa(doc, engine::ComDesvio(L, DesvioNotaAvulsa(desvios)), owner, rd);
  };
}

engine::Run comPortao(engine::Portao portao) {
  engine::Run run = kRunNotaAvulsa;
  run.portao = portao;
  return run;
}
const engine::Run kNumerada = [] {
  engine::Run run = kRunNotaAvulsa;
  run.regra = engine::RegraNumero::ControlaFormulario;
  return run;
}();

// Joins status and number so that one comparison checks both: "F/456" is invoice 456 not yet
// printed, "I/456" the same invoice after its write-back.
std::string situacao(StandaloneDatabase& db, int seq) {
  return db.values("SELECT SITUACAO || '/' || NOTA_SAIDA FROM VORNA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " +
                  std::to_string(seq));
}

// Both positions of the gate must give the same result, so each gets a fresh database and the same
// two runs, one refused and one accepted.
TEST(StandaloneRun, ARefusedConfirmationEndsTheRunWithNothingPrintedOrWritten) {
  for (engine::Portao quando : {engine::Portao::AntesDaSelecao, engine::Portao::DepoisDaSelecao}) {
    StandaloneDatabase db;
    db.keys({7001});
    auto recusa = db.run(layout(comPortao(quando)), {.printDialog = {false}});
    EXPECT_EQ(recusa.end, RunEnd::returned);
    EXPECT_TRUE(recusa.reports.empty());
    // The print dialog is the one recorded call, so no further dialog follows a refusal. The
    // assertion also guards the index on the next line.
    ASSERT_EQ(recusa.calls.size(), 1u);
    EXPECT_EQ(recusa.calls[0].kind, RecordingDialogs::Kind::PrintDialog);
    EXPECT_EQ(situacao(db, 7001), "F/456");

    // Reuses the same database and selection, which works because the refusal left the invoice at
    // "F". The number stays 456 since this run takes none from the sequence.
    auto aceite = db.run(layout(comPortao(quando)), {.printDialog = {true}});
    ASSERT_EQ(aceite.end, RunEnd::returned) << aceite.error;
    EXPECT_EQ(aceite.reports.size(), 1u);
    EXPECT_EQ(situacao(db, 7001), "I/456");
  }
}

TEST(StandaloneRun, WithoutTheHostsWindowTheConfirmationFailsNamingIt) {
  StandaloneDatabase db;
  db.keys({7001});
  auto r = db.run(layout(comPortao(engine::Portao::AntesDaSelecao)), {.publishWindow = false});
  ASSERT_EQ(r.end, RunEnd::failed);
  // The message must carry both the name the window is published under and its class, so that a
  // host that forgot to publish it can be diagnosed.
  EXPECT_NE(r.error.find("GlobalStandaloneInvoiceWindow (TF_Nota_Avulsa)"), std::string::npos) << r.error;
  EXPECT_TRUE(r.reports.empty());
  // With no window published, the two helpers throw when called directly as well, outside any run.
  EXPECT_THROW(PropriedadeRuralNotaAvulsa(), std::runtime_error);
  EXPECT_THROW(ConfirmaImpressaoNotaAvulsa(), std::runtime_error);
}

TEST(StandaloneRun, TheRuralPropertyIsTheWindowsReadOncePerRun) {
  StandaloneDatabase db;
  db.keys({7001, 7002});
  std::vector<double> lidas;
  // The value is recorded before the window is changed. Invoice 7001 records 44 and sets the
  // window to 99; 7002 must still record 44, where a fresh read per invoice would give 99.
  auto r = db.run(layout(kRunNotaAvulsa, [&](DocumentoNotaAvulsa& doc) {
                    lidas.push_back(doc.Janela(kPropriedadeRural).toDouble());
                    JanelaNotaAvulsa().PropriedadeRural = 99;  // the window moves on; the run keeps what it read
                  }),
                  {.ruralProperty = 44});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  EXPECT_EQ(lidas, (std::vector<double>{44, 44}));
}

// Does nothing on purpose: an empty report list then shows that the layout's own form was not
// printed after the route was taken.
void rotinaIrma(TComponent*, TRDprint*) {}
constexpr engine::DesvioEmpresa kDesvios[] = {{2, rotinaIrma}};

TEST(StandaloneRun, ADispatchedRunStopsSilentlyWithoutPrintingItsOwn) {
  StandaloneDatabase db;
  db.keys({7001});  // company 2
  auto r = db.run(layout(kRunNotaAvulsa, {}, kDesvios));
  // A route taken ends the run as aborted, which is distinct from failed: the sister routine has
  // done the work and there is no error to show.
  EXPECT_EQ(r.end, RunEnd::aborted);
  EXPECT_TRUE(r.reports.empty());
  EXPECT_EQ(situacao(db, 7001), "F/456");
  db.keys({7002});  // company 4: no route, the layout's own run
  auto propria = db.run(layout(kRunNotaAvulsa, {}, kDesvios));
  ASSERT_EQ(propria.end, RunEnd::returned) << propria.error;
  EXPECT_EQ(propria.reports.size(), 1u);
}

TEST(StandaloneRun, ControlaFormularioZeroNumbersUnprintedInvoicesFromTheirCompanysSequence) {
  StandaloneDatabase db;
  db.exec("UPDATE VORNA.CONFIG_VORNA SET CONTROLA_FORMULARIO = 0");
  // Puts 7005 in the same company as 7001, so that one run has to draw two consecutive numbers
  // from a single sequence.
  db.exec("UPDATE VORNA_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = 2 WHERE SEQUENCIAL_NOTA_SAIDA = 7005");
  db.keys({7001, 7005, 7002, 7004});
  auto r = db.run(layout(kNumerada));
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  // Two of company 2 in a row, one of company 4, one already printed that keeps its number.
  EXPECT_EQ(situacao(db, 7001) + " " + situacao(db, 7005) + " " + situacao(db, 7002) + " " + situacao(db, 7004),
            "I/321 I/322 I/11 I/46");
  // The receivable's title follows the new number: invoice 321 gives "321-1".
  EXPECT_EQ(db.values("SELECT NUMERO_TITULO FROM VORNA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 7001"),
            "321-1");

  db.exec("DELETE VORNA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 15");
  // The first run left 7005 printed as 322, and a printed invoice keeps its number without needing
  // a sequence. Setting it back to "F" makes the run look for company 15's sequence, whose row has
  // just been deleted.
  db.exec("UPDATE VORNA_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = 15, SITUACAO = 'F' WHERE SEQUENCIAL_NOTA_SAIDA = 7005");
  db.keys({7005});
  auto semSequencia = db.run(layout(kNumerada));
  ASSERT_EQ(semSequencia.end, RunEnd::failed);
  EXPECT_NE(semSequencia.error.find("A empresa 15"), std::string::npos) << semSequencia.error;
  // The failed run changes nothing: the status set above and the number 322 from the earlier run
  // both remain.
  EXPECT_EQ(situacao(db, 7005), "F/322");
}

// The run reads its invoices before it numbers the first; one that another workstation printed in the meantime (as
// 900, here while the first one prints) keeps that number: none is taken for it and nothing is written back.
TEST(StandaloneRun, ControlaFormularioZeroLeavesAnInvoicePrintedElsewhereMeanwhileWithItsNumber) {
  StandaloneDatabase db;
  db.exec("UPDATE VORNA.CONFIG_VORNA SET CONTROLA_FORMULARIO = 0");
  db.exec("UPDATE VORNA_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = 2 WHERE SEQUENCIAL_NOTA_SAIDA = 7005");
  db.keys({7001, 7005});
  auto r = db.run(layout(kNumerada, [&](DocumentoNotaAvulsa& doc) {
    // Acts while the first invoice prints, when 7005 has already been read as unprinted but has
    // not yet had its turn to be numbered.
    if (doc.N("SEQUENCIAL_NOTA_SAIDA") == 7001)
      db.exec("UPDATE VORNA_MAT.NOTA_SAIDA SET SITUACAO = 'I', NOTA_SAIDA = 900 WHERE SEQUENCIAL_NOTA_SAIDA = 7005");
  }));
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  EXPECT_EQ(situacao(db, 7001) + " " + situacao(db, 7005), "I/321 I/900");
  // The column holds the last number taken. 7001 drew 321; a number drawn for 7005 as well would
  // have left 322 here.
  EXPECT_EQ(db.values("SELECT SEQUENCIA_NOTA FROM VORNA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 2"), "321");
  ASSERT_EQ(r.reports.size(), 1u);
}

TEST(StandaloneRun, TheWriteBackRunsInPreviewUnlessTheLayoutSaysOtherwise) {
  for (bool emPreview : {true, false}) {
    // A fresh database for each pass, because the pass that writes back leaves the invoice
    // printed.
    StandaloneDatabase db;
    db.keys({7001});
    engine::Run run = kRunNotaAvulsa;
    run.escrita.emPreview = emPreview;
    auto r = db.run(layout(run), {.preview = true});
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    EXPECT_EQ(r.reports.at(0).outcome, ReportOutcome::Previewed);
    EXPECT_EQ(situacao(db, 7001), emPreview ? "I/456" : "F/456");
  }
}

TEST(StandaloneRun, TheInvoiceQueryAndThePostPrintBlockTakeTheTagAsTheRecordSays) {
  // The first pair are settings of the record, the second pair what is expected of the query and
  // of the block. The tag itself is set in all three cases, so the first shows that a tag alone
  // marks neither statement, and the last that the block can opt out while the query stays tagged.
  struct Caso {
    bool etiquetaNaSelecao, blocoSemEtiqueta;
    bool notasEtiquetadas, blocoEtiquetado;
  } casos[] = {{false, false, false, false}, {true, false, true, true}, {true, true, true, false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.etiquetaNaSelecao) + std::to_string(c.blocoSemEtiqueta));
    StandaloneDatabase db;
    db.keys({7001});
    // The invoice query is freed when the run ends: its text is taken while the invoice prints. The post-print
    // block stays with the owner, among the run's other statements.
    std::string notas;
    // Written out instead of using layout(), which passes no tag, while here both the document and
    // the record need it.
    auto r = db.run([&](TComponent* owner, TRDprint* rd) {
      const Teste forma{.nota = {.tag = "/*PRG#1*/", .etiquetaNaSelecao = c.etiquetaNaSelecao,
                                 .blocoSemEtiqueta = c.blocoSemEtiqueta},
                        .extra = [&](DocumentoNotaAvulsa& d) { notas = d.Cabecalho().SQL().Text(); }};
      DocumentoNotaAvulsa doc(owner, rd, forma.nota.tag);
      engine::Executa(doc, NotaAvulsaComRun(kRunNotaAvulsa, {.linhas = 10, .colunas = 20}, forma));
    });
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    ASSERT_FALSE(notas.empty());
    EXPECT_EQ(notas.find("/*PRG#1*/") != std::string::npos, c.notasEtiquetadas) << notas;
    // The block is recognised by its opening " BEGIN", leading space included; rfind with position
    // 0 tests the start of the text only.
    const auto bloco = std::find_if(r.ownerSql.begin(), r.ownerSql.end(),
                                    [](const std::string& s) { return s.rfind(" BEGIN", 0) == 0; });
    ASSERT_NE(bloco, r.ownerSql.end());
    EXPECT_EQ(bloco->find("/*PRG#1*/") != std::string::npos, c.blocoEtiquetado) << *bloco;
    EXPECT_EQ(situacao(db, 7001), "I/456");
  }
}

TEST(StandaloneRun, AnErrorPastTheSequenceLockLeavesItToTheHostsRollback) {
  // A file instead of the fixture's default, because a second connection has to open the same
  // database. The process id keeps test processes running at the same time apart.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("vorna_avulsa_lock_" + std::to_string(::getpid()) + ".db");
  std::filesystem::remove(file);
  {
    // The inner scope closes both connections before the file is removed at the end.
    StandaloneDatabase db(file.string());
    db.exec("UPDATE VORNA.CONFIG_VORNA SET CONTROLA_FORMULARIO = 0");
    db.keys({7001});
    ConnectionOptions other;
    other.path = file.string();
    other.mode = TransactionMode::Oracle;
    // The second connection asks for the lock on the same thread that holds it, so waiting could
    // never succeed; a short timeout makes it give up quickly.
    other.busyTimeoutMs = 100;
    Connection segunda(other);
    const char* trava = "BEGIN LOCK TABLE VORNA_MAT.NOTA_SAIDA_SEQUENCIA IN EXCLUSIVE MODE; END;";
    bool bloqueada = false;
    auto r = db.run(layout(kNumerada, [&](DocumentoNotaAvulsa&) {
      try {
        segunda.execute(trava);
      } catch (const EDatabaseError& e) {
        // ORA-00054 is Oracle's "resource busy" error. Any other database error leaves the flag
        // false and fails the test.
        bloqueada = std::string(e.what()).find("ORA-00054") != std::string::npos;
      }
      // Thrown outside the try block, so the run fails past the lock whatever the second
      // connection met.
      throw std::runtime_error("falha depois da trava");
    }));
    ASSERT_EQ(r.end, RunEnd::failed);
    EXPECT_TRUE(bloqueada);           // held while the invoice printed
    EXPECT_NO_THROW(segunda.execute(trava));  // the host rolled back: free again
    // Releases the lock the second connection has just obtained, before the first one is used
    // again.
    segunda.rollback();
    EXPECT_EQ(situacao(db, 7001), "F/456");
  }
  std::filesystem::remove(file);
}

// A layout's registration comes from its record: its run's geometry, what the record's sheet style prints (its own
// `quebra` or its body's), then the maps its blocks print; a record without a sheet style adds nothing of one.
TEST(StandaloneRegistration, TakesTheRunsGeometryAndWhatTheRecordsSheetStylePrints) {
  // The maps are static so that the constexpr sheet style below can refer to them: a constant
  // expression cannot hold the address of an automatic variable.
  static constexpr engine::Campo kRotulo[] = {{0, 1, engine::Lit("A TRANSPORTAR")}};
  static constexpr engine::Campo kFim[] = {{36, 0, engine::Lit("")}};
  static constexpr engine::Campo kItem[] = {{0, 1, engine::Lit("X")}};
  constexpr engine::Quebra kQuebra{
      .estilo = engine::EstiloQuebra::QuebraTransporte,
      .transporte = {.areas = {{{.linhaInicial = 16, .limite = 12, .aTransportar = kRotulo}}}, .rodapeFolha = kFim}};
  constexpr engine::Run kRun{.geometria = {.linhas = 36, .colunas = 80}};
  struct ComQuebra {
    engine::Quebra quebra;
  };
  struct ComCorpo {
    CorpoNotaAvulsa corpo;
  };
  struct SemQuebra {};
  // Reduces a registration to its map names in order, so the comparisons below check the sequence
  // as well as the presence of each map.
  const auto nomes = [](const engine::RegistroLayout& r) {
    std::vector<std::string> out;
    for (const engine::MapaDoLayout& m : r.mapas) out.emplace_back(m.nome);
    return out;
  };
  // The layout's own map comes first, then the carry label and the sheet foot. kQuebra sets no
  // brought-forward map, so none is listed.
  const std::vector<std::string> esperados = {"item", "a transportar", "rodape da folha"};

  const engine::Layout<DocumentoNotaAvulsa, ComQuebra> proprio{.run = kRun, .familia = {.quebra = kQuebra}};
  const engine::RegistroLayout r = RegistroDaAvulsa(proprio, {{"item", kItem, engine::Linhas::DaBase}});
  EXPECT_EQ(r.geometria.linhas, 36);
  EXPECT_EQ(r.geometria.colunas, 80);
  EXPECT_EQ(nomes(r), esperados);

  // The same style placed inside the body record must give the same list as when the record holds
  // it directly.
  const engine::Layout<DocumentoNotaAvulsa, ComCorpo> doCorpo{
      .run = kRun, .familia = {.corpo = {.primeiraLinhaItem = 16, .item = kItem, .quebra = kQuebra}}};
  EXPECT_EQ(nomes(RegistroDaAvulsa(doCorpo, {{"item", kItem, engine::Linhas::DaBase}})), esperados);

  const engine::Layout<DocumentoNotaAvulsa, SemQuebra> sem{.run = kRun};
  EXPECT_EQ(nomes(RegistroDaAvulsa(sem, {{"item", kItem, engine::Linhas::DaBase}})),
            std::vector<std::string>{"item"});
}

}  // namespace
}  // namespace vorna::standalone
