// Running the brnx6 program as a user runs it: in a folder, with its arguments, its standard
// output and error kept, in the foreground or in the background.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "host/demo/generator.h"
#include "runtime/sql/connection.h"
#include "support/test_databases.h"

namespace brnx6::testing {

struct Outcome {
  int status = -1;  // the exit status; -1 when the program did not exit (a signal)
  std::string out;
  std::string err;
};

inline std::string slurp(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

inline std::string quoted(const std::string& arg) {
  std::string q = "'";
  for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// The shell command that runs brnx6 in `folder`, its output going to stdout and stderr there.
inline std::string brnx6Command(const std::filesystem::path& folder,
                                const std::vector<std::string>& args) {
  std::string command = "cd " + quoted(folder.string()) + " && exec " + quoted(BRNX6_CLI);
  for (const std::string& a : args) command += " " + quoted(a);
  return command + " >" + quoted((folder / "stdout").string()) + " 2>" +
         quoted((folder / "stderr").string());
}

inline Outcome outcomeIn(const std::filesystem::path& folder, int raw) {
  Outcome o;
  o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  o.out = slurp(folder / "stdout");
  o.err = slurp(folder / "stderr");
  return o;
}

inline Outcome runBrnx6(const std::filesystem::path& folder, const std::vector<std::string>& args) {
  return outcomeIn(folder, std::system(brnx6Command(folder, args).c_str()));
}

// brnx6 running in the background; wait() gives its outcome.
class Running {
 public:
  Running(std::filesystem::path folder, const std::vector<std::string>& args)
      : folder_(std::move(folder)) {
    const std::string command = brnx6Command(folder_, args);
    pid_ = ::fork();
    if (pid_ == 0) {
      ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
  }
  ~Running() {
    if (pid_ > 0) wait();
  }
  Running(const Running&) = delete;
  Running& operator=(const Running&) = delete;

  pid_t pid() const { return pid_; }
  Outcome wait() {
    int raw = 0;
    ::waitpid(pid_, &raw, 0);
    pid_ = -1;
    return outcomeIn(folder_, raw);
  }

 private:
  std::filesystem::path folder_;
  pid_t pid_ = -1;
};

// Waits, up to half a minute, until a brnx6 session of the server `watcher` is connected to waits
// for a lock: the report's statement has reached a table the test holds locked.
inline bool waitUntilBrnx6WaitsOnALock(SqlConnection& watcher,
                                       const std::string& application = "brnx6") {
  for (int i = 0; i < 600; ++i) {
    const bool waiting =
        watcher.execute("SELECT count(*) FROM pg_stat_activity WHERE application_name = '" +
                        application + "' AND wait_event_type = 'Lock'") &&
        watcher.next() && watcher.column(1) != "0";
    watcher.finish();
    if (waiting) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

// The URI with the application name its sessions show the server, so that a test can tell its own
// run of brnx6 from those of the tests beside it on a shared server.
inline std::string withApplicationName(const std::string& uri, const std::string& name) {
  return uri + (uri.find('?') == std::string::npos ? "?" : "&") + "application_name=" + name;
}

// The role of a demo user on a PostgreSQL server, for the server's superuser to act as that user.
// Tests beside this one may create the same role at the same moment, which the server reports as
// a unique violation rather than a duplicate.
inline bool ensureRole(WritableConnection& admin, const std::string& role) {
  return admin.run("DO $$ BEGIN CREATE ROLE \"" + role +
                   "\" NOLOGIN; EXCEPTION WHEN duplicate_object OR unique_violation THEN NULL; END $$");
}

// A folder of the test's own, named after it, with an empty "out" in it; removed after the test.
class InFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("brnx6-cli-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ / "out");
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::filesystem::path folder_;
};

// Besides, a schema of its own on the PostgreSQL test server. Skipped without a server, but for
// CI, where that fails.
class OnPostgresSchema : public InFolder {
 protected:
  void SetUp() override {
    InFolder::SetUp();
    std::string why;
    postgres_ = TestDatabase::create(SqlEngine::PostgreSQL, why);
    if (postgres_ == nullptr) {
      if (underCi()) FAIL() << "no PostgreSQL server under CI: " << why;
      GTEST_SKIP() << "PostgreSQL half skipped: " << why;
    }
  }
  TestDatabase& postgres() { return *postgres_; }

 private:
  std::unique_ptr<TestDatabase> postgres_;
};

// The demo company in that schema, with the role ADMIN for the server's superuser to act as the
// demo's user.
class OnPostgres : public OnPostgresSchema {
 protected:
  void SetUp() override {
    OnPostgresSchema::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    demo::GenOptions options;
    options.uri = postgres().uri();
    options.lines = 2000;
    demo::generateDemo(options);
    ASSERT_TRUE(ensureRole(postgres().admin(), "ADMIN")) << postgres().admin().lastError();
  }
};

}  // namespace brnx6::testing
