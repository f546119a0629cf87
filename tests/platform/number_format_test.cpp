/*
 * Tests the number, time and date texts. Decimals use a comma and round halves away from zero on
 * the decimal form. Parsers accept only whole, well-formed input. Hours in times may exceed 24.
 * Dates are checked against the calendar, and thousands are grouped with dots.
 */
#include "platform/number_format.h"

#include <gtest/gtest.h>

namespace alt {
namespace {

// 2.675 and 0.125 round up as their decimal digits read, even where the nearest double lies a hair
// below. -0.04 gives "0,0" with no minus sign.
TEST(FormatFixed, RoundsHalvesAwayFromZeroOnTheDecimalForm) {
  struct Case {
    double value;
    int decimals;
    const char* expected;
  } cases[] = {
      {0, 2, "0,00"},         {10, 1, "10,0"},       {2.675, 2, "2,68"},   {0.125, 2, "0,13"},
      {-0.125, 2, "-0,13"},   {0.05, 1, "0,1"},      {0.04, 1, "0,0"},     {-0.04, 1, "0,0"},
      {9.995, 2, "10,00"},    {99.96, 1, "100,0"},   {1234567.891, 2, "1234567,89"},
      {0.5, 0, "1"},          {1.5, 0, "2"},         {2.5, 0, "3"},        {0.0004, 3, "0,000"},
      {0.0005, 3, "0,001"},   {1e-9, 2, "0,00"},     {123.4, 0, "123"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formatFixed(c.value, c.decimals), c.expected) << c.value << " with " << c.decimals;
  }
  // The optional third argument replaces the decimal comma.
  EXPECT_EQ(formatFixed(1.25, 1, '.'), "1.3");
}

TEST(ParseDecimal, AcceptsCommaOrPointAndRejectsTheRest) {
  EXPECT_EQ(parseDecimal("10,5"), 10.5);
  EXPECT_EQ(parseDecimal(" 10.5 "), 10.5);
  EXPECT_EQ(parseDecimal("-3"), -3.0);
  EXPECT_EQ(parseDecimal("+3,25"), 3.25);
  // A text is refused if it has more than one separator, an exponent, trailing letters, a doubled
  // sign, or a named special value.
  for (const char* bad : {"", " ", "1,2,3", "1.2.3", "abc", "1e5", "12x", "--1", "nan", "inf"}) {
    EXPECT_FALSE(parseDecimal(bad).has_value()) << bad;
  }
}

TEST(ParseInt, WholeNumbersOnly) {
  EXPECT_EQ(parseInt(" 42"), 42);
  EXPECT_EQ(parseInt("-7"), -7);
  EXPECT_FALSE(parseInt("4,2"));
  // The value is beyond the int range and is refused, not wrapped.
  EXPECT_FALSE(parseInt("99999999999"));
  EXPECT_FALSE(parseInt(""));
}

TEST(TimeText, FormatsAndParses) {
  EXPECT_EQ(formatTime(0), "00:00:00");
  EXPECT_EQ(formatTime(3661), "01:01:01");
  EXPECT_EQ(formatTime(100 * 3600 + 59), "100:00:59");
  EXPECT_EQ(parseTime("23:59:59"), 86399);
  EXPECT_EQ(parseTime("1:2:3"), 3723);
  EXPECT_EQ(parseTime("10:30"), 37800);
  // 596522 is the largest hour count for which h * 3600 + 3599 still fits a signed 32-bit int, so
  // 596523 is refused.
  EXPECT_EQ(parseTime("596522:59:59"), 596522 * 3600 + 3599);
  for (const char* bad : {"", "12", "12:60:00", "12:00:60", "a:b:c", "1:2:3:4", "-1:00:00", "12::00",
                          "596523:00:00", "99999999999:00:00"}) {
    EXPECT_FALSE(parseTime(bad).has_value()) << bad;
  }
}

TEST(DateText, FormatsParsesAndValidates) {
  EXPECT_EQ(formatDate({2026, 3, 7}), "07.03.2026");
  EXPECT_EQ(parseDate("29.02.2024"), (Date{2024, 2, 29}));
  // Two-digit years are widened, 07 to 2007 and 98 to 1998.
  EXPECT_EQ(parseDate("1.5.07"), (Date{2007, 5, 1}));
  EXPECT_EQ(parseDate("1.5.98"), (Date{1998, 5, 1}));
  for (const char* bad : {"29.02.2023", "31.04.2026", "00.01.2026", "01.13.2026", "1.1", "a.b.c", ""}) {
    EXPECT_FALSE(parseDate(bad).has_value()) << bad;
  }
}

TEST(Thousands, GroupsWithDots) {
  EXPECT_EQ(formatThousands(0), "0");
  EXPECT_EQ(formatThousands(999), "999");
  EXPECT_EQ(formatThousands(1000), "1.000");
  EXPECT_EQ(formatThousands(1234567), "1.234.567");
  EXPECT_EQ(formatThousands(-1234), "-1.234");
}

}  // namespace
}  // namespace alt
