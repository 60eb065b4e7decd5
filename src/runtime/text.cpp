#include "runtime/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace brnx6 {
namespace {

char32_t upperOf(char32_t c) {
  if (c >= 'a' && c <= 'z') return c - 0x20;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;  // à..þ except ÷
  if (c == 0xFF) return 0x178;                               // ÿ
  // Latin Extended-A pairs upper/lower on even/odd code points, with two shifted runs.
  if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return (c & 1) ? c - 1 : c;
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c : c - 1;
  return c;
}

}  // namespace

Utf8Char utf8At(std::string_view s, std::size_t i) {
  const auto b = static_cast<unsigned char>(s[i]);
  Utf8Char stray{b, 1, b < 0x80};
  std::size_t n = 0;
  char32_t cp = 0;
  if (b >= 0xC2 && b <= 0xDF) {
    n = 2;
    cp = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    n = 3;
    cp = b & 0x0F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    n = 4;
    cp = b & 0x07;
  } else {
    return stray;
  }
  if (i + n > s.size()) return stray;
  for (std::size_t k = 1; k < n; ++k) {
    const auto c = static_cast<unsigned char>(s[i + k]);
    if ((c & 0xC0) != 0x80) return stray;
    cp = (cp << 6) | (c & 0x3F);
  }
  const bool overlong = (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000);
  if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return stray;
  return {cp, n, true};
}

void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string_view rtrim(std::string_view s) {
  const auto end = s.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : s.substr(0, end + 1);
}

std::string_view trim(std::string_view s) {
  const auto begin = s.find_first_not_of(' ');
  if (begin == std::string_view::npos) return {};
  return rtrim(s.substr(begin));
}

namespace {

// Bytes at the start of `s` below 0x80: characters of one byte each. Amounts, codes and most
// texts of a ledger are all of them, and are counted and cut without decoding.
std::size_t asciiPrefix(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80) ++i;
  return i;
}

}  // namespace

std::size_t utf8Length(std::string_view s) {
  std::size_t i = asciiPrefix(s);
  std::size_t count = i;
  for (; i < s.size(); i += utf8At(s, i).length) ++count;
  return count;
}

std::string_view utf8Prefix(std::string_view s, std::size_t chars) {
  if (s.size() <= chars) return s;  // cannot hold more characters than bytes
  std::size_t i = std::min(asciiPrefix(s), chars);
  for (std::size_t count = i; i < s.size() && count < chars; ++count) i += utf8At(s, i).length;
  return s.substr(0, i);
}

std::string upper(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const Utf8Char c = utf8At(s, i);
    if (c.valid)
      appendUtf8(out, upperOf(c.codePoint));
    else
      out += s[i];  // a stray byte is kept as it is
    i += c.length;
  }
  return out;
}

std::string nameKey(std::string_view s) {
  return upper(rtrim(s));
}

bool sameName(std::string_view a, std::string_view b) {
  return nameKey(a) == nameKey(b);
}

std::string delimitedItem(std::string_view item, std::string_view delimiter) {
  const bool quote = (!delimiter.empty() && item.find(delimiter) != std::string_view::npos) ||
                     item.find_first_of("\"\r\n") != std::string_view::npos;
  if (!quote) return std::string(item);
  std::string out = "\"";
  for (const char c : item) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

double toReal(std::string_view s) {
  s = trim(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  double v = 0;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  return r.ec == std::errc() ? v : 0.0;
}

long long toLong(std::string_view s) {
  s = trim(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  long long v = 0;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec == std::errc()) return v;
  // Whole digits beyond the range (however many: a double may not hold them either).
  if (r.ec == std::errc::result_out_of_range) {
    return s.starts_with('-') ? std::numeric_limits<long long>::min()
                              : std::numeric_limits<long long>::max();
  }
  // A fraction or an exponent: the real value, held to the range.
  const double real = toReal(s);
  if (std::isnan(real)) return 0;
  if (real >= 0x1p63) return std::numeric_limits<long long>::max();
  if (real <= -0x1p63) return std::numeric_limits<long long>::min();
  return static_cast<long long>(real);
}

std::string plainNumber(double v) {
  if (!std::isfinite(v)) return "0";
  // Fifteen significant digits are what an 8-byte real holds exactly; beyond them sums such as
  // 0.1 + 0.2 would show noise ("0.30000000000000004").
  const double mag = std::fabs(v);
  int decimals = 0;
  if (mag != 0) decimals = 14 - static_cast<int>(std::floor(std::log10(mag)));
  if (decimals < 0) decimals = 0;
  if (decimals > 15) decimals = 15;
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
  std::string out(buf, r.ptr);
  if (out.find('.') != std::string::npos) {
    while (out.back() == '0') out.pop_back();
    if (out.back() == '.') out.pop_back();
  }
  if (out == "-0") return std::string(1, '0');
  return out;
}

std::string wholeWords(std::string_view text, std::size_t chars) {
  text = rtrim(text);
  if (text.size() <= chars) return std::string(text);
  const std::size_t space = text.rfind(' ', chars);
  if (space == std::string_view::npos || space == 0) {
    return std::string(utf8Prefix(text, chars));
  }
  return std::string(rtrim(text.substr(0, space)));
}

std::string visibleText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  appendVisibleText(out, text);
  return out;
}

void appendVisibleText(std::string& out, std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    // Printable ASCII, nearly all of a report's text, goes over as it is, a stretch at a time.
    std::size_t plain = i;
    // Eight bytes at a time while none is below a blank or at or above DEL.
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL, kHigh = 0x8080808080808080ULL;
    while (plain + 8 <= text.size()) {
      std::uint64_t w;
      std::memcpy(&w, text.data() + plain, sizeof w);
      if (((w - kOnes * 0x20) | (w + kOnes * 0x01) | w) & kHigh) break;
      plain += 8;
    }
    while (plain < text.size() && text[plain] >= 0x20 && text[plain] < 0x7F) ++plain;
    out.append(text, i, plain - i);
    if (plain == text.size()) break;
    const Utf8Char c = utf8At(text, plain);
    const bool control = c.codePoint < 0x20 || (c.codePoint >= 0x7F && c.codePoint < 0xA0);
    if (control) {
      out += ' ';
    } else {
      appendUtf8(out, c.codePoint);
    }
    i = plain + c.length;
  }
}

}  // namespace brnx6
