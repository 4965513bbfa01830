// The duplicatas' shared texts: the amount in words and its slices on the window, month names in capitals, the
// masks' empty box.
#include <gtest/gtest.h>

#include "printing/outgoing/duplicatas.h"
#include "tests/support/documento_teste.h"

namespace vorna::common {
namespace {

TEST(Duplicatas, SlicesOfTheAmountInWordsOnTheWindow) {
  std::string duzentos(100, 'a');
  // The text is 200 characters in 300 bytes. At width 90 the second slice holds 10 "a" and 80 "ç",
  // which is 90 characters but 170 bytes, so a count in bytes would fail here.
  for (int i = 0; i < 100; ++i) duzentos += "ç";  // two bytes each: slices count characters
  TExtenso extenso;
  const std::string asteriscos = ExtensoAsteriscos(extenso, 150);
  EXPECT_EQ(asteriscos, "cento e cinquenta reais " + std::string(135, '*'));
  struct Case {
    std::string texto;
    int largura;
    std::vector<long> comprimentos;  // of LinhaExtenso1..3
  };
  const Case cases[] = {
      {duzentos, 90, {90, 90, 20}},
      {"cem reais", 43, {9, 0, 0}},  // slices the text does not reach are empty
      {asteriscos, 43, {43, 43, 43}},
  };
  for (const auto& c : cases) {
    testing::DocumentoTeste doc;
    for (const char* n : {"ValorExtenso", "LinhaExtenso1", "LinhaExtenso2", "LinhaExtenso3"}) doc.janela[n] = Variant();
    ExtensoNaJanela(doc, c.texto, c.largura);
    EXPECT_EQ(doc.janela["ValorExtenso"].toString(), c.texto);
    std::string junto;
    for (int i = 0; i < 3; ++i) {
      const std::string fatia = doc.janela["LinhaExtenso" + std::to_string(i + 1)].toString();
      EXPECT_EQ(Length(fatia), c.comprimentos[static_cast<std::size_t>(i)]) << c.texto << " " << i;
      junto += fatia;
    }
    // Joined in order, the slices must give back the start of the text with nothing lost or
    // repeated at a cut, and whatever lies past three widths is dropped.
    EXPECT_EQ(junto, Copy(c.texto, 1, 3L * c.largura));
  }
}

TEST(Duplicatas, MonthNamesKeepTheirAccentedLetters) {
  // The expected text keeps the "ç" in lower case among the capitals.
  EXPECT_EQ(MesMaiusculo(EncodeDate(2026, 3, 5)), "MARçO");
  EXPECT_EQ(DataExtensoMaiusculo(EncodeDate(2026, 3, 5)), "05 DE MARçO DE 2026");
  EXPECT_EQ(DataExtensoMaiusculo(EncodeDate(2027, 12, 31)), "31 DE DEZEMBRO DE 2027");
}

TEST(Duplicatas, TaxNumbersWithoutDigitsLeaveAnEmptyBox) {
  struct Case {
    const char* tipo;
    const char* cgc;
    const char* texto;
  };
  // An empty person type takes the same mask as "F", and input already masked comes out unchanged.
  const Case cases[] = {
      {"J", "45987123000155", "45.987.123/0001-55"},
      {"J", "45.987.123/0001-55", "45.987.123/0001-55"},
      {"F", "12345678909", "123.456.789-09"},
      {"", "12345678909", "123.456.789-09"},
      {"J", "", ""},
      {"F", "ISENTO", ""},
      {"J", " - / ", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(DocumentoPorTipoPessoa(c.tipo, c.cgc), c.texto) << c.tipo << " " << c.cgc;
}

}  // namespace
}  // namespace vorna::common
