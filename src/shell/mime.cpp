/*
 * Builds the complete text of an e-mail: headers, a text body and attachments, as one
 * multipart/mixed message. mimeMessage puts it together, with headerText encoding the subject,
 * contentTypeOf naming the type of attachments that bring none, and base64 encoding the body and
 * the file contents. The sender and recipients are written as given, so they must have passed
 * plainAddress first, as send in mail.cpp ensures. mailDate supplies the Date header separately,
 * which leaves mimeMessage independent of the clock.
 */
#include "shell/mime.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <random>

#include "runtime/text.h"

namespace brnx6 {
namespace {

// A character's position is its six-bit value, so the order must not change. The first 62 are
// letters and digits, which randomToken relies on.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

bool printableAscii(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

std::string randomToken() {
  std::random_device device;
  std::mt19937_64 gen((static_cast<std::uint64_t>(device()) << 32) ^ device());
  std::string out;
  // Modulo 62 leaves out "+" and "/", so a token is letters and digits only.
  for (int i = 0; i < 24; ++i) out += kAlphabet[gen() % 62];
  return out;
}

// A file name for a quoted header parameter: printable ASCII without quotes or backslashes.
std::string asciiName(std::string_view name) {
  std::string out;
  for (const char c : name) {
    // Works byte by byte: "ñ" is two bytes in UTF-8 and becomes "__".
    const bool plain = c >= 0x20 && c < 0x7F && c != '"' && c != '\\';
    out += plain ? c : '_';
  }
  return out;
}

// RFC 2231: the name percent-encoded in UTF-8.
std::string extendedName(std::string_view name) {
  // "año.pdf" becomes "UTF-8''a%C3%B1o.pdf".
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "UTF-8''";
  for (const char ch : name) {
    const auto c = static_cast<unsigned char>(ch);
    if (std::isalnum(c) || c == '.' || c == '-' || c == '_') {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out;
}

std::string joined(const std::vector<std::string>& items) {
  std::string out;
  for (const auto& s : items) out += (out.empty() ? "" : ", ") + s;
  return out;
}

}  // namespace

std::string base64(std::string_view bytes, bool lines) {
  std::string out;
  out.reserve(bytes.size() * 4 / 3 + bytes.size() / 38 + 8);
  std::size_t column = 0;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    // The casts to unsigned char matter: a negative char would be sign-extended and spoil the
    // higher bits.
    std::uint32_t v = static_cast<unsigned char>(bytes[i]) << 16;
    if (n > 1) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    if (n > 2) v |= static_cast<unsigned char>(bytes[i + 2]);
    // Three bytes give four characters of six bits, and "=" stands for missing bytes: "Ma" gives
    // "TWE=" and "M" gives "TQ==".
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += n > 1 ? kAlphabet[(v >> 6) & 63] : '=';
    out += n > 2 ? kAlphabet[v & 63] : '=';
    column += 4;
    // 76 characters hold 57 bytes. Resetting the column here keeps the end of the function from
    // adding a second line break when the input fills its last line exactly.
    if (lines && column >= 76) {
      out += "\r\n";
      column = 0;
    }
  }
  if (lines && column > 0) out += "\r\n";
  return out;
}

std::string headerText(std::string_view utf8) {
  std::string text(utf8);
  // Line breaks become blanks, so a subject cannot start a header of its own.
  for (char& c : text)
    if (c == '\r' || c == '\n' || c == '\t') c = ' ';
  // Mail lines may have at most 998 characters; 900 leaves room for the header name.
  if (printableAscii(text) && text.size() <= 900) return text;
  // Encoded words of at most 45 bytes of text each (60 characters of base64), never cutting a
  // character, one per folded line.
  std::string out;
  std::string_view rest = text;
  while (!rest.empty()) {
    // If the cut falls inside a UTF-8 character, it moves back to that character's first byte.
    // With 44 ASCII letters followed by "ñ", byte 45 is a continuation byte, so the word takes 44
    // bytes and "ñ" opens the next one.
    std::size_t n = std::min<std::size_t>(45, rest.size());
    while (n < rest.size() && n > 0 && (static_cast<unsigned char>(rest[n]) & 0xC0) == 0x80) --n;
    // Reached only with malformed UTF-8, a long run of continuation bytes; cutting at 45 anyway
    // keeps the loop advancing.
    if (n == 0) n = std::min<std::size_t>(45, rest.size());
    if (!out.empty()) out += "\r\n ";
    out += "=?UTF-8?B?" + base64(rest.substr(0, n)) + "?=";
    rest.remove_prefix(n);
  }
  return out;
}

std::string contentTypeOf(std::string_view name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // The size test comes first because the subtraction would wrap for a name shorter than the
  // extension.
  auto ends = [&lower](std::string_view ext) {
    return lower.size() >= ext.size() &&
           lower.compare(lower.size() - ext.size(), ext.size(), ext) == 0;
  };
  if (ends(".wmf")) return "image/wmf";
  if (ends(".emf")) return "image/emf";
  if (ends(".png")) return "image/png";
  if (ends(".svg")) return "image/svg+xml";
  if (ends(".pdf")) return "application/pdf";
  if (ends(".txt") || ends(".wsy") || ends(".syt")) return "text/plain";
  return "application/octet-stream";
}

// Exactly one "@" with something on both sides. Refusing control characters, blanks and separators
// keeps an address on its header line and within the "<...>" that send puts around it. Bytes above
// 0x7F pass.
bool plainAddress(std::string_view address) {
  const auto at = address.find('@');
  if (at == std::string_view::npos || at == 0 || at + 1 >= address.size()) return false;
  if (address.find('@', at + 1) != std::string_view::npos) return false;
  for (const char c : address) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7F ||
        std::string_view("<>()[],;:\"\\").find(c) != std::string_view::npos)
      return false;
  }
  return true;
}

std::string mimeMessage(const MailMessage& message, std::string_view date) {
  // "_" is not in the base64 alphabet, so no encoded line can be mistaken for the boundary.
  const std::string boundary = "=_brnx6_" + randomToken();
  std::string out;
  out += "Date: " + std::string(date) + "\r\n";
  out += "From: " + message.from + "\r\n";
  out += "To: " + joined(message.to) + "\r\n";
  if (!message.cc.empty()) out += "Cc: " + joined(message.cc) + "\r\n";
  out += "Subject: " + headerText(message.subject) + "\r\n";
  const auto at = message.from.find('@');
  out += "Message-ID: <" + randomToken() + "@" +
         (at == std::string::npos ? std::string("brnx6") : message.from.substr(at + 1)) + ">\r\n";
  out += "MIME-Version: 1.0\r\n";
  out += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n";
  // The empty line ends the message headers; without it the first part would be read as headers.
  out += "\r\n";
  out += "--" + boundary + "\r\n";
  out += "Content-Type: text/plain; charset=UTF-8\r\n";
  out += "Content-Transfer-Encoding: base64\r\n\r\n";
  // The wrapped base64 ends with a line break, so the next boundary starts on its own line.
  out += base64(message.body, true);
  for (const auto& a : message.attachments) {
    const std::string type = a.contentType.empty() ? contentTypeOf(a.name) : a.contentType;
    const std::string quoted = asciiName(a.name);
    out += "--" + boundary + "\r\n";
    out += "Content-Type: " + type + "; name=\"" + quoted + "\"\r\n";
    out += "Content-Disposition: attachment; filename=\"" + quoted + "\"";
    // The plain name goes out in any case; the extended one is added only when replacing
    // characters lost something.
    if (!printableAscii(a.name) || quoted != a.name)
      out += ";\r\n filename*=" + extendedName(a.name);
    out += "\r\n";
    out += "Content-Transfer-Encoding: base64\r\n\r\n";
    out += base64(a.bytes, true);
  }
  // The two closing hyphens mark the end of the last part.
  out += "--" + boundary + "--\r\n";
  return out;
}

std::string mailDate() {
  // Fixed English names, as mail dates require; strftime's names would follow the locale.
  static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char zone[8] = "+0000";
  std::strftime(zone, sizeof zone, "%z", &local);
  char text[64];
  // tm_year counts from 1900, so 124 prints as 2024; tm_wday and tm_mon start at 0 and index the
  // tables directly.
  std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d %s", kDays[local.tm_wday],
                local.tm_mday, kMonths[local.tm_mon], local.tm_year + 1900, local.tm_hour,
                local.tm_min, local.tm_sec, zone);
  return text;
}

}  // namespace brnx6
