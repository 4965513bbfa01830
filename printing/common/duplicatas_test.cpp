// The duplicatas' shared texts: slices of the amount in words, month names in capitals, the masks' empty box.
#include <gtest/gtest.h>

#include "printing/common/duplicatas.h"

namespace vorna::common {
namespace {

TEST(Duplicatas, SlicesOfTheAmountInWords) {
  const std::string duzentos = std::string(100, 'a') + std::string(100, 'ç');
  // The last slice takes what is left: 200 - 90 - 90 = 20.
  const auto f = FatiasExtenso(duzentos, 90, 3);
  ASSERT_EQ(f.size(), 3u);
  EXPECT_EQ(Length(f[0]), 90);
  EXPECT_EQ(Length(f[1]), 90);
  EXPECT_EQ(Length(f[2]), 20);  // characters, not bytes
  // A short text still gives the number of slices asked for, the unused ones empty.
  EXPECT_EQ(FatiasExtenso("cem reais", 43, 3), (std::vector<std::string>{"cem reais", "", ""}));

  TExtenso extenso;
  const std::string e = ExtensoAsteriscos(extenso, 150);
  // The words and their space take 24 characters, so 159 in all: more than the 129 of three slices
  // of 43, which leaves the third one full.
  EXPECT_EQ(e, "cento e cinquenta reais " + std::string(135, '*'));
  EXPECT_EQ(Length(FatiasExtenso(e, 43, 3)[2]), 43);
}

TEST(Duplicatas, MonthNamesKeepTheirAccentedLetters) {
  // The expected text pins that the ç stays small while the plain letters become capitals.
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
  // An empty type takes the same mask as F. Punctuated input comes out unchanged, and input
  // without digits gives an empty text instead of the mask's bare punctuation.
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
