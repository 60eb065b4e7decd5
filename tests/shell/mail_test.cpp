/*
 * Drives a Mailer against a local SMTP test server, or against a port where nothing listens, and
 * compares what reached the server and what the user was shown. The sending tests write page files
 * and their list with pageList, adjust the settings, call O_ENVIARMAIL, and then check the outcome
 * and the texts the headless UI collected. Where a server takes part, finish() comes before its
 * recorded session is read. The message it received is taken apart by the small reader defined
 * first, so the library's encoding is checked against separate code. The last test covers how the
 * settings are read from an INI file.
 */
#include "shell/mail.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "runtime/textfile.h"
#include "runtime/ui.h"
#include "shell/preferences.h"
#include "support/smtp_server.h"

namespace brnx6 {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;
using testing::SmtpTestServer;

// Gathers six bits per character and emits a byte as soon as eight are there. For "TW" the values
// are 19 and 22, so bits is 1238 with count 12; 1238 >> 4 is 77, the letter M, and four bits wait
// for the next character. Bits still waiting at the end are dropped, which is why padding needs no
// handling.
std::string decodeBase64(std::string_view text) {
  std::string out;
  std::uint32_t bits = 0;
  int count = 0;
  for (const char c : text) {
    int v = -1;
    if (c >= 'A' && c <= 'Z') v = c - 'A';
    if (c >= 'a' && c <= 'z') v = c - 'a' + 26;
    if (c >= '0' && c <= '9') v = c - '0' + 52;
    if (c == '+') v = 62;
    if (c == '/') v = 63;
    // Passes over '=' padding and the CR LF that breaks an encoded body into lines, so a raw body
    // can be handed in as it arrived.
    if (v < 0) continue;
    bits = (bits << 6) | static_cast<std::uint32_t>(v);
    count += 6;
    if (count >= 8) {
      count -= 8;
      // Bits already used stay in the accumulator: the mask cuts them off here, and later shifts
      // push them out of the 32-bit unsigned value.
      out += static_cast<char>((bits >> count) & 0xFF);
    }
  }
  return out;
}

// One part of a message as a reader takes it apart: unfolded headers and the body.
struct Part {
  std::map<std::string, std::string> headers;  // names lower-cased
  std::string body;
};

// Splits at the first blank line. Text without one counts as headers only, with an empty body. It
// serves the whole message as well as each part inside it, since both have the same form.
Part parsePart(std::string_view text) {
  Part p;
  const auto split = text.find("\r\n\r\n");
  std::string head(text.substr(0, split));
  p.body = split == std::string_view::npos ? "" : std::string(text.substr(split + 4));
  // Unfolds continuation lines first, because the loop below takes one header per line. Each
  // replacement removes one CR LF, so the repeated search comes to an end.
  for (auto at = head.find("\r\n "); at != std::string::npos; at = head.find("\r\n "))
    head.replace(at, 3, " ");
  std::size_t start = 0;
  while (start < head.size()) {
    auto end = head.find("\r\n", start);
    if (end == std::string::npos) end = head.size();
    const std::string line = head.substr(start, end - start);
    // On the last line this goes past head.size(), which ends the loop.
    start = end + 2;
    const auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::string name = line.substr(0, colon);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The value starts after the spaces that follow the colon. A header that occurs twice keeps
    // its last value.
    p.headers[name] = line.substr(line.find_first_not_of(' ', colon + 1));
  }
  return p;
}

// The parts of a multipart message, after its own headers.
std::vector<Part> partsOf(const Part& message) {
  const std::string type = message.headers.at("content-type");
  const auto b = type.find("boundary=\"");
  // The 10 skips boundary=" up to and including the quote. A type holding boundary="abc" gives the
  // delimiter --abc, as the body writes it.
  const std::string boundary = "--" + type.substr(b + 10, type.find('"', b + 10) - b - 10);
  std::vector<Part> parts;
  std::string_view rest = message.body;
  for (auto at = rest.find(boundary); at != std::string_view::npos; at = rest.find(boundary)) {
    rest.remove_prefix(at + boundary.size());
    // A delimiter followed directly by two dashes closes the message; what comes after it is no
    // part.
    if (rest.substr(0, 2) == "--") break;
    rest.remove_prefix(2);
    // The part runs up to the next delimiter, so its body keeps the CR LF before it. decodeBase64
    // skips those characters. Text ahead of the first delimiter is dropped.
    parts.push_back(parsePart(rest.substr(0, rest.find(boundary))));
  }
  return parts;
}

// An RFC 2047 header back to its text (only the B encoding the library writes).
std::string decodeHeader(std::string text) {
  std::string out;
  for (auto at = text.find("=?UTF-8?B?"); at != std::string::npos; at = text.find("=?UTF-8?B?")) {
    out += text.substr(0, at);
    // The search starts behind the ten characters of the opening mark, whose own "?" must not be
    // taken for the end.
    const auto end = text.find("?=", at + 10);
    out += decodeBase64(text.substr(at + 10, end - at - 10));
    // After the encoded word is cut off, a space is removed only if another encoded word follows
    // it: such a space merely separates two halves of one text. A space before plain text belongs
    // to the text and stays.
    text.erase(0, end + 2);
    while (!text.empty() && text[0] == ' ' && text.find("=?UTF-8?B?") == 1) text.erase(0, 1);
  }
  return out + text;
}

// Gives each test a folder of its own for pages, lists and INI files, and a HeadlessUi that
// records messages instead of showing them.
class Mail : public ::testing::Test {
 protected:
  // The process id and test name keep parallel runs apart, and clearing the folder first removes
  // anything a broken-off run left. The password variable is unset so that one from the
  // developer's environment can't change a result.
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("brnx6-mail-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    ::unsetenv("BRNX6_SMTP_PASSWORD");
  }
  void TearDown() override {
    fs::remove_all(dir_);
    ::unsetenv("BRNX6_SMTP_PASSWORD");
  }

