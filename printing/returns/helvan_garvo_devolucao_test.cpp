// The Helvan and Garvo return forms, run on the demo returns with the host's own returns window as the owner: golden
// placement lists, the sheets each edge gives (the carry lines, the marks, the line-37 choice), the rows the item
// query makes (the SUFRAMA row, the discount texts), the carrier, the foreign client, Helvan's ICMS observations and
// references, and the database after a run.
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

using testing::expectGoldenPage;
using testing::linhasComPrefixo;
using testing::linhasDe;
using testing::naColuna;
using testing::textoEm;

using Rotina = void (*)(TComponent*, TRDprint*);

class Banco : public BancoDevolucoes {
 public:
  Banco() : BancoDevolucoes("host/demo/returns_helvan_garvo.sql") {}
  ResultadoRun roda(Rotina rotina, const std::vector<double>& lista, const testing::Opcoes& o = {}) {
    return BancoDevolucoes::roda(rotina, lista, o);
  }
  PageModel pagina(Rotina rotina, double devolucao) {
    ResultadoRun r = roda(rotina, {devolucao});
    EXPECT_EQ(r.end, RunEnd::returned) << r.error;
    if (r.reports.empty()) return {};
    return r.reports[0].model;
  }
};

// The lines of a sheet's item rows: every row places its operation code (Helvan, column 31) or its classification
// (Garvo, column 87), empty for a discount or SUFRAMA row.
std::vector<int> linhasDeItem(const PageModel& m, int folha, int coluna) {
  std::vector<int> out;
  for (const auto& [linha, texto] : naColuna(m, coluna, folha)) out.push_back(linha);
  return out;
}

TEST(DevolucoesHelvanGarvo, EachReturnAgainstItsGoldenWithItsWriteBack) {
  struct Caso {
    Rotina rotina;
    double devolucao;
    const char* golden;
    int linhas, colunas, lpp, pitch, folhas;
    ReportOutcome saida;
  };
  const Caso casos[] = {
      {ImpressaoNotaDevolucaoHelvan, 44001, "helvan_44001.txt", 72, 83, 0, 1, 2, ReportOutcome::Printed},
      {ImpressaoNotaDevolucaoHelvan, 44002, "helvan_44002.txt", 72, 83, 0, 1, 3, ReportOutcome::Printed},
      {ImpressaoNotaDevolucaoGarvo, 44051, "garvo_44051.txt", 96, 175, 1, 4, 2, ReportOutcome::Previewed},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.golden);
    Banco banco;
    ResultadoRun r = banco.roda(c.rotina, {c.devolucao});
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    EXPECT_TRUE(r.messages.empty());
    ASSERT_EQ(r.reports.size(), 1u);
    const PageModel& m = r.reports[0].model;
    EXPECT_EQ(r.reports[0].outcome, c.saida);
    EXPECT_EQ(m.geometry.lines, c.linhas);
    EXPECT_EQ(m.geometry.columns, c.colunas);
    EXPECT_EQ(m.geometry.lpp, c.lpp);
    EXPECT_EQ(m.geometry.pitch, c.pitch);
    EXPECT_EQ(m.sheets, c.folhas);
    expectGoldenPage(m, c.golden);
    const std::string numero = std::to_string(static_cast<int>(c.devolucao));
    EXPECT_EQ(banco.situacao(static_cast<int>(c.devolucao)), "I/" + numero);
    EXPECT_EQ(banco.sequencia(c.rotina == ImpressaoNotaDevolucaoHelvan ? 44001 : 44002), numero);
  }
}

