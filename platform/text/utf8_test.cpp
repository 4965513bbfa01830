#include <gtest/gtest.h>

#include "platform/text/letter_case.h"
#include "platform/text/text.h"

namespace vorna {
namespace {

TEST(Utf8Characters, LengthAndCopyCountCharactersNotBytes) {
  EXPECT_EQ(Length(""), 0u);
  EXPECT_EQ(Length("Ação"), 4u);
  EXPECT_EQ(Length("São João – 10€"), 14u);
  EXPECT_EQ(Length("\xF0\x9F\x90\x84"), 1u);  // one character outside the basic plane

  EXPECT_EQ(Copy("Ação Ltda", 1, 4), "Ação");
  EXPECT_EQ(Copy("Ação Ltda", 3, 2), "ão");
  EXPECT_EQ(Copy("Ação", 0, 2), "Aç");    // index below 1 is taken as 1
  EXPECT_EQ(Copy("Ação", 3, 99), "ão");   // count past the end stops at the end
  EXPECT_EQ(Copy("Ação", 5, 1), "");      // index past the end
  EXPECT_EQ(Copy("Ação", 2, 0), "");
  EXPECT_EQ(Copy("Ação", 2, -3), "");

  // The view is the same characters, inside the text.
  const std::string text = "Ação \xE9z\xC3";
  for (long index = -1; index <= 10; ++index)
    for (long count = -1; count <= 10; ++count) {
      const std::string_view view = CopyView(text, index, count);
      EXPECT_EQ(std::string(view), Copy(text, index, count)) << index << " " << count;
      if (!view.empty()) {
        EXPECT_TRUE(view.data() >= text.data() && view.data() + view.size() <= text.data() + text.size());
      }
    }
}

TEST(Utf8Characters, PosGivesTheCharacterPosition) {
  EXPECT_EQ(Pos("Ltda", "Ação Ltda"), 6);
  EXPECT_EQ(Pos("ç", "Ação"), 2);
  EXPECT_EQ(Pos("x", "Ação"), 0);
  EXPECT_EQ(Pos("", "Ação"), 0);
  EXPECT_EQ(Pos("Ação Ltda S/A", "Ação"), 0);
  // A byte sequence that only matches inside a character is no occurrence.
  EXPECT_EQ(Pos("\xA7", "\xC3\xA7" "a\xA7"), 3);
}

TEST(Utf8Characters, InvalidBytesAreOneCharacterEachAndKept) {
  const std::string bad = "a\xE9z\xC3";  // a Latin-1 é and a cut sequence
  EXPECT_EQ(Length(bad), 4u);
  EXPECT_EQ(Copy(bad, 2, 1), "\xE9");
  EXPECT_EQ(fromUtf32(toUtf32(bad)), bad);
  EXPECT_EQ(Length("\xC0\x80"), 2u);        // overlong form of NUL
  EXPECT_EQ(Length("\xED\xA0\x80"), 3u);    // encoded surrogate
}

TEST(Utf8Characters, CaseChangesOnlyAsciiLetters) {
  EXPECT_EQ(UpperCase("ação são joão"), "AçãO SãO JOãO");
  EXPECT_EQ(LowerCase("AÇÃO Ltda"), "aÇÃo ltda");
}

// What an edit in one case does to a text: every letter with a partner of the other case changes, the rest stays.
TEST(Utf8Characters, AnsiCaseChangesEveryLetterWithAPartner) {
  struct Case {
    const char* text;
    const char* upper;
    const char* lower;
  };
  for (const Case& c : {
           Case{"Caminhão baú", "CAMINHÃO BAÚ", "caminhão baú"},
           Case{"àáâãäåæçèéêëìíîïðñòóôõöøùúûüýþ", "ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝÞ", "àáâãäåæçèéêëìíîïðñòóôõöøùúûüýþ"},
           Case{"ÿ ÷ × ß µ ª º", "Ÿ ÷ × ß µ ª º", "ÿ ÷ × ß µ ª º"},
           Case{"ąčęłńőšűžĳ ĸŉ", "ĄČĘŁŃŐŠŰŽĲ ĸŉ", "ąčęłńőšűžĳ ĸŉ"},
           Case{"ıſ İ", "IS İ", "ıſ i"},
           Case{"ελληνικά άς", "ΕΛΛΗΝΙΚΆ ΆΣ", "ελληνικά άς"},
           Case{"Москва ёж", "МОСКВА ЁЖ", "москва ёж"},
           Case{"Nº 12-b, 10€ \xF0\x9F\x90\x84 a\xE9z", "Nº 12-B, 10€ \xF0\x9F\x90\x84 A\xE9Z",
                "nº 12-b, 10€ \xF0\x9F\x90\x84 a\xE9z"},
           Case{"", "", ""},
       }) {
    EXPECT_EQ(AnsiUpperCase(c.text), c.upper) << c.text;
    EXPECT_EQ(AnsiLowerCase(c.text), c.lower) << c.text;
    EXPECT_EQ(Length(AnsiUpperCase(c.text)), Length(c.text)) << c.text;
  }
  // The library's own rule stays: a to z only.
  EXPECT_EQ(UpperCase("Caminhão baú"), "CAMINHãO BAú");
}

TEST(Utf8Characters, Utf32RoundTrip) {
  const std::string s = "Ação – 10€ \xF0\x9F\x90\x84";
  const std::u32string u = toUtf32(s);
  EXPECT_EQ(u.size(), Length(s));
  EXPECT_EQ(u[1], U'ç');
  EXPECT_EQ(fromUtf32(u), s);
  EXPECT_EQ(fromCodePoint(U'é'), "é");
  EXPECT_EQ(fromCodePoint(0x110000), "\xEF\xBF\xBD");
}

TEST(Utf8Characters, TrimDropsControlsAndBlanksAtBothEnds) {
  EXPECT_EQ(Trim("\t  São Paulo \r\n"), "São Paulo");
  EXPECT_EQ(Trim("   "), "");
  EXPECT_EQ(Trim("\xC2\xA0x\xC2\xA0"), "\xC2\xA0x\xC2\xA0");  // a no-break space is no control
}

TEST(CodePages, Cp1252BothWays) {
  EXPECT_EQ(toCodePage("Ação €1 “x” Œ", 1252), "A\xE7\xE3o \x80" "1 \x93x\x94 \x8C");
  EXPECT_EQ(fromCodePage("A\xE7\xE3o \x80" "1 \x93x\x94 \x8C", 1252), "Ação €1 “x” Œ");
  // The five bytes 1252 leaves undefined read as C1 controls, which no printer gets: they go back as blanks.
  for (int b = 0; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    const bool controle = b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
    EXPECT_EQ(toCodePage(fromCodePage(byte, 1252), 1252), controle ? " " : byte) << b;
  }
}

TEST(CodePages, Cp850BothWays) {
  EXPECT_EQ(toCodePage("Ação é ÇÃ º", 850), "A\x87\xC6o \x82 \x80\xC7 \xA7");
  EXPECT_EQ(fromCodePage("\x87\xC6\xA0\x82\xB5", 850), "çãáéÁ");
  for (int b = 0; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    EXPECT_EQ(toCodePage(fromCodePage(byte, 850), 850), byte) << b;
  }
}

TEST(CodePages, MissingLettersFallBackToThePlainLetter) {
  EXPECT_EQ(toCodePage("Œ€ŠŽ ăőŁ", 850), "??SZ aoL");
  EXPECT_EQ(toCodePage("ăőŁ✓", 1252), "aoL?");
  EXPECT_EQ(toCodePage("\xE9", 1252), "?");  // not UTF-8: no byte of it reaches the printer
  EXPECT_THROW(toCodePage("x", 437), std::invalid_argument);
  EXPECT_THROW(fromCodePage("x", 65001), std::invalid_argument);
}

// What a stored text may hold against what a printer may get: every control a blank, the pair CR LF one blank,
// a byte that is not UTF-8 a '?', all else as it was.
TEST(PrintableText, StoredTextIsTextOnly) {
  struct Caso {
    std::string texto, esperado, comLinhas;
  };
  const Caso casos[] = {
      {"Rua das Palmeiras, 1200", "Rua das Palmeiras, 1200", "Rua das Palmeiras, 1200"},
      {"Ação ÇÃ € “x” ✓", "Ação ÇÃ € “x” ✓", "Ação ÇÃ € “x” ✓"},
      {"Rua\r\ndas\r\n", "Rua das ", "Rua\r\ndas\r\n"},
      {"a\rb\nc\n\rd", "a b c  d", "a b c  d"},
      {"\r\r\n\n", "   ", " \r\n "},
      {std::string("\0\x1b@\x0c\x0e\x0f\x1b" "C\x01\x7f", 10), "  @    C  ", "  @    C  "},
      {"\xC2\x80|\xC2\x81|\xC2\x9B|\xC2\x9F|\xC2\xA0", " | | | |\xC2\xA0", " | | | |\xC2\xA0"},
      {"\x9b" "2J \xE9t\xC3 \xF0\x9F\x98", "?2J ?t? ???", "?2J ?t? ???"},
      {"\xED\xA0\x80 \xC0\xAF", "??? ??", "??? ??"},  // a surrogate, an overlong form
      {"", "", ""},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(printableText(c.texto), c.esperado) << c.texto;
    EXPECT_EQ(printableText(c.texto, LineBreaks::Kept), c.comLinhas) << c.texto;
  }
  // Every C0 and C1 control, one at a time, and DEL.
  for (char32_t c = 0; c < 0xA0; ++c) {
    const std::string texto = "a" + fromCodePoint(c) + "b";
    const bool controle = c < 0x20 || c >= 0x7F;
    EXPECT_EQ(printableText(texto), controle ? "a b" : texto) << static_cast<unsigned>(c);
  }
}

// What the encoder gives a printer: no byte of 0x80..0x9F that the code page does not print, whatever it is handed.
TEST(PrintableText, TheEncoderGivesNoControlOfTheCodePage) {
  std::string todos;
  for (char32_t c = 0x80; c < 0x100; ++c) todos += fromCodePoint(c);
  todos += "\x80\x81\x9f\xff";  // not UTF-8
  for (int pagina : {850, 1252}) {
    const std::string bytes = toCodePage(todos, pagina);
    for (unsigned char b : bytes) {
      if (pagina == 1252) {
        EXPECT_TRUE(b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D) << static_cast<int>(b);
      }
    }
    EXPECT_EQ(bytes.substr(0, 32), std::string(32, ' ')) << pagina;  // the C1 controls
    EXPECT_EQ(bytes.substr(bytes.size() - 4), "????") << pagina;
  }
  EXPECT_EQ(toCodePage("\x1b\x0f" "x\r\n", 850), "\x1b\x0f" "x\r\n");  // the caller's own codes pass
}

}  // namespace
}  // namespace vorna
