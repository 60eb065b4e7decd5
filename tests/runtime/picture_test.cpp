/*
 * Checks formatPicture, which turns a number or a text into the characters a picture string asks
 * for, against exact expected output, blanks included. The letter n, d, t or s selects number,
 * date, time or text, and the rest of the picture gives the width or form, the sign style and
 * other options. Tables cover the single rules, a random run compares amounts with integer
 * arithmetic, and a grid of pictures and values checks widths. The last test fixes the fallback
 * for pictures that cannot be read.
 */
#include "runtime/picture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "runtime/dates.h"
#include "runtime/text.h"

namespace brnx6 {
namespace {

// The value is a double so that the same shape also serves date and time serials; shown must match
// down to the leading blanks.
struct NumberCase {
  const char* name;
  const char* picture;
  double value;
  const char* shown;
};

// The width counts sign, parentheses, separators and decimals, while a suffix between tildes comes
// on top: n(9.2)~%~ fills 9 places plus the percent sign. A trailing b gives empty text, without
// padding, when the rounded value is zero, so 0.004 vanishes under two decimals. A 0 before the
// width fills with zeros and drops the separators.
TEST(Picture, Numbers) {
  // Rounding follows the decimal number as written: 1.005 is stored slightly below the half yet
  // shows 1.01. For overflow, take n(15.2): 1,234,567,890.00 needs 16 places, so it loses its
  // separators and fits in 13, while -123456789012 needs 17 even without them and becomes 15
  // hashes.
  const NumberCase cases[] = {
      {"plain", "n18.2", 1234.5, "          1,234.50"},
      {"plain_shows_minus", "n18.2", -0.5, "             -0.50"},
      {"leading_minus", "n-18.2", -1234.5, "         -1,234.50"},
      {"parentheses_negative", "n(18.2)", -1234567.891, "    (1,234,567.89)"},
      {"parentheses_positive", "n(18.2)", 1234567.891, "      1,234,567.89"},
      {"rounds_into_thousands", "n18.2", 999.995, "          1,000.00"},
      {"rounds_into_millions", "n(21.2)", -999999.995, "       (1,000,000.00)"},
      {"half_away_from_zero", "n(15.2)", -2.675, "         (2.68)"},
      {"half_as_written_not_as_stored", "n15.2", 1.005, "           1.01"},
      {"below_half", "n15.2", 1.0049, "           1.00"},
      {"sum_noise_ignored", "n15.2", 0.1 + 0.2, "           0.30"},
      // 0.01 + 0.105 is stored as 0.11499999999999999: the sum of what was written rounds up.
      {"sum_just_below_half_rounds_up", "n15.2", 0.01 + 0.105, "           0.12"},
      {"negative_zero_no_minus", "n18.2", -0.001, "              0.00"},
      {"negative_zero_no_parentheses", "n(18.2)", -0.004, "              0.00"},
      {"fourteen_digit_amount_keeps_cents", "n21.2", 12345678901234.56, "12,345,678,901,234.56"},
      {"zero_blank", "n18.2b", 0, ""},
      {"rounds_to_zero_blank", "n(21.2)b", 0.004, ""},
      {"negative_not_blank", "n18.2b", -3, "             -3.00"},
      {"parentheses_not_blank", "n(21.2)b", -3, "               (3.00)"},
      {"zero_fill_no_separators", "n015.2", 1234567.5, "000001234567.50"},
      {"zero_fill_negative", "n015.2", -1234.5, "-00000001234.50"},
      {"zero_fill_zero", "n015.2", 0, "000000000000.00"},
      {"zero_fill_whole", "n03", 7, "007"},
      {"whole_rounds", "n3", 12.5, " 13"},
      {"whole_grouped", "n13", 1234567, "    1,234,567"},
      {"whole_minus", "n-14", -42, "           -42"},
      {"flag_set", "n1b", 1, "1"},
      {"flag_clear", "n1b", 0, ""},
      {"percentage", "n6.2", 100, "100.00"},
      {"percent_sign", "n(9.2)~%~", 12.5, "    12.50%"},
      {"percent_sign_negative", "n(9.2)~%~", -12.5, "  (12.50)%"},
      {"percent_blank_without_sign", "n(9.2)~%~b", 0, ""},
      {"percent_shown_with_b", "n(9.2)~%~b", 0.5, "     0.50%"},
      {"percent_capital_n", "N(10.2)~%~", -7.25, "    (7.25)%"},
      {"currency", "N$(14)", 1234567.4, "    $1,234,567"},
      {"currency_negative", "N$(14)", -1234567.5, "  ($1,234,568)"},
      {"currency_zero", "N$(15)", 0, "             $0"},
      {"currency_minus", "n$-10", -12, "      -$12"},
      {"at_sign", "@n15.2", 5, "           5.00"},
      {"at_sign_parentheses", "@n(21.2)", -5, "               (5.00)"},
      // Too wide: first the separators go, then the whole field shows "#".
      {"too_wide_drops_separators", "n(15.2)", 1234567890, "  1234567890.00"},
      {"too_wide_negative_drops_separators", "n(15.2)", -1234567890, "(1234567890.00)"},
      {"too_wide_parentheses_hashes", "n(15.2)", -123456789012, "###############"},
      {"too_wide_hashes", "n6.2", 1000, "######"},
      {"too_wide_hashes_keep_suffix", "n(9.2)~%~", -1234567, "#########%"},
      {"too_wide_zero_fill", "n03", 1000, "###"},
      {"too_wide_only_by_minus", "n4", -1000, "####"},
      {"not_a_number", "n18.2", std::nan(""), "##################"},
      {"infinite", "n(9.2)~%~", -std::numeric_limits<double>::infinity(), "#########%"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formatPicture(c.picture, c.value), c.shown) << c.name;
  }
}

// Every amount of whole cents comes back with exactly its cents, grouped by thousands, over the
// range the reports print (the expected text is built from the integer number of cents).
TEST(Picture, CentsSurviveFormatting) {
  // The fixed seed makes a failing run repeatable.
  std::mt19937_64 random(20250315);
  // The widest result, (9,999,999,999,999.99), takes exactly the 22 places of the picture. Its
  // 15-digit count of cents is also below 2^53, so the cast to double is exact.
  std::uniform_int_distribution<std::int64_t> cents(-999999999999999, 999999999999999);
  for (int i = 0; i < 20000; ++i) {
    // The first ten rounds use -5 to 4 cents, which covers zero and both signs beside it. After
    // that, multiples of seven are divided down to at most nine digits, because uniform draws over
    // this range are nearly always huge.
    const std::int64_t c = i < 10 ? i - 5 : cents(random) / (i % 7 == 0 ? 1000000 : 1);
    // Whole and fraction both come from the magnitude, as / and % would keep the sign: -5 cents
    // gives 0 and 5, shown as (0.05).
    const std::int64_t whole = (c < 0 ? -c : c) / 100;
    const int fraction = static_cast<int>((c < 0 ? -c : c) % 100);
    std::string digits = std::to_string(whole);
    std::string groupedWhole;
    for (std::size_t k = 0; k < digits.size(); ++k) {
      // A comma goes before a digit when the count of digits from there on is a multiple of three:
      // 1234567 gets one at k = 1 and at k = 4.
      if (k > 0 && (digits.size() - k) % 3 == 0) groupedWhole += ',';
      groupedWhole += digits[k];
    }
    std::string expected =
        groupedWhole + "." + (fraction < 10 ? "0" : "") + std::to_string(fraction);
    if (c < 0) expected = "(" + expected + ")";
    // The subtraction is unsigned and would wrap if the text were longer than 22, so the range of
    // cents and the picture's width must be changed together.
    expected.insert(0, 22 - expected.size(), ' ');
    ASSERT_EQ(formatPicture("n(22.2)", static_cast<double>(c) / 100.0), expected) << c;
  }
}

// Overflow must not move a report's columns: 1e9 under n3 gives three hashes, still 3 wide. The
// widths listed include the suffix, hence 10 for n(9.2)~%~.
TEST(Picture, FieldsKeepTheirWidth) {
  struct Shape {
    const char* picture;
    std::size_t width;
  } shapes[] = {{"n-18.2", 18},    {"n18.2", 18},      {"n(18.2)", 18},   {"n(21.2)", 21},
                {"n21.2", 21},     {"n(15.2)", 15},    {"n15.2", 15},     {"n(17.2)", 17},
                {"n015.2", 15},    {"n03", 3},         {"n3", 3},         {"n10", 10},
                {"n13", 13},       {"n-14", 14},       {"n1b", 1},        {"n6.2", 6},
                {"n(21.2)b", 21},  {"n18.2b", 18},     {"N$(14)", 14},    {"N$(15)", 15},
                {"n(9.2)~%~", 10}, {"n(9.2)~%~b", 10}, {"N(10.2)~%~", 11}};
  const double values[] = {0.01, -0.01, 1, -1, 7.5, -99.994, 12345.678, -987654.321, 1e9, -1e12};
  for (const auto& s : shapes) {
    for (const double v : values) {
      const std::string shown = formatPicture(s.picture, v);
      // Under n1b the values 0.01 and -0.01 round to zero and give empty text, so there is no
      // width to check.
      if (shown.empty() && std::string_view(s.picture).ends_with('b')) continue;  // shows zero
      EXPECT_EQ(shown.size(), s.width) << s.picture << " " << v << " [" << shown << "]";
    }
  }
}

// A final dot in the picture separates the parts with dots; without it dates use slashes and times
// use colons. Serial 0 gives empty text, whereas negatives and serials past the end fill the field
// with hashes. Times are cut to the second, not rounded: 3726000 is 10:20:59.99 and shows
// 10.20.59.
TEST(Picture, DatesAndTimes) {
  const NumberCase cases[] = {
      {"date", "d6.", 81892, "15.03.2025"},
      {"date_capital", "D6.", 4, "01.01.1801"},
      {"date_at_sign", "@d6.", 72746, "29.02.2000"},
      {"date_slashes", "d6", 72686, "31/12/1999"},
      {"date_last", "d6.", kLastDate, "31.12.9999"},
      {"date_none_blank", "d6.", 0, ""},
      {"date_negative", "d6.", -1, "##########"},
      {"date_past_calendar", "d6.", kLastDate + 1, "##########"},
      {"time", "t4.", 3720001, "10.20.00"},
      {"time_midnight", "t4.", 1, "00.00.00"},
      {"time_seconds_not_rounded", "t4.", 3726000, "10.20.59"},
      {"time_last", "t4.", kLastTime, "23.59.59"},
      {"time_colons", "t4", 2910301, "08:05:03"},
      {"time_none_blank", "t4.", 0, ""},
      {"time_past_midnight", "t4.", kLastTime + 1, "########"},
      {"time_negative", "t4.", -5, "########"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formatPicture(c.picture, c.value), c.shown) << c.name;
  }
}

// Lengths count characters, not UTF-8 bytes: s3 keeps three ñ, which take six bytes. Number and
// date pictures first read the text as a number, and the number picture takes empty text as 0.
TEST(Picture, Texts) {
  struct Case {
    const char* name;
    const char* picture;
    std::string text;
    std::string shown;
  } cases[] = {
      {"cut_by_characters", "s20", "Depreciación acumulada de equipo", "Depreciación acumula"},
      {"short_not_padded", "S60", "Caja general", "Caja general"},
      {"cut_keeps_inner_blank", "s4", "Año contable", "Año "},
      {"never_inside_a_character", "s3", "ñññññ", "ñññ"},
      {"at_sign", "@s2", "Débitos", "Dé"},
      {"number_picture_reads_text", "n-18.2", " 1234.5 ", "          1,234.50"},
      {"number_picture_empty_is_zero", "n15.2", "", "           0.00"},
      {"date_picture_reads_serial", "d6.", "81892", "15.03.2025"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formatPicture(c.picture, std::string_view(c.text)), c.shown) << c.name;
  }
  // A number under a text picture is written out and then cut, so 2025 leaves 20.
  EXPECT_EQ(formatPicture("s2", 2025.0), "20");
}

// A picture that cannot be read shows the value as it is instead of losing it.
TEST(Picture, UnreadablePictureShowsTheValue) {
  // The entries break the syntax in different ways, such as a missing type letter or width, an
  // unclosed parenthesis or suffix, stray characters at the end, or an unknown date or time form.
  const char* pictures[] = {"",        "@",      "x12", "n",    "n(18.2", "n18.", "n0",
                            "n18.2~%", "n18.2q", "d7",  "d6.x", "t5",     "s",    "s1a"};
  for (const char* p : pictures) {
    EXPECT_EQ(formatPicture(p, -1234.5), "-1234.5") << p;
    EXPECT_EQ(formatPicture(p, std::string_view("Año")), "Año") << p;
  }
}

}  // namespace
}  // namespace brnx6
