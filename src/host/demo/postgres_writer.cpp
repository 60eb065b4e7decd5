// The demo company into a PostgreSQL database, in one transaction: the tables of the schema are
// created in the connection's current schema, filled with COPY and given their keys and indexes;
// an error rolls everything back. A database that already has tables is refused, unless --force,
// which drops the demo's own tables (and only those) first.
#include <libpq-fe.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/demo/writers.h"

namespace brnx6::demo {

namespace {

class PostgresWriter : public TableWriter {
 public:
  PostgresWriter(const std::string& uri, const WriterOptions& options) : force_(options.force) {
    conn_ = PQconnectdb(uri.c_str());
    if (PQstatus(conn_) != CONNECTION_OK) {
      // The message belongs to the connection, so it is copied before PQfinish frees it.
      const std::string message = PQerrorMessage(conn_);
      PQfinish(conn_);
      conn_ = nullptr;
      throw std::runtime_error("cannot connect to " + where(uri) + ": " + trimmed(message));
    }
    name_ = std::string("database ") + PQdb(conn_) + " on " + PQhost(conn_) + ":" + PQport(conn_);
    // Keeps notices quiet, such as those of DROP TABLE IF EXISTS for a table that is not there.
    exec("SET client_min_messages = warning");
    exec("BEGIN");
  }

  ~PostgresWriter() override {
    if (conn_) PQfinish(conn_);  // without COMMIT the server rolls the transaction back
  }

  void createTables(std::string_view ddl) override {
    const auto ours = tablesOf(ddl);
    tables_ = ours;
    if (force_) {
      for (const std::string& table : ours) exec("DROP TABLE IF EXISTS " + table + " CASCADE");
    }
    PGresult* result = expect(PQexec(conn_,
                                     "SELECT count(*) FROM information_schema.tables"
                                     " WHERE table_schema = current_schema()"),
                              PGRES_TUPLES_OK, "looking for tables");
    const long existing = std::strtol(PQgetvalue(result, 0, 0), nullptr, 10);
    PQclear(result);
    if (existing > 0 && !force_) {
      throw std::runtime_error(name_ + " is not empty (" + std::to_string(existing) +
                               " tables): give --force to replace the demo tables");
    }
    exec(std::string(ddl));
  }

  void begin(std::string_view table, std::initializer_list<std::string_view> columns) override {
    std::string sql = "COPY " + std::string(table) + " (";
    bool first = true;
    for (std::string_view column : columns) {
      if (!first) sql += ',';
      sql += column;
      first = false;
    }
    sql += ") FROM STDIN";
    // From here until end the connection is in copy mode and takes no other command. Each row must
    // give its values in the order of these columns.
    check(PQexec(conn_, sql.c_str()), PGRES_COPY_IN, sql);
    table_ = table;
    buffer_.clear();
  }

