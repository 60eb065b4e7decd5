#include "runtime/picture.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

#include "runtime/dates.h"
#include "runtime/text.h"

namespace brnx6 {
namespace {

// The currency sign of "$" pictures.
constexpr std::string_view kCurrencySign = "$";

// Wider pictures are taken for typing errors rather than allocated.
constexpr int kMaxWidth = 255;
constexpr int kMaxDecimals = 15;

using picture_detail::Kind;
using picture_detail::Picture;

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Reads the digits at `pos`; nothing when there are none or they pass `max`.
std::optional<int> readNumber(std::string_view s, std::size_t& pos, int max) {
  const std::size_t start = pos;
  int v = 0;
  while (pos < s.size() && isDigit(s[pos])) {
    v = v * 10 + (s[pos] - '0');
    if (v > max) return std::nullopt;
    ++pos;
  }
  if (pos == start) return std::nullopt;
  return v;
}

std::optional<Picture> parseNumber(std::string_view s) {
  Picture p;
  std::size_t pos = 0;
  auto take = [&](char c) {
    if (pos < s.size() && s[pos] == c) {
      ++pos;
      return true;
    }
    return false;
  };
  p.currency = take('$');
  if (take('(')) {
    p.parentheses = true;
  } else {
    take('-');  // a leading minus is what a plain picture shows anyway
  }
  if (!p.currency) p.currency = take('$');
  if (pos + 1 < s.size() && s[pos] == '0' && isDigit(s[pos + 1])) {
    p.zeroFill = true;
    ++pos;
  }
  const auto width = readNumber(s, pos, kMaxWidth);
  if (!width || *width == 0) return std::nullopt;
  p.width = *width;
  if (take('.')) {
    const auto decimals = readNumber(s, pos, kMaxDecimals);
    if (!decimals) return std::nullopt;
    p.decimals = *decimals;
  }
  if (p.parentheses && !take(')')) return std::nullopt;
  if (take('~')) {
    const std::size_t end = s.find('~', pos);
    if (end == std::string_view::npos) return std::nullopt;
    p.suffix = s.substr(pos, end - pos);
    pos = end + 1;
  }
  p.blankWhenZero = take('b') || take('B');
  if (pos != s.size()) return std::nullopt;
  return p;
}

// "6" and an optional separator for dates, "4" and one for times.
std::optional<Picture> parseDateOrTime(Kind kind, std::string_view s) {
  const char number = kind == Kind::Date ? '6' : '4';
  if (s.empty() || s[0] != number || s.size() > 2) return std::nullopt;
  Picture p;
  p.kind = kind;
  p.separator = kind == Kind::Date ? '/' : ':';
  if (s.size() == 2) {
    if (s[1] != '.' && s[1] != '/' && s[1] != '-' && s[1] != ':') return std::nullopt;
    p.separator = s[1];
  }
  return p;
}

std::optional<Picture> parsePicture(std::string_view s) {
  if (!s.empty() && s[0] == '@') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  const char letter = s[0];
  s.remove_prefix(1);
  switch (letter) {
    case 'n':
    case 'N':
      return parseNumber(s);
    case 'd':
    case 'D':
      return parseDateOrTime(Kind::Date, s);
    case 't':
    case 'T':
      return parseDateOrTime(Kind::Time, s);
    case 's':
    case 'S': {
      std::size_t pos = 0;
      const auto chars = readNumber(s, pos, 1 << 20);
      if (!chars || pos != s.size()) return std::nullopt;
      Picture p;
      p.kind = Kind::Text;
      p.width = *chars;
      return p;
    }
    default:
      return std::nullopt;
  }
}

// The significant digits of a positive value and the power of ten of the first one:
// 999.995 is {"999995", 2}. Without a precision they are the fewest that read back as the same
// real; with one, the value rounded to that many.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

Decimal decimalOf(double magnitude, int precision) {
  char buf[64];
  const auto r = precision > 0 ? std::to_chars(buf, buf + sizeof buf, magnitude,
                                               std::chars_format::scientific, precision - 1)
                               : std::to_chars(buf, buf + sizeof buf, magnitude,
                                               std::chars_format::scientific);
  const std::string_view sci(buf, r.ptr - buf);  // "d.ddde+XX" or "de+XX"
  const std::size_t e = sci.find('e');
  Decimal out;
  for (std::size_t i = 0; i < e; ++i) {
    if (sci[i] != '.') out.digits += sci[i];
  }
  std::size_t at = e + 1;
  if (sci[at] == '+') ++at;
  std::from_chars(sci.data() + at, sci.data() + sci.size(), out.exponent);
  return out;
}

// The digits of |v| × 10^decimals rounded half away from zero, without leading zeros ("0" for
// zero). Where the rounding point lies within the 15 significant digits that an 8-byte real
// holds, the value is first taken to those 15, so that the binary noise of a sum (0.1 + 0.2 is
// 0.30000000000000004) or of 1.005 (1.00499999...) does not decide the rounding. Larger amounts
// keep every digit the real holds, so 12,345,678,901,234.56 keeps its cents.
std::string scaledDigits(double v, int decimals) {
  constexpr int kSignificant = 15;
  static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6, 1e7,
                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14};
  const double magnitude = std::fabs(v);
  // Below 10^(13 - decimals) the rounding point always lies within the 15 digits (the amounts of
  // a ledger): those 15 are taken at once, without first finding the shortest form.
  const int limit = kSignificant - 2 - decimals;
  const bool within = limit >= 0 && magnitude < kPowers[limit];
  if (within) {
    // Far from a half (most amounts: whole cents and a little binary noise), both roundings
    // reach the nearest whole number, which the product in a real finds directly: it is off by
    // less than a hundredth, and so are the 15 digits.
    const double scaled = magnitude * kPowers[decimals];
    const double nearest = std::floor(scaled + 0.5);
    if (std::fabs(scaled - nearest) < 0.25) {
      char buf[32];
      const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(nearest));
      return std::string(buf, r.ptr);
    }
  }
  Decimal d = decimalOf(magnitude, within ? kSignificant : 0);
  if (!within && d.exponent + 1 + decimals < kSignificant) d = decimalOf(magnitude, kSignificant);
  const int kept = d.exponent + 1 + decimals;  // digits left of the rounding point
  const int count = static_cast<int>(d.digits.size());
  auto digitAt = [&](int i) { return i >= 0 && i < count ? d.digits[i] - '0' : 0; };
  if (kept <= 0) return kept == 0 && digitAt(0) >= 5 ? "1" : "0";
  std::string out;
  out.reserve(kept + 1);
  for (int i = 0; i < kept; ++i) out += static_cast<char>('0' + digitAt(i));
  if (digitAt(kept) >= 5) {
    int i = kept - 1;
    while (i >= 0 && out[i] == '9') out[i--] = '0';
    if (i >= 0) {
      ++out[i];
    } else {
      out.insert(out.begin(), '1');
    }
  }
  const std::size_t first = out.find_first_not_of('0');
  return first == std::string::npos ? "0" : out.substr(first);
}

