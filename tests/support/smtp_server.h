// A small SMTP server for tests: it listens on a free port of the loopback interface, takes one
// connection, speaks enough SMTP for a client to hand over one message (EHLO, MAIL FROM, RCPT TO,
// DATA, QUIT) and keeps what it was told. It offers a login but no STARTTLS, and refuses any
// login it is sent.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace brnx6::testing {

class SmtpTestServer {
 public:
  // `rcptAnswer`, when given, is the answer to every RCPT TO ("550 5.1.1 Usuario desconocido").
  explicit SmtpTestServer(std::string rcptAnswer = {}) : rcptAnswer_(std::move(rcptAnswer)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listener_ < 0) throw std::runtime_error("socket");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listener_, 1) != 0)
      throw std::runtime_error("bind");
    socklen_t len = sizeof addr;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { serve(); });
  }
  ~SmtpTestServer() {
    finish();
    ::close(listener_);
  }

  int port() const { return port_; }

  // Waits until the conversation is over (or nobody came within ten seconds).
  void finish() {
    if (thread_.joinable()) thread_.join();
  }

  // What the client said; read after finish().
  std::vector<std::string> commands;  // every command line, in order
  std::string mailFrom;               // the MAIL FROM address: "<informes@empresa.com>"
  std::vector<std::string> rcptTo;    // the RCPT TO arguments
  std::string data;                   // the message, CR LF line ends, dots unstuffed

  // A port on which nothing listens: bound for a moment, then closed.
  static int closedPort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(s);
    return ntohs(addr.sin_port);
  }

 private:
  bool readLine(std::string& line) {
    for (;;) {
      const auto end = pending_.find("\r\n");
      if (end != std::string::npos) {
        line = pending_.substr(0, end);
        pending_.erase(0, end + 2);
        return true;
      }
      pollfd p{client_, POLLIN, 0};
      if (::poll(&p, 1, 10000) <= 0) return false;
      char buf[4096];
      const auto n = ::recv(client_, buf, sizeof buf, 0);
      if (n <= 0) return false;
      pending_.append(buf, static_cast<std::size_t>(n));
    }
  }
  void say(const std::string& text) {
    const std::string out = text + "\r\n";
    ::send(client_, out.data(), out.size(), MSG_NOSIGNAL);
  }
  static bool starts(const std::string& line, const char* verb) {
    const std::string v(verb);
    if (line.size() < v.size()) return false;
    for (std::size_t i = 0; i < v.size(); ++i)
      if (std::toupper(static_cast<unsigned char>(line[i])) != v[i]) return false;
    return true;
  }
  void serve() {
    pollfd p{listener_, POLLIN, 0};
    if (::poll(&p, 1, 10000) <= 0) return;
    client_ = ::accept(listener_, nullptr, nullptr);
    if (client_ < 0) return;
    say("220 prueba.local ESMTP");
    std::string line;
    while (readLine(line)) {
      commands.push_back(line);
      if (starts(line, "EHLO")) {
        say("250-prueba.local\r\n250-8BITMIME\r\n250-AUTH PLAIN LOGIN\r\n250 SIZE 20000000");
      } else if (starts(line, "HELO") || starts(line, "RSET") || starts(line, "NOOP")) {
        say("250 2.0.0 Ok");
      } else if (starts(line, "MAIL FROM:")) {
        mailFrom = line.substr(10, line.find(' ', 10) - 10);
        say("250 2.1.0 Ok");
      } else if (starts(line, "RCPT TO:")) {
        rcptTo.push_back(line.substr(8));
        say(rcptAnswer_.empty() ? "250 2.1.5 Ok" : rcptAnswer_);
      } else if (starts(line, "DATA")) {
        say("354 End data with <CR><LF>.<CR><LF>");
        while (readLine(line) && line != ".") {
          if (!line.empty() && line[0] == '.') line.erase(0, 1);
          data += line + "\r\n";
        }
        say("250 2.0.0 Ok: queued as 1");
      } else if (starts(line, "QUIT")) {
        say("221 2.0.0 Bye");
        break;
      } else {
        say("502 5.5.2 Error: command not recognized");
      }
    }
    ::close(client_);
  }

  std::string rcptAnswer_;
  int listener_ = -1;
  int client_ = -1;
  int port_ = 0;
  std::string pending_;
  std::thread thread_;
};

}  // namespace brnx6::testing
