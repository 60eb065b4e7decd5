// The SQLite engine, through its native library.
#include <sqlite3.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "runtime/sql/engines.h"

namespace brnx6::sql_detail {

namespace {

class SqliteConnection final : public WritableConnection {
 public:
  SqliteConnection(sqlite3* db, const std::string& path, bool writable)
      : WritableConnection(SqlEngine::SQLite, path), db_(db), writable_(writable) {}
  ~SqliteConnection() override {
    finish();
    sqlite3_close_v2(db_);
  }

  bool execute(std::string_view statement) override;
  bool next() override;
  int columnCount() const override { return columns_; }
  std::string_view column(int n) const override;
  double number(int n) const override;
  bool empty(int n) const override;
  void finish() override;
  void cancelStatement() noexcept override { sqlite3_interrupt(db_); }
  std::string literal(std::string_view value) const override { return sqliteLiteral(value); }
  bool run(std::string_view script) override;
  sqlite3* sqliteHandle() override { return writable_ ? db_ : nullptr; }

 private:
  enum class State { Idle, FirstRow, OnRow, Done };

  bool fail(std::string message) {
    error_ = std::move(message);
    finish();
    return false;
  }

  sqlite3* db_;
  bool writable_;
  sqlite3_stmt* stmt_ = nullptr;
  State state_ = State::Idle;
  int columns_ = 0;
  mutable std::vector<std::string> numbers_;  // plain decimal texts of REAL values of this row
  // A text read as a number that is none (SQLite keeps what it is given in any column): the
  // read ends at the next row with it as the error, so no total is made of it.
  mutable std::string misread_;
};

// The number a text of a numeric column holds: blanks around a decimal number ("12.5", "-3",
// "1e3"); nothing for any other text ("abc", "12,5"). A blank text is 0.
std::optional<double> numberText(std::string_view text) {
  const std::size_t from = text.find_first_not_of(' ');
  if (from == std::string_view::npos) return 0.0;
  text = text.substr(from, text.find_last_not_of(' ') - from + 1);
  if (text.starts_with('+')) text.remove_prefix(1);
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

bool SqliteConnection::execute(std::string_view statement) {
  finish();
  error_.clear();
  misread_.clear();
  columns_ = 0;
  // SQLite stops reading a statement at a NUL byte, so one would silently cut it short.
  if (statement.find('\0') != std::string_view::npos) {
    return fail("the statement holds a NUL byte");
  }
  const char* tail = nullptr;
  if (sqlite3_prepare_v2(db_, statement.data(), static_cast<int>(statement.size()), &stmt_,
                         &tail) != SQLITE_OK) {
    return fail(sqlite3_errmsg(db_));
  }
  // What follows the first statement may be blanks, semicolons and comments, never another
  // statement: the library sends one statement at a time and reads its rows.
  const char* end = statement.data() + statement.size();
  while (tail != nullptr && tail < end) {
    sqlite3_stmt* more = nullptr;
    const char* next = nullptr;
    const int rc = sqlite3_prepare_v2(db_, tail, static_cast<int>(end - tail), &more, &next);
    if (more != nullptr) sqlite3_finalize(more);
    if (rc != SQLITE_OK) return fail(sqlite3_errmsg(db_));
    if (more != nullptr) return fail("only one statement can be sent at a time");
    if (next == tail) break;
    tail = next;
  }
  if (stmt_ == nullptr) {  // nothing but blanks or comments
    state_ = State::Done;
    return true;
  }
  if (!writable_ && !sqlite3_stmt_readonly(stmt_)) {
    return fail(
        "attempt to write a readonly database: the accounting database is opened "
        "read-only");
  }
  columns_ = sqlite3_column_count(stmt_);
  numbers_.assign(static_cast<std::size_t>(columns_), std::string());
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) {
    state_ = State::FirstRow;
    return true;
  }
  if (rc != SQLITE_DONE) return fail(sqlite3_errmsg(db_));
  sqlite3_finalize(stmt_);
  stmt_ = nullptr;
  state_ = State::Done;
  return true;
}

bool SqliteConnection::next() {
  switch (state_) {
    case State::FirstRow:
      state_ = State::OnRow;
      return true;
    case State::OnRow: {
      if (!misread_.empty()) {
        error_ = misread_;
        finish();
        state_ = State::Done;
        return false;
      }
      const int rc = sqlite3_step(stmt_);
      if (rc == SQLITE_ROW) return true;
      if (rc != SQLITE_DONE) error_ = sqlite3_errmsg(db_);
      sqlite3_finalize(stmt_);
      stmt_ = nullptr;
      state_ = State::Done;
      return false;
    }
    case State::Idle:
    case State::Done:
      return false;
  }
  return false;
}

std::string_view SqliteConnection::column(int n) const {
  if (state_ != State::OnRow || n < 1 || n > columns_) return {};
  const int i = n - 1;
  switch (sqlite3_column_type(stmt_, i)) {
    case SQLITE_NULL:
      return {};
    case SQLITE_FLOAT: {
      // Fifteen significant digits, as printf's %.15g and PostgreSQL write a double.
      char text[32];
      const auto end = std::to_chars(text, text + sizeof text, sqlite3_column_double(stmt_, i),
                                     std::chars_format::general, 15)
                           .ptr;
      auto& scratch = numbers_[static_cast<std::size_t>(i)];
      const std::string_view plain =
          plainDecimal(std::string_view(text, static_cast<std::size_t>(end - text)), scratch);
      if (plain.data() != scratch.data()) scratch.assign(plain);
      return scratch;
    }
    default: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
      if (text == nullptr) return {};
      return {text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, i))};
    }
  }
}

