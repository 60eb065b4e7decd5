// The demo company into a new SQLite file.
//
// The file is written under a temporary name in the same folder, with the journal off (a failed
// run throws the file away rather than rolling back), and renamed over the destination only when
// everything is in. The same rows in the same order give the same bytes.
#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/demo/writers.h"

namespace brnx6::demo {

namespace {

// The temporary file of the run, removed when the run is interrupted (Ctrl+C, kill).
char interruptedFile[4096];

// Runs inside a signal handler, so the name is a plain array and the file goes through unlink,
// which may be called there.
extern "C" void removeOnSignal(int signal) {
  if (interruptedFile[0] != '\0') ::unlink(interruptedFile);
  // With the default action back, raising the signal again ends the process by that signal, so its
  // parent sees the true cause.
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

// The name is stored before the handlers are installed, so they find it complete. There is one
// name for the whole process, hence one writer at a time.
void watch(const std::string& temporary) {
  std::strncpy(interruptedFile, temporary.c_str(), sizeof interruptedFile - 1);
  std::signal(SIGINT, removeOnSignal);
  std::signal(SIGTERM, removeOnSignal);
  std::signal(SIGHUP, removeOnSignal);
}

// The handlers go first and the name last. The signals return to their default action, not to a
// handler set earlier.
void unwatch() {
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);
  std::signal(SIGHUP, SIG_DFL);
  interruptedFile[0] = '\0';
}

// The constructor opens the temporary file and begins a transaction; createTables, then begin, the
// rows and end for each table follow. finish closes the file and moves it into place. A db_ that
// is still open in the destructor means the run did not finish, and the temporary file is removed.
class SqliteWriter : public TableWriter {
 public:
  SqliteWriter(std::string path, std::string temporary)
      : path_(std::move(path)), temporary_(std::move(temporary)) {
    // A leftover of the same name would otherwise be opened with its old tables in it.
    std::remove(temporary_.c_str());
    watch(temporary_);
    if (sqlite3_open_v2(temporary_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
      // SQLite usually gives a handle even when opening fails. It holds the message and must still
      // be closed, so the text is copied first.
      const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
      sqlite3_close(db_);
      db_ = nullptr;
      throw std::runtime_error("cannot create " + temporary_ + ": " + message);
    }
    // The settings come before BEGIN and before any table, because the page size is fixed once the
    // file has content and the journal mode cannot change within a transaction. A negative cache
    // size counts kibibytes: 262144 of them are 256 MiB. The single transaction spares a commit
    // per row.
    exec(
        "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; PRAGMA locking_mode=EXCLUSIVE;"
        " PRAGMA cache_size=-262144; PRAGMA page_size=4096; PRAGMA temp_store=MEMORY;"
        " PRAGMA analysis_limit=4000; BEGIN");
  }

  ~SqliteWriter() override {
    // Finalized first, since sqlite3_close refuses a connection with open statements.
    if (statement_) sqlite3_finalize(statement_);
    if (db_) {
      sqlite3_close(db_);
      std::remove(temporary_.c_str());
    }
    unwatch();
  }

  void createTables(std::string_view ddl) override { exec(std::string(ddl)); }

  void begin(std::string_view table, std::initializer_list<std::string_view> columns) override {
    std::string sql = "INSERT INTO " + std::string(table) + " (";
    std::string marks;
    for (std::string_view column : columns) {
      // An empty marks means the first column, which takes no comma. Columns a and b give (a,b)
      // VALUES (?,?).
      if (!marks.empty()) {
        sql += ',';
        marks += ',';
      }
      sql += column;
      marks += '?';
    }
    sql += ") VALUES (" + marks + ")";
    // Compiled once per table and run again for each row.
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement_, nullptr) != SQLITE_OK) fail(sql);
    // One buffer per column, sized before any binding, so the addresses given to SQLite stay
    // valid.
    scratch_.resize(columns.size());
    table_ = table;
  }

