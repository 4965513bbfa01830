// The Mavrel return form, run on the demo returns with the host's own returns window as the owner: golden placement
// lists, the sheets each edge gives with the stub on every sheet, the item columns by unit, the carrier's document by
// its entity type, the print confirmation and the database after a run.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/text/text.h"
#include "tests/support/devolucao_fixture.h"
#include "printing/returns/layouts.h"
#include "tests/support/golden.h"

namespace vorna {
namespace {

using testing::BancoDevolucoes;
using testing::ResultadoRun;
using testing::RunEnd;

using testing::esperaRelatorioLargo;
using testing::expectGoldenPage;
using testing::linhasComPrefixo;
using testing::linhasDe;
using testing::naColuna;
using testing::textoEm;

class Banco : public BancoDevolucoes {
 public:
  Banco() : BancoDevolucoes("host/demo/returns_dorvik_mavrel.sql") {}
  ResultadoRun roda(const std::vector<double>& lista, const testing::Opcoes& o = {}) {
    return BancoDevolucoes::roda(ImpressaoNotaDevolucaoMavrel, lista, o);
  }
};

// The lines of a sheet holding an item row: a product code at column 2 or a discount's text at column 14.
std::vector<int> linhasDeItem(const PageModel& m, int folha) {
  std::vector<int> out;
  for (const auto& [linha, texto] : naColuna(m, 2, folha))
    if (Trim(texto).rfind("438", 0) == 0 && Length(Trim(texto)) == 5) out.push_back(linha);
  for (int l : linhasComPrefixo(m, 14, folha, "DESCONTO")) out.push_back(l);
  return out;
}

TEST(DevolucoesMavrel, EachReturnAgainstItsGoldenWithItsWriteBack) {
  struct Caso {
    double devolucao;
    const char* golden;
    int sheets;
  };
  for (const Caso& c : {Caso{43851, "mavrel_43851.txt", 2}, Caso{43852, "mavrel_43852.txt", 3}}) {
    SCOPED_TRACE(c.golden);
    Banco banco;
    ResultadoRun r = banco.roda({c.devolucao});
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    EXPECT_TRUE(r.messages.empty());
    esperaRelatorioLargo(r.reports, 160, c.sheets);
    if (HasFatalFailure()) return;
    const PageModel& m = r.reports[0].model;
    expectGoldenPage(m, c.golden);
    const std::string numero = std::to_string(static_cast<int>(c.devolucao));
    EXPECT_EQ(banco.situacao(static_cast<int>(c.devolucao)), "I/" + numero);
    EXPECT_EQ(banco.sequencia(43803), numero);
  }
}

// The sheets, each edge with what decides it: the item rows per sheet, the carry lines, the marks, and on every sheet
// the stub and the header with its issue date.
TEST(DevolucoesMavrel, RowsRunOverSheetsOfSeventeenThenSixteenWithAStubOnEach) {
  struct Caso {
    const char* nome;
    double devolucao;
    std::vector<std::vector<int>> itens;  // the item rows' lines per sheet
  };
  const Caso casos[] = {
      {"no item rows: one sheet", 43854, {{}}},
      {"17 rows: one sheet, no mark", 43853, {linhasDe(19, 35)}},
      {"18 rows: 17, then one under the brought-forward line", 43851, {linhasDe(19, 35), {20}}},
      {"34 rows: 17, 16 and 1", 43852, {linhasDe(19, 35), linhasDe(20, 35), {20}}},
      {"discount rows count for the sheet", 43855, {linhasDe(19, 35), {20}}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Banco banco;
    ResultadoRun r = banco.roda({c.devolucao});
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    const PageModel& m = r.reports.at(0).model;
    const int folhas = static_cast<int>(c.itens.size());
    ASSERT_EQ(m.sheets, folhas);
    const std::string total = FormatFloat("00", folhas);
    for (int folha = 1; folha <= folhas; ++folha) {
      SCOPED_TRACE("sheet " + std::to_string(folha));
      std::vector<int> itens = linhasDeItem(m, folha);
      std::sort(itens.begin(), itens.end());
      EXPECT_EQ(itens, c.itens[static_cast<std::size_t>(folha - 1)]);
      EXPECT_EQ(linhasComPrefixo(m, 28, folha, "A TRANSPORTAR....    "), folha < folhas ? std::vector<int>{36} : std::vector<int>{});
      EXPECT_EQ(linhasComPrefixo(m, 10, folha, "DE TRANSPORTE .....  "), folha > 1 ? std::vector<int>{19} : std::vector<int>{});
      const std::string marca = folha < folhas ? "Folha " + FormatFloat("00", folha) + " / " + total + " - Continua..."
                                : folhas > 1   ? "Folha " + total + " / " + total
                                               : "<nada>";
      EXPECT_EQ(textoEm(m, 59, 2, folha), marca);
      // The stub: the customer's line cut to 60, the total and the number.
      EXPECT_EQ(Length(textoEm(m, 63, 40, folha)), 60u);
      EXPECT_EQ(textoEm(m, 63, 40, folha).rfind("Cliente: 43803 - Supermercado", 0), 0u);
      EXPECT_EQ(textoEm(m, 63, 105, folha).rfind("Valor Total: ", 0), 0u);
      EXPECT_EQ(textoEm(m, 63, 144, folha), "0" + std::to_string(static_cast<int>(c.devolucao)));
      // The issue date two columns further right on a continued sheet; the fills only there.
      EXPECT_EQ(textoEm(m, 11, folha == 1 ? 146 : 148, folha), "14/12/2026");
      EXPECT_EQ(textoEm(m, 42, 138, folha).rfind("*", 0) == 0, folha < folhas);
      EXPECT_EQ(textoEm(m, 39, 12, folha) != "<nada>", folha < folhas);
    }
  }
}

TEST(DevolucoesMavrel, ItemColumnsByUnitAndTheObservationInThreeLines) {
  Banco banco;
  const PageModel m = banco.roda({43851}).reports.at(0).model;
  // Row 1 is by the kilo: its quantity after the description and its weight again in the quantity's box.
  EXPECT_EQ(textoEm(m, 19, 14), "ACÉM RESFRIADO DORVIK 01 - 001");
  EXPECT_EQ(textoEm(m, 19, 55), "       3,000");
  EXPECT_EQ(textoEm(m, 19, 91), "       3,000");
  EXPECT_EQ(textoEm(m, 19, 94), "<nada>");
  // Row 4 is by the box: its units in the quantity's box.
  EXPECT_EQ(textoEm(m, 22, 14), "CAPA DE FILÉ RESFRIADO DORVIK 04");
  EXPECT_EQ(textoEm(m, 22, 91), "<nada>");
  EXPECT_EQ(textoEm(m, 22, 94), "    001");
  // The discount rows: the description, and the value only when above 0.
  const PageModel d = banco.roda({43855}).reports.at(0).model;
  EXPECT_EQ(linhasComPrefixo(d, 14, 2, "DESCONTO CONCEDIDO"), std::vector<int>{20});
  EXPECT_EQ(linhasComPrefixo(d, 14, 1, "DESCONTO PROMOCIONAL.....:  2.00%"), std::vector<int>{35});
  EXPECT_EQ(textoEm(d, 35, 126, 1), "      4,50");
  EXPECT_EQ(textoEm(d, 20, 126, 2), "<nada>");
  // 457 characters: three lines of 152, the last character lost.
  const PageModel o = banco.roda({43856}).reports.at(0).model;
  for (int linha : {37, 38, 39}) EXPECT_EQ(Length(textoEm(o, linha, 1)), 152u) << linha;
  EXPECT_EQ(textoEm(o, 39, 1).find('Z'), std::string::npos);
  // Five references: four listed.
  const PageModel r = banco.roda({43860}).reports.at(0).model;
  EXPECT_EQ(textoEm(r, 54, 23), "ENTRADA DEVOLUCAO REFERENTE A:");
  EXPECT_EQ(linhasComPrefixo(r, 23, 1, "NOTA FISCAL Nro. "), linhasDe(55, 58));
}

TEST(DevolucoesMavrel, TheCarriersDocumentFollowsItsEntityType) {
  struct Caso {
    const char* nome;
    double devolucao;
    std::string documento;
  };
  const Caso casos[] = {
      {"\"J\": a CNPJ", 43851, "19.666.777/0001-88"},
      {"\"F\": a CPF", 43852, "123.456.789-09"},
      {"a carrier without entity: as stored", 43853, "20.777.888/0001-99"},
      {"\".\" as stored", 43856, "."},
      {"no digit: as stored", 43857, "ISENTO"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Banco banco;
    const PageModel m = banco.roda({c.devolucao}).reports.at(0).model;
    EXPECT_EQ(textoEm(m, 47, 128, m.sheets), c.documento);  // the last sheet's
  }
  Banco banco;
  const PageModel sem = banco.roda({43854}).reports.at(0).model;
  EXPECT_EQ(textoEm(sem, 47, 1), "O PROPRIO");
}

TEST(DevolucoesMavrel, TheEntryInvoicesStatusDecidesTheWriteBackAndEveryStatementCarriesTheTag) {
  struct Caso {
    double devolucao;
    std::string depois;
  };
  for (const Caso& c : {Caso{43851, "I/43851"}, Caso{43858, "G/"}, Caso{43859, "G/"}}) {
    SCOPED_TRACE(c.devolucao);
    Banco banco;
    std::vector<std::string> semTag;
    const auto olha = [&](TF_Devolucao_Nota_Saida& dono) {
      for (int i = 0; i < dono.ComponentCount(); ++i)
        if (auto* q = dynamic_cast<TQuery*>(dono.Components(i)); q != nullptr && !q->Name.empty()) {
          std::string texto;
          for (int l = 0; l < 2 && l < q->SQL().Count(); ++l) texto += q->SQL()[l];
          if (texto.find("/*PRG#7595*/") == std::string::npos) semTag.push_back(q->Name);
        }
    };
    ResultadoRun r = banco.roda({c.devolucao}, {.preview = true, .reverte = true, .aoFim = olha});
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    EXPECT_EQ(banco.situacao(static_cast<int>(c.devolucao)), c.depois);
    EXPECT_TRUE(semTag.empty()) << semTag.front();
  }
  Banco banco;
  ResultadoRun r = banco.roda({43851}, {.printDialog = {false}});
  EXPECT_EQ(r.end, RunEnd::returned) << r.error;
  EXPECT_TRUE(r.reports.empty());
  EXPECT_EQ(banco.situacao(43851), "G/");
}

}  // namespace
}  // namespace vorna
