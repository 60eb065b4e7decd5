// The e-mail operation O_ENVIARMAIL: the files of a list, sent as the attachments of one message
// through an SMTP server.
//
// The report frame calls it for the "Email" destination with the ".wsy" page list it has just
// written: a first line with the page description, then one page image file name a line. The
// arguments, in order:
//
//   confirm   1: the user is asked before the message goes; 0: it goes without asking
//   company   the company code (ZUL:COMPANIA), named in the default subject
//   to        recipients, separated by "," or ";"; empty: those of the settings
//   subject   empty: "Reporte", the procedure and the company ("Reporte Brnx6:RptSACp - 01")
//   body      empty: "Se adjuntan las páginas del reporte" and the procedure
//   listFile  the list of files to attach
//   procedure the running procedure (ZUL:PROCESO), named in the default subject and body
//   pageList  1: the list's first line is a page description, not a file; 0: every line is a file
//   cc        copy recipients, as `to`; empty: those of the settings
//
// Blank lines of the list are passed over. A listed file that cannot be read stops the sending:
// nothing goes, the user is told which file it was, and the files stay as they are.
//
// The server and the sender come from the settings, which the host fills from the preferences and
// the command line. The connection uses STARTTLS whenever the server offers it; with a login it
// must: a password never travels over a connection that is not encrypted, so a server that
// offers no encryption is refused before the password is sent. Port 465 means TLS from the start
// (smtps). The password comes from the settings or, when they hold none, from the environment
// variable BRNX6_SMTP_PASSWORD; it is never logged, shown or written anywhere, and it is taken out
// of any text the user is shown.
//
// A failure is shown in a message box that names the server and port and gives the server's last
// answer, and is returned; the report goes on and loses nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/ui.h"
#include "shell/mime.h"
#include "shell/preferences.h"

namespace brnx6 {

struct MailSettings {
  std::string server;  // host name or address of the SMTP server; "[::1]" for IPv6
  int port = 587;
  std::string sender;                   // "informes@empresa.com"
  std::vector<std::string> recipients;  // used when the call names none
  std::vector<std::string> copies;      // copy recipients, used when the call names none
  std::string user;                     // login; empty with a password: the sender logs in
  std::string password;                 // empty: BRNX6_SMTP_PASSWORD
  std::string caFile;                   // certificates to trust besides the system's
  long timeoutSeconds = 60;
};

struct MailOutcome {
  enum class Result { Sent, Cancelled, Failed };
  Result result = Result::Failed;
  std::string error;         // what the user was told
  std::string serverAnswer;  // the server's last answer, when there was one
};

// The settings kept in the preferences, section "Brnx6:Correo": "Servidor", "Puerto" (587 when
// there is none; a value that is not a port is kept as 0, which the sending refuses with a
// message), "Remitente", "Destinatarios" and "Copias" (addresses separated by "," or ";"), and
// "Usuario". A password is never read from the preferences, which are a plain file: it comes from
// the command line or from BRNX6_SMTP_PASSWORD.
MailSettings mailSettingsFrom(const Preferences& store);

// The recipients of a text: addresses separated by "," or ";", blanks around them ignored.
std::vector<std::string> mailAddresses(std::string_view text);

class Mailer {
 public:
  Mailer(UserInterface& ui, MailSettings settings) : ui_(ui), settings_(std::move(settings)) {}

  MailOutcome O_ENVIARMAIL(std::uint8_t confirm, std::string_view company, std::string_view to,
                           std::string_view subject, std::string_view body,
                           std::string_view listFile, std::string_view procedure,
                           std::uint8_t pageList, std::string_view cc);

  // Sends a message built by the caller; its sender and recipients are checked as above.
  MailOutcome send(const MailMessage& message);

 private:
  MailOutcome fail(std::string error, std::string serverAnswer = {});
  std::string password() const;

  UserInterface& ui_;
  MailSettings settings_;
};

}  // namespace brnx6
