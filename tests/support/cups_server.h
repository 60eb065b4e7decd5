// A throw-away print service for tests: cupsd with its configuration, spool and logs in a folder of
// the test, listening only on a socket there, and printers that the test adds. Programs reach it
// through CUPS_SERVER=socket() in their environment, as they reach the system's own without it.
//
// A printer's far end is the test itself (SocketPrinter): the service sends the job to it as to
// a network printer, so the test reads exactly the pages that arrived at the printer.
#pragma once

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

#include "support/child_process.h"

namespace brnx6::testing {

class CupsServer {
 public:
  static std::string missingProgram() {
    for (const char* p : {"cupsd", "lpadmin", "lpstat", "pdfinfo"}) {
      if (!onPath(p) && !std::filesystem::exists(std::string("/usr/sbin/") + p)) return p;
    }
    return {};
  }

  // Starts the service in `folder`; false, with the reason in `why`, when it does not come up.
  bool start(const std::filesystem::path& folder, std::string& why) {
    namespace fs = std::filesystem;
    folder_ = folder;
    socket_ = (folder / "cups.sock").string();
    for (const char* sub : {"spool", "tmp", "cache", "state"}) fs::create_directories(folder / sub);
    // The filters run as the service's own user, who writes its temporary files here.
    fs::permissions(folder / "tmp", fs::perms::all);
    std::ofstream(folder / "cupsd.conf") << "Listen " << socket_ << "\n"
                                         << "LogLevel warn\nWebInterface No\nBrowsing No\n"
                                            "<Location />\n  Order allow,deny\n  Allow all\n"
                                            "</Location>\n<Policy default>\n  <Limit All>\n"
                                            "    Order deny,allow\n  </Limit>\n</Policy>\n";
    std::ofstream(folder / "cups-files.conf")
        << "ServerRoot " << folder.string() << "\nRequestRoot " << (folder / "spool").string()
        << "\nTempDir " << (folder / "tmp").string() << "\nCacheDir " << (folder / "cache").string()
        << "\nStateDir " << (folder / "state").string()
        << "\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\nAccessLog "
        << (folder / "access_log").string() << "\nErrorLog " << (folder / "error_log").string()
        << "\nPageLog " << (folder / "page_log").string() << "\n";
    const std::string cupsd = onPath("cupsd") ? "cupsd" : "/usr/sbin/cupsd";
    if (!cupsd_.start({cupsd, "-f", "-c", (folder / "cupsd.conf").string(), "-s",
                       (folder / "cups-files.conf").string()},
                      folder, folder / "cupsd.log")) {
      why = "cupsd cannot be started";
      return false;
    }
    for (int i = 0; i < 100; ++i) {
      if (command("lpstat -r").out.find("is running") != std::string::npos) return true;
      if (cupsd_.wait(std::chrono::milliseconds(100))) break;
    }
    why = "cupsd did not come up (see " + (folder / "error_log").string() + " and " +
          (folder / "cupsd.log").string() + ")";
    return false;
  }

  const std::string& socket() const { return socket_; }

  // A CUPS command line run against this service ("lpstat -p").
  Outcome command(const std::string& line) const {
    return runCommand("CUPS_SERVER='" + socket_ + "' timeout 20 " + line);
  }

  // A printer that passes the pages on as they come (a raw queue) to the network printer at
  // `port` of this machine, made the default.
  bool addDefaultPrinter(const std::string& name, int port, std::string& why) const {
    const Outcome added = command("lpadmin -p " + name +
                                  " -E -v socket://127.0.0.1:" + std::to_string(port) + " -m raw");
    const Outcome chosen = command("lpadmin -d " + name);
    if (added.status == 0 && chosen.status == 0) return true;
    why = added.out + chosen.out;
    return false;
  }

  bool removePrinter(const std::string& name) const {
    return command("lpadmin -x " + name).status == 0;
  }

 private:
  std::filesystem::path folder_;
  std::string socket_;
  Child cupsd_;
};

// A network printer on a port of this machine that keeps the bytes of the first job sent to it.
class SocketPrinter {
 public:
  SocketPrinter() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (listener_ < 0 ||
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 4) != 0) {
      return;
    }
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
  }
  SocketPrinter(const SocketPrinter&) = delete;
  SocketPrinter& operator=(const SocketPrinter&) = delete;
  ~SocketPrinter() {
    stopping_ = true;
    if (listener_ >= 0) ::shutdown(listener_, SHUT_RDWR);
    if (thread_.joinable()) thread_.join();
    if (listener_ >= 0) ::close(listener_);
  }

  int port() const { return port_; }

  // How many pages the job that arrived within `limit` has, as pdfinfo counts them once it is
  // written to `file`; 0 when no PDF arrived.
  int pages(std::chrono::seconds limit, const std::filesystem::path& file) {
    const std::string bytes = job(limit);
    if (!bytes.starts_with("%PDF")) return 0;
    std::ofstream(file, std::ios::binary) << bytes;
    const Outcome info = runCommand("pdfinfo '" + file.string() + "'");
    const std::size_t at = info.out.find("Pages:");
    return at == std::string::npos ? 0 : std::atoi(info.out.c_str() + at + 6);
  }

  // The bytes of the job once it has arrived whole, within `limit`; empty otherwise.
  std::string job(std::chrono::seconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!received_ && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::lock_guard<std::mutex> lock(mutex_);
    return received_ ? bytes_ : std::string();
  }

 private:
  void serve() {
    while (!stopping_) {
      const int connection = ::accept(listener_, nullptr, nullptr);
      if (connection < 0) return;
      std::string bytes;
      char buffer[65536];
      ssize_t n = 0;
      while ((n = ::read(connection, buffer, sizeof buffer)) > 0) bytes.append(buffer, n);
      ::close(connection);
      if (bytes.empty()) continue;  // a look at the printer, not a job
      std::lock_guard<std::mutex> lock(mutex_);
      bytes_ = std::move(bytes);
      received_ = true;
      return;
    }
  }

  int listener_ = -1;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::string bytes_;
  std::atomic<bool> received_ = false;
  std::atomic<bool> stopping_ = false;
};

}  // namespace brnx6::testing
