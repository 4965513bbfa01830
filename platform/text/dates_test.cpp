#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/text/text.h"

namespace vorna {
namespace {

TEST(TDateTimeValues, DaysSince1899) {
  EXPECT_EQ(EncodeDate(1899, 12, 30), 0);
  EXPECT_EQ(EncodeDate(1900, 1, 1), 2);
  EXPECT_EQ(EncodeDate(2000, 1, 1), 36526);
  EXPECT_EQ(EncodeDate(2024, 2, 29), 45351);
  EXPECT_EQ(EncodeDate(1899, 12, 29), -1);
  EXPECT_DOUBLE_EQ(EncodeTime(6, 0, 0, 0), 0.25);
  EXPECT_DOUBLE_EQ(EncodeDateTime({1899, 12, 29, 6, 0, 0, 0}), -1.25);  // the time counts forward before 1899
}

TEST(TDateTimeValues, InvalidDatesAndTimesAreRefused) {
  EXPECT_THROW(EncodeDate(2023, 2, 29), EConvertError);
  EXPECT_THROW(EncodeDate(2024, 13, 1), EConvertError);
  EXPECT_THROW(EncodeDate(0, 1, 1), EConvertError);
  EXPECT_THROW(EncodeDate(1900, 2, 29), EConvertError);
  EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
  EXPECT_THROW(EncodeTime(0, 60, 0, 0), EConvertError);
}

TEST(TDateTimeValues, DecodeRoundTripsEveryDayAndRoundsToTheMillisecond) {
  for (int y : {1, 1600, 1899, 1900, 2000, 2024, 9999}) {
    for (int m = 1; m <= 12; ++m) {
      const DateParts p = DecodeDateTime(EncodeDate(y, m, 28));
      EXPECT_EQ(p.year, y);
      EXPECT_EQ(p.month, m);
      EXPECT_EQ(p.day, 28);
    }
  }
  const DateParts p = DecodeDateTime(EncodeDateTime({2024, 12, 31, 23, 59, 59, 999}));
  EXPECT_EQ(p.hour, 23);
  EXPECT_EQ(p.minute, 59);
  EXPECT_EQ(p.second, 59);
  EXPECT_EQ(p.millisecond, 999);
  // a time a hair before midnight is the next day
  const DateParts next = DecodeDateTime(EncodeDate(2024, 12, 31) + 0.9999999999);
  EXPECT_EQ(next.year, 2025);
  EXPECT_EQ(next.day, 1);
  EXPECT_EQ(next.hour, 0);
  EXPECT_EQ(DateOf(EncodeDateTime({2024, 3, 5, 13, 0, 0, 0})), EncodeDate(2024, 3, 5));
}

TEST(DateTexts, ShortDateFormatAndDateTimeText) {
  const TDateTime d = EncodeDate(2024, 3, 5);
  EXPECT_EQ(DateToStr(d), "05/03/2024");
  EXPECT_EQ(DateTimeToStr(d), "05/03/2024");
  EXPECT_EQ(DateTimeToStr(d + EncodeTime(7, 8, 9, 0)), "05/03/2024 07:08:09");
  EXPECT_EQ(TimeToStr(EncodeTime(17, 30, 0, 0)), "17:30:00");
}

TEST(DateTexts, FormatDateTimeMasks) {
  const TDateTime t = EncodeDateTime({2024, 3, 5, 7, 8, 9, 45});
  EXPECT_EQ(FormatDateTime("dd/mm/yyyy", t), "05/03/2024");
  EXPECT_EQ(FormatDateTime("d/m/yy", t), "5/3/24");
  EXPECT_EQ(FormatDateTime("hh:nn:ss", t), "07:08:09");
  EXPECT_EQ(FormatDateTime("hh:nn", t), "07:08");
  EXPECT_EQ(FormatDateTime("hh:mm", t), "07:08");  // m after an hour is the minute
  EXPECT_EQ(FormatDateTime("DD/MM/YYYY", t), "05/03/2024");
  EXPECT_EQ(FormatDateTime("yyyymmdd", t), "20240305");
  EXPECT_EQ(FormatDateTime("ss.zzz", t), "09.045");
  EXPECT_EQ(FormatDateTime("dd 'de' mmmm 'de' yyyy", t), "05 de março de 2024");
  EXPECT_EQ(FormatDateTime("ddd dddd mmm", t), "ter terça-feira mar");
  EXPECT_EQ(FormatDateTime("\"Emissão:\" dd/mm", t), "Emissão: 05/03");
}

TEST(DateTexts, ReadingDates) {
  EXPECT_EQ(StrToDate("05/03/2024"), EncodeDate(2024, 3, 5));
  EXPECT_EQ(StrToDate(" 5/3/2024 "), EncodeDate(2024, 3, 5));
  EXPECT_DOUBLE_EQ(StrToDateTime("05/03/2024 07:08:09"), EncodeDateTime({2024, 3, 5, 7, 8, 9, 0}));
  EXPECT_DOUBLE_EQ(StrToDateTime("05/03/2024 07:08"), EncodeDateTime({2024, 3, 5, 7, 8, 0, 0}));
  EXPECT_EQ(StrToDateTime("05/03/2024"), EncodeDate(2024, 3, 5));
  for (const char* bad : {"", "31/02/2024", "2024-03-05", "05/03", "05/03/2024x", "05/03/2024 25:00",
                          "05/03/2024 07", "05/03/202", "aa/bb/cccc"}) {
    EXPECT_THROW(StrToDateTime(bad), EConvertError) << bad;
  }
  EXPECT_THROW(StrToDate("05/03/2024 07:08"), EConvertError);
}

TEST(Clock, ReplaceableAndRestorable) {
  const TDateTime fixed = EncodeDateTime({2024, 3, 5, 10, 30, 0, 0});
  auto previous = setClock(fixedClock(fixed));
  EXPECT_EQ(Now(), fixed);
  EXPECT_EQ(Date(), EncodeDate(2024, 3, 5));
  setClock(previous);
  setClock(nullptr);
  const DateParts p = DecodeDateTime(Now());
  EXPECT_GE(p.year, 2024);
}

TEST(Clock, DefaultClockReadsVornaNow) {
  ASSERT_EQ(setenv("VORNA_NOW", "05/03/2024 10:30:15", 1), 0);
  auto previous = setClock(nullptr);
  EXPECT_EQ(DateTimeToStr(Now()), "05/03/2024 10:30:15");
  ASSERT_EQ(setenv("VORNA_NOW", "05/03/2024", 1), 0);
  setClock(nullptr);
  EXPECT_EQ(Now(), EncodeDate(2024, 3, 5));
  ASSERT_EQ(setenv("VORNA_NOW", "not a date", 1), 0);
  setClock(nullptr);  // a malformed instant falls back to the real clock
  EXPECT_GE(DecodeDateTime(Now()).year, 2024);
  unsetenv("VORNA_NOW");
  setClock(previous);
}

TEST(DateTexts, BeforeThe1899Origin) {
  EXPECT_EQ(DateTimeToStr(-1.25), "29/12/1899 06:00:00");
  EXPECT_EQ(DateToStr(EncodeDate(1, 1, 1)), "01/01/0001");
  EXPECT_EQ(StrToDate("01/01/1800"), EncodeDate(1800, 1, 1));
}

}  // namespace
}  // namespace vorna
