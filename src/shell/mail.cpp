/*
 * Turns a list of files into one message with attachments and delivers it over SMTP with libcurl.
 * O_ENVIARMAIL fills empty arguments from the settings, reads the listed files into memory, asks
 * the user if told to, and passes the message to send. There the server, port and addresses are
 * checked, mimeMessage builds the text and the transfer runs. Two callbacks share one Transfer
 * meanwhile: readMessage feeds the text out and keepAnswers collects the replies, from which
 * lastAnswer picks what to report. Failures end in fail, which shows the message box and returns
 * the outcome for the caller to pass on.
 */
#include "shell/mail.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

#include "runtime/text.h"
#include "runtime/textfile.h"

namespace brnx6 {
namespace {

// A host name, an IPv4 address or a bracketed IPv6 address: nothing that could change what the
// server URL means (no user part, path, query or second port).
bool plainHost(std::string_view host) {
  // 253 characters is the longest a DNS name can be.
  if (host.empty() || host.size() > 253) return false;
  // A bracketed address needs at least one character between its brackets: "[::1]" passes, "[]"
  // does not.
  if (host.front() == '[') {
    if (host.back() != ']' || host.size() < 3) return false;
    return std::all_of(host.begin() + 1, host.end() - 1, [](char c) {
      return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.';
    });
  }
  // A colon is refused outside brackets, so "mail:25" fails and the port can come only from
  // settings_.port.
  return std::all_of(host.begin(), host.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-';
  });
}

// Both separators count: "out/p1.wmf" and "out\p1.wmf" give "p1.wmf". A path without one is
// returned whole.
std::string baseName(std::string_view path) {
  const auto slash = path.find_last_of("/\\");
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// What the transfer needs from the callbacks.
struct Transfer {
  // A view, not a copy: the text it points at must outlive the transfer.
  std::string_view message;
  std::size_t sent = 0;
  std::vector<std::string> answers;  // the server's lines, in order
};

// Each call copies what fits and moves `sent` on; returning 0 tells libcurl that the message has
// ended. With a 16384-byte buffer, a 40000-byte message leaves in pieces of 16384, 16384 and 7232
// bytes.
std::size_t readMessage(char* buffer, std::size_t size, std::size_t count, void* data) {
  auto* t = static_cast<Transfer*>(data);
  const std::size_t n = std::min(size * count, t->message.size() - t->sent);
  std::memcpy(buffer, t->message.data() + t->sent, n);
  t->sent += n;
  return n;
}

// Keeps the server's answers only; what the client sends (the login among it) is never kept.
int keepAnswers(CURL*, curl_infotype type, char* data, std::size_t size, void* user) {
  if (type != CURLINFO_HEADER_IN) return 0;
  auto* t = static_cast<Transfer*>(user);
  // libcurl does not end the data with a zero, hence the explicit size.
  std::string line(data, size);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  t->answers.push_back(std::move(line));
  // The oldest line goes first, so the newest 50 stay.
  if (t->answers.size() > 50) t->answers.erase(t->answers.begin());
  return 0;
}

// With these two deleters the handle and the recipient list are freed on every return path of
// send.
struct CurlCleanup {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct SlistCleanup {
  void operator()(curl_slist* s) const { curl_slist_free_all(s); }
};

// What the server last answered that matters: its last refusal (a 4xx or 5xx reply, since the
// client still says goodbye after one), otherwise its last reply; with all the lines of a
// multi-line reply.
std::string lastAnswer(const std::vector<std::string>& answers) {
  if (answers.empty()) return {};
  std::size_t last = answers.size() - 1;
  // Runs from the newest line back, so a later refusal wins over an earlier one.
  for (std::size_t i = answers.size(); i-- > 0;) {
    if (!answers[i].empty() && (answers[i][0] == '4' || answers[i][0] == '5')) {
      last = i;
      break;
    }
  }
  // In a multi-line reply the lines before the last carry "-" after the code. From "550-Blocked",
  // "550 Policy", "221 Bye" the search stops at "550 Policy", this step goes back to
  // "550-Blocked", and both lines are returned.
  std::size_t first = last;
  while (first > 0 && answers[first - 1].size() > 3 && answers[first - 1][3] == '-') --first;
  std::string out;
  for (std::size_t i = first; i <= last; ++i) out += (out.empty() ? "" : "\n") + answers[i];
  return out;
}

void removeSecret(std::string& text, const std::string& secret) {
  if (secret.empty()) return;
  for (auto at = text.find(secret); at != std::string::npos; at = text.find(secret, at))
    text.replace(at, secret.size(), "****");
}

}  // namespace

// Empty pieces are dropped, so "a; b," gives "a" and "b". The loop also runs with `start` equal to
// the size, for the piece after a final separator. The addresses are not validated here; send does
// that.
std::vector<std::string> mailAddresses(std::string_view text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start <= text.size()) {
    auto end = text.find_first_of(",;", start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view item = trim(text.substr(start, end - start));
    if (!item.empty()) out.emplace_back(item);
    start = end + 1;
  }
  return out;
}

MailSettings mailSettingsFrom(const Preferences& store) {
  constexpr std::string_view kSection = "Brnx6:Correo";
  auto value = [&store, kSection](std::string_view key) {
    return std::string(trim(store.fetch(kSection, key).value_or("")));
  };
  MailSettings s;
  s.server = value("Servidor");
  // Without a value the port keeps the default of MailSettings. The limit of five digits keeps
  // std::stoi in range: "99999" is converted and left for send to refuse, while "25a" becomes 0.
  if (const std::string port = value("Puerto"); !port.empty()) {
    const bool digits = port.size() <= 5 && std::all_of(port.begin(), port.end(), [](char c) {
                          return std::isdigit(static_cast<unsigned char>(c));
                        });
    s.port = digits ? std::stoi(port) : 0;
  }
  s.sender = value("Remitente");
  s.recipients = mailAddresses(value("Destinatarios"));
  s.copies = mailAddresses(value("Copias"));
  s.user = value("Usuario");
  return s;
}

// Both send, to log in, and fail, to know what to mask, get the password here, so they agree on
// its source.
std::string Mailer::password() const {
  if (!settings_.password.empty()) return settings_.password;
  const char* env = std::getenv("BRNX6_SMTP_PASSWORD");
  return env != nullptr ? std::string(env) : std::string();
}

MailOutcome Mailer::fail(std::string error, std::string serverAnswer) {
  const std::string secret = password();
  removeSecret(error, secret);
  removeSecret(serverAnswer, secret);
  MailOutcome outcome;
  outcome.result = MailOutcome::Result::Failed;
  // Copied here because the text itself is moved into the message box below.
  outcome.error = error;
  outcome.serverAnswer = serverAnswer;
  Message m;
  m.caption = "Correo";
  m.text = std::move(error);
  m.icon = Icon::Exclamation;
  ui_.message(m);
  return outcome;
}

MailOutcome Mailer::O_ENVIARMAIL(std::uint8_t confirm, std::string_view company,
                                 std::string_view to, std::string_view subject,
                                 std::string_view body, std::string_view listFile,
                                 std::string_view procedure, std::uint8_t pageList,
                                 std::string_view cc) {
  const std::string process(trim(procedure));
  const std::string companyCode(trim(company));
  MailMessage message;
  message.from = settings_.sender;
  // The two lists fall back independently: a call that names `to` but no `cc` still goes to the
  // copies of the settings. A text holding only separators is not empty, so it yields no
  // recipients instead of the default ones.
  message.to = trim(to).empty() ? settings_.recipients : mailAddresses(to);
  message.cc = trim(cc).empty() ? settings_.copies : mailAddresses(cc);
  message.subject = trim(subject).empty()
                        ? "Reporte " + process + (companyCode.empty() ? "" : " - " + companyCode)
                        : std::string(trim(subject));
  message.body = trim(body).empty() ? "Se adjuntan las páginas del reporte " + process + ".\n"
                                    : std::string(body);

  const std::string list(rtrim(listFile));
  const TextFileLines lines = readTextFile(list);
  if (!lines.status.ok())
    return fail("No se pudo leer la lista de archivos: " + lines.status.error);
  // With pageList 1 a list of three lines attaches at most the second and third. Reading
  // everything before the question means an unreadable file stops the sending before the user is
  // asked.
  for (std::size_t i = pageList == 1 ? 1 : 0; i < lines.lines.size(); ++i) {
    const std::string file(trim(lines.lines[i]));
    if (file.empty()) continue;
    std::ifstream in(file, std::ios::binary);
    if (!in.is_open()) return fail("No se pudo leer el archivo \"" + file + "\"");
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return fail("No se pudo leer el archivo \"" + file + "\"");
    // The content type stays empty, so mimeMessage picks it from the file name.
    message.attachments.push_back({baseName(file), {}, std::move(bytes)});
  }

  if (confirm == 1) {
    std::string names;
    for (const auto& r : message.to) names += (names.empty() ? "" : ", ") + r;
    Message m;
    m.caption = "Correo";
    m.text = "¿Enviar por correo " + std::to_string(message.attachments.size()) +
             " archivo(s) de " + process + " a " + names + "?";
    m.icon = Icon::Question;
    m.buttons = Buttons::YesNo;
    m.defaultAnswer = Answer::Yes;
    // Any answer but Yes cancels, with no message box and nothing sent.
    if (ui_.message(m) != Answer::Yes) {
      MailOutcome cancelled;
      cancelled.result = MailOutcome::Result::Cancelled;
      return cancelled;
    }
  }
  return send(message);
}

MailOutcome Mailer::send(const MailMessage& message) {
  const std::string where =
      "el servidor de correo " + settings_.server + ", puerto " + std::to_string(settings_.port);
  // All checks come before libcurl is touched. The host goes into the URL as it stands and the
  // addresses into headers and envelope, so neither may contain characters that carry meaning
  // there.
  if (!plainHost(settings_.server))
    return fail("No se indicó un servidor de correo válido (\"" + settings_.server + "\")");
  if (settings_.port < 1 || settings_.port > 65535)
    return fail("El puerto " + std::to_string(settings_.port) + " del servidor de correo " +
                settings_.server + " no es válido");
  if (!plainAddress(message.from))
    return fail("La dirección del remitente \"" + message.from + "\" no es válida");
  if (message.to.empty() && message.cc.empty()) return fail("No hay destinatarios del correo");
  for (const auto* list : {&message.to, &message.cc})
    for (const auto& r : *list)
      if (!plainAddress(r)) return fail("La dirección de correo \"" + r + "\" no es válida");

  // A function-local static runs the global initialisation once per process and keeps its result;
  // if it failed, each later call is refused below as well.
  static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
  std::unique_ptr<CURL, CurlCleanup> curl(initialised == CURLE_OK ? curl_easy_init() : nullptr);
  if (!curl) return fail("No se pudo preparar el envío del correo por " + where);
  CURL* c = curl.get();

  // `text` must stay alive until the transfer ends, as `transfer` only views it.
  const std::string text = mimeMessage(message, mailDate());
  Transfer transfer;
  transfer.message = text;

  // Other ports start in plain text, and CURLOPT_USE_SSL below decides about the upgrade to TLS.
  const std::string url = std::string(settings_.port == 465 ? "smtps://" : "smtp://") +
                          settings_.server + ":" + std::to_string(settings_.port);
  const std::string from = "<" + message.from + ">";
  curl_slist* rcpt = nullptr;
  // Copy recipients belong here too: the server delivers to the envelope, not to the Cc header.
  // Appending copies the string, so the temporary may go.
  for (const auto* list : {&message.to, &message.cc})
    for (const auto& r : *list) rcpt = curl_slist_append(rcpt, ("<" + r + ">").c_str());
  std::unique_ptr<curl_slist, SlistCleanup> recipients(rcpt);

  const std::string secret = password();
  const std::string user = settings_.user.empty() ? message.from : settings_.user;
  // Starts empty, so that an empty text after the transfer means libcurl left no detail and the
  // general text of the code is used.
  char errors[CURL_ERROR_SIZE] = {0};
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
  curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.c_str());
  curl_easy_setopt(c, CURLOPT_MAIL_RCPT, recipients.get());
  curl_easy_setopt(c, CURLOPT_READFUNCTION, readMessage);
  curl_easy_setopt(c, CURLOPT_READDATA, &transfer);
  curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
  // curl_easy_setopt is variadic and converts nothing, so numbers must be passed with the exact
  // type the option expects: curl_off_t here, long below.
  curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(text.size()));
  // TRY goes on unencrypted when the server offers no TLS; ALL ends with CURLE_USE_SSL_FAILED
  // before the login. Without a password there is no login, even if a user is set.
  curl_easy_setopt(c, CURLOPT_USE_SSL,
                   static_cast<long>(secret.empty() ? CURLUSESSL_TRY : CURLUSESSL_ALL));
  if (!secret.empty()) {
    curl_easy_setopt(c, CURLOPT_USERNAME, user.c_str());
    curl_easy_setopt(c, CURLOPT_PASSWORD, secret.c_str());
  }
  if (!settings_.caFile.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, settings_.caFile.c_str());
  // The minimum of 1 matters because libcurl takes 0 as its default connect limit and as no
  // overall limit. A setting of 60 allows 60 seconds to connect and 300 in total; 0 gives 1 and 5.
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, std::max(1L, settings_.timeoutSeconds));
  curl_easy_setopt(c, CURLOPT_TIMEOUT, std::max(1L, settings_.timeoutSeconds) * 5);
  // Keeps libcurl from using signals for timeouts, which would affect the whole process.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errors);
  curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, keepAnswers);
  curl_easy_setopt(c, CURLOPT_DEBUGDATA, &transfer);
  // libcurl calls the debug function only in verbose mode; without this line no answers would be
  // collected.
  curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);

  const CURLcode result = curl_easy_perform(c);
  const std::string answer = lastAnswer(transfer.answers);
  if (result != CURLE_OK) {
    std::string error = "No se pudo enviar el correo por " + where + ": " +
                        (errors[0] != '\0' ? errors : curl_easy_strerror(result));
    if (result == CURLE_USE_SSL_FAILED)
      error += ". El servidor no ofrece una conexión cifrada, y la contraseña no se envía sin ella";
    // The answer goes into the shown text and also separately into the outcome.
    if (!answer.empty()) error += "\nRespuesta del servidor: " + answer;
    return fail(std::move(error), answer);
  }
  MailOutcome sent;
  sent.result = MailOutcome::Result::Sent;
  sent.serverAnswer = answer;
  return sent;
}

}  // namespace brnx6