  // Page images as the report frame copies them, and their list: the page description first.
  std::string pageList(const std::vector<std::string>& images) {
    const std::string base = (dir_ / "RPT").string();
    TextFileWriter list;
    EXPECT_TRUE(list.create(base + ".wsy"));
    EXPECT_TRUE(
        list.appendLine("#REPORT,AT(219,1219,8260,9156),PAPER(PAPER:LETTER)#DETAIL,AT(,,,375)"));
    for (std::size_t k = 0; k < images.size(); ++k) {
      // Numbers start at 001 and are padded to three digits, so the first image becomes
      // RPT001.wmf.
      char number[8];
      std::snprintf(number, sizeof number, "%03zu", k + 1);
      const std::string name = base + number + ".wmf";
      // The temporary stream closes at the end of the statement, so the page is completely on disk
      // before the list names it.
      std::ofstream(name, std::ios::binary) << images[k];
      EXPECT_TRUE(list.appendLine(name));
    }
    EXPECT_TRUE(list.close());
    return base + ".wsy";
  }

  // Valid settings for the loopback server, without a password. Tests change a copy where they
  // need something else, and the timeout bounds how long a stuck session can hold up the run.
  MailSettings settings(int port) {
    MailSettings s;
    s.server = "127.0.0.1";
    s.port = port;
    s.sender = "informes@empresa.com";
    s.recipients = {"contador@empresa.com", "gerente@empresa.com"};
    s.timeoutSeconds = 10;
    return s;
  }

  // Gives an empty text when nothing was shown, so a HasSubstr check fails cleanly instead of
  // reading from an empty vector.
  std::string lastMessage() const { return ui_.messages.empty() ? "" : ui_.messages.back().text; }

