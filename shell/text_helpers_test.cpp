#include "shell/text_helpers.h"

#include <gtest/gtest.h>

namespace vorna {
namespace {

TEST(TextHelpersAlign, CountsFromTheUntrimmedLength) {
  EXPECT_EQ(AlignRight("", 5), "     ");
  EXPECT_EQ(AlignRight("   ", 5), "  ");
  EXPECT_EQ(AlignRight("123456", 4), "123456");  // never cut
  EXPECT_EQ(AlignRight("  12 ", 8), "   12");    // three blanks: the two and one trimmed blanks are lost
  EXPECT_EQ(AlignRight("Ação", 6), "  Ação");    // characters, not bytes
  EXPECT_EQ(AlignLeft("Ação", 6), "Ação  ");
  EXPECT_EQ(AlignLeft(" ab ", 6), "ab  ");
  EXPECT_EQ(AlignLeft("abcdef", 3), "abcdef");
  EXPECT_EQ(PadLeftSpaces(" ã ", 5), "   ã ");     // no trimming
  EXPECT_EQ(PadLeftSpaces("123456", 4), "123456");
}

TEST(TextHelpersTrim, BlanksOnly) {
  EXPECT_EQ(TrimSpaces("     "), "");
  EXPECT_EQ(TrimSpaces("    x"), "x");
  EXPECT_EQ(TrimSpaces("\t x \n"), "\t x \n");
  EXPECT_EQ(TrimSpaces("  São Paulo  "), "São Paulo");
  EXPECT_EQ(TrimLeftSpaces("  a  "), "a  ");
  EXPECT_EQ(TrimRightSpaces("  a  "), "  a");
}

TEST(TextHelpersRepeat, CopiesAndEmptyForNoCount) {
  EXPECT_EQ(RepeatChar('*', 3), "***");
  EXPECT_EQ(RepeatChar(U'ç', 2), "çç");
  EXPECT_EQ(RepeatChar('*', 0), "");
  EXPECT_EQ(RepeatChar('*', -2), "");
  EXPECT_EQ(RepeatText("ab", 3), "ababab");
  EXPECT_EQ(RepeatText("ab", -1), "");
  EXPECT_EQ(SpacesText(2), "  ");
  EXPECT_EQ(SpacesText(-1), "");
}

TEST(TextHelpersDates, MonthNamesAndSplit) {
  EXPECT_EQ(MonthName(1), "Janeiro");
  EXPECT_EQ(MonthName(3), "Março");
  EXPECT_EQ(MonthNameLong(12), "Dezembro");
  EXPECT_EQ(MonthName(0), "");
  EXPECT_EQ(MonthName(13), "");
  DateTimeParts p;
  SplitDateTime(p, EncodeDateTime({2024, 3, 5, 7, 8, 9, 45}));
  EXPECT_EQ(p.year, 2024);
  EXPECT_EQ(p.month, 3);
  EXPECT_EQ(p.day, 5);
  EXPECT_EQ(p.hour, 7);
  EXPECT_EQ(p.minute, 8);
  EXPECT_EQ(p.second, 9);
  EXPECT_EQ(p.millisecond, 45);
}

TEST(TextHelpersStrip, SpecialCharactersKeepTheLength) {
  EXPECT_EQ(StripSpecialChars("Ação"), "Acao");
  EXPECT_EQ(StripSpecialChars("Ü ü"), "Ü ü");
  EXPECT_EQ(StripSpecialChars("a\"b'c"), "a b c");
  EXPECT_EQ(StripSpecialChars(""), "");
  EXPECT_EQ(StripSpecialChars("ÀÁÂÃÄÅÆ Ç ÈÉÊË ¡ÌÍÎÏ Ð Ñ ÒÓÔÕÖØ ÙÚÛ ÝŸ"), "AAAAAAA C EEEE IIIII D N OOOOOO UUU YY");
  EXPECT_EQ(StripSpecialChars("àáâãäåæ ß ¢ç èéêë ƒ ìíîï ñ §°ºòóôõöø µùúû ¥ýÿ ² ³ ª¦"),
            "aaaaaaa b cc eeee f iiii n ooooooooo uuuu yyy 2 3 aa");
  EXPECT_EQ(StripSpecialChars("Œœ Š Žž"), "RS S Zz");
  EXPECT_EQ(StripSpecialChars("£¤©¬±¶¼½¾¿Þ÷þ”†‡"), std::string(16, ' '));
  // kept as they are
  const std::string kept = "\u00A0¨«\u00AD®¯´·¸¹»×Üðü“’ ~";
  EXPECT_EQ(StripSpecialChars(kept), kept);
  const std::string text = "Razão \"Social\" – Ñandú © 2024";
  EXPECT_EQ(Length(StripSpecialChars(text)), Length(text));
}

TEST(TextHelpersStrip, RemoveAccentsTable) {
  EXPECT_EQ(RemoveAccents("Ü"), "U");
  EXPECT_EQ(RemoveAccents("Å"), "Å");
  EXPECT_EQ(RemoveAccents("ÀÁÂÃÄ Ç ÈÉÊË ÌÍÎÏ Ñ ÒÓÔÕÖ ÙÚÛÜ"), "AAAAA C EEEE IIII N OOOOO UUUU");
  EXPECT_EQ(RemoveAccents("àáâãä ç èéêë ìíîï ñ òóôõö ùúûü"), "aaaaa c eeee iiii n ooooo uuuu");
  EXPECT_EQ(RemoveAccents("ÆÐØÝåæøýþÿ \"'"), "ÆÐØÝåæøýþÿ \"'");
}

TEST(TextHelpersReplace, CharactersAndTexts) {
  EXPECT_EQ(ReplaceChar("a,b,c", ',', ';'), "a;b;c");
  EXPECT_EQ(ReplaceChar("ação", U'ç', U'c'), "acão");
  EXPECT_EQ(ReplaceChar("a-b", '-', U'–'), "a–b");
  EXPECT_EQ(ReplaceChar("", 'a', 'b'), "");
  EXPECT_EQ(ReplaceAllText("aaa", "aa", "b"), "ba");
  EXPECT_EQ(ReplaceAllText("a\nb\nc", "\n", ""), "abc");
  EXPECT_EQ(ReplaceAllText("São São", "ã", "a"), "Sao Sao");
  EXPECT_EQ(ReplaceAllText("abc", "", "x"), "abc");
  EXPECT_EQ(ReplaceAllText("abc", "x", "y"), "abc");
  EXPECT_EQ(ReplaceAllText("Abc abc", "abc", "x"), "Abc x");  // case-sensitive
  EXPECT_EQ(ReplaceAllText("xx", "x", "xx"), "xxxx");          // no rescan of what was put in
}

TEST(TextHelpersJoin, LinesBecomeOneLine) {
  EXPECT_EQ(JoinLines("a\r\n\r\nb"), "a  b");
  EXPECT_EQ(JoinLines("a\n\nb"), "a  b");
  EXPECT_EQ(JoinLines("  só uma linha \t"), "só uma linha");
  EXPECT_EQ(JoinLines("um\rdois\r\ntrês\n"), "um dois três");
  EXPECT_EQ(JoinLines(""), "");
  EXPECT_EQ(JoinLines("\r\n\r\n"), "");
}

TEST(TextHelpersTaxNumbers, CnpjAndCpfMasksWorkOnTheVariable) {
  std::string cnpj = "12.345.678/0001-90";
  EXPECT_EQ(FormatCnpj(cnpj), "12.345.678/0001-90");
  EXPECT_EQ(cnpj, "12.345.678/0001-90");
  std::string shortCnpj = "1234";
  EXPECT_EQ(FormatCnpj(shortCnpj), "00.000.000/0012-34");
  EXPECT_EQ(shortCnpj, "00.000.000/0012-34");
  std::string longCnpj = "123456780001909";
  EXPECT_EQ(FormatCnpj(longCnpj), "12.345.678/0001-90");  // the 15th digit is dropped
  std::string zeros = "0012345678000190";
  EXPECT_EQ(FormatCnpj(zeros), "12.345.678/0001-90");  // read as a number: leading zeros go first
  std::string cpf = "1234";
  EXPECT_EQ(FormatCpf(cpf), "000.000.012-34");
  EXPECT_EQ(cpf, "000.000.012-34");
  std::string fullCpf = "123.456.789-09";
  EXPECT_EQ(FormatCpf(fullCpf), "123.456.789-09");
}

TEST(TextHelpersTaxNumbers, NoDigitsFailsAndKeepsTheVariable) {
  std::string empty = "";
  EXPECT_THROW(FormatCnpj(empty), EConvertError);
  EXPECT_EQ(empty, "");
  std::string letters = "ISENTO";
  EXPECT_THROW(FormatCpf(letters), EConvertError);
  EXPECT_EQ(letters, "ISENTO");
}

TEST(TextHelpersNumbers, TextNumericValue) {
  EXPECT_DOUBLE_EQ(TextNumericValue("-1.234,56"), -1234.56);
  EXPECT_DOUBLE_EQ(TextNumericValue("12,3,4"), 12.34);
  EXPECT_EQ(TextNumericValue("abc"), 0);
  EXPECT_DOUBLE_EQ(TextNumericValue(" -5"), 5);
  EXPECT_DOUBLE_EQ(TextNumericValue("R$ 1.500,00"), 1500);
  EXPECT_DOUBLE_EQ(TextNumericValue("12,"), 12);
  EXPECT_EQ(TextNumericValue(""), 0);
  EXPECT_EQ(TextNumericValue("-"), 0);
  EXPECT_DOUBLE_EQ(TextNumericValue("-,5"), -0.5);
  EXPECT_DOUBLE_EQ(TextNumericValue("1.5"), 15);  // a point is a thousands point here
}

TEST(TextHelpersNumbers, ControlNumericValue) {
  EXPECT_EQ(ControlNumericValue(TControl("EdtSif", "EdtSif")), 0);
  EXPECT_DOUBLE_EQ(ControlNumericValue(TControl("EdtSif", "1.234,5")), 1234.5);
  EXPECT_DOUBLE_EQ(ControlNumericValue(TControl("EdtPeso", "edtpeso 12")), 12);  // only the exact name counts
  EXPECT_EQ(ControlNumericValue(TControl("EdtSif", "")), 0);
}

}  // namespace
}  // namespace vorna
