/*
 * Turns a signal into an exception in two steps, because a signal handler must not throw. The
 * handler records the signal and cancels the statement of the registered connection; check, called
 * later from ordinary code, throws Interrupted. Both use file-level state, so guards must not
 * overlap.
 */
#include "host/cli/interrupt.h"

#include <atomic>
#include <string>

namespace brnx6::cli {
namespace {

volatile std::sig_atomic_t received_ = 0;
std::atomic<SqlConnection*> connection_{nullptr};

extern "C" void onSignal(int signal) {
  received_ = signal;
  if (SqlConnection* db = connection_.load()) db->cancelStatement();
}

}  // namespace

Interrupted::Interrupted(int signal)
    : std::runtime_error(std::string("interrupted by ") +
                         (signal == SIGINT ? "Ctrl-C (SIGINT)" : "SIGTERM")),
      signal_(signal) {}

InterruptGuard::InterruptGuard(SqlConnection& db) {
  // Forgets a signal left from an earlier guard, which would make the first check throw.
  received_ = 0;
  connection_.store(&db);
  struct sigaction on {};
  on.sa_handler = onSignal;
  sigemptyset(&on.sa_mask);
  // The first signal is ours; the next one gets the default action and ends the program.
  on.sa_flags = SA_RESETHAND;
  sigaction(SIGINT, &on, &previousInt_);
  sigaction(SIGTERM, &on, &previousTerm_);
}

InterruptGuard::~InterruptGuard() {
  sigaction(SIGINT, &previousInt_, nullptr);
  sigaction(SIGTERM, &previousTerm_, nullptr);
  connection_.store(nullptr);
}

int InterruptGuard::received() {
  return received_;
}

void InterruptGuard::check() {
  if (const int signal = received_; signal != 0) throw Interrupted(signal);
}

}  // namespace brnx6::cli