  fs::path dir_;
  HeadlessUi ui_;
};

TEST_F(Mail, SendsTheListedPagesAsAttachmentsOfOneMessage) {
  // Binary page images, with bytes and lines that SMTP would otherwise change: a NUL, a lone
  // dot on a line, a CR LF inside.
  const std::string page1("\xD7\xCD\xC6\x9A\0\x01.\r\n.\r\nfin", 15);
  // 3000 bytes become 4000 base64 characters, more than SMTP allows in one line, so this page also
  // exercises a body spread over several lines.
  const std::string page2(3000, '\xFF');
  const std::string list = pageList({page1, page2});
  SmtpTestServer server;
  Mailer mailer(ui_, settings(server.port()));

  // The leading 0 sends without asking. Recipients, subject and text are empty, so the settings
  // and the default texts have to fill them in.
  const MailOutcome out =
      mailer.O_ENVIARMAIL(0, "Compañía Ñandú", "", "", "", list, "Brnx6:RptSACp", 1, "");
  server.finish();

  // An ASSERT, because without a delivered message the header lookups below would throw.
  ASSERT_EQ(out.result, MailOutcome::Result::Sent) << out.error;
  EXPECT_TRUE(ui_.messages.empty());
  EXPECT_EQ(server.mailFrom, "<informes@empresa.com>");
  EXPECT_EQ(server.rcptTo,
            (std::vector<std::string>{"<contador@empresa.com>", "<gerente@empresa.com>"}));

  const Part message = parsePart(server.data);
  EXPECT_EQ(message.headers.at("from"), "informes@empresa.com");
  EXPECT_EQ(message.headers.at("to"), "contador@empresa.com, gerente@empresa.com");
  // The raw check shows that the non-ASCII subject travelled encoded; the next one shows that it
  // decodes to the same text.
  EXPECT_THAT(message.headers.at("subject"), HasSubstr("=?UTF-8?B?"));
  EXPECT_EQ(decodeHeader(message.headers.at("subject")), "Reporte Brnx6:RptSACp - Compañía Ñandú");

  const std::vector<Part> parts = partsOf(message);
  ASSERT_EQ(parts.size(), 3u);  // the text and the two pages; the page description is no file
  EXPECT_EQ(decodeBase64(parts[0].body), "Se adjuntan las páginas del reporte Brnx6:RptSACp.\n");
  EXPECT_EQ(parts[1].headers.at("content-disposition"), "attachment; filename=\"RPT001.wmf\"");
  EXPECT_EQ(decodeBase64(parts[1].body), page1);
  EXPECT_EQ(parts[2].headers.at("content-disposition"), "attachment; filename=\"RPT002.wmf\"");
  EXPECT_EQ(decodeBase64(parts[2].body), page2);
}

TEST_F(Mail, RecipientsAndSubjectOfTheCallWinOverTheSettings) {
  const std::string list = pageList({"pagina"});
  SmtpTestServer server;
  Mailer mailer(ui_, settings(server.port()));

  const MailOutcome out =
      mailer.O_ENVIARMAIL(0, "01", "socio@firma.com; auditor@firma.com", "Balance de marzo",
                          "Adjunto.", list, "Brnx6:RptSACp", 1, "copia@firma.com");
  server.finish();

  ASSERT_EQ(out.result, MailOutcome::Result::Sent) << out.error;
  // The semicolon list is split and trimmed, and neither recipient of settings() appears. The copy
  // address needs its own RCPT TO as well, since a Cc header alone delivers nothing.
  EXPECT_EQ(server.rcptTo, (std::vector<std::string>{"<socio@firma.com>", "<auditor@firma.com>",
                                                     "<copia@firma.com>"}));
  const Part message = parsePart(server.data);
  // A plain ASCII subject goes out as it is, without the encoded form.
  EXPECT_EQ(message.headers.at("subject"), "Balance de marzo");
  EXPECT_EQ(message.headers.at("cc"), "copia@firma.com");
  EXPECT_EQ(decodeBase64(partsOf(message)[0].body), "Adjunto.");
}

TEST_F(Mail, TheServersRefusalIsShownWithServerPortAndAnswer) {
  const std::string list = pageList({"pagina"});
  SmtpTestServer server("550 5.1.1 <contador@empresa.com>: Usuario desconocido");
  Mailer mailer(ui_, settings(server.port()));

  const MailOutcome out = mailer.O_ENVIARMAIL(0, "01", "", "", "", list, "Brnx6:RptSACp", 1, "");
  server.finish();

  EXPECT_EQ(out.result, MailOutcome::Result::Failed);
  // Once the recipient is refused, no message content may follow.
  EXPECT_TRUE(server.data.empty());
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].caption, "Correo");
  EXPECT_THAT(lastMessage(), HasSubstr("127.0.0.1, puerto " + std::to_string(server.port())));
  EXPECT_THAT(lastMessage(), HasSubstr("550 5.1.1 <contador@empresa.com>: Usuario desconocido"));
  // The page files outlive a failed sending.
  EXPECT_TRUE(fs::exists(dir_ / "RPT001.wmf"));
}

