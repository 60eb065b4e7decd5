// Internet mail messages: the headers and the multipart body of a message with attachments.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace brnx6 {

struct MailAttachment {
  std::string name;         // the file name the recipient sees ("RptSACp001.wmf")
  std::string contentType;  // "application/pdf"; empty: by the name's extension
  std::string bytes;
};

struct MailMessage {
  std::string from;
  std::vector<std::string> to;
  std::vector<std::string> cc;
  std::string subject;  // UTF-8
  std::string body;     // UTF-8 plain text
  std::vector<MailAttachment> attachments;
};

// Base64 of some bytes, in lines of 76 characters ended by CR LF when `lines` is set.
std::string base64(std::string_view bytes, bool lines = false);

// A header text as RFC 2047 encoded words when it holds anything but printable ASCII, folded so
// that no line passes 76 characters; a line break in the text becomes a blank, so a value can
// never add a header of its own.
std::string headerText(std::string_view utf8);

// The content type a file name implies: page images, PDF, text; "application/octet-stream"
// otherwise.
std::string contentTypeOf(std::string_view name);

// A mail address alone ("informes@empresa.com"): one "@" with text on both sides, and nothing
// that could end an SMTP command or a header (blanks, line breaks, angle brackets, commas,
// semicolons, quotes).
bool plainAddress(std::string_view address);

// The whole message, headers and body, with CR LF line ends: multipart/mixed, the text first
// and then each attachment in base64. `date` is the Date header's value.
std::string mimeMessage(const MailMessage& message, std::string_view date);

// The current local time as a Date header writes it ("Thu, 13 Feb 2025 10:20:00 +0100").
std::string mailDate();

}  // namespace brnx6
