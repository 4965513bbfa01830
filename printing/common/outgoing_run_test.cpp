// The shared pieces of the self-numbering run that the goldens do not pin down one by one: the body-text and
// observation printers, and the tax-number and operation-code texts.
#include <gtest/gtest.h>

#include "platform/report/rdprint.h"
#include "printing/common/outgoing_run.h"
#include "printing/common/outgoing_texts.h"

namespace vorna::outgoing {
namespace {

struct Corpo : ::testing::Test {
  TF_Nota_Faturada form;
  TF_Nota_Faturada* variable = &form;
  LayoutAutoNumerado layout{};
  Nota nota{&variable, layout};

  Corpo() {
    layout.colunaTexto = 11;
    layout.colunaObservacao = 11;
    layout.larguraObservacao = 143;
    form.RDprint = std::make_unique<TRDprint>(PrinterSettings{});
    form.RDprint->TamanhoQteColunas = 160;
    form.RDprint->Abrir();
    nota.Linha = 40;
  }
  std::vector<std::pair<int, std::string>> placed() const {
    std::vector<std::pair<int, std::string>> out;
    for (const auto& p : form.RDprint->current().placements) out.emplace_back(p.line, p.text);
    return out;
  }
};

TEST_F(Corpo, TextRowsBreakAtCarriageReturnsAndCountEachBreak) {
  struct Case {
    std::string text;
    std::vector<std::pair<int, std::string>> placed;
    int linha, corpo;
  };
  const Case cases[] = {
      {"A\r\nB", {{40, "A"}, {41, "B"}}, 41, 1},
      {"sem quebra", {{40, "sem quebra"}}, 40, 0},
      {"Ação \"já\"", {{40, "Acao  ja "}}, 40, 0},
      {"A\nB", {{40, "A B"}}, 40, 0},               // no break: the component prints the line feed as a blank
      {"A\nB\rC", {{40, "AB"}, {41, "C"}}, 41, 1},  // a line feed before the break loses nothing after it
      {"A\r\n\r\nB\r\n", {{40, "A"}, {41, ""}, {42, "B"}}, 43, 3},
  };
  for (const Case& c : cases) {
    form.RDprint->dropSheetsFrom(1);
    nota.Linha = 40;
    nota.LinhasCorpo = 0;
    ImprimeTextoCorpo(c.text, nota);
    EXPECT_EQ(placed(), c.placed) << c.text;
    EXPECT_EQ(nota.Linha, c.linha) << c.text;
    EXPECT_EQ(nota.LinhasCorpo, c.corpo) << c.text;
  }
}

TEST_F(Corpo, ObservationsPrintUpToThreeSlicesOneLineEach) {
  ImprimeObservacao(std::string(300, 'x'), nota);
  auto p = placed();
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0], std::make_pair(40, std::string(143, 'x')));
  EXPECT_EQ(p[1], std::make_pair(41, std::string(143, 'x')));
  EXPECT_EQ(p[2], std::make_pair(42, std::string(14, 'x')));
  EXPECT_EQ(nota.Linha, 43);
  EXPECT_EQ(nota.LinhasCorpo, 3);

  ImprimeObservacao("", nota);
  EXPECT_EQ(nota.Linha, 43);
  ImprimeObservacao("linha um\r\nlinha dois", nota);
  EXPECT_EQ(placed().back(), std::make_pair(43, std::string("linha um linha dois")));
}

TEST(OutgoingTexts, ClientTaxNumberByKindOfPerson) {
  EXPECT_EQ(DocumentoCliente("J", "45987123000155"), "45.987.123/0001-55");
  EXPECT_EQ(DocumentoCliente("F", "12345678901"), "123.456.789-01");
  EXPECT_EQ(DocumentoCliente("E", "anything"), "00.000.000/0000-00");
  EXPECT_EQ(DocumentoCliente("J", "1234"), "12.34./-");  // pieces of the stored text, whatever its length
  EXPECT_EQ(InscricaoCliente("E", "AR-1"), "ISENTO");
  EXPECT_EQ(InscricaoCliente("J", "110042490114"), "110042490114");
  EXPECT_EQ(CodigoOperacao(" 5101 "), "5.101");
  EXPECT_EQ(CodigoOperacao("5101.1"), "5.101.1");
  EXPECT_EQ(NumeroNotaTexto(321), "000321");
}

}  // namespace
}  // namespace vorna::outgoing
