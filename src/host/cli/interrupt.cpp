#include "host/cli/interrupt.h"

#include <unistd.h>

#include <atomic>
#include <string>

namespace brnx6::cli {
namespace {

volatile std::sig_atomic_t received_ = 0;
volatile std::sig_atomic_t repeated_ = 0;
std::atomic<SqlConnection*> connection_{nullptr};

// How long a server has to act on the cancel request before the connection is given up.
constexpr unsigned kCancelSeconds = 3;

extern "C" void onAlarm(int) {
  if (SqlConnection* db = connection_.load()) db->abandonConnection();
}

// The first signal cancels the statement and gives the server a few seconds; a second gives the
// connection up at once. Either way the report unwinds, removing its temporary files; a third
// ends the program as the signal's default does.
extern "C" void onSignal(int signal) {
  SqlConnection* db = connection_.load();
  if (received_ == 0) {
    received_ = signal;
    if (db != nullptr) db->cancelStatement();
    ::alarm(kCancelSeconds);
    return;
  }
  if (++repeated_ == 1) {
    if (db != nullptr) db->abandonConnection();
    return;
  }
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

}  // namespace

Interrupted::Interrupted(int signal)
    : std::runtime_error(std::string("interrupted by ") +
                         (signal == SIGINT ? "Ctrl-C (SIGINT)" : "SIGTERM")),
      signal_(signal) {}

InterruptGuard::InterruptGuard(SqlConnection& db) {
  received_ = 0;
  repeated_ = 0;
  connection_.store(&db);
  struct sigaction on {};
  on.sa_handler = onSignal;
  sigemptyset(&on.sa_mask);
  sigaddset(&on.sa_mask, SIGINT);
  sigaddset(&on.sa_mask, SIGTERM);
  sigaction(SIGINT, &on, &previousInt_);
  sigaction(SIGTERM, &on, &previousTerm_);
  struct sigaction alarm {};
  alarm.sa_handler = onAlarm;
  sigemptyset(&alarm.sa_mask);
  sigaction(SIGALRM, &alarm, &previousAlarm_);
}

InterruptGuard::~InterruptGuard() {
  ::alarm(0);
  sigaction(SIGINT, &previousInt_, nullptr);
  sigaction(SIGTERM, &previousTerm_, nullptr);
  sigaction(SIGALRM, &previousAlarm_, nullptr);
  connection_.store(nullptr);
}

int InterruptGuard::received() {
  return received_;
}

void InterruptGuard::check() {
  if (const int signal = received_; signal != 0) throw Interrupted(signal);
}

}  // namespace brnx6::cli