TEST_F(Mail, RefusedConnectionNamesServerAndPortAndNeverThePassword) {
  const std::string list = pageList({"pagina"});
  const int port = SmtpTestServer::closedPort();
  // Here the password is set directly in the settings, while the encryption test below takes it
  // from the environment.
  MailSettings s = settings(port);
  s.password = "Cl4ve-Secreta";
  Mailer mailer(ui_, s);

  const MailOutcome out = mailer.O_ENVIARMAIL(0, "01", "", "", "", list, "Brnx6:RptSACp", 1, "");

  EXPECT_EQ(out.result, MailOutcome::Result::Failed);
  EXPECT_THAT(lastMessage(), HasSubstr("127.0.0.1, puerto " + std::to_string(port)));
  EXPECT_THAT(lastMessage(), Not(HasSubstr("Cl4ve-Secreta")));
}

TEST_F(Mail, APasswordIsNeverSentToAServerWithoutEncryption) {
  const std::string list = pageList({"pagina"});
  ::setenv("BRNX6_SMTP_PASSWORD", "Cl4ve-Secreta", 1);
  SmtpTestServer server;  // offers no STARTTLS
  Mailer mailer(ui_, settings(server.port()));

  const MailOutcome out = mailer.O_ENVIARMAIL(0, "01", "", "", "", list, "Brnx6:RptSACp", 1, "");
  server.finish();

  EXPECT_EQ(out.result, MailOutcome::Result::Failed);
  EXPECT_TRUE(server.data.empty());
  // Looking at the commands, not only at the outcome, shows that the login was never begun.
  for (const auto& command : server.commands) EXPECT_THAT(command, Not(HasSubstr("AUTH")));
  EXPECT_THAT(lastMessage(), HasSubstr("no ofrece una conexión cifrada"));
  EXPECT_THAT(lastMessage(), Not(HasSubstr("Cl4ve-Secreta")));
}

