/*
 * Checks rounding of halves to the even neighbour and the narrowing of doubles into 16-bit and
 * 32-bit integers, with refusal when the value does not fit. It also checks number formatting and
 * strict parsing, which must not change when the default locale uses a comma as decimal mark.
 */
#include "platform/system/numbers.h"

#include <QLocale>

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace platform {

TEST(RoundHalfEven, SendsHalvesToTheEvenNeighbour) {
  struct Case {
    double in;
    double out;
  };
  // Adding one half to the largest double below one half and then flooring would give 1, because
  // that sum rounds to 1.0. At 2^52 and above, every double is a whole number.
  const Case cases[] = {
      {0.5, 0.0},
      {1.5, 2.0},
      {2.5, 2.0},
      {3.5, 4.0},
      {-0.5, -0.0},
      {-1.5, -2.0},
      {-2.5, -2.0},
      {2.4999999, 2.0},
      {2.5000001, 3.0},
      {-2.6, -3.0},
      {7.0, 7.0},
      {0.49999999999999994, 0.0},                // the largest double below one half
      {4503599627370497.0, 4503599627370497.0},  // 2^52 + 1: no fraction left to round
      {static_cast<double>(2.5f), 2.0},
  };
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.in), c.out) << c.in;
  EXPECT_TRUE(std::isnan(RoundHalfEven(std::nan(""))));
  EXPECT_EQ(RoundHalfEven(std::numeric_limits<double>::infinity()),
            std::numeric_limits<double>::infinity());
}

// Rounding happens before the range check. 32767.5 rounds to even, giving 32768, which does not
// fit in 16 bits. -32768.5 rounds to -32768, which fits. Non-numbers and infinities are refused.
TEST(ToInteger, RoundsAndRefusesWhatDoesNotFit) {
  EXPECT_EQ(ToInteger(32767.4), 32767);
  EXPECT_EQ(ToInteger(-32768.5), -32768);
  EXPECT_EQ(ToInteger(12.5), 12);
  EXPECT_FALSE(ToInteger(32767.5));
  EXPECT_FALSE(ToInteger(-32769.0));
  EXPECT_FALSE(ToInteger(std::nan("")));
  EXPECT_EQ(ToLong(2147483647.4), 2147483647);
  EXPECT_EQ(ToLong(-2147483648.5), -2147483647 - 1);
  EXPECT_EQ(ToLong(-7.5), -8);
  EXPECT_FALSE(ToLong(2147483647.5));
  EXPECT_FALSE(ToLong(std::numeric_limits<double>::infinity()));
}

class NumberText : public ::testing::Test {
 protected:
  // Number text must not follow the user's locale.
  void SetUp() override {
    saved_ = QLocale();
    // German uses a comma as decimal mark, so any locale-following formatting or parsing fails the
    // tests; TearDown restores the saved default.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  }
  void TearDown() override { QLocale::setDefault(saved_); }

 private:
  QLocale saved_;
};

// A result that rounds to zero has no minus sign, and a float prints the shortest text for float
// precision rather than for its widened double.
TEST_F(NumberText, FormatsInTheCLocale) {
  EXPECT_EQ(FormatFixed(1234.5678, 2), "1234.57");
  EXPECT_EQ(FormatFixed(-0.004, 2), "0.00");
  EXPECT_EQ(FormatFixed(-0.4, 0), "0");
  EXPECT_EQ(FormatFixed(-10.0, 0), "-10");
  EXPECT_EQ(FormatFixed(31.1, 1), "31.1");
  EXPECT_EQ(FormatShortest(0.1), "0.1");
  EXPECT_EQ(FormatShortest(0.1f), "0.1");
  EXPECT_EQ(FormatShortest(1.609344f), "1.609344");
  EXPECT_EQ(FormatShortest(-1500.0), "-1500");
  EXPECT_EQ(static_cast<float>(ParseNumber(FormatShortest(0.8689762f)).value_or(0)), 0.8689762f);
}

TEST_F(NumberText, ParsesWholeNumbersOnly) {
  struct Good {
    const char* text;
    double value;
  };
  const Good good[] = {{"42", 42.0},    {" -3.25 ", -3.25}, {"+7", 7.0}, {".5", 0.5},
                       {"1e3", 1000.0}, {"2.5E-1", 0.25},   {"0", 0.0},  {"\t12\n", 12.0}};
  for (const auto& g : good) EXPECT_EQ(ParseNumber(QString::fromLatin1(g.text)), g.value) << g.text;
  // The whole text, except surrounding white space, must be one decimal number. Grouping marks,
  // hex, words such as inf, overflow to infinity and non-ASCII digits are all refused.
  const char* bad[] = {"",      "  ",  "1,5", "1.000,5", "12abc", "abc",  "inf", "nan",
                       "1e999", "+-1", "+",   "-",       "1 2",   "0x10", "１"};
  for (const char* b : bad) EXPECT_FALSE(ParseNumber(QString::fromUtf8(b))) << b;
}

}  // namespace platform
