// What the program does when the server hangs or the user stops it: a server that never answers
// is given up after the connect timeout; Ctrl-C cancels the statement the server is running, and
// the report leaves no file behind, not even a temporary one.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "host/cli/cli_support.h"

namespace brnx6::testing {
namespace {

namespace fs = std::filesystem;

using Stopped = InFolder;
using StoppedOnPostgres = OnPostgres;

// A socket that takes connections (the kernel completes them) and never says a word.
TEST_F(Stopped, AServerThatNeverAnswersIsGivenUpAfterTheTimeout) {
  const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  sockaddr_in at{};
  at.sin_family = AF_INET;
  at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&at), sizeof at), 0);
  ASSERT_EQ(::listen(listener, 4), 0);
  socklen_t size = sizeof at;
  ::getsockname(listener, reinterpret_cast<sockaddr*>(&at), &size);
  const std::string uri =
      "postgresql://ADMIN@127.0.0.1:" + std::to_string(ntohs(at.sin_port)) + "/cia";

  const auto start = std::chrono::steady_clock::now();
  const Outcome o =
      runBrnx6(folder_, {"report", "Balance de Prueba", "--db", uri, "--crit", "Periodo=202501"});
  const auto waited = std::chrono::steady_clock::now() - start;
  ::close(listener);
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find("cannot connect to PostgreSQL"), std::string::npos) << o.err;
  EXPECT_NE(o.err.find("timeout expired"), std::string::npos) << o.err;
  EXPECT_LT(waited, std::chrono::seconds(60));
}

// The report's statement is held on a lock, so that Ctrl-C always comes while the server runs it.
TEST_F(StoppedOnPostgres, CtrlCCancelsTheRunningStatementAndLeavesNoFile) {
  auto locker = openForWriting(postgres().uri());
  ASSERT_TRUE(locker->run("BEGIN; LOCK TABLE MCH IN ACCESS EXCLUSIVE MODE")) << locker->lastError();

  // Other tests' runs of brnx6 on the shared server wait on this lock too: watch this one alone.
  const std::string application = "brnx6_ctrlc_" + std::to_string(::getpid());
  Running report(
      folder_, {"report", "Auxiliares", "--db", withApplicationName(postgres().uri(), application),
                "--user", "ADMIN", "--tipo", "2", "--crit", "Periodo=202501..202512", "--dest",
                "archivo", "--tmpfile", "out/aux", "--pdf", "out/aux.pdf", "--quiet"});
  auto watcher = openForWriting(postgres().uri());
  ASSERT_TRUE(waitUntilBrnx6WaitsOnALock(*watcher, application));
  ASSERT_EQ(::kill(report.pid(), SIGINT), 0);
  const Outcome o = report.wait();

  EXPECT_EQ(o.status, 130) << o.err;
  // The server's own word that the statement was cancelled, while the lock is still held.
  EXPECT_NE(o.err.find("canceling statement due to user request"), std::string::npos) << o.err;
  EXPECT_NE(o.err.find("brnx6 report: interrupted by Ctrl-C (SIGINT); no report file was written"),
            std::string::npos)
      << o.err;
  EXPECT_TRUE(fs::is_empty(folder_ / "out"));
}

// A server that never acts on the cancel request (its backend stopped with SIGSTOP): the run
// stops waiting a few seconds after Ctrl-C, or at once on a second one, exits with 130 and leaves
// no file, neither beside its outputs nor in the temporary folder.
TEST_F(StoppedOnPostgres, AFrozenServerIsGivenUpAfterCtrlC) {
  auto locker = openForWriting(postgres().uri());
  ASSERT_TRUE(locker->run("BEGIN; LOCK TABLE MCH IN ACCESS EXCLUSIVE MODE")) << locker->lastError();
  const fs::path temporary = folder_ / "tmp";
  fs::create_directories(temporary);
  ::setenv("TMPDIR", temporary.c_str(), 1);
  auto watcher = openForWriting(postgres().uri());
  for (const int signals : {1, 2}) {
    SCOPED_TRACE(std::to_string(signals) + " Ctrl-C");
    const std::string application =
        "brnx6_frozen_" + std::to_string(::getpid()) + "_" + std::to_string(signals);
    Running report(folder_, {"report", "Auxiliares", "--db",
                             withApplicationName(postgres().uri(), application), "--user", "ADMIN",
                             "--tipo", "2", "--crit", "Periodo=202501..202512", "--dest", "archivo",
                             "--tmpfile", "out/aux", "--pdf", "-", "--quiet"});
    ASSERT_TRUE(waitUntilBrnx6WaitsOnALock(*watcher, application));
    ASSERT_TRUE(watcher->execute("SELECT pid FROM pg_stat_activity WHERE application_name = '" +
                                 application + "'") &&
                watcher->next());
    const pid_t backend = std::stoi(std::string(watcher->column(1)));
    watcher->finish();
    ASSERT_EQ(::kill(backend, SIGSTOP), 0);
    struct Resume {
      pid_t backend;
      ~Resume() { ::kill(backend, SIGCONT); }
    } resume{backend};

    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < signals; ++i) {
      ASSERT_EQ(::kill(report.pid(), SIGINT), 0);
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    const Outcome o = report.wait();
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(o.status, 130) << o.err;
    EXPECT_LT(waited, std::chrono::seconds(15));
    EXPECT_NE(o.err.find("interrupted by Ctrl-C (SIGINT); no report file was written"),
              std::string::npos)
        << o.err;
    EXPECT_EQ(o.out, "");
    EXPECT_TRUE(fs::is_empty(folder_ / "out"));
    for (const auto& e : fs::directory_iterator(temporary)) {
      // Qt's runtime folder of a session without one is no file of the run.
      if (e.path().filename().string().starts_with("runtime-")) continue;
      ADD_FAILURE() << "left in the temporary folder: " << e.path();
    }
  }
  ::unsetenv("TMPDIR");
}

}  // namespace
}  // namespace brnx6::testing
