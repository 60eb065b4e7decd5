// The PostgreSQL engine, through libpq.
#include <libpq-fe.h>
#include <sys/socket.h>

#include <string>
#include <vector>

#include "runtime/sql/engines.h"

namespace brnx6::sql_detail {

namespace {

// Type numbers (pg_type OIDs) of the columns whose text is rewritten as plain decimal text.
constexpr Oid kFloat4 = 700;
constexpr Oid kFloat8 = 701;
constexpr Oid kNumeric = 1700;

std::string withoutTrailingNewline(const char* message) {
  std::string s = message != nullptr ? message : "";
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
  return s;
}

// A URI as it may be shown: the password of the user part and a password= option are masked.
std::string redacted(std::string uri) {
  const auto scheme = uri.find("://");
  if (scheme != std::string::npos) {
    const auto start = scheme + 3;
    const auto authorityEnd = uri.find_first_of("/?", start);
    const auto at = uri.rfind('@', authorityEnd == std::string::npos ? uri.size() : authorityEnd);
    if (at != std::string::npos && at >= start) {
      const auto colon = uri.find(':', start);
      if (colon != std::string::npos && colon < at) uri.replace(colon + 1, at - colon - 1, "***");
    }
  }
  for (auto p = uri.find("password="); p != std::string::npos; p = uri.find("password=", p + 1)) {
    const auto valueStart = p + 9;
    const auto valueEnd = uri.find('&', valueStart);
    uri.replace(valueStart, (valueEnd == std::string::npos ? uri.size() : valueEnd) - valueStart,
                "***");
  }
  return uri;
}

// The server's message for a failed statement, on one line as SQLite gives it: the message and
// its detail, without the severity and the quoted statement line that the full text carries.
std::string statementError(const PGresult* r, PGconn* conn) {
  const char* primary = r != nullptr ? PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
  if (primary == nullptr) return withoutTrailingNewline(PQerrorMessage(conn));
  std::string message = primary;
  if (const char* detail = PQresultErrorField(r, PG_DIAG_MESSAGE_DETAIL)) {
    message += ": ";
    message += detail;
  }
  return message;
}

void ignoreNotice(void*, const char*) {}

class PostgresConnection final : public WritableConnection {
 public:
  PostgresConnection(PGconn* conn, std::string name, bool writable)
      : WritableConnection(SqlEngine::PostgreSQL, std::move(name)),
        conn_(conn),
        writable_(writable),
        cancel_(PQgetCancel(conn)),
        socket_(PQsocket(conn)) {}
  ~PostgresConnection() override {
    finish();
    PQfreeCancel(cancel_);
    PQfinish(conn_);
  }

  bool execute(std::string_view statement) override;
  bool next() override;
  int columnCount() const override { return columns_; }
  std::string_view column(int n) const override;
  double number(int n) const override;
  void finish() override;
  void cancelStatement() noexcept override {
    // PQcancel is safe in a signal handler with the message buffer on the stack.
    char why[256];
    if (cancel_ != nullptr) PQcancel(cancel_, why, sizeof why);
  }
  void abandonConnection() noexcept override {
    if (socket_ >= 0) ::shutdown(socket_, SHUT_RDWR);
  }
  std::string literal(std::string_view value) const override { return postgresLiteral(value); }
  bool run(std::string_view script) override;
  pg_conn* postgresHandle() override { return writable_ ? conn_ : nullptr; }

 private:
  enum class State { Idle, FirstRow, OnRow, Done };

  bool fail(std::string message) {
    error_ = std::move(message);
    finish();
    return false;
  }
  bool take(bool first);
  void drain();
  void endTransaction();

