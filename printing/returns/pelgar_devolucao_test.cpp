// The Pelgar return form, run on the demo returns: golden placement lists, the sheets each count of lines gives,
// the numbering in a transaction before the return prints, the batches stamped after it, and the edge cases of its
// data (the rural property, the references row, the text rows).
#include <gtest/gtest.h>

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
using testing::naColuna;
using testing::ResultadoRun;
using testing::RunEnd;
using testing::textoEm;

class Banco : public BancoDevolucoes {
 public:
  explicit Banco(int controlaFormulario = 0) : BancoDevolucoes("host/demo/returns_pelgar.sql") {
    executa("UPDATE VORNA.CONFIG_VORNA SET CONTROLA_FORMULARIO = " + std::to_string(controlaFormulario));
  }
  // The documento of the return's batch movements, in their order ("-" for none).
  std::string lotes(int devolucao) {
    return value("SELECT NVL(MIN(C.DOCUMENTO), -1) || '/' || NVL(MAX(C.DOCUMENTO), -1) "
                 "FROM VORNA_VEN.CONTA_CORRENTE_PRODUTO C, VORNA_VEN.DEVOLUCAO_CLIENTE_ITEM_LOTE L, "
                 "VORNA_VEN.DEVOLUCAO_CLIENTE_ITEM I, VORNA_VEN.DEVOLUCAO_CLIENTE_NOTA D "
                 "WHERE C.SEQUENCIAL_CONTA_CORRENTE = L.SEQUENCIAL_CONTA_CORRENTE "
                 "AND L.ID_DEVOLUCAO_CLIENTE_ITEM = I.ID_DEVOLUCAO_CLIENTE_ITEM "
                 "AND I.ID_DEVOLUCAO_CLIENTE_NOTA = D.ID_DEVOLUCAO_CLIENTE_NOTA AND D.ID_DEVOLUCAO_CLIENTE = " +
                 std::to_string(devolucao));
  }
};

ResultadoRun roda(Banco& banco, const std::vector<double>& devolucoes, testing::Opcoes o = {}) {
  return banco.roda(ImpressaoNotaDevolucaoPelgar, devolucoes, o);
}

