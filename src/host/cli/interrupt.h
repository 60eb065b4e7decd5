// Ctrl-C and SIGTERM while a report runs: the statement running on the database is cancelled at
// once (the server's cancel request on PostgreSQL), and the report stops at the next point where
// it yields to the user interface, so that the temporary files of its outputs are removed as the
// report unwinds and no output is put in place.
#pragma once

#include <csignal>
#include <stdexcept>

#include "runtime/sql/connection.h"

namespace brnx6::cli {

// Thrown where the report yields once a signal came.
class Interrupted : public std::runtime_error {
 public:
  explicit Interrupted(int signal);
  int signal() const { return signal_; }

 private:
  int signal_;
};

// Catches SIGINT and SIGTERM while it lives, for the statements of `db`: the first cancels the
// statement running and, should the server not act on it within a few seconds (a frozen server),
// gives the connection up; a second gives it up at once, so that the report still unwinds and
// leaves no temporary file; a third ends the program. The previous handlers come back with the
// object's end.
class InterruptGuard {
 public:
  explicit InterruptGuard(SqlConnection& db);
  ~InterruptGuard();
  InterruptGuard(const InterruptGuard&) = delete;
  InterruptGuard& operator=(const InterruptGuard&) = delete;

  // The signal that came, or 0.
  static int received();
  // Throws Interrupted when a signal came.
  static void check();

 private:
  struct sigaction previousInt_ {};
  struct sigaction previousTerm_ {};
  struct sigaction previousAlarm_ {};
};

}  // namespace brnx6::cli