  void row(std::initializer_list<Value> values) override {
    int n = 0;
    for (const Value& value : values) {
      ++n;
      // Parameters count from 1 and the buffers from 0. A row must not have more values than begin
      // had columns.
      auto& buffer = scratch_[n - 1];
      int rc = SQLITE_OK;
      switch (value.kind()) {
        case Value::Kind::Text:
          // SQLITE_STATIC means SQLite keeps the pointer without copying. The text only has to
          // live until the step below, within this same call.
          rc = sqlite3_bind_text(statement_, n, value.text().data(),
                                 static_cast<int>(value.text().size()), SQLITE_STATIC);
          break;
        case Value::Kind::Integer:
          rc = sqlite3_bind_int64(statement_, n, value.integer());
          break;
        case Value::Kind::Amount:
          // Stored as a floating-point number of pesos: 123456 cents become 1234.56.
          rc = sqlite3_bind_double(statement_, n, static_cast<double>(value.integer()) / 100.0);
          break;
        case Value::Kind::Real:
          rc = sqlite3_bind_double(statement_, n, value.real());
          break;
        case Value::Kind::Date: {
          // Dates are text of eight digits without separators. The buffer stays untouched until
          // the row has been inserted.
          const int size = std::snprintf(buffer.data(), buffer.size(), "%08d",
                                         static_cast<int>(value.integer()));
          rc = sqlite3_bind_text(statement_, n, buffer.data(), size, SQLITE_STATIC);
          break;
        }
        case Value::Kind::DateTime: {
          // Seconds since midnight: 45296 becomes 12:34:56. The whole text has 17 characters and
          // fits the 32 of the buffer.
          const int s = value.seconds();
          const int size =
              std::snprintf(buffer.data(), buffer.size(), "%08d %02d:%02d:%02d",
                            static_cast<int>(value.integer()), s / 3600, s / 60 % 60, s % 60);
          rc = sqlite3_bind_text(statement_, n, buffer.data(), size, SQLITE_STATIC);
          break;
        }
        case Value::Kind::Null:
          rc = sqlite3_bind_null(statement_, n);
          break;
      }
      if (rc != SQLITE_OK) fail("binding a value of " + table_);
    }
    // An insert returns no rows, so success is SQLITE_DONE at the first step.
    if (sqlite3_step(statement_) != SQLITE_DONE) fail("a row of " + table_);
    // The statement must be reset before new values can be bound to it.
    sqlite3_reset(statement_);
  }

  void end() override {
    sqlite3_finalize(statement_);
    // Keeps the destructor from finalizing the statement a second time.
    statement_ = nullptr;
  }

  void finish(std::string_view indexes) override {
    exec(std::string(indexes));
    exec("COMMIT; ANALYZE");
    // If closing fails, db_ stays set and the destructor cleans up.
    if (sqlite3_close(db_) != SQLITE_OK) fail("closing the file");
    // From here on the destructor leaves the temporary file alone, so a failed rename has to
    // remove it itself.
    db_ = nullptr;
    std::error_code error;
    // Both names are in the same folder, so the rename replaces an old file in one step, without
    // copying.
    std::filesystem::rename(temporary_, path_, error);
    if (error) {
      std::remove(temporary_.c_str());
      throw std::runtime_error("cannot rename " + temporary_ + " to " + path_ + ": " +
                               error.message());
    }
  }

 private:
  // Takes several statements parted by semicolons and stops at the first that fails.
  void exec(const std::string& sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
      const std::string text = message ? message : sqlite3_errmsg(db_);
      // SQLite allocated the message, so it is freed here, after the copy; freeing null does
      // nothing.
      sqlite3_free(message);
      throw std::runtime_error(path_ + ": " + text);
    }
  }

  [[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error(path_ + ": " + what + ": " + sqlite3_errmsg(db_));
  }

  std::string path_;
  std::string temporary_;
  std::string table_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* statement_ = nullptr;
  std::vector<std::array<char, 32>> scratch_;
};

}  // namespace

std::unique_ptr<TableWriter> openSqliteWriter(const std::string& path,
                                              const WriterOptions& options) {
  namespace fs = std::filesystem;
  // With an error code, a missing file is an ordinary status instead of an exception.
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (fs::exists(status)) {
    if (!fs::is_regular_file(status)) throw std::runtime_error(path + " is not a file");
    if (!options.force) {
      throw std::runtime_error(path + " already exists: give --force to replace it");
    }
  }
  const fs::path parent = fs::path(path).parent_path();
  // A bare file name has no parent and means the current folder, so there is nothing to check.
  if (!parent.empty() && !fs::is_directory(parent, error)) {
    throw std::runtime_error("cannot write " + path + ": no folder " + parent.string());
  }
  // The process id keeps two runs apart: demo.db in process 4711 is written as demo.db.tmp4711.
  return std::make_unique<SqliteWriter>(path, path + ".tmp" + std::to_string(getpid()));
}

}  // namespace brnx6::demo