  // Builds one line of COPY's text format: fields parted by tabs, closed by a newline. Rows gather
  // in buffer_ and are sent in large pieces.
  void row(std::initializer_list<Value> values) override {
    bool first = true;
    char number[48];
    for (const Value& value : values) {
      if (!first) buffer_ += '\t';
      first = false;
      switch (value.kind()) {
        case Value::Kind::Text:
          // These characters have a meaning in the format: a raw tab would split the field and a
          // raw newline the row. Doubling the backslash also keeps a text of \N apart from a null.
          for (char c : value.text()) {
            switch (c) {
              case '\\':
                buffer_ += "\\\\";
                break;
              case '\t':
                buffer_ += "\\t";
                break;
              case '\n':
                buffer_ += "\\n";
                break;
              case '\r':
                buffer_ += "\\r";
                break;
              default:
                buffer_ += c;
            }
          }
          break;
        case Value::Kind::Integer:
          std::snprintf(number, sizeof number, "%lld", static_cast<long long>(value.integer()));
          buffer_ += number;
          break;
        case Value::Kind::Amount:
          buffer_ += centsText(value.integer());
          break;
        case Value::Kind::Real:
          // Keeps ten significant digits: a third becomes 0.3333333333.
          std::snprintf(number, sizeof number, "%.10g", value.real());
          buffer_ += number;
          break;
        case Value::Kind::Date:
          buffer_ += isoDate(static_cast<int>(value.integer()));
          break;
        case Value::Kind::DateTime: {
          // Seconds since midnight: 3725 becomes 01:02:05.
          const int s = value.seconds();
          buffer_ += isoDate(static_cast<int>(value.integer()));
          std::snprintf(number, sizeof number, " %02d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
          buffer_ += number;
          break;
        }
        case Value::Kind::Null:
          // The null marker, distinct from an empty text, which leaves the field empty.
          buffer_ += "\\N";
          break;
      }
    }
    buffer_ += '\n';
    // Checked after a whole row, this bounds the memory used to about a mebibyte plus one row.
    if (buffer_.size() > (1 << 20)) flush();
  }

  void end() override {
    flush();
    // The null pointer ends the copy normally; a text there would make the server abort it.
    if (PQputCopyEnd(conn_, nullptr) != 1) fail("ending the rows of " + table_);
    // Errors the server found in the rows show up here. The results must then be read until null
    // before the connection accepts another command.
    check(PQgetResult(conn_), PGRES_COMMAND_OK, "the rows of " + table_);
    while (PGresult* extra = PQgetResult(conn_)) PQclear(extra);
  }

  void finish(std::string_view indexes) override {
    exec(std::string(indexes));
    exec("COMMIT");
    // The demo's own tables only: a whole-database ANALYZE also visits tables that others may
    // drop meanwhile (it then fails with "relation with OID ... does not exist") and warns
    // about every catalog table a role that owns no database may not analyze.
    if (!tables_.empty()) {
      std::string analyze = "ANALYZE ";
      for (std::size_t i = 0; i < tables_.size(); ++i) analyze += (i ? ", " : "") + tables_[i];
      exec(analyze);
    }
  }

 private:
  static std::string trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
  }

  // The URI without its password, for messages.
  static std::string where(const std::string& uri) {
    // The search for the colon starts past the scheme's own. A colon after the @ belongs to the
    // port, so there is nothing to cut. Otherwise the part from the colon up to the @ is dropped,
    // leaving user@host.
    const std::size_t scheme = uri.find("://");
    const std::size_t at = uri.find('@');
    if (scheme == std::string::npos || at == std::string::npos) return uri;
    const std::size_t colon = uri.find(':', scheme + 3);
    if (colon == std::string::npos || colon > at) return uri;
    return uri.substr(0, colon) + uri.substr(at);
  }

  // Clears the buffer only once libpq has taken the bytes. The buffer keeps its capacity for the
  // next rows.
  void flush() {
    if (buffer_.empty()) return;
    if (PQputCopyData(conn_, buffer_.data(), static_cast<int>(buffer_.size())) != 1) {
      fail("the rows of " + table_);
    }
    buffer_.clear();
  }

  // Only for commands that return no rows: a SELECT has another status and would throw.
  void exec(const std::string& sql) { check(PQexec(conn_, sql.c_str()), PGRES_COMMAND_OK, sql); }

  // The result when it has the status expected (the caller clears it); else throws.
  PGresult* expect(PGresult* result, ExecStatusType expected, const std::string& what) {
    if (PQresultStatus(result) != expected) {
      // Copied before PQclear frees it. The statement is cut to 200 characters, since it may be
      // the whole schema.
      const std::string message = PQresultErrorMessage(result);
      PQclear(result);
      throw std::runtime_error(name_ + ": " + trimmed(message) + " (" + what.substr(0, 200) + ")");
    }
    return result;
  }

  // Takes over the result and frees it on success and on failure alike.
  void check(PGresult* result, ExecStatusType expected, const std::string& what) {
    PQclear(expect(result, expected, what));
  }

  // For calls that return a plain code and no result: the text then comes from the connection.
  [[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error(name_ + ": " + what + ": " + trimmed(PQerrorMessage(conn_)));
  }

  PGconn* conn_ = nullptr;
  bool force_;
  std::string name_;
  std::string table_;
  std::vector<std::string> tables_;  // the tables the demo creates
  std::string buffer_;
};

}  // namespace

// The connection is made in the constructor, so a failure to connect is thrown from here.
std::unique_ptr<TableWriter> openPostgresWriter(const std::string& uri,
                                                const WriterOptions& options) {
  return std::make_unique<PostgresWriter>(uri, options);
}

}  // namespace brnx6::demo