TEST_F(Mail, NothingIsSentWhenTheListOrTheSettingsAreWrong) {
  struct Case {
    const char* name;
    // Spoils exactly one thing in otherwise valid input, so the message shown can be traced to it.
    // Lambdas without captures convert to this function pointer.
    void (*spoil)(MailSettings&, std::string& list);
    const char* shown;
  };
  // The sender and recipient cases carry a CR LF. Written out unchecked, it would end the line and
  // turn the rest into an SMTP command or a header of its own.
  const Case cases[] = {
      {"missing page file",
       [](MailSettings&, std::string& list) {
         TextFileWriter w;
         w.create(list);
         w.appendLine("#REPORT");
         w.appendLine(list + ".no-existe.wmf");
         w.close();
       },
       "No se pudo leer el archivo"},
      {"missing list", [](MailSettings&, std::string& list) { list += ".otra"; },
       "No se pudo leer la lista de archivos"},
      {"server with a path", [](MailSettings& s, std::string&) { s.server = "127.0.0.1/x"; },
       "No se indicó un servidor de correo válido"},
      {"sender that adds a command",
       [](MailSettings& s, std::string&) { s.sender = "a@b.com>\r\nRCPT TO:<otro@c.com"; },
       "La dirección del remitente"},
      {"recipient with a line break",
       [](MailSettings& s, std::string&) { s.recipients = {"x@y.com\r\nBcc: z@w.com"}; },
       "no es válida"},
      {"no recipients", [](MailSettings& s, std::string&) { s.recipients.clear(); },
       "No hay destinatarios"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Written anew for each case, because the first one overwrites the list file itself.
    std::string list = pageList({"pagina"});
    // Nothing listens: a message that went out would fail with a refused connection instead.
    MailSettings s = settings(SmtpTestServer::closedPort());
    c.spoil(s, list);
    // The UI is shared by all cases; without this a text from the previous one could satisfy the
    // check.
    ui_.messages.clear();
    Mailer mailer(ui_, s);

    const MailOutcome out = mailer.O_ENVIARMAIL(0, "01", "", "", "", list, "Brnx6:RptSACp", 1, "");

    EXPECT_EQ(out.result, MailOutcome::Result::Failed);
    EXPECT_THAT(lastMessage(), HasSubstr(c.shown));
  }
}

TEST_F(Mail, TheUserMayDeclineWhenAskedFirst) {
  const std::string list = pageList({"pagina"});
  // If the answer were ignored, the attempt to connect would give Failed instead of Cancelled.
  const int port = SmtpTestServer::closedPort();
  ui_.script = {Answer::No};
  Mailer mailer(ui_, settings(port));

  // The leading 1 asks for confirmation first; the scripted No answers it.
  const MailOutcome out = mailer.O_ENVIARMAIL(1, "01", "", "", "", list, "Brnx6:RptSACp", 1, "");

  EXPECT_EQ(out.result, MailOutcome::Result::Cancelled);
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].buttons, Buttons::YesNo);
  EXPECT_THAT(ui_.messages[0].text, HasSubstr("contador@empresa.com"));
}

TEST_F(Mail, SettingsComeFromThePreferencesButNeverThePassword) {
  std::ofstream(dir_ / "brnx6.INI") << "[Brnx6:Correo]\n"
                                       "Servidor=smtp.empresa.com\n"
                                       "Puerto=2525\n"
                                       "Remitente=informes@empresa.com\n"
                                       "Destinatarios=contador@empresa.com; gerente@empresa.com\n"
                                       "Usuario=informes\n"
                                       "Password=Cl4ve-Secreta\n"
                                       "Clave=Cl4ve-Secreta\n";
  const MailSettings s = mailSettingsFrom(IniFile(dir_ / "brnx6.INI"));
  EXPECT_EQ(s.server, "smtp.empresa.com");
  EXPECT_EQ(s.port, 2525);
  EXPECT_EQ(s.sender, "informes@empresa.com");
  EXPECT_EQ(s.recipients,
            (std::vector<std::string>{"contador@empresa.com", "gerente@empresa.com"}));
  EXPECT_TRUE(s.copies.empty());
  EXPECT_EQ(s.user, "informes");
  // Neither the Password nor the Clave entry of the file is taken over.
  EXPECT_TRUE(s.password.empty());

  std::ofstream(dir_ / "otro.INI") << "[Brnx6:Correo]\nPuerto=25 o 587\n";
  // A port with trailing text becomes 0 rather than the leading 25, so a mistyped value can't
  // quietly pick a port. A missing file gives 587, the usual port for mail submission.
  EXPECT_EQ(mailSettingsFrom(IniFile(dir_ / "otro.INI")).port, 0);
  EXPECT_EQ(mailSettingsFrom(IniFile(dir_ / "ninguno.INI")).port, 587);
}

}  // namespace
}  // namespace brnx6