std::string hashes(int width) {
  return std::string(static_cast<std::size_t>(width), '#');
}

// The amount is written once into its field, as it is printed for every line of a ledger.
std::string formatNumber(const Picture& p, double value) {
  if (!std::isfinite(value)) return hashes(p.width) + std::string(p.suffix);
  std::string digits = scaledDigits(value, p.decimals);
  const bool zero = digits == "0";
  if (zero && p.blankWhenZero) return {};
  const bool negative = value < 0 && !zero;

  if (digits.size() <= static_cast<std::size_t>(p.decimals)) {
    digits.insert(0, p.decimals + 1 - digits.size(), '0');
  }
  const std::string_view whole = std::string_view(digits).substr(0, digits.size() - p.decimals);
  const std::string_view fraction = std::string_view(digits).substr(whole.size());

  const bool open = negative;  // "(" or "-"
  const bool closing = negative && p.parentheses;
  const std::size_t prefix = (open ? 1 : 0) + (p.currency ? kCurrencySign.size() : 0);
  const std::size_t tail = (p.decimals > 0 ? 1 + fraction.size() : 0) + (closing ? 1 : 0);
  const auto width = static_cast<std::size_t>(p.width);
  // Thousands separators unless zero-filled; dropped when they would not fit.
  bool separators = !p.zeroFill;
  const std::size_t grouped = whole.size() + (whole.size() - 1) / 3;
  std::size_t length = prefix + (separators ? grouped : whole.size()) + tail;
  if (separators && length > width) {
    separators = false;
    length = prefix + whole.size() + tail;
  }
  if (length > width) return hashes(p.width) + std::string(p.suffix);

  std::string text;
  text.reserve(width + p.suffix.size());
  const std::size_t padding = width - length;
  if (!p.zeroFill) text.append(padding, ' ');
  if (open) text += p.parentheses ? '(' : '-';
  if (p.currency) text += kCurrencySign;
  if (p.zeroFill) text.append(padding, '0');
  for (std::size_t i = 0; i < whole.size(); ++i) {
    if (separators && i > 0 && (whole.size() - i) % 3 == 0) text += ',';
    text += whole[i];
  }
  if (p.decimals > 0) {
    text += '.';
    text += fraction;
  }
  if (closing) text += ')';
  text += p.suffix;
  return text;
}

