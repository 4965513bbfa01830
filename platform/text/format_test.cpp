#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/text/text.h"
#include "vorna/format.h"

namespace vorna {
namespace {

struct MaskCase {
  const char* mask;
  double value;
  const char* expected;
};

void PrintTo(const MaskCase& c, std::ostream* os) { *os << '"' << c.mask << "\" " << c.value; }

class FormatFloatMasks : public ::testing::TestWithParam<MaskCase> {};

TEST_P(FormatFloatMasks, PrintsAsTheForms) {
  const MaskCase& c = GetParam();
  EXPECT_EQ(FormatFloat(c.mask, c.value), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Money, FormatFloatMasks,
    ::testing::Values(MaskCase{"###,###,##0.00", 0, "0,00"}, MaskCase{"###,###,##0.00", 5, "5,00"},
                      MaskCase{"###,###,##0.00", 0.5, "0,50"}, MaskCase{"###,###,##0.00", 1234.5, "1.234,50"},
                      MaskCase{"###,###,##0.00", 1234567.891, "1.234.567,89"},
                      MaskCase{"###,###,##0.00", 123456789.1, "123.456.789,10"},
                      MaskCase{"###,###,##0.00", 1e9, "1.000.000.000,00"},
                      MaskCase{"###,###,##0.00", 999999999.995, "1.000.000.000,00"},
                      MaskCase{"###,###,##0.00", -1234.5, "-1.234,50"},
                      MaskCase{"###,###,##0.0000", 12.34567, "12,3457"},
                      MaskCase{"R$ #,##0.00", -1234.5, "-R$ 1.234,50"}));

INSTANTIATE_TEST_SUITE_P(
    QuantitiesAndWeights, FormatFloatMasks,
    ::testing::Values(MaskCase{"00#.###", 12.5, "012,5"}, MaskCase{"00#.###", 0, "000"},
                      MaskCase{"00#.###", 1.23456, "001,235"}, MaskCase{"00#.###", 1234.5, "1234,5"},
                      MaskCase{"00#.###", 0.0005, "000,001"}, MaskCase{",0.000", 1234.5, "1.234,500"},
                      MaskCase{",0.000", 0, "0,000"}, MaskCase{",0.00", 12345.678, "12.345,68"},
                      MaskCase{"#,###,###.000", 1234.5, "1.234,500"}, MaskCase{"#,###,###.000", 0.5, ",500"},
                      MaskCase{"#,###,###.000", 0, ",000"}, MaskCase{"#,##0.000", 0.5, "0,500"},
                      MaskCase{"#,##0.000", 1234567.25, "1.234.567,250"}, MaskCase{"#0.0", 0, "0,0"},
                      MaskCase{"#0.0", 7.25, "7,3"}, MaskCase{"#0.0", -7.25, "-7,3"},
                      MaskCase{"#.##", 0.05, ",05"}, MaskCase{"0.#", 5, "5"}, MaskCase{"#", 0, ""},
                      MaskCase{"#####.00", 0, ",00"}, MaskCase{"##%", 0, "%"}, MaskCase{"0,000", 5, "0.005"},
                      MaskCase{"###.###", 12.3456, "12,346"}, MaskCase{"#,#.#", 1234567, "1.234.567"},
                      MaskCase{"0,0.0", 1234567, "1.234.567,0"}));

INSTANTIATE_TEST_SUITE_P(
    BeyondTheMasksDigits, FormatFloatMasks,
    ::testing::Values(MaskCase{"000000", 42, "000042"}, MaskCase{"000000", 0, "000000"},
                      MaskCase{"000000", 1234567, "1234567"}, MaskCase{"00", 12345, "12345"},
                      MaskCase{"#,##0", 1234567, "1.234.567"}, MaskCase{"0.0", 123456.78, "123456,8"},
                      MaskCase{"#", 1200, "1200"}, MaskCase{"0", 1e20, "100000000000000000000"}));

// Delphi rounds the exact binary value taken to 18 significant digits, half away from zero.
INSTANTIATE_TEST_SUITE_P(
    Rounding, FormatFloatMasks,
    ::testing::Values(MaskCase{"0.00", 2.675, "2,67"},    // 2.67499999999999982236...
                      MaskCase{"0.00", 1.005, "1,00"},    // 1.00499999999999989341...
                      MaskCase{"0.00", 0.125, "0,13"},    // exact tie: away from zero
                      MaskCase{"0.00", -0.125, "-0,13"}, MaskCase{"0.00", 0.375, "0,38"},
                      MaskCase{"0.00", 0.045, "0,04"}, MaskCase{"0.0", 1.45, "1,4"},
                      MaskCase{"0", 0.5, "1"}, MaskCase{"0", 1.5, "2"}, MaskCase{"0", 2.5, "3"},
                      MaskCase{"0", -0.5, "-1"}, MaskCase{"0", 0.49999999999999994, "0"},
                      // 1000.00499999999999545...: its 18 digits read 1000.00500000000000, which rounds up.
                      MaskCase{"#,##0.00", 1000.005, "1.000,01"},
                      MaskCase{"0.00000000000000000000", 0.1, "0,10000000000000000600"}));

INSTANTIATE_TEST_SUITE_P(
    Sections, FormatFloatMasks,
    ::testing::Values(MaskCase{"0.00;(0.00);\"zero\"", 5, "5,00"}, MaskCase{"0.00;(0.00);\"zero\"", -5, "(5,00)"},
                      MaskCase{"0.00;(0.00);\"zero\"", 0, "zero"},
                      // a value that rounds to zero takes the zero section
                      MaskCase{"0.00;(0.00);\"zero\"", -0.001, "zero"},
                      MaskCase{"0.00;(0.00);\"zero\"", 0.004, "zero"},
                      // an empty or missing section falls back to the first, with the sign for negatives
                      MaskCase{"0.00;;\"nada\"", -5, "-5,00"}, MaskCase{"0.00;;\"nada\"", 0, "nada"},
                      MaskCase{"0.00;-0.00", 0, "0,00"}, MaskCase{"0.00;", -2, "-2,00"},
                      // a negative value rounding to zero never shows "-0"
                      MaskCase{"0.00", -0.001, "0,00"}, MaskCase{"#0.0", -0.04, "0,0"},
                      MaskCase{"0.00", -0.0, "0,00"}));

INSTANTIATE_TEST_SUITE_P(
    Literals, FormatFloatMasks,
    ::testing::Values(MaskCase{"\"a;b\" 0", 3, "a;b 3"}, MaskCase{"0 'kg'", 3, "3 kg"},
                      MaskCase{"0.0 kg", 12.5, "12,5 kg"}, MaskCase{"0 E", 5, "5 E"},
                      MaskCase{"'#'0", 7, "#7"}, MaskCase{"0 \"m²\"", 2, "2 m²"}, MaskCase{"0.00%", 12.5, "12,50%"},
                      MaskCase{"R$", 12, "R$"}));

INSTANTIATE_TEST_SUITE_P(
    Scientific, FormatFloatMasks,
    ::testing::Values(MaskCase{"0.00E+00", 12345, "1,23E+04"}, MaskCase{"0.00E+0", 1234567, "1,23E+6"}, MaskCase{"0.00E-00", 0.00012345, "1,23E-04"},
                      MaskCase{"0.00E-00", 12345, "1,23E04"}, MaskCase{"0E+0", 0, "0E+0"}));

TEST(FormatFloatSpecial, NotANumberAndInfinity) {
  EXPECT_EQ(FormatFloat("0.00", std::numeric_limits<double>::quiet_NaN()), "NAN");
  EXPECT_EQ(FormatFloat("0.00", std::numeric_limits<double>::infinity()), "INF");
  EXPECT_EQ(FormatFloat("0.00", -std::numeric_limits<double>::infinity()), "-INF");
  EXPECT_EQ(FormatFloat("", 7.5), "7,5");  // no mask: the plain text of the number
}

TEST(FloatToText, ShortestTextWithTheDecimalComma) {
  EXPECT_EQ(FloatToText(456), "456");
  EXPECT_EQ(FloatToText(7.5), "7,5");
  EXPECT_EQ(FloatToText(-7.5), "-7,5");
  EXPECT_EQ(FloatToText(0), "0");
  EXPECT_EQ(FloatToText(0.1 + 0.2), "0,3");
  EXPECT_EQ(FloatToText(1234567.25), "1234567,25");
  EXPECT_EQ(FloatToText(0.0001), "0,0001");
  EXPECT_EQ(FloatToText(0.00001), "0,00001");
  EXPECT_EQ(FloatToText(0.000001), "1E-6");
  EXPECT_EQ(FloatToText(-1.25e-7), "-1,25E-7");
  EXPECT_EQ(FloatToText(1e20), "1E20");
  EXPECT_EQ(FloatToText(1.5e15), "1,5E15");
  EXPECT_EQ(FloatToText(999999999999999), "999999999999999");
}

TEST(FormatCurrency, BankSlipAmounts) {
  EXPECT_EQ(FormatCurrency(1234.5), "R$ 1.234,50");
  EXPECT_EQ(FormatCurrency(0), "R$ 0,00");
  EXPECT_EQ(FormatCurrency(1000000), "R$ 1.000.000,00");
  EXPECT_EQ(FormatCurrency(-12.3), "-R$ 12,30");
}

TEST(StrToFloat, ReadsTheDecimalComma) {
  EXPECT_DOUBLE_EQ(StrToFloat("1234,56"), 1234.56);
  EXPECT_DOUBLE_EQ(StrToFloat(" -7,5 "), -7.5);
  EXPECT_DOUBLE_EQ(StrToFloat("7.5"), 7.5);  // a point when there is no comma
  EXPECT_DOUBLE_EQ(StrToFloat(",5"), 0.5);
  EXPECT_DOUBLE_EQ(StrToFloat("+3"), 3);
  EXPECT_DOUBLE_EQ(StrToFloat("1,5E3"), 1500);
  EXPECT_EQ(StrToFloat(FormatFloat("0.00", 2.675)), 2.67);
}

TEST(StrToFloat, RejectsWhatIsNotANumber) {
  for (const char* bad : {"", "  ", "abc", "1.234,56", "1,2,3", "12a", "-", ",", "1E", "1e+", "--1", "1 2"}) {
    EXPECT_THROW(StrToFloat(bad), EConvertError) << bad;
  }
  try {
    StrToFloat("abc");
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_NE(std::string(e.what()).find("'abc'"), std::string::npos);
  }
  EXPECT_THROW(StrToFloat("1e999"), EConvertError);
}

TEST(StrToInt, ReadsIntegersAndRejectsTheRest) {
  EXPECT_EQ(StrToInt("42"), 42);
  EXPECT_EQ(StrToInt(" -17 "), -17);
  EXPECT_EQ(StrToInt("+5"), 5);
  EXPECT_EQ(StrToInt("9223372036854775807"), std::numeric_limits<long long>::max());
  EXPECT_EQ(StrToInt("-9223372036854775808"), std::numeric_limits<long long>::min());
  for (const char* bad : {"", "x", "1,5", "9223372036854775808", "1 2", "-"}) {
    EXPECT_THROW(StrToInt(bad), EConvertError) << bad;
  }
  EXPECT_EQ(IntToStr(-120), "-120");
}

}  // namespace
}  // namespace vorna
