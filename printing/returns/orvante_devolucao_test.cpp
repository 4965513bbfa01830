// The Orvante return form, run on the demo returns: golden placement lists, the sheets each count of lines gives,
// the foot's own values, and the status update left for the host to commit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/text/text.h"
#include "tests/support/devolucao_fixture.h"
#include "printing/returns/layouts.h"
#include "tests/support/golden.h"

namespace vorna {
namespace {

using testing::BancoDevolucoes;
using testing::expectGoldenPage;
using testing::linhasComPrefixo;
using testing::linhasDe;
using testing::naColuna;
using testing::ResultadoRun;
using testing::RunEnd;
using testing::textoEm;

// The workstation's clock, fixed: the first sheet prints its time.
class Relogio {
 public:
  Relogio() { ::setenv("VORNA_NOW", "16/12/2026 10:20:30", 1); }
  ~Relogio() { ::unsetenv("VORNA_NOW"); }
  Relogio(const Relogio&) = delete;
  Relogio& operator=(const Relogio&) = delete;
};

class Banco : public BancoDevolucoes {
 public:
  Banco() : BancoDevolucoes("host/demo/returns_orvante_tolvern.sql") {}
  std::string estado(int devolucao) { return situacao(devolucao); }
};

// The lines of a sheet holding an item line: a product code right-aligned in the first eight columns.
std::vector<int> linhasDeItem(const PageModel& m, int folha) {
  std::vector<int> out;
  for (const auto& [linha, texto] : naColuna(m, 1, folha))
    if (Length(texto) == 8 && Trim(texto).rfind("444", 0) == 0) out.push_back(linha);
  return out;
}

TEST(DevolucoesOrvante, EachReturnAgainstItsGolden) {
  Relogio relogio;
  struct Caso {
    const char* nome;
    int devolucao;
    const char* golden;
    const char* numero;
    const char* hora;  // characters 11 to 18 of the entry date's text ("15/12/2026 08:15:30")
  };
  const Caso casos[] = {
      {"19 items over two sheets, six references, number 1234567", 44401, "orvante_44401.txt", "234567", " 08:15:3"},
      {"ten items with observations over two sheets", 44404, "orvante_44404.txt", "44404", " 09:12:4"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Banco banco;
    ResultadoRun r = banco.roda(ImpressaoNotaDevolucaoOrvante, {static_cast<double>(c.devolucao)});
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    EXPECT_TRUE(r.chamadas.empty());  // no set-up dialog, no print confirmation
    ASSERT_EQ(r.reports.size(), 1u);
    const PageModel& m = r.reports[0].model;
    EXPECT_EQ(m.geometry.lines, 66);
    EXPECT_EQ(m.geometry.columns, 140);
    EXPECT_EQ(m.geometry.lpp, 0);
    EXPECT_EQ(m.geometry.pitch, 2);
    ASSERT_EQ(m.sheets, 2);
    expectGoldenPage(m, c.golden);
    EXPECT_EQ(textoEm(m, 3, 124, 1), c.numero);
    EXPECT_EQ(textoEm(m, 63, 124, 1), c.numero);  // the carried sheet's number stands a line lower
    EXPECT_EQ(textoEm(m, 3, 124, 2), c.numero);
    EXPECT_EQ(textoEm(m, 62, 124, 2), c.numero);
    EXPECT_EQ(textoEm(m, 14, 126, 1), "10:20:30");
    EXPECT_EQ(textoEm(m, 14, 126, 2), c.hora);
  }
}

// The sheets: 18 counted lines on the first, 17 under the brought-forward line of the others; a sheet the last line
// fills is carried all the same, the next one holding the header and the foot only.
TEST(DevolucoesOrvante, ItemsRunOverSheetsOfEighteenCountedLines) {
  Relogio relogio;
  struct Caso {
    const char* nome;
    int devolucao;
    std::vector<std::vector<int>> itens;
    std::vector<int> aTransportar;  // per sheet: its line, 0 none
    std::vector<int> deTransporte;
  };
  const Caso casos[] = {
      {"17 items: one sheet", 44402, {linhasDe(21, 37)}, {0}, {0}},
      {"18 items: the second sheet holds the header and the foot", 44403, {linhasDe(21, 38), {}}, {39, 0}, {0, 0}},
      {"19 items", 44401, {linhasDe(21, 38), {22}}, {39, 0}, {0, 21}},
      // Each observation takes the line below its item and a place: nine items fill the first sheet.
      {"ten items with observations", 44404, {{21, 23, 25, 27, 29, 31, 33, 35, 37}, {22}}, {39, 0}, {0, 21}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Banco banco;
    ResultadoRun r = banco.roda(ImpressaoNotaDevolucaoOrvante, {static_cast<double>(c.devolucao)});
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    const PageModel& m = r.reports.at(0).model;
    ASSERT_EQ(m.sheets, static_cast<int>(c.aTransportar.size()));
    for (int folha = 1; folha <= m.sheets; ++folha) {
      SCOPED_TRACE("sheet " + std::to_string(folha));
      const auto f = static_cast<std::size_t>(folha - 1);
      EXPECT_EQ(linhasDeItem(m, folha), c.itens[f]);
      EXPECT_EQ(linhasComPrefixo(m, 28, folha, "A TRANSPORTAR"),
                c.aTransportar[f] ? std::vector<int>{c.aTransportar[f]} : std::vector<int>{});
      EXPECT_EQ(linhasComPrefixo(m, 10, folha, "DE TRANSPORTE"),
                c.deTransporte[f] ? std::vector<int>{c.deTransporte[f]} : std::vector<int>{});
      // A carried sheet fills its boxes with asterisks and has no totals; the last one prints them.
      const bool continua = folha < m.sheets;
      EXPECT_EQ(textoEm(m, 42, 14, folha) == "******", continua);
      EXPECT_EQ(textoEm(m, 42, 72, folha) == "0,00", !continua);
      EXPECT_EQ(textoEm(m, 2, 109, folha), "X");
    }
  }
}

// The foot's and the item line's own values.
TEST(DevolucoesOrvante, TheFootAndTheItemLinesPrintTheirOwnValues) {
  Relogio relogio;
  Banco banco;
  const PageModel m = banco.roda(ImpressaoNotaDevolucaoOrvante, {44401}).reports.at(0).model;
  // Product 44401 at 12 %, product 44402 without rate.
  EXPECT_EQ(textoEm(m, 21, 132), "  12%");
  EXPECT_EQ(textoEm(m, 22, 132), "    %");
  // Six invoices referred to: the label and the first four.
  EXPECT_EQ(textoEm(m, 53, 23, 2), "ENTRADA DEVOLUCAO REFERENTE A:");
  const auto referencias = linhasComPrefixo(m, 23, 2, "NOTA FISCAL Nro. ");
  EXPECT_EQ(referencias, linhasDe(54, 57));
  EXPECT_EQ(textoEm(m, 54, 23, 2), "NOTA FISCAL Nro. 44501 EMITIDA EM: 01/12/2026");
  // The volumes of the six invoices: 3 + 4 + 5 + 6 + 7 + 8.
  EXPECT_EQ(textoEm(m, 51, 4, 2), "33");
  // The customer's CNPJ by position; the continued sheet's CEP masked.
  EXPECT_EQ(textoEm(m, 10, 90, 1), "45.678.901/0001-23");
  EXPECT_EQ(textoEm(m, 12, 104, 1), "38400440");
  EXPECT_EQ(textoEm(m, 12, 104, 2), "38400-440");
  // An outgoing invoice without volumes leaves the box empty.
  const PageModel semVolumes = banco.roda(ImpressaoNotaDevolucaoOrvante, {44407}).reports.at(0).model;
  EXPECT_EQ(textoEm(semVolumes, 51, 4), "");
}

// The owner's rural property takes the customer's address on every sheet.
TEST(DevolucoesOrvante, TheRuralPropertyTakesTheCustomersAddress) {
  Relogio relogio;
  Banco banco;
  const PageModel m = banco.roda(ImpressaoNotaDevolucaoOrvante, {44401}, {.propriedade = 44401}).reports.at(0).model;
  for (int folha = 1; folha <= 2; ++folha) {
    EXPECT_EQ(textoEm(m, 12, 2, folha), "Fazenda Boa Esperança, Rod. BR-050 km 44");
    EXPECT_EQ(textoEm(m, 14, 2, folha), "Araguari");
    EXPECT_EQ(textoEm(m, 14, 90, folha), "0012345679444");
  }
  EXPECT_EQ(textoEm(m, 12, 104, 2), "38440-000");
}

// The status update: "I" for every return whose entry invoice is not cancelled (again for one already printed), in
// preview as well, and nothing else. On paper the run commits each return's status before the report leaves, so the
// host's rollback after the export keeps it; a preview commits nothing, the host's commit after the export does.
TEST(DevolucoesOrvante, OnlyTheStatusIsSetAndCommittedBeforeThePaper) {
  Relogio relogio;
  struct Caso {
    const char* nome;
    bool preview;
    bool reverte;  // the host rolls back after the call
    std::vector<std::string> estados;  // 44402, 44405 (entry cancelled), 44406 (printed)
  };
  const Caso casos[] = {
      {"printed, the host commits", false, false, {"I/", "G/", "I/44406"}},
      {"preview, the host commits", true, false, {"I/", "G/", "I/44406"}},
      {"printed, the host rolls back", false, true, {"I/", "G/", "I/44406"}},
      {"preview, the host rolls back", true, true, {"G/", "G/", "I/44406"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Banco banco;
    ResultadoRun r = banco.roda(ImpressaoNotaDevolucaoOrvante, {44406, 44405, 44402},
                                {.preview = c.preview, .reverte = c.reverte});
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    // In entry-invoice order: 44402 first.
    const PageModel& m = r.reports.at(0).model;
    ASSERT_EQ(m.sheets, 3);
    EXPECT_EQ(textoEm(m, 3, 124, 1), "44402");
    EXPECT_EQ(textoEm(m, 3, 124, 3), "44406");
    EXPECT_EQ(banco.estado(44402), c.estados[0]);
    EXPECT_EQ(banco.estado(44405), c.estados[1]);
    EXPECT_EQ(banco.estado(44406), c.estados[2]);
    EXPECT_EQ(banco.sequencia(44401), "44450");
    // The owner keeps the property, main, item and references queries; the status update's are freed.
    EXPECT_EQ(r.componentesDoDono, 1 + 1 + 3 + 1);
  }
}

}  // namespace
}  // namespace vorna
