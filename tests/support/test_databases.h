// Databases for tests that run on both engines.
//
// Each test gets a fresh, empty database of its own: a SQLite file in a new temporary folder, or a
// new schema on the throw-away PostgreSQL server that the CTest fixture "pg" starts
// (scripts/pg-test-server.sh). The server's URI comes from the environment variable BRNX6_TEST_PG
// or from the file the fixture writes. Without a server the PostgreSQL half is skipped with the
// reason; under CI=true it fails instead, so that CI never passes without it.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "runtime/sql/connection.h"

namespace brnx6::testing {

inline std::string readFirstLine(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  return line;
}

// The URI of the PostgreSQL test server, or empty with the reason in `why`.
inline std::string postgresTestUri(std::string& why) {
  if (const char* env = std::getenv("BRNX6_TEST_PG"); env != nullptr && *env != '\0') return env;
#ifdef BRNX6_PG_STATE
  const std::filesystem::path state = BRNX6_PG_STATE;
  if (std::string uri = readFirstLine(state / "uri"); !uri.empty()) return uri;
  why = readFirstLine(state / "unavailable");
  if (why.empty()) {
    why = "no server URI in " + (state / "uri").string() +
          " (run the tests through ctest, which starts the server)";
  }
#else
  why = "BRNX6_TEST_PG is not set";
#endif
  return {};
}

inline bool underCi() {
  const char* ci = std::getenv("CI");
  return ci != nullptr && std::string_view(ci) == "true";
}

// A fresh database of one engine for one test, removed when the object goes.
class TestDatabase {
 public:
  // Null, with the reason in `why`, when the engine has no server for tests.
  static std::unique_ptr<TestDatabase> create(SqlEngine engine, std::string& why) {
    static int counter = 0;
    const std::string id = std::to_string(::getpid()) + "_" + std::to_string(++counter);
    auto db = std::unique_ptr<TestDatabase>(new TestDatabase());
    db->engine_ = engine;
    if (engine == SqlEngine::SQLite) {
      db->folder_ = std::filesystem::temp_directory_path() / ("brnx6-test-" + id);
      std::filesystem::remove_all(db->folder_);
      std::filesystem::create_directories(db->folder_);
      db->uri_ = "sqlite:" + (db->folder_ / "test.db").string();
      db->admin_ = openForWriting(db->uri_);
      return db;
    }
    const std::string server = postgresTestUri(why);
    if (server.empty()) return nullptr;
    db->schema_ = "brnx6_test_" + id;
    db->admin_ = openForWriting(server);
    if (!db->admin_->run("DROP SCHEMA IF EXISTS " + db->schema_ + " CASCADE; CREATE SCHEMA " +
                         db->schema_ + "; SET search_path TO " + db->schema_)) {
      throw SqlError("cannot create the test schema: " + db->admin_->lastError());
    }
    db->uri_ = server + (server.find('?') == std::string::npos ? "?" : "&") +
               "options=-csearch_path%3D" + db->schema_;
    return db;
  }

  ~TestDatabase() {
    if (admin_ != nullptr && !schema_.empty()) {
      admin_->run("DROP SCHEMA IF EXISTS " + schema_ + " CASCADE");
    }
    admin_.reset();
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }

  SqlEngine engine() const { return engine_; }
  // Writes the test's fixture.
  WritableConnection& admin() { return *admin_; }
  // Names the database as the library's callers do.
  const std::string& uri() const { return uri_; }
  // The temporary folder of a SQLite database (empty for PostgreSQL).
  const std::filesystem::path& folder() const { return folder_; }

 private:
  TestDatabase() = default;
  SqlEngine engine_ = SqlEngine::SQLite;
  std::string uri_;
  std::string schema_;
  std::filesystem::path folder_;
  std::unique_ptr<WritableConnection> admin_;
};

// Base of the test suites that run once per engine.
class EngineTest : public ::testing::TestWithParam<SqlEngine> {
 protected:
  void SetUp() override {
    std::string why;
    db_ = TestDatabase::create(GetParam(), why);
    if (db_ == nullptr) {
      if (underCi()) FAIL() << "no PostgreSQL server under CI: " << why;
      GTEST_SKIP() << "PostgreSQL half skipped: " << why;
    }
  }
  void TearDown() override { db_.reset(); }

  bool sqlite() const { return GetParam() == SqlEngine::SQLite; }
  WritableConnection& admin() { return db_->admin(); }
  TestDatabase& database() { return *db_; }

  // Runs a fixture script on the admin connection, failing the test when it does not run.
  void given(const std::string& script) {
    ASSERT_TRUE(admin().run(script)) << admin().lastError() << "\n" << script;
  }

 private:
  std::unique_ptr<TestDatabase> db_;
};

// For INSTANTIATE_TEST_SUITE_P(Engines, Suite, bothEngines(), engineName).
inline auto bothEngines() {
  return ::testing::Values(SqlEngine::SQLite, SqlEngine::PostgreSQL);
}
inline std::string engineName(const ::testing::TestParamInfo<SqlEngine>& info) {
  return info.param == SqlEngine::SQLite ? "SQLite" : "PostgreSQL";
}

}  // namespace brnx6::testing
