// The Brenvale group's standalone-invoice export end to end: the plant dispatch by the selection's highest company,
// the group's own form against its golden placement list, the amount in words with the instalments beside its last
// line, the foot (producer line, ICMS table, additional data), and what the runs leave in the database.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "printing/common/janelas_do_host.h"
#include "printing/standalone/layouts.h"
#include "tests/support/golden.h"
#include "tests/support/standalone_fixture.h"

extern "C" void* vorna_host_windows(const char* name) { return vorna::host::publishedWindow(name); }

namespace vorna {
namespace {

using testing::RunEnd;
using testing::StandaloneDatabase;
using testing::textoNaFolha;


TEST(BrenvaleFormulario, TheOwnFormPrintsEveryBlockOfAFullInvoiceAtItsPlaces) {
  StandaloneDatabase db;
  db.keys({27001});
  auto r = db.run(ImpressaoNotaAvulsaBrenvale);
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  ASSERT_EQ(r.reports.size(), 1u);
  EXPECT_EQ(r.reports[0].outcome, ReportOutcome::Printed);
  testing::expectGolden(placementList(r.reports[0].model),
                        std::string(VORNA_SOURCE_DIR) + "/printing/standalone/testdata/brenvale_27001.txt");
  ASSERT_EQ(r.calls.size(), 1u);  // the set-up dialog, and no other
  EXPECT_EQ(r.calls[0].kind, RecordingDialogs::Kind::Setup);
  // Written back as the model writes: printed, titles keep their number, the sequence raised to it.
  EXPECT_EQ(db.nota(27001), "I/27001");
  EXPECT_EQ(db.values("SELECT NUMERO_TITULO FROM VORNA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER "
                      "BETWEEN 27001 AND 27006 ORDER BY 1"),
            "27001-1 27001-2 27001-3 27001-4 27001-5 27001-6");
  EXPECT_EQ(db.sequencia(2), "27001");
  EXPECT_FALSE(db.connection->engineTransactionOpen());
}

// ---- the dispatch: the highest company of the whole selection, of any origin, picks the form ----

enum class Forma { Marvix, Lomber, Propria };

TEST(BrenvaleDespacho, TheSelectionsHighestCompanyPicksTheFormForAllOfIt) {
  struct Caso {
    const char* nome;
    std::vector<double> chaves;
    Forma forma;
    std::vector<int> impressas;  // printed and written back by the run
    std::string sql = "";
  } casos[] = {
      {"só a empresa 4", {7002}, Forma::Marvix, {7002}},
      {"só a empresa 5", {7003}, Forma::Lomber, {7003}},
      {"só a empresa 7", {27002}, Forma::Propria, {27002}},
      {"empresas 4 e 5", {7002, 7003}, Forma::Lomber, {7002, 7003}},
      {"empresas 4 e 27001", {7002, 27003}, Forma::Propria, {7002, 27003}},
      {"empresas 3 e 4", {27011, 7002}, Forma::Marvix, {27011, 7002}},
      {"nada selecionado", {}, Forma::Propria, {}},
      {"uma nota não avulsa da empresa 5 entre avulsas da empresa 2", {7006, 27001}, Forma::Lomber, {27001},
       "UPDATE VORNA_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = 5 WHERE SEQUENCIAL_NOTA_SAIDA = 7006"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    StandaloneDatabase db;
    if (!c.sql.empty()) db.exec(c.sql);
    db.keys(c.chaves);
    auto r = db.run(ImpressaoNotaAvulsaBrenvale);
    // A hand-over ends the export silently once the plant's run returned; the own form returns.
    ASSERT_EQ(r.end, c.forma == Forma::Propria ? RunEnd::returned : RunEnd::aborted) << r.error;
    EXPECT_TRUE(r.messages.empty());
    ASSERT_EQ(r.reports.size(), 1u);  // one report: the plant's, or the own form's
    const PageModel& m = r.reports[0].model;
    EXPECT_EQ(m.geometry.lines, c.forma == Forma::Propria ? 86 : 96);
    EXPECT_EQ(m.sheets, static_cast<int>(c.impressas.size()));
    // Each sheet bears the number at the chosen form's place; every selected standalone invoice was written back.
    std::multiset<int> impressos, escritos;
    for (int folha = 1; folha <= m.sheets; ++folha)
      impressos.insert(std::stoi(c.forma == Forma::Marvix   ? textoNaFolha(m, folha, 3, 120)
                                 : c.forma == Forma::Lomber ? textoNaFolha(m, folha, 2, 120)
                                                            : textoNaFolha(m, folha, 4, 98)));
    for (int seq : c.impressas) {
      const std::string numero = db.nota(seq);
      EXPECT_EQ(numero.substr(0, 2), "I/") << seq;
      escritos.insert(std::stoi(numero.substr(2)));
    }
    EXPECT_EQ(impressos, escritos);
    if (!c.sql.empty()) {
      EXPECT_EQ(db.nota(7006), "F/12");
    }
  }
}

TEST(BrenvaleDespacho, AnErrorOfThePlantsRunReachesTheHostUnchanged) {
  StandaloneDatabase db;
  // The plant's post-print block fails: its error, not the silent end, leaves the export.
  db.connection->registerFunction("VORNA.POS", RoutineResult::Number, [](Connection&, const std::vector<Variant>&) -> Variant {
    throw EDBEngineError(20001, "ORA-20001: títulos bloqueados");
  });
  db.keys({7002});
  auto r = db.run(ImpressaoNotaAvulsaBrenvale);
  ASSERT_EQ(r.end, RunEnd::failed);
  EXPECT_NE(r.error.find("ORA-20001: títulos bloqueados"), std::string::npos) << r.error;
  ASSERT_EQ(r.reports.size(), 1u);
  EXPECT_EQ(r.reports[0].model.geometry.lines, 96);  // the plant's report, closed by its run
  EXPECT_EQ(db.nota(7002), "F/9");
}

// ---- the amount in words, and the instalments from the line of its last slice ----

TEST(BrenvaleExtenso, TheWordsPrintInSlicesOfEightyAndTheInstalmentsStartBesideTheLastOne) {
  struct Caso {
    const char* total;
    std::vector<std::string> linhas;  // lines 25, 26, 27 at column 14
  } casos[] = {
      {"3", {"TReS REAIS"}},
      {"2000000", {"DOIS MILHoES DE REAIS"}},
      {"1234567.89",
       {"UM MILHaO DUZENTOS E TRINTA E QUATRO MIL QUINHENTOS E SESSENTA E SETE REAIS E OI", "TENTA E NOVE CENTAVOS"}},
      {"987654321987.65",
       {"NOVECENTOS E OITENTA E SETE BILHoES SEISCENTOS E CINQUENTA E QUATRO MILHoES TREZ",
        "ENTOS E VINTE E UM MIL NOVECENTOS E OITENTA E SETE REAIS E SESSENTA E CINCO CENT", "AVOS"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.total);
    StandaloneDatabase db;
    db.exec(std::string("UPDATE VORNA_MAT.NOTA_SAIDA SET VALOR_TOTAL = ") + c.total +
            " WHERE SEQUENCIAL_NOTA_SAIDA = 27003");
    db.keys({27003});
    auto r = db.run(ImpressaoNotaAvulsaBrenvale);
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    const PageModel& m = r.reports.at(0).model;
    for (int k = 0; k < 3; ++k)
      EXPECT_EQ(textoNaFolha(m, 1, 25 + k, 14), k < static_cast<int>(c.linhas.size()) ? c.linhas[k] : "<nada>");
    const int linhaParcela = 25 + static_cast<int>(c.linhas.size()) - 1;
    EXPECT_EQ(textoNaFolha(m, 1, linhaParcela, 101), "27003-1");
    EXPECT_EQ(textoNaFolha(m, 1, linhaParcela, 123), "15/01/2027");
  }
}

TEST(BrenvaleExtenso, SixInstalmentsPrintFiveOnConsecutiveLinesFromTheSecondLineOfWords) {
  StandaloneDatabase db;
  db.keys({27001});
  auto r = db.run(ImpressaoNotaAvulsaBrenvale);
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  const PageModel& m = r.reports.at(0).model;
  for (int k = 0; k < 5; ++k) EXPECT_EQ(textoNaFolha(m, 1, 26 + k, 101), "27001-" + std::to_string(k + 1));
  EXPECT_EQ(textoNaFolha(m, 1, 31, 101), "<nada>");
  EXPECT_EQ(textoNaFolha(m, 1, 30, 145), "205.761,31");
}

// ---- the foot ----

TEST(BrenvaleRodape, ProducerLineAndAdditionalDataFollowTheCompanyAndTheIcmsTable) {
  struct Caso {
    const char* nome;
    double chave;
    std::string sql;
    int linha, coluna;
    const char* texto;
  } casos[] = {
      {"empresa 2: o nome fixo", 27001, "", 71, 2, "MERCADORIA PRODUZIDA POR FRIGORIFICO BRENVALE S/A SIF 1893"},
      {"empresa 7: a razão social", 27002, "", 71, 2,
       "MERCADORIA PRODUZIDA POR Frigorífico Brenvale S/A - Unidade Campo Verde SIF 2468"},
      {"empresa 15 com SIF: sem produtor", 27004, "", 71, 2, "<nada>"},
      {"empresa 27001 sem SIF: sem produtor", 27003, "", 71, 2, "<nada>"},
      // Two table rows (72, 73): 100 characters as 70 and 30 from line 74.
      {"100 caracteres: 70", 27001, "", 74, 2,
       "Regime especial de ICMS conforme termo de acordo 1234/2026. Conservar "},
      {"100 caracteres: 30", 27001, "", 75, 2, "entre 0 e 4 graus, sem pilhas."},
      // One table row: 200 characters print 140 from line 73.
      {"200 caracteres: 71 a 140", 27002, "", 74, 2,
       "al. Transporte em veículo isotérmico lacrado, lacre número 77881. Recl"},
      {"200 caracteres: o resto não é impresso", 27002, "", 75, 2, "<nada>"},
      {"sem linhas na tabela: na linha 72", 27002,
       "DELETE VORNA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 27002", 72, 2,
       "Mercadoria destinada a consumo humano, inspecionada pelo serviço ofici"},
      {"oito NCM: o oitavo", 27001, "", 78, 132, "H-05040011"},
      {"o canhoto cortado a 60", 27001, "", 86, 36, "Cliente: 7001 - Casa de Carnes Goiás Ltda"},
      {"substituição pelo seu nome", 27001,
       "INSERT INTO VORNA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, "
       "CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO) VALUES (27001, 2, 1, 5101, 900, 17, 153)",
       56, 115, "153,00"},
      {"estrangeiro: CNPJ zero", 27003, "UPDATE VORNA_MAT.NOTA_SAIDA SET CODIGO_CLIENTE = 7003 WHERE "
       "SEQUENCIAL_NOTA_SAIDA = 27003", 16, 96, "00.000.000/0000-00"},
      {"estrangeiro: ISENTO", 27003, "UPDATE VORNA_MAT.NOTA_SAIDA SET CODIGO_CLIENTE = 7003 WHERE "
       "SEQUENCIAL_NOTA_SAIDA = 27003", 21, 96, "ISENTO"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    StandaloneDatabase db;
    if (!c.sql.empty()) db.exec(c.sql);
    db.keys({c.chave});
    auto r = db.run(ImpressaoNotaAvulsaBrenvale);
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    EXPECT_EQ(textoNaFolha(r.reports.at(0).model, 1, c.linha, c.coluna), c.texto);
  }
}

// ---- the body's limit and the database after the runs ----

TEST(BrenvaleCorpo, ATwentyFirstBodyLineStopsTheRunAfterTheInvoicesBeforeItWereWrittenBack) {
  StandaloneDatabase db;
  // 27003 has one item: nineteen more make twenty lines, which print; the twenty-first stops (a client of SP has no
  // ICMS-group texts).
  db.exec("UPDATE VORNA_MAT.NOTA_SAIDA SET CODIGO_CLIENTE = 7002 WHERE SEQUENCIAL_NOTA_SAIDA = 27003");
  for (int k = 0; k < 20; ++k)
    db.exec("INSERT INTO VORNA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, "
            "CODIGO_PRODUTO, DESCRICAO, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, CODIGO_UNIDADE_MEDIDA) VALUES (" +
            std::to_string(27900 + k) + ", 27003, 7005, 'RABADA', 1, 25, 25, 'KG')");
  db.exec("UPDATE VORNA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 30000 WHERE CODIGO_EMPRESA = 7");
  db.keys({27002, 27003});
  auto r = db.run(ImpressaoNotaAvulsaBrenvale);
  EXPECT_EQ(r.end, RunEnd::aborted);
  EXPECT_EQ(r.messages, std::vector<std::string>{"information: A nota possui mais itens que o permitido!"});
  ASSERT_EQ(r.reports.size(), 1u);
  EXPECT_EQ(r.reports[0].model.sheets, 1);  // the refused invoice's sheet was dropped
  EXPECT_EQ(textoNaFolha(r.reports[0].model, 1, 4, 98), "027002");
  EXPECT_FALSE(r.reportLeftOpen);
  EXPECT_EQ(db.nota(27002), "I/27002");
  EXPECT_EQ(db.sequencia(7), "30000");  // never lowered
  EXPECT_EQ(db.nota(27003), "F/27003");
  EXPECT_EQ(db.sequencia(27001), "50");

  db.exec("DELETE VORNA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 27900");
  db.keys({27003});
  auto vinte = db.run(ImpressaoNotaAvulsaBrenvale);
  ASSERT_EQ(vinte.end, RunEnd::returned) << vinte.error;
  EXPECT_EQ(textoNaFolha(vinte.reports.at(0).model, 1, 52, 1), "   7005");  // the twentieth line
  EXPECT_EQ(db.nota(27003), "I/27003");
}

}  // namespace
}  // namespace vorna