// `n` in at least `digits` digits, zeros before it.
void appendPadded(std::string& out, int n, int digits) {
  char buf[16];
  const auto r = std::to_chars(buf, buf + sizeof buf, n);
  const auto written = static_cast<int>(r.ptr - buf);
  if (written < digits) out.append(static_cast<std::size_t>(digits - written), '0');
  out.append(buf, r.ptr);
}

std::string formatDate(const Picture& p, double value) {
  if (value == 0) return {};
  const YearMonthDay ymd =
      value >= 1 && value < kLastDate + 1.0 ? ymdOf(static_cast<Date>(value)) : YearMonthDay{};
  if (ymd.year == 0) return hashes(10);
  std::string out;
  out.reserve(10);
  appendPadded(out, ymd.day, 2);
  out += p.separator;
  appendPadded(out, ymd.month, 2);
  out += p.separator;
  appendPadded(out, ymd.year, 4);
  return out;
}

std::string formatTime(const Picture& p, double value) {
  if (value == 0) return {};
  const auto t =
      value >= 1 && value < kLastTime + 1.0 ? timeOfDay(static_cast<Time>(value)) : std::nullopt;
  if (!t) return hashes(8);
  std::string out;
  out.reserve(8);
  appendPadded(out, t->hours, 2);
  out += p.separator;
  appendPadded(out, t->minutes, 2);
  out += p.separator;
  appendPadded(out, t->seconds, 2);
  return out;
}

}  // namespace

namespace {

std::string formatParsed(const std::optional<Picture>& p, double value) {
  if (!p) return plainNumber(value);
  switch (p->kind) {
    case Kind::Number:
      return formatNumber(*p, value);
    case Kind::Date:
      return formatDate(*p, value);
    case Kind::Time:
      return formatTime(*p, value);
    case Kind::Text:
      return std::string(utf8Prefix(plainNumber(value), p->width));
  }
  return plainNumber(value);
}

std::string formatParsed(const std::optional<Picture>& p, std::string&& text) {
  if (!p) return std::move(text);
  if (p->kind == Kind::Text) {
    text.resize(utf8Prefix(text, p->width).size());
    return std::move(text);
  }
  return formatParsed(p, toReal(text));
}

}  // namespace

std::string formatPicture(std::string_view picture, double value) {
  return formatParsed(parsePicture(picture), value);
}

std::string formatPicture(std::string_view picture, std::string_view text) {
  const auto p = parsePicture(picture);
  if (!p) return std::string(text);
  if (p->kind == Kind::Text) return std::string(utf8Prefix(text, p->width));
  return formatParsed(p, toReal(text));
}

std::string formatPicture(std::string_view picture, std::string&& text) {
  return formatParsed(parsePicture(picture), std::move(text));
}

PictureFormat::PictureFormat(std::string_view picture)
    : picture_(picture), parsed_(parsePicture(picture)) {}

std::string PictureFormat::operator()(double value) const {
  return formatParsed(parsed_, value);
}

std::string PictureFormat::operator()(std::string&& text) const {
  return formatParsed(parsed_, std::move(text));
}

std::string PictureFormat::operator()(std::string_view text) const {
  if (!parsed_) return std::string(text);
  if (parsed_->kind == Kind::Text) return std::string(utf8Prefix(text, parsed_->width));
  return formatParsed(parsed_, toReal(text));
}

}  // namespace brnx6
