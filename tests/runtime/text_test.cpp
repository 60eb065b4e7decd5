/*
 * Checks the runtime's text helpers by calling them on literals: strings of a fixed width counted
 * in characters, comparison that ignores trailing blanks, upper casing with accents, and
 * conversion between text and numbers. The tests share no state, so they can run in any order.
 */
#include "runtime/text.h"

#include <gtest/gtest.h>

#include <limits>

namespace brnx6 {
namespace {

TEST(Text, WidthCountsCharactersAndCutsNeverInsideOne) {
  struct Case {
    const char* name;
    std::string in;
    std::string stored;  // in a CString<5>: four characters
  } cases[] = {
      {"ascii_cut", "ABCDEFG", "ABCD"},    {"accents_fit", "Año", "Año"},
      {"accents_cut", "ñáéíóú", "ñáéí"},   {"trailing_blanks", "AB   ", "AB"},
      {"blank_after_cut", "ABC D", "ABC"}, {"all_blank", "    ", ""},
      {"leading_kept", "  A", "  A"},      {"euro_three_bytes", "€€€€€", "€€€€"},
  };
  for (const auto& c : cases) {
    // Blanks are dropped after the cut as well: "ABC D" is cut to "ABC ", which is stored as
    // "ABC".
    CString<5> t = c.in;
    EXPECT_EQ(t.str(), c.stored) << c.name;
  }
  // String<3> keeps three characters, whereas CString<5> above keeps four.
  String<3> s = "Débitos";
  EXPECT_EQ(s.str(), "Déb");
  EXPECT_EQ(utf8Length("Débitos"), 7u);
  EXPECT_EQ(utf8Prefix("Débitos", 2), "Dé");
  EXPECT_EQ(utf8Prefix("Caja é", 3), "Caj");
  // Five characters but six bytes, so a limit counted in bytes would split the last letter.
  EXPECT_EQ(utf8Prefix("Cajaé", 5), "Cajaé");
  EXPECT_EQ(utf8Length("Caja general"), 12u);
  // A stray byte counts as one character instead of being lost or swallowing its neighbour.
  EXPECT_EQ(utf8Length("a\xFF"
                       "b"),
            3u);
}

TEST(Text, ComparesWithoutTrailingBlanks) {
  CString<21> t = "01";
  EXPECT_TRUE(t == "01   ");
  EXPECT_TRUE(t < std::string_view("02"));
  CString<21> blank = " ";
  EXPECT_TRUE(blank.empty());
}

TEST(Text, NamesCompareUpperCasedWithAccents) {
  EXPECT_EQ(upper("año débito çñü ÿ"), "AÑO DÉBITO ÇÑÜ Ÿ");
  EXPECT_EQ(upper("ß÷"), "ß÷");  // no single upper case letter; the sign is not a letter
  EXPECT_TRUE(sameName("Balance de Prueba  ", "BALANCE DE PRUEBA"));
  EXPECT_TRUE(sameName("Mov. Contable", "mov. contable"));
  // A blank inside a name still counts; trailing ones do not.
  EXPECT_FALSE(sameName("Mov. Contable", "Mov.Contable"));
}

TEST(Text, NumbersFromText) {
  EXPECT_EQ(toReal(""), 0);
  EXPECT_EQ(toReal(" 12.50 "), 12.5);
  EXPECT_EQ(toReal("-0.01"), -0.01);
  EXPECT_EQ(toReal("+3"), 3);
  // Text that is not a number gives 0, so a caller cannot tell it from a real zero.
  EXPECT_EQ(toReal("abc"), 0);
  EXPECT_EQ(toLong("202503"), 202503);
  EXPECT_EQ(toLong("12.9"), 12);
  EXPECT_EQ(toLong(""), 0);
  // Beyond the range of a long (database text such as the rights columns), held to its ends.
  EXPECT_EQ(toLong("188888888888899991010"), std::numeric_limits<long long>::max());
  EXPECT_EQ(toLong("-188888888888899991010"), std::numeric_limits<long long>::min());
  EXPECT_EQ(toLong(std::string(400, '9')), std::numeric_limits<long long>::max());
  // Reading stops at the "e", so the exponent neither scales the value nor triggers the limit.
  EXPECT_EQ(toLong("1e300"), 1);
  EXPECT_EQ(toLong("9223372036854775807"), std::numeric_limits<long long>::max());
}

TEST(Text, PlainNumberHasNoExponentNoNoise) {
  EXPECT_EQ(plainNumber(0), "0");
  EXPECT_EQ(plainNumber(-0.0), "0");
  EXPECT_EQ(plainNumber(1234.5), "1234.5");
  // As a double this sum is 0.30000000000000004; the extra digits must not reach the text.
  EXPECT_EQ(plainNumber(0.1 + 0.2), "0.3");
  EXPECT_EQ(plainNumber(-0.01), "-0.01");
  EXPECT_EQ(plainNumber(1e15), "1000000000000000");
  EXPECT_EQ(plainNumber(123456789012.34), "123456789012.34");
}

}  // namespace
}  // namespace brnx6