  PGconn* conn_;
  bool writable_;
  PGcancel* cancel_;         // the session's cancel request, made once so that a signal can send it
  int socket_;               // the session's socket, for a signal handler to shut it down
  PGresult* row_ = nullptr;  // the current row, in a result of its own (single-row mode)
  State state_ = State::Idle;
  bool querying_ = false;       // the server may still send results of the statement
  bool inTransaction_ = false;  // the statement's own READ ONLY transaction is open
  int columns_ = 0;
  std::vector<bool> decimal_;                 // per column: rewrite as plain decimal text
  mutable std::vector<std::string> numbers_;  // those texts for the current row
};

bool PostgresConnection::execute(std::string_view statement) {
  finish();
  error_.clear();
  columns_ = 0;
  // libpq takes the statement as a C string: a NUL byte would silently cut it short.
  if (statement.find('\0') != std::string_view::npos) {
    return fail("the statement holds a NUL byte");
  }
  // Literals double their quotes and nothing else, which is sound only while backslashes are
  // ordinary characters.
  const char* conforming = PQparameterStatus(conn_, "standard_conforming_strings");
  if (conforming == nullptr || std::string_view(conforming) != "on") {
    return fail("the session has standard_conforming_strings off; statements are refused");
  }
  if (!writable_) {
    PGresult* begin = PQexec(conn_, "BEGIN READ ONLY");
    const bool ok = PQresultStatus(begin) == PGRES_COMMAND_OK;
    PQclear(begin);
    if (!ok) return fail(withoutTrailingNewline(PQerrorMessage(conn_)));
    inTransaction_ = true;
  }
  // The extended protocol takes exactly one statement, so nothing can follow it in the text.
  const std::string text(statement);
  if (PQsendQueryParams(conn_, text.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0) == 0) {
    return fail(withoutTrailingNewline(PQerrorMessage(conn_)));
  }
  querying_ = true;
  // Rows arrive one at a time, so a million movement lines never sit in memory together.
  PQsetSingleRowMode(conn_);
  return take(true);
}

// Takes the next result of the statement. On the first call it also learns the columns, and
// succeeds for a statement without rows; later calls succeed only with a row.
bool PostgresConnection::take(bool first) {
  PGresult* r = PQgetResult(conn_);
  const ExecStatusType status = r != nullptr ? PQresultStatus(r) : PGRES_COMMAND_OK;
  if (first && r != nullptr && (status == PGRES_SINGLE_TUPLE || status == PGRES_TUPLES_OK)) {
    columns_ = PQnfields(r);
    decimal_.assign(static_cast<std::size_t>(columns_), false);
    numbers_.assign(static_cast<std::size_t>(columns_), std::string());
    for (int i = 0; i < columns_; ++i) {
      const Oid type = PQftype(r, i);
      decimal_[static_cast<std::size_t>(i)] =
          type == kNumeric || type == kFloat8 || type == kFloat4;
    }
  }
  if (status == PGRES_SINGLE_TUPLE) {
    row_ = r;
    state_ = first ? State::FirstRow : State::OnRow;
    return true;
  }
  bool ok = true;
  if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK && status != PGRES_EMPTY_QUERY) {
    error_ = statementError(r, conn_);
    ok = false;
  }
  PQclear(r);
  drain();
  endTransaction();
  state_ = State::Done;
  return ok && first;
}

bool PostgresConnection::next() {
  switch (state_) {
    case State::FirstRow:
      state_ = State::OnRow;
      return true;
    case State::OnRow:
      PQclear(row_);
      row_ = nullptr;
      return take(false);
    case State::Idle:
    case State::Done:
      return false;
  }
  return false;
}

std::string_view PostgresConnection::column(int n) const {
  if (state_ != State::OnRow || n < 1 || n > columns_) return {};
  const int i = n - 1;
  if (PQgetisnull(row_, 0, i)) return {};
  const std::string_view text(PQgetvalue(row_, 0, i),
                              static_cast<std::size_t>(PQgetlength(row_, 0, i)));
  if (!decimal_[static_cast<std::size_t>(i)]) return text;
  return plainDecimal(text, numbers_[static_cast<std::size_t>(i)]);
}

double PostgresConnection::number(int n) const {
  if (state_ != State::OnRow || n < 1 || n > columns_) return 0;
  const int i = n - 1;
  if (PQgetisnull(row_, 0, i)) return 0;
  // The server's own text of the number, which the conversion reads in any form it writes.
  return toReal(
      std::string_view(PQgetvalue(row_, 0, i), static_cast<std::size_t>(PQgetlength(row_, 0, i))));
}

// Reads and discards what is left of the statement's results. Rows already received are simply
// dropped; once those run out while the server is still sending, it is asked to cancel the
// statement. Input is read from the socket only as PQgetResult needs it: reading ahead would
// pile the whole remaining result up in libpq's buffer first.
void PostgresConnection::drain() {
  if (!querying_) return;
  bool cancelled = false;
  for (;;) {
    if (!cancelled && PQisBusy(conn_) != 0) {
      if (PGcancel* cancel = PQgetCancel(conn_)) {
        char why[256];
        PQcancel(cancel, why, sizeof why);
        PQfreeCancel(cancel);
      }
      cancelled = true;
    }
    PGresult* r = PQgetResult(conn_);
    if (r == nullptr) break;
    PQclear(r);
  }
  querying_ = false;
}

void PostgresConnection::endTransaction() {
  if (!inTransaction_) return;
  // Rolled back, not committed: whatever the statement set in the session goes with it.
  PQclear(PQexec(conn_, "ROLLBACK"));
  inTransaction_ = false;
}

void PostgresConnection::finish() {
  if (row_ != nullptr) PQclear(row_);
  row_ = nullptr;
  drain();
  endTransaction();
  state_ = State::Idle;
}

bool PostgresConnection::run(std::string_view script) {
  finish();
  error_.clear();
  if (!writable_) return fail("the accounting database is opened read-only");
  if (script.find('\0') != std::string_view::npos) return fail("the script holds a NUL byte");
  bool ok = PQsendQuery(conn_, std::string(script).c_str()) != 0;
  if (!ok) return fail(withoutTrailingNewline(PQerrorMessage(conn_)));
  while (PGresult* r = PQgetResult(conn_)) {
    const ExecStatusType status = PQresultStatus(r);
    if (ok && status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK &&
        status != PGRES_EMPTY_QUERY) {
      error_ = statementError(r, conn_);
      ok = false;
    }
    PQclear(r);
  }
  return ok;
}

}  // namespace