double SqliteConnection::number(int n) const {
  if (state_ != State::OnRow || n < 1 || n > columns_) return 0;
  switch (sqlite3_column_type(stmt_, n - 1)) {
    case SQLITE_NULL:
      return 0;
    case SQLITE_FLOAT:
    case SQLITE_INTEGER:
      return sqlite3_column_double(stmt_, n - 1);
    default: {
      const std::optional<double> value = numberText(column(n));
      if (value) return *value;
      if (misread_.empty()) {
        const char* name = sqlite3_column_name(stmt_, n - 1);
        misread_ = "the value \"" + std::string(column(n).substr(0, 40)) + "\" of the column " +
                   (name != nullptr ? name : std::to_string(n)) + " is not a number";
      }
      return 0;
    }
  }
}

bool SqliteConnection::empty(int n) const {
  if (state_ != State::OnRow || n < 1 || n > columns_) return true;
  switch (sqlite3_column_type(stmt_, n - 1)) {
    case SQLITE_NULL:
      return true;
    case SQLITE_FLOAT:
    case SQLITE_INTEGER:
      return false;
    default:
      return rtrim(column(n)).empty();
  }
}

void SqliteConnection::finish() {
  if (!misread_.empty()) error_ = std::exchange(misread_, {});
  if (stmt_ != nullptr) sqlite3_finalize(stmt_);
  stmt_ = nullptr;
  state_ = State::Idle;
}

bool SqliteConnection::run(std::string_view script) {
  finish();
  error_.clear();
  if (!writable_) return fail("the accounting database is opened read-only");
  if (script.find('\0') != std::string_view::npos) return fail("the script holds a NUL byte");
  char* message = nullptr;
  if (sqlite3_exec(db_, std::string(script).c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    error_ = message != nullptr ? message : sqlite3_errmsg(db_);
    sqlite3_free(message);
    return false;
  }
  return true;
}

std::string quoted(const std::string& path) {
  return "\"" + path + "\"";
}

}  // namespace

namespace {

// A file in WAL mode (its header's read and write versions 2) that no connection has open: no
// write-ahead log stands beside it, so all its data are in the file itself. A log that is there
// may hold committed data, or a writer may be at work: such a file is opened as any other.
bool inWalModeAtRest(const std::string& path) {
  std::error_code ec;
  if (std::filesystem::exists(path + "-wal", ec) || ec) return false;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return false;
  unsigned char header[20] = {};
  const bool read = std::fread(header, 1, sizeof header, f) == sizeof header;
  std::fclose(f);
  return read && std::memcmp(header, "SQLite format 3", 16) == 0 && header[18] == 2 &&
         header[19] == 2;
}

// The file's URI with immutable=1, its path escaped where a URI would read it otherwise.
std::string immutableUri(const std::string& path) {
  std::string uri = "file:";
  for (const char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
      uri += hex;
    } else {
      uri += c;
    }
  }
  return uri + "?immutable=1";
}

}  // namespace

std::unique_ptr<WritableConnection> openSqlite(const std::string& path, bool writable) {
  if (!writable) {
    // Named before SQLite is asked, so that the message says what is wrong with the file.
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(status)) {
      throw SqlError("SQLite database " + quoted(path) + " does not exist");
    }
    if (std::filesystem::is_directory(status)) {
      throw SqlError("SQLite database " + quoted(path) + " is a folder, not a database file");
    }
    // A pipe, a device or a socket would block the open or be read as it streams past.
    if (!std::filesystem::is_regular_file(status)) {
      throw SqlError("SQLite database " + quoted(path) +
                     " is not a regular file (a pipe, a device or a socket): expected a "
                     "database file");
    }
    if (std::filesystem::file_size(path, ec) == 0 && !ec) {
      throw SqlError("SQLite database " + quoted(path) + " is an empty file, not a database");
    }
  }
  // A connection serves one thread at a time (the host thread that runs the report), so SQLite
  // need not lock it on every column read.
  int flags = SQLITE_OPEN_NOMUTEX |
              (writable ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY);
  std::string name = path;
  if (!writable && inWalModeAtRest(path)) {
    // Read as an unchanging file: SQLite then makes no -wal or -shm file beside it, and reads it
    // in a folder it may not write.
    flags |= SQLITE_OPEN_URI;
    name = immutableUri(path);
  }
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(name.c_str(), &db, flags, nullptr) != SQLITE_OK) {
    const std::string message = db != nullptr ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close_v2(db);
    throw SqlError("cannot open SQLite database " + quoted(path) + ": " + message);
  }
  // SQLite reads the file only when a statement needs it; a file that is not a database is
  // found here rather than at the first report.
  char* message = nullptr;
  if (sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, &message) !=
      SQLITE_OK) {
    const std::string why = message != nullptr ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    sqlite3_close_v2(db);
    throw SqlError("cannot read SQLite database " + quoted(path) + ": " + why);
  }
  sqlite3_busy_timeout(db, 5000);
  if (!writable) {
    // A report reads a year of movement lines once, in index order, and joins each to the few
    // rows of the chart and the voucher types: a page cache of 8 MiB keeps those tables and the
    // inner pages of the indexes, and the file's own pages come from the system's file cache.
    // The file is not mapped into memory: on a year's ledger that read no faster and added the
    // mapped pages, some 40 MiB, to the process's resident memory.
    sqlite3_exec(db, "PRAGMA cache_size = -8192", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "PRAGMA mmap_size = 0", nullptr, nullptr, nullptr);
  }
  return std::make_unique<SqliteConnection>(db, path, writable);
}

}  // namespace brnx6::sql_detail
