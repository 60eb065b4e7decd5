// Texts with widths.
//
// Data arrive as UTF-8. A text field holds at most its width in characters (never bytes), is cut
// silently on assignment and keeps no trailing blanks, so "Año   " and "Año" are the same value.
// CSTRING(n) holds up to n-1 characters, STRING(n) exactly n (the blank padding is implicit).
#pragma once

#include <compare>
#include <cstddef>
#include <string>
#include <string_view>

namespace brnx6 {

// The text without its trailing blanks (spaces only, as stored values are padded with spaces).
std::string_view rtrim(std::string_view s);

// The text without leading and trailing blanks.
std::string_view trim(std::string_view s);

// Number of characters of a UTF-8 text. A stray byte that does not start a valid sequence counts
// as one character, so a badly encoded value still has a length and can be cut.
std::size_t utf8Length(std::string_view s);

// One character of a UTF-8 text, read at a byte position. A byte that does not start a valid
// sequence (a stray Latin-1 byte, a cut, overlong or surrogate sequence) is one character of one
// byte, with `valid` false and the byte itself as its code point.
struct Utf8Char {
  char32_t codePoint = 0;
  std::size_t length = 1;
  bool valid = false;
};
Utf8Char utf8At(std::string_view s, std::size_t i);

// Appends a code point in UTF-8.
void appendUtf8(std::string& out, char32_t codePoint);

// The text with every control character (C0, DEL, C1: what a terminal takes for a command, such
// as ESC, BEL or a form feed) replaced by a blank, so that a text of the database shows as text
// wherever it is printed. A stray byte counts as its Latin-1 character.
std::string visibleText(std::string_view text);
// Appends visibleText(text) to `out`.
void appendVisibleText(std::string& out, std::string_view text);

// The first `chars` characters of a UTF-8 text, never cutting inside a character.
std::string_view utf8Prefix(std::string_view s, std::size_t chars);

// Upper-case form of a UTF-8 text: ASCII letters and the accented letters of the Latin alphabets
// ("año" is "AÑO", "débito" is "DÉBITO"). Other characters are kept as they are.
std::string upper(std::string_view s);

// Names of reports, criteria and columns are compared upper-cased without trailing blanks.
std::string nameKey(std::string_view s);
bool sameName(std::string_view a, std::string_view b);

// A text of at most Max characters without trailing blanks.
template <std::size_t Max>
class BoundedText {
 public:
  static constexpr std::size_t kWidth = Max;

  BoundedText() = default;
  BoundedText(std::string_view v) { assign(v); }    // NOLINT: texts convert like the product's
  BoundedText(const char* v) { assign(v); }         // NOLINT
  BoundedText(const std::string& v) { assign(v); }  // NOLINT

  BoundedText& operator=(std::string_view v) {
    assign(v);
    return *this;
  }
  BoundedText& operator=(const char* v) { return *this = std::string_view(v); }
  BoundedText& operator=(const std::string& v) { return *this = std::string_view(v); }

  void assign(std::string_view v) { value_.assign(rtrim(utf8Prefix(v, Max))); }
  void clear() { value_.clear(); }

  // For values that are already cut and trimmed (rows read back from a queue).
  void assignStored(std::string_view v) { value_.assign(v); }

  const std::string& str() const { return value_; }
  const char* c_str() const { return value_.c_str(); }
  operator std::string_view() const { return value_; }  // NOLINT
  bool empty() const { return value_.empty(); }

 private:
  std::string value_;
};

// Comparisons see the stored values, so trailing blanks of the other side do not count either.
template <std::size_t A, std::size_t B>
bool operator==(const BoundedText<A>& a, const BoundedText<B>& b) {
  return a.str() == b.str();
}
template <std::size_t A>
bool operator==(const BoundedText<A>& a, std::string_view b) {
  return a.str() == rtrim(b);
}
template <std::size_t A>
bool operator==(const BoundedText<A>& a, const std::string& b) {
  return a.str() == rtrim(b);
}
template <std::size_t A>
bool operator==(const BoundedText<A>& a, const char* b) {
  return a.str() == rtrim(b);
}
template <std::size_t A, std::size_t B>
std::strong_ordering operator<=>(const BoundedText<A>& a, const BoundedText<B>& b) {
  return a.str().compare(b.str()) <=> 0;
}
template <std::size_t A>
std::strong_ordering operator<=>(const BoundedText<A>& a, std::string_view b) {
  return std::string_view(a.str()).compare(rtrim(b)) <=> 0;
}
template <std::size_t A>
std::strong_ordering operator<=>(const BoundedText<A>& a, const std::string& b) {
  return std::string_view(a.str()).compare(rtrim(b)) <=> 0;
}
template <std::size_t A>
std::strong_ordering operator<=>(const BoundedText<A>& a, const char* b) {
  return std::string_view(a.str()).compare(rtrim(b)) <=> 0;
}
template <std::size_t A>
std::string operator+(const BoundedText<A>& a, std::string_view b) {
  return a.str() + std::string(b);
}
template <std::size_t A>
std::string operator+(std::string_view a, const BoundedText<A>& b) {
  return std::string(a) + b.str();
}

// CSTRING(n): up to n-1 characters.
template <std::size_t N>
using CString = BoundedText<N - 1>;

// STRING(n): n characters, stored without the blank padding.
template <std::size_t N>
using String = BoundedText<N>;

// Numbers read from text, as SQL rows and text fields convert on assignment: leading and trailing
// blanks are ignored, an empty or non-numeric text gives 0, and a number followed by other
// characters gives the number ("12.5abc" is 12.5). A whole number beyond the range of long long
// gives the nearest end of the range.
double toReal(std::string_view s);
long long toLong(std::string_view s);

// Plain decimal text of a number: no exponent, no thousands separators, no trailing zeros after
// the point ("1234.5", "-0.01", "0"). Used where numbers are written "without picture".
std::string plainNumber(double v);

// The words of `text` from its start that fit in `chars` characters, whole (a name shown in a
// narrow place is never cut inside a word); the text without its trailing blanks when it fits,
// and its first `chars` characters when even its first word does not.
std::string wholeWords(std::string_view text, std::size_t chars);

// One item of a delimited line (a text file's "|" or "," line, an export's ";" line) as a program
// reading the line splits it: an item that holds the delimiter, a double quote or a line break is
// put in double quotes with its own quotes doubled ("Pago, mayo" gives "\"Pago, mayo\""); any
// other item is written as it is.
std::string delimitedItem(std::string_view item, std::string_view delimiter);

}  // namespace brnx6