std::unique_ptr<WritableConnection> openPostgres(const std::string& uri, bool writable) {
  constexpr std::string_view kExpected = "expected postgresql://user@host:port/database";
  char* parseError = nullptr;
  PQconninfoOption* parsed = PQconninfoParse(uri.c_str(), &parseError);
  if (parsed == nullptr) {
    const std::string why =
        parseError != nullptr ? withoutTrailingNewline(parseError) : "out of memory";
    PQfreemem(parseError);
    throw SqlError("PostgreSQL URI \"" + redacted(uri) + "\" is not valid: " + why + "; " +
                   std::string(kExpected));
  }
  std::string host, port, dbname, user, options;
  for (PQconninfoOption* o = parsed; o->keyword != nullptr; ++o) {
    if (o->val == nullptr) continue;
    const std::string_view k = o->keyword;
    if (k == "host" || (k == "hostaddr" && host.empty())) host = o->val;
    if (k == "port") port = o->val;
    if (k == "dbname") dbname = o->val;
    if (k == "user") user = o->val;
    if (k == "options") options = o->val;
  }
  PQconninfoFree(parsed);
  const std::string name = "postgresql://" + (user.empty() ? "" : user + "@") + host +
                           (port.empty() ? "" : ":" + port) + "/" + dbname;

  // The caller's own options are kept; these come after them and so prevail.
  if (!writable) options += " -c default_transaction_read_only=on";
  // Doubles with fifteen significant digits, as SQLite writes them, so both engines give the
  // same text for the same value.
  options += " -c standard_conforming_strings=on -c datestyle=ISO -c extra_float_digits=0";
  // A server that does not answer is given up after the connect timeout, and a session whose
  // server or network went away unnoticed (no reset, no close) is found by TCP keepalives within
  // about a minute and a half instead of never. The URI may set either otherwise.
  const char* keywords[] = {"connect_timeout",  "keepalives",
                            "keepalives_idle",  "keepalives_interval",
                            "keepalives_count", "fallback_application_name",
                            "dbname",           "options",
                            "client_encoding",  nullptr};
  const char* values[] = {"10",   "1",    "60", "10", "3", "brnx6", uri.c_str(), options.c_str(),
                          "UTF8", nullptr};
  PGconn* conn = PQconnectdbParams(keywords, values, 1);
  if (conn == nullptr) throw SqlError("cannot connect to PostgreSQL " + name + ": out of memory");
  if (PQstatus(conn) != CONNECTION_OK) {
    const std::string why = withoutTrailingNewline(PQerrorMessage(conn));
    PQfinish(conn);
    throw SqlError("cannot connect to PostgreSQL " + name + ": " + why);
  }
  PQsetNoticeProcessor(conn, ignoreNotice, nullptr);
  // The tables are named without their schema, so the session's search path is pinned to the
  // schemas the URI or the server's settings name, without "$user": a schema that a role owns
  // under its own name must not put a table of its own (the users' rights) before the company's.
  PGresult* pinned = PQexec(
      conn,
      "SELECT set_config('search_path', coalesce((SELECT string_agg(s, ',') FROM "
      "unnest(string_to_array(current_setting('search_path'), ',')) AS s WHERE trim(s) NOT IN "
      "('\"$user\"', '$user')), ''), false)");
  const bool pinnedOk = PQresultStatus(pinned) == PGRES_TUPLES_OK;
  PQclear(pinned);
  if (!pinnedOk) {
    const std::string why = withoutTrailingNewline(PQerrorMessage(conn));
    PQfinish(conn);
    throw SqlError("cannot set the search path of PostgreSQL " + name + ": " + why);
  }
  const char* conforming = PQparameterStatus(conn, "standard_conforming_strings");
  if (conforming == nullptr || std::string_view(conforming) != "on") {
    PQfinish(conn);
    throw SqlError("PostgreSQL " + name + " does not accept standard_conforming_strings");
  }
  return std::make_unique<PostgresConnection>(conn, name, writable);
}

}  // namespace brnx6::sql_detail
