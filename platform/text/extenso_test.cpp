#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "platform/text/text.h"

namespace vorna {
namespace {

struct WordsCase {
  double value;
  const char* text;
};

class AmountInWords : public ::testing::TestWithParam<WordsCase> {};

TEST_P(AmountInWords, AsAChequeIsWritten) {
  TExtenso extenso;
  extenso.Value = GetParam().value;
  EXPECT_EQ(extenso.Text(), GetParam().text) << GetParam().value;
}

INSTANTIATE_TEST_SUITE_P(
    Table, AmountInWords,
    ::testing::Values(
        WordsCase{0, "zero reais"}, WordsCase{1, "um real"}, WordsCase{2, "dois reais"},
        WordsCase{3, "três reais"}, WordsCase{14, "quatorze reais"}, WordsCase{16, "dezesseis reais"},
        WordsCase{21, "vinte e um reais"}, WordsCase{100, "cem reais"}, WordsCase{101, "cento e um reais"},
        WordsCase{110, "cento e dez reais"}, WordsCase{200, "duzentos reais"},
        WordsCase{999, "novecentos e noventa e nove reais"}, WordsCase{1000, "mil reais"},
        WordsCase{1001, "mil e um reais"}, WordsCase{1100, "mil e cem reais"},
        WordsCase{1500, "mil e quinhentos reais"}, WordsCase{1020, "mil e vinte reais"},
        WordsCase{1234.56, "mil duzentos e trinta e quatro reais e cinquenta e seis centavos"},
        WordsCase{2000, "dois mil reais"}, WordsCase{21000, "vinte e um mil reais"},
        WordsCase{100000, "cem mil reais"}, WordsCase{101000, "cento e um mil reais"},
        WordsCase{1000000, "um milhão de reais"}, WordsCase{1000001, "um milhão e um reais"},
        WordsCase{1001000, "um milhão e mil reais"},
        WordsCase{2500000, "dois milhões e quinhentos mil reais"},
        WordsCase{1234567, "um milhão duzentos e trinta e quatro mil quinhentos e sessenta e sete reais"},
        WordsCase{1000000000, "um bilhão de reais"}, WordsCase{3000000000, "três bilhões de reais"},
        WordsCase{2000500000, "dois bilhões e quinhentos mil reais"},
        WordsCase{0.5, "cinquenta centavos"}, WordsCase{0.01, "um centavo"},
        WordsCase{1.01, "um real e um centavo"}, WordsCase{1000000.5, "um milhão de reais e cinquenta centavos"},
        WordsCase{0.005, "um centavo"},  // rounds as the printed amount does
        WordsCase{0.004, "zero reais"},
        WordsCase{999999999999.99,
                  "novecentos e noventa e nove bilhões novecentos e noventa e nove milhões novecentos e noventa e "
                  "nove mil novecentos e noventa e nove reais e noventa e nove centavos"}));

TEST(AmountInWordsRange, RefusesNegativeAndTooLargeValues) {
  TExtenso extenso;
  for (double bad : {-0.01, -1000.0, 1e12, 999999999999.996, std::nan(""), HUGE_VAL}) {
    extenso.Value = bad;
    EXPECT_THROW(extenso.Text(), std::invalid_argument) << bad;
  }
}

}  // namespace
}  // namespace vorna
