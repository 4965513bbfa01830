// The body printers of the self-numbering run that the goldens do not pin down one by one, the invoicing window
// as a document (a member the host left empty is an error naming it), and the tax-number and operation-code texts.
#include <gtest/gtest.h>

#include "platform/report/rdprint.h"
#include "printing/common/outgoing_texts.h"
#include "printing/outgoing/documento_nota_faturada.h"
#include "printing/outgoing/nota_saida.h"

namespace vorna::outgoing {
namespace {

// A window with only its printer set, opened at 160 columns, and a document on it whose current
// line is 40. The document is given the address of `variable`, so form and variable are declared
// before nota and outlive it.
struct Corpo : ::testing::Test {
  TF_Nota_Faturada form;
  TF_Nota_Faturada* variable = &form;
  DocumentoNotaFaturada nota{&variable};

  Corpo() {
    form.RDprint = std::make_unique<TRDprint>(PrinterSettings{});
    form.RDprint->TamanhoQteColunas = 160;
    form.RDprint->Abrir();
    nota.Trabalho().Linha = 40;
  }
  // Gives line and text of what stands on the current sheet, in the order of its placements.
  // Columns are left out, so these tests do not check them.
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
    // The sheet, the line and the count are reset because all cases share one fixture; otherwise
    // the placements of earlier cases would still be compared.
    form.RDprint->dropSheetsFrom(1);
    nota.Trabalho().Linha = 40;
    nota.Trabalho().LinhasCorpo = 0;
    ImprimeTextoCorpo(nota, c.text, 11);
    EXPECT_EQ(placed(), c.placed) << c.text;
    EXPECT_EQ(nota.Trabalho().Linha, c.linha) << c.text;
    EXPECT_EQ(nota.Trabalho().LinhasCorpo, c.corpo) << c.text;
  }
}

TEST_F(Corpo, ObservationsPrintUpToThreeSlicesOneLineEach) {
  ImprimeObservacao(nota, std::string(300, 'x'), 143, 11);
  auto p = placed();
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0], std::make_pair(40, std::string(143, 'x')));
  EXPECT_EQ(p[1], std::make_pair(41, std::string(143, 'x')));
  EXPECT_EQ(p[2], std::make_pair(42, std::string(14, 'x')));
  EXPECT_EQ(nota.Trabalho().Linha, 43);
  EXPECT_EQ(nota.Trabalho().LinhasCorpo, 3);

  ImprimeObservacao(nota, "", 143, 11);
  EXPECT_EQ(nota.Trabalho().Linha, 43);
  ImprimeObservacao(nota, "linha um\r\nlinha dois", 143, 11);
  EXPECT_EQ(placed().back(), std::make_pair(43, std::string("linha um linha dois")));
}

TEST_F(Corpo, TheWindowAsADocumentNamesWhatTheHostLeftOut) {
  // Returns the message of the exception, or "no error" when nothing was thrown, so a missing
  // error shows up as a plain text mismatch.
  const auto erro = [](const std::function<void()>& f) {
    try {
      f();
    } catch (const std::exception& e) {
      return std::string(e.what());
    }
    return std::string("no error");
  };
  // The fixture never sets Q_Fatura, and Q_Inventada is an invented name; both must give the same
  // wording, each with its own name.
  EXPECT_EQ(erro([&] { nota.Consulta("Q_Fatura"); }), "TF_Nota_Faturada: o componente Q_Fatura não existe");
  EXPECT_EQ(erro([&] { nota.Consulta("Q_Inventada"); }), "TF_Nota_Faturada: o componente Q_Inventada não existe");
  EXPECT_EQ(erro([&] { nota.Janela("Inventado"); }), "TF_Nota_Faturada: o valor Inventado não existe");
  // ModoNumeracao is refused for writing, while the next two calls show values that can be written
  // through the document.
  EXPECT_EQ(erro([&] { nota.DefineJanela("ModoNumeracao", Variant::fromDouble(1)); }),
            "TF_Nota_Faturada: o valor ModoNumeracao não pode ser alterado");
  nota.DefineJanela("NumeroProximaNota", Variant::fromDouble(12));
  nota.DefineJanela("ValorExtenso", Variant::fromString("DOZE REAIS"));
  EXPECT_EQ(form.NumeroProximaNota, 12);
  EXPECT_EQ(nota.Janela("ValorExtenso").toString(), "DOZE REAIS");
  // The document can be built on a null window; the error comes only when the window is used.
  TF_Nota_Faturada* vazio = nullptr;
  DocumentoNotaFaturada semJanela(&vazio);
  EXPECT_EQ(erro([&] { semJanela.RD(); }), "TF_Nota_Faturada: a janela F_Nota_Faturada não existe");
}

// Kind "E" gives fixed texts whatever is stored. The operation code is trimmed and gets a point
// after its first digit, and the invoice number is padded with zeros to six digits.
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
