// The SQL layer: one small interface over the two database engines of the product.
//
// A connection is named by a URI:
//
//   sqlite:demo.db  sqlite:/abs/path/demo.db  sqlite:///abs/path/demo.db
//   postgresql://user@host:port/database        (also postgres://, with libpq's query options)
//
// The library reads accounting data and never writes it, so the connections it opens are
// read-only: a SQLite file is opened read-only (a missing file is an error, never a new empty
// database) and only statements that leave the file untouched are run; on PostgreSQL every
// statement runs alone in its own READ ONLY transaction, which is rolled back when its rows are
// read, so no statement, not even a `SET` of the session's defaults, can change anything that
// outlives it. The writable opener further down exists for the demo-company generator and tests.
//
// Rows come back as text columns, the way the product's result buffer holds them: an SQL NULL is
// the empty text, numbers are plain decimal text without exponent or trailing zeros ("12.5",
// "-0.01", "12", "100000000000000000000"), whichever engine and column type produced them.
// PostgreSQL dates come back in ISO form ("2025-03-15"); SQLite returns what is stored.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "runtime/text.h"

struct sqlite3;
struct pg_conn;

namespace brnx6 {

enum class SqlEngine { SQLite, PostgreSQL };

// A connection could not be opened: the message says what failed and names it (the file, the
// server and port, or the URI with what is expected).
class SqlError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SqlConnection {
 public:
  virtual ~SqlConnection() = default;
  SqlConnection(const SqlConnection&) = delete;
  SqlConnection& operator=(const SqlConnection&) = delete;

  SqlEngine engine() const { return engine_; }

  // The database this connection reads, for messages: the file, or the server without password.
  const std::string& name() const { return name_; }

  // Sends one statement; the rows are then read with next(). A statement still being read is
  // ended first. False when the database refuses it; lastError() then holds the driver's text.
  virtual bool execute(std::string_view statement) = 0;

  // The next statement reads many rows of a large table (a year's movement lines): a server that
  // can scan with several processes at once is asked to, even though sending the rows on to the
  // program is not free. Only the next execute() takes it.
  virtual void expectManyRows() {}

  // Moves to the next row of the current statement. False at the end, and on an error while
  // reading, which leaves the driver's text in lastError().
  virtual bool next() = 0;

  // Columns of the current statement, and the text of column n (1-based) of the current row:
  // empty for NULL and for a column the statement does not have. Valid until the next call of
  // next(), execute() or finish().
  virtual int columnCount() const = 0;
  virtual std::string_view column(int n) const = 0;

  // Column n of the current row as a number, read as the driver holds it: a real or an integer
  // as it is, a text as its decimal number (0 when it is none), NULL and a missing column 0.
  virtual double number(int n) const { return toReal(column(n)); }

  // Column n of the current row is NULL, a missing column, or a text of nothing but blanks;
  // answered without writing a number as text.
  virtual bool empty(int n) const { return rtrim(column(n)).empty(); }

  // Ends the current statement without reading its remaining rows.
  virtual void finish() = 0;

  // Asks the database to stop the statement running now, which then fails with the engine's
  // message: PostgreSQL's cancel request to the server, SQLite's interrupt. Safe to call from a
  // signal handler or another thread; nothing happens when no statement runs.
  virtual void cancelStatement() noexcept {}

  // Stops waiting on the database at once, for a server that does not act on the cancel request
  // (stopped, frozen): PostgreSQL's connection is shut down, so the statement running fails as a
  // lost connection does. Safe to call from a signal handler; the connection is of no further use.
  virtual void abandonConnection() noexcept {}

  // The driver's text for the last failure; empty after a statement that succeeded.
  const std::string& lastError() const { return error_.text(); }

  // How many statements have failed or broken off on this connection since it was opened. A
  // report compares it before and after its read: any failure in between means the report holds
  // only part of its data, however the reader went on after showing the message.
  std::uint64_t failures() const { return error_.count(); }

  // The engine's string-concatenation operator ("||" on both engines).
  std::string_view concatOperator() const { return "||"; }

  // The value as a complete SQL literal of this engine, ready to follow "=", ">=", "<=", "<>" or
  // to stand inside "IN(...)". No value can end the literal early or change the statement around
  // it: quotes are doubled, and a NUL byte, which no SQL text can carry, is written in the
  // engine's own escaped form (SQLite keeps it in the value; PostgreSQL refuses such a statement,
  // as it refuses a NUL in any text).
  virtual std::string literal(std::string_view value) const = 0;

 protected:
  SqlConnection(SqlEngine engine, std::string name) : engine_(engine), name_(std::move(name)) {}

  // The driver's text of the last failure; setting a text counts one failure, clearing it
  // (the start of the next statement) does not.
  class DriverError {
   public:
    DriverError& operator=(std::string text) {
      if (!text.empty()) ++count_;
      text_ = std::move(text);
      return *this;
    }
    void clear() { text_.clear(); }
    bool empty() const { return text_.empty(); }
    const std::string& text() const { return text_; }
    std::uint64_t count() const { return count_; }

   private:
    std::string text_;
    std::uint64_t count_ = 0;
  };
  DriverError error_;

 private:
  SqlEngine engine_;
  std::string name_;
};

// A connection that may write, for the demo-company generator and tests only; the library itself
// never opens one.
class WritableConnection : public SqlConnection {
 public:
  // Runs a script of statements separated by ";" (a DDL file, inserts), discarding any rows.
  virtual bool run(std::string_view script) = 0;

  // The engine's own handle, for bulk loading with its native interface; null for the other
  // engine.
  virtual sqlite3* sqliteHandle() { return nullptr; }
  virtual pg_conn* postgresHandle() { return nullptr; }

 protected:
  using SqlConnection::SqlConnection;
};

// Opens the accounting database read-only. Throws SqlError when it cannot.
std::unique_ptr<SqlConnection> openDatabase(std::string_view uri);

// Opens a database for writing; a SQLite file is created when it does not exist. Throws SqlError.
std::unique_ptr<WritableConnection> openForWriting(std::string_view uri);

// The current row of a connection, read in place: texts as views of the driver's own buffer
// without their trailing blanks, amounts as numbers, so that a builder copies each value once,
// into its own row. Valid until the connection moves to the next row.
class SqlRow {
 public:
  explicit SqlRow(const SqlConnection& db) : db_(&db) {}
  std::string_view text(int n) const { return rtrim(db_->column(n)); }
  double number(int n) const { return db_->number(n); }
  bool empty(int n) const { return db_->empty(n); }

 private:
  const SqlConnection* db_;
};

// The result buffer WQBS: the record into which statement rows are fetched, columns C1 to C28 of
// up to 255 characters each, column n holding the n-th item of the SELECT list.
class ResultBuffer {
 public:
  static constexpr int kColumns = 28;
  using Column = CString<256>;

  // Column n, 1-based (WQBS.C(1) is C1). Throws std::out_of_range outside 1..28.
  Column& C(int n) { return columns_.at(static_cast<std::size_t>(n - 1)); }
  const Column& C(int n) const { return columns_.at(static_cast<std::size_t>(n - 1)); }

  void clear();

  // Reads the connection's next row into C1..C28: NULL and columns past the statement's own are
  // empty, columns past C28 are not kept. False at the end of the rows or on an error.
  bool fetch(SqlConnection& db);

 private:
  std::array<Column, kColumns> columns_;
};

}  // namespace brnx6
