// Literals and numbers as the two engines write them.
#include <string>
#include <string_view>

#include "runtime/sql/engines.h"

namespace brnx6::sql_detail {

namespace {

void appendQuoted(std::string& out, std::string_view value) {
  out += '\'';
  for (const char c : value) {
    if (c == '\'') out += '\'';
    out += c;
  }
  out += '\'';
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

std::string sqliteLiteral(std::string_view value) {
  std::string out;
  out.reserve(value.size() + 2);
  if (value.find('\0') == std::string_view::npos) {
    appendQuoted(out, value);
    return out;
  }
  // SQL text cannot hold a NUL byte (SQLite stops reading the statement there), so the value is
  // written as the text of its bytes in hexadecimal: one operand however many NULs it holds.
  static constexpr char kHex[] = "0123456789ABCDEF";
  out.reserve(value.size() * 2 + 20);
  out += "CAST(X'";
  for (const char c : value) {
    const auto b = static_cast<unsigned char>(c);
    out += kHex[b >> 4];
    out += kHex[b & 0xF];
  }
  out += "' AS TEXT)";
  return out;
}

std::string postgresLiteral(std::string_view value) {
  std::string out;
  out.reserve(value.size() + 3);
  if (value.find('\0') == std::string_view::npos) {
    // The session runs with standard_conforming_strings on (set and checked by the connection),
    // so a backslash is an ordinary character and doubling the quotes is the whole escape.
    appendQuoted(out, value);
    return out;
  }
  // An escape string carries the NUL as \000; the server refuses the statement, as it refuses a
  // NUL in any text, instead of the value being cut short or compared as something else.
  out += "E'";
  for (const char c : value) {
    if (c == '\'') {
      out += "''";
    } else if (c == '\\') {
      out += "\\\\";
    } else if (c == '\0') {
      out += "\\000";
    } else {
      out += c;
    }
  }
  out += '\'';
  return out;
}

namespace {

// Whether a number is already in plain form: no exponent, no trailing zero after a point, no
// leading zero before another digit, no negative zero. Most amounts are, and they are handed out
// as they came.
bool alreadyPlain(std::string_view n) {
  std::size_t i = n.starts_with('-') ? 1 : 0;
  if (i >= n.size() || !isDigit(n[i])) return false;
  if (n[i] == '0' && i + 1 < n.size() && n[i + 1] != '.') return false;
  bool point = false;
  bool nonZero = false;
  for (; i < n.size(); ++i) {
    if (n[i] == '.' && !point) {
      point = true;
    } else if (!isDigit(n[i])) {
      return false;
    } else if (n[i] != '0') {
      nonZero = true;
    }
  }
  if (point && (n.back() == '0' || n.back() == '.')) return false;
  return nonZero || !n.starts_with('-');
}

void rewritePlainDecimal(std::string_view number, std::string& out) {
  out.clear();
  std::size_t i = 0;
  bool negative = false;
  if (i < number.size() && (number[i] == '-' || number[i] == '+')) negative = number[i++] == '-';
  std::string digits;    // every digit of the mantissa, without the point
  long long point = -1;  // how many of them stand before the point
  for (; i < number.size(); ++i) {
    const char c = number[i];
    if (isDigit(c)) {
      digits += c;
    } else if (c == '.' && point < 0) {
      point = static_cast<long long>(digits.size());
    } else {
      break;
    }
  }
  if (point < 0) point = static_cast<long long>(digits.size());
  if (i < number.size() && (number[i] == 'e' || number[i] == 'E')) {
    ++i;
    bool negativeExponent = false;
    if (i < number.size() && (number[i] == '-' || number[i] == '+')) {
      negativeExponent = number[i++] == '-';
    }
    // A double's exponent has at most three digits; anything longer is not a number of ours.
    const std::size_t first = i;
    long long exponent = 0;
    for (; i < number.size() && isDigit(number[i]); ++i) {
      if (i - first < 4) exponent = exponent * 10 + (number[i] - '0');
    }
    if (i == first || i - first > 3) {
      out.assign(number);
      return;
    }
    point += negativeExponent ? -exponent : exponent;
  }
  if (digits.empty() || i != number.size()) {
    out.assign(number);
    return;
  }
  // Leading zeros of the whole part and trailing zeros of the fraction carry nothing.
  std::size_t lead = 0;
  while (lead < digits.size() && static_cast<long long>(lead) < point && digits[lead] == '0') {
    ++lead;
  }
  digits.erase(0, lead);
  point -= static_cast<long long>(lead);
  while (!digits.empty() && static_cast<long long>(digits.size()) > point && digits.back() == '0') {
    digits.pop_back();
  }
  if (digits.find_first_not_of('0') == std::string::npos) {
    out = "0";
    return;
  }
  if (negative) out += '-';
  if (point <= 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-point), '0');
    out += digits;
  } else if (point >= static_cast<long long>(digits.size())) {
    out += digits;
    out.append(static_cast<std::size_t>(point) - digits.size(), '0');
  } else {
    out.append(digits, 0, static_cast<std::size_t>(point));
    out += '.';
    out.append(digits, static_cast<std::size_t>(point));
  }
}

}  // namespace

std::string_view plainDecimal(std::string_view number, std::string& scratch) {
  if (alreadyPlain(number)) return number;
  rewritePlainDecimal(number, scratch);
  return scratch;
}

}  // namespace brnx6::sql_detail