TEST(DevolucoesPelgar, EachReturnAgainstItsGoldenNumberedFromItsSequence) {
  struct Caso {
    const char* nome;
    int devolucao;
    int empresa;
    const char* golden;
    int folhas;
    const char* ultima;     // the number at (61, 5) on the last sheet
    const char* carregada;  // the number at (63, 5) on a carried sheet
    const char* gravado;
  };
  const Caso casos[] = {
      // The sequence at 999999: 1000000 is passed over.
      {"30 counted lines over three sheets", 44201, 44201, "pelgar_44201.txt", 3, "1000001", "000001", "1000001"},
      {"14 counted lines on one sheet", 44202, 44202, "pelgar_44202.txt", 1, "044251", "", "44251"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Banco banco;
    ResultadoRun r = roda(banco, {static_cast<double>(c.devolucao)});
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    ASSERT_EQ(r.reports.size(), 1u);
    const PageModel& m = r.reports[0].model;
    EXPECT_EQ(m.geometry.lines, 66);
    EXPECT_EQ(m.geometry.columns, 140);
    EXPECT_EQ(m.geometry.lpp, 0);
    EXPECT_EQ(m.geometry.pitch, 2);
    EXPECT_EQ(m.sheets, c.folhas);
    expectGoldenPage(m, c.golden);
    for (int folha = 1; folha < c.folhas; ++folha) EXPECT_EQ(textoEm(m, 63, 5, folha), c.carregada);
    EXPECT_EQ(textoEm(m, 61, 5, c.folhas), c.ultima);
    EXPECT_EQ(banco.situacao(c.devolucao), std::string("I/") + c.gravado);
    EXPECT_EQ(banco.sequencia(c.empresa), c.gravado);
    EXPECT_EQ(banco.lotes(c.devolucao), c.devolucao == 44201 ? "1000001/1000001" : "-1/-1");
  }
}

// The sheets: 15 counted lines on the first, 14 under the brought-forward line of the others; a row is never parted
// and a full last sheet is not followed by another.
TEST(DevolucoesPelgar, RowsRunOverSheetsOfFifteenCountedLines) {
  struct Caso {
    const char* nome;
    int devolucao;
    std::vector<int> aTransportar;  // per sheet: its line, 0 none
    std::vector<int> deTransporte;
  };
  const Caso casos[] = {
      {"14 counted lines", 44202, {0}, {0}},
      {"15 counted lines: a full sheet and no other", 44203, {0}, {0}},
      {"30 counted lines", 44201, {37, 37, 0}, {0, 22, 22}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Banco banco;
    ResultadoRun r = roda(banco, {static_cast<double>(c.devolucao)});
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    const PageModel& m = r.reports.at(0).model;
    ASSERT_EQ(m.sheets, static_cast<int>(c.aTransportar.size()));
    for (int folha = 1; folha <= m.sheets; ++folha) {
      SCOPED_TRACE("sheet " + std::to_string(folha));
      const auto f = static_cast<std::size_t>(folha - 1);
      const auto uma = [](int linha) { return linha ? std::vector<int>{linha} : std::vector<int>{}; };
      EXPECT_EQ(linhasComPrefixo(m, 28, folha, "A TRANSPORTAR"), uma(c.aTransportar[f]));
      EXPECT_EQ(linhasComPrefixo(m, 1, folha, "DE TRANSPORTE"), uma(c.deTransporte[f]));
      const bool continua = folha < m.sheets;
      EXPECT_EQ(textoEm(m, 47, 4, folha) == "****************", continua);
      EXPECT_EQ(textoEm(m, 40, 78, folha), "REG. MAPA Nº MG-04127-1");
      EXPECT_EQ(textoEm(m, 53, 2, folha) != "<nada>", !continua);
      EXPECT_EQ(textoEm(m, 2, 75, folha), "XX");
    }
  }
}

// Numbering: controla_formulario 0 numbers a return neither printed nor of kind "T" before it prints; the status block
// runs unless the entry invoice is printed or cancelled, and then the sequence moves on to the number all the same.
// After printing, a return not printed or cancelled when the run began is marked and its batches get the number.
TEST(DevolucoesPelgar, NumberingAndTheBatchesStampedAfterPrinting) {
  struct Caso {
    const char* nome;
    std::vector<double> devolucoes;
    std::vector<std::string> impressos;  // at (61, 5), per return in the run's order
    std::vector<std::string> situacoes;
    std::vector<std::string> lotes;
    std::string sequencia;  // company 44202's
    int controla = 0;
  };
  const Caso casos[] = {
      {"kind T: its stored number, stamped", {44204}, {"044204"}, {"I/"}, {"44204/44204"}, "44250"},
      {"already printed: neither block", {44205}, {"044205"}, {"I/44205"}, {"-1/-1"}, "44250"},
      {"cancelled: numbered and marked, no stamp", {44206}, {"044251"}, {"I/44251"}, {"-1/-1"}, "44251"},
      {"entry invoices cancelled, then printed: new numbers the sequence records", {44207, 44208},
       {"044251", "044252"}, {"I/", "I/"}, {"44251/44251", "44252/44252"}, "44252"},
      {"controla_formulario 1: the stored number, stamped", {44204, 44207}, {"044204", "044207"}, {"I/", "I/"},
       {"44204/44204", "44207/44207"}, "44250", 1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Banco banco(c.controla);
    ResultadoRun r = roda(banco, c.devolucoes, {.reverte = true});
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    const PageModel& m = r.reports.at(0).model;
    ASSERT_EQ(m.sheets, static_cast<int>(c.devolucoes.size()));
    for (std::size_t i = 0; i < c.devolucoes.size(); ++i) {
      const int d = static_cast<int>(c.devolucoes[i]);
      EXPECT_EQ(textoEm(m, 61, 5, static_cast<int>(i) + 1), c.impressos[i]);
      // What stays after the host's rollback was committed by the run itself.
      EXPECT_EQ(banco.situacao(d), c.situacoes[i]) << d;
      EXPECT_EQ(banco.lotes(d), c.lotes[i]) << d;
    }
    EXPECT_EQ(banco.sequencia(44202), c.sequencia);
  }
}

// A company without a sequence row is refused with a clear error after the numbering's rollback; the return printed
// before it stays numbered, marked and stamped, and its sheet goes out.
TEST(DevolucoesPelgar, ACompanyWithoutSequenceIsRefusedAndTheEarlierReturnStays) {
  Banco banco;
  ResultadoRun r = roda(banco, {44209, 44210}, {.reverte = true});
  ASSERT_EQ(r.end, RunEnd::failed);
  EXPECT_NE(r.error.find("A empresa 44203 não possui sequência"), std::string::npos) << r.error;
  EXPECT_EQ(banco.situacao(44209), "I/44251");
  EXPECT_EQ(banco.situacao(44210), "G/");
  ASSERT_EQ(r.reports.size(), 1u);
  EXPECT_EQ(r.reports[0].model.sheets, 1);
}

TEST(DevolucoesPelgar, ACancelledSetUpReservesPrintsAndWritesNothing) {
  Banco banco;
  ResultadoRun r = roda(banco, {44201, 44204}, {.setup = {SetupChoice::Cancel}});
  EXPECT_EQ(r.end, RunEnd::aborted);
  EXPECT_EQ(r.enviados, 0u);
  EXPECT_EQ(banco.situacao(44201), "G/");
  EXPECT_EQ(banco.situacao(44204), "G/");
  EXPECT_EQ(banco.sequencia(44201), "999999");
  EXPECT_EQ(banco.lotes(44204), "-1/-1");
}

// The edge cases of the data: the rural property of the run's first return serves every return, a missing property
// value prints "0", a return without references prints its references row as a line of zeros, a text row of 80
// characters goes on two lines.
TEST(DevolucoesPelgar, ThePropertyTheReferencesAndTheTextRows) {
  struct Linha {
    int folha, linha, coluna;
    std::string texto;
  };
  struct Caso {
    const char* nome;
    std::vector<double> devolucoes;
    std::vector<Linha> linhas;
  };
  const Caso casos[] = {
      {"two returns: both show the first return's property",
       {44201, 44202},
       {{1, 12, 2, "Fazenda Santa Luzia-Rodovia MS-162 km 14"}, {1, 12, 48, " "}, {1, 12, 73, "79890000"},
        {1, 14, 2, "Itaporã"}, {1, 14, 60, "MS"}, {1, 14, 64, "28.344.201-1"},
        {4, 12, 2, "Fazenda Santa Luzia-Rodovia MS-162 km 14"}, {4, 14, 64, "28.344.201-1"}}},
      {"a property without values",
       {44202},
       {{1, 12, 2, "Sítio Boa Esperança-0"}, {1, 12, 73, "0"}, {1, 14, 2, "0"}, {1, 14, 60, "0"}, {1, 14, 64, "0"}}},
      {"no references: the customer's address and a line of zeros",
       {44209},
       {{1, 12, 2, "Rua Hayel Bon Faker 1510"}, {1, 12, 48, "Jardim Caramuru"}, {1, 14, 64, "283002223"},
        {1, 22, 2, ""}, {1, 22, 65, "      0,00"}, {1, 22, 79, "       0,00"}, {1, 22, 94, "0%"}}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Banco banco;
    ResultadoRun r = roda(banco, c.devolucoes);
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    const PageModel& m = r.reports.at(0).model;
    for (const Linha& l : c.linhas)
      EXPECT_EQ(textoEm(m, l.linha, l.coluna, l.folha), l.texto) << l.folha << ": " << l.linha << "," << l.coluna;
  }
  {
    // The zeros line's quantity over its empty unit.
    Banco banco;
    const PageModel m = roda(banco, {44209}).reports.at(0).model;
    std::vector<std::string> textos;
    for (const auto& [linha, texto] : naColuna(m, 53))
      if (linha == 22) textos.push_back(texto);
    EXPECT_EQ(textos, (std::vector<std::string>{"", "     0,000"}));
  }
  // The tax group's observation of 80 characters: 55 on its line, 25 on the next, in 17 cpi.
  Banco banco;
  const PageModel m = roda(banco, {44201}).reports.at(0).model;
  bool achou = false;
  for (const Placement& p : m.placements)
    if (p.column == 2 && p.text.rfind("Isento do ICMS", 0) == 0) {
      achou = true;
      EXPECT_EQ(Length(p.text), 55u);
      EXPECT_EQ(p.fonts, FonteImpressao::Comprimir17);
      const std::string resto = textoEm(m, p.line + 1, 2, p.sheet);
      EXPECT_EQ(Length(resto), 25u) << resto;
    }
  EXPECT_TRUE(achou);
}

}  // namespace
}  // namespace vorna