// The sheets, each edge with what decides it: the rows per sheet, where the carry lines fall, the marks, the
// authorisation text of a continued sheet (one line down where "A TRANSPORTAR" takes line 37) and the stub or number
// on every sheet.
TEST(DevolucoesHelvanGarvo, RowsRunOverSheetsWithCarryLinesMarksAndTheStubOnEach) {
  struct Caso {
    const char* nome;
    Rotina rotina;
    double devolucao;
    std::vector<std::vector<int>> itens;  // the item rows' lines per sheet
  };
  const Caso casos[] = {
      {"Helvan, 11 rows: one sheet, no carry, no mark", ImpressaoNotaDevolucaoHelvan, 44003, {linhasDe(25, 35)}},
      {"Helvan, 12 rows: the 12th under the brought-forward line", ImpressaoNotaDevolucaoHelvan, 44001,
       {linhasDe(25, 35), {26}}},
      {"Helvan, 22 rows: two sheets, the second ends with the totals", ImpressaoNotaDevolucaoHelvan, 44004,
       {linhasDe(25, 35), linhasDe(26, 36)}},
      {"Helvan, 23 rows: a middle sheet that begins and ends with a carry", ImpressaoNotaDevolucaoHelvan, 44002,
       {linhasDe(25, 35), linhasDe(26, 36), {26}}},
      {"Garvo, 15 rows: one sheet", ImpressaoNotaDevolucaoGarvo, 44052, {linhasDe(32, 46)}},
      {"Garvo, 16 rows: the 16th under the brought-forward line", ImpressaoNotaDevolucaoGarvo, 44051,
       {linhasDe(32, 46), {33}}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Banco banco;
    const PageModel m = banco.pagina(c.rotina, c.devolucao);
    const bool helvan = c.rotina == ImpressaoNotaDevolucaoHelvan;
    const int folhas = static_cast<int>(c.itens.size());
    ASSERT_EQ(m.sheets, folhas);
    const std::string total = FormatFloat("00", folhas);
    const std::string numero = "0" + std::to_string(static_cast<int>(c.devolucao));
    for (int folha = 1; folha <= folhas; ++folha) {
      SCOPED_TRACE("sheet " + std::to_string(folha));
      const std::vector<int>& itens = c.itens[static_cast<std::size_t>(folha - 1)];
      EXPECT_EQ(linhasDeItem(m, folha, helvan ? 31 : 87), itens);
      const std::vector<int> aTransportar =
          folha < folhas ? std::vector<int>{itens.back() + 1} : std::vector<int>{};
      EXPECT_EQ(linhasComPrefixo(m, 8, folha, "A TRANSPORTAR" + std::string(43, '.')), aTransportar);
      EXPECT_EQ(linhasComPrefixo(m, 8, folha, "DE TRANSPORTE" + std::string(43, '.')),
                folha > 1 ? std::vector<int>{itens.front() - 1} : std::vector<int>{});
      const std::string marca = folha < folhas ? (helvan ? "Folha " : "") + FormatFloat("00", folha) + " / " + total +
                                                     (helvan ? " - Continua..." : "")
                                : folhas > 1   ? (helvan ? "Folha " : "") + total + " / " + total
                                               : "<nada>";
      EXPECT_EQ(helvan ? textoEm(m, 65, 13, folha) : textoEm(m, 89, 153, folha), marca);
      if (helvan) {
        const std::vector<int> autorizacao =
            folha == folhas ? std::vector<int>{} : std::vector<int>{aTransportar.front() == 37 ? 38 : 37};
        EXPECT_EQ(linhasComPrefixo(m, 8, folha, "EMISSAO AUTORIZADA"), autorizacao);
        EXPECT_EQ(textoEm(m, 69, 71, folha), numero);
        EXPECT_EQ(textoEm(m, 47, 67, folha), folha < folhas ? "**********" : "<nada>");
      } else {
        EXPECT_EQ(textoEm(m, 90, 151, folha), numero);
      }
    }
  }
}

// The rows the item query makes: the SUFRAMA row only for a code valid on the invoice's date and a category that
// validates it, the ICMS rate only without SUFRAMA code, the discount texts and their amounts in the item-total
// column.
TEST(DevolucoesHelvanGarvo, TheSuframaRowTheRateAndTheDiscountTexts) {
  struct Caso {
    const char* nome;
    double devolucao;
    bool suframa;
    std::string aliquota;  // of the first product row (line 25)
  };
  const Caso casos[] = {
      {"a valid code, category 1", 44001, true, "<nada>"},
      {"an expired code", 44005, false, "<nada>"},
      {"no code", 44006, false, "12"},
      {"a valid code, category 0", 44007, false, "<nada>"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Banco banco;
    const PageModel m = banco.pagina(ImpressaoNotaDevolucaoHelvan, c.devolucao);
    std::vector<int> suframa;
    for (int folha = 1; folha <= m.sheets; ++folha)
      for (int l : linhasComPrefixo(m, 8, folha, "Cod. Suframa: ")) suframa.push_back(l);
    EXPECT_EQ(suframa.size(), c.suframa ? 1u : 0u);
    EXPECT_EQ(textoEm(m, 25, 76), c.aliquota);
  }
  Banco banco;
  const PageModel m = banco.pagina(ImpressaoNotaDevolucaoHelvan, 44001);
  std::vector<std::string> textos;
  for (int folha = 1; folha <= m.sheets; ++folha)
    for (const auto& [linha, texto] : naColuna(m, 8, folha))
      if (texto.rfind("DESCONTO", 0) == 0 || texto.rfind("Cod.", 0) == 0 || texto.rfind("5.00", 0) == 0)
        textos.push_back(texto + " | " + textoEm(m, linha, 65, folha));
  std::sort(textos.begin(), textos.end());
  EXPECT_EQ(textos, (std::vector<std::string>{
                        "5.00% |      12,00",
                        "Cod. Suframa: 200123456 | <nada>",
                        "DESCONTO CONCEDIDO.......:  1.50% |       5,25",
                        "DESCONTO DE 7.00% (Art. 84 do anexo I do RICMS) |      30,80",
                        "DESCONTO PROMOCIONAL.....:  2.00% |      10,00",
                    }));
}

TEST(DevolucoesHelvanGarvo, TheCarrierAndTheForeignClient) {
  Banco banco;
  const PageModel com = banco.pagina(ImpressaoNotaDevolucaoHelvan, 44003);
  EXPECT_EQ(textoEm(com, 52, 2), "Transportes Rio Negro Ltda");
  EXPECT_EQ(textoEm(com, 52, 65), "04.512.345/0001-90");
  EXPECT_EQ(textoEm(com, 14, 53), "04.234.567/0001-82");
  EXPECT_EQ(textoEm(com, 18, 53), "04.234.567-8");
  EXPECT_EQ(textoEm(com, 56, 56), "<nada>");
  const PageModel sem = banco.pagina(ImpressaoNotaDevolucaoHelvan, 44009);
  EXPECT_EQ(textoEm(sem, 52, 2), "O PROPRIO");
  EXPECT_EQ(textoEm(sem, 52, 65), "");
  const PageModel estrangeiro = banco.pagina(ImpressaoNotaDevolucaoHelvan, 44016);
  EXPECT_EQ(textoEm(estrangeiro, 14, 53), "00.000.000/0000-00");
  EXPECT_EQ(textoEm(estrangeiro, 18, 53), "ISENTO");
  EXPECT_NE(textoEm(estrangeiro, 56, 56), "<nada>");
}

// Helvan's ICMS observations below the references: from line 60 plus the lines the references took, each in up to
// three lines of 70; none when the products' total equals the ICMS base. The references: at most three on Helvan,
// six on Garvo.
TEST(DevolucoesHelvanGarvo, IcmsObservationsAndReferences) {
  struct Caso {
    const char* nome;
    double devolucao;
    std::vector<int> linhas;  // the observation's lines (the references take 59 and 60)
  };
  const Caso casos[] = {
      {"140 characters: two lines", 44012, {62, 63}},
      {"141 characters: three lines", 44013, {62, 63, 64}},
      {"211 characters: three lines", 44010, {62, 63, 64}},
      {"products' total equal to the ICMS base: none", 44008, {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Banco banco;
    const PageModel m = banco.pagina(ImpressaoNotaDevolucaoHelvan, c.devolucao);
    std::vector<int> linhas;
    for (const auto& [linha, texto] : naColuna(m, 2))
      if (linha >= 61 && linha < 69) {
        linhas.push_back(linha);
        EXPECT_LE(Length(texto), 70u);
      }
    EXPECT_EQ(linhas, c.linhas);
    EXPECT_EQ(textoEm(m, 59, 2), "ENTRADA DEVOLUCAO REFERENTE A:");
  }
  Banco banco;
  const PageModel tres = banco.pagina(ImpressaoNotaDevolucaoHelvan, 44010);
  EXPECT_EQ(textoEm(tres, 64, 2).find('Y'), std::string::npos);  // the 211th character is not printed
  const PageModel helvan = banco.pagina(ImpressaoNotaDevolucaoHelvan, 44009);
  EXPECT_EQ(linhasComPrefixo(helvan, 2, 1, "NOTA FISCAL Nro. "), linhasDe(60, 62));
  const PageModel garvo = banco.pagina(ImpressaoNotaDevolucaoGarvo, 44053);
  EXPECT_EQ(textoEm(garvo, 50, 2), "ENTRADA DEVOLUCAO REFERENTE A:");
  EXPECT_EQ(linhasComPrefixo(garvo, 2, 1, "NOTA FISCAL Nro. "), linhasDe(51, 56));
}

// The status block for each return whose entry invoice is neither "I" nor "C", in preview as well; the print
// confirmation declined or the set-up dialog cancelled: nothing printed or written.
TEST(DevolucoesHelvanGarvo, TheEntryInvoicesStatusTheConfirmationAndTheSetupDialog) {
  struct Caso {
    Rotina rotina;
    double devolucao;
    std::string depois;
  };
  const Caso casos[] = {
      {ImpressaoNotaDevolucaoHelvan, 44003, "I/44003"},
      {ImpressaoNotaDevolucaoHelvan, 44014, "G/"},
      {ImpressaoNotaDevolucaoHelvan, 44015, "G/"},
      {ImpressaoNotaDevolucaoGarvo, 44052, "I/44052"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.devolucao);
    Banco banco;
    ResultadoRun r = banco.roda(c.rotina, {c.devolucao}, {.preview = true, .reverte = true});
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    ASSERT_EQ(r.reports.size(), 1u);
    EXPECT_EQ(banco.situacao(static_cast<int>(c.devolucao)), c.depois);
  }
  {
    Banco banco;
    ResultadoRun r = banco.roda(ImpressaoNotaDevolucaoHelvan, {44003}, {.printDialog = {false}});
    EXPECT_EQ(r.end, RunEnd::returned) << r.error;
    EXPECT_TRUE(r.reports.empty());
    EXPECT_EQ(r.componentesDoDono, 0);
    EXPECT_EQ(banco.situacao(44003), "G/");
  }
  for (Rotina rotina : {ImpressaoNotaDevolucaoHelvan, ImpressaoNotaDevolucaoGarvo}) {
    Banco banco;
    ResultadoRun r = banco.roda(rotina, {44003, 44052}, {.setup = {SetupChoice::Cancel}});
    EXPECT_EQ(r.end, RunEnd::aborted) << r.error;
    EXPECT_EQ(banco.situacao(44003), "G/");
    EXPECT_EQ(banco.situacao(44052), "G/");
  }
}

}  // namespace
}  // namespace vorna
