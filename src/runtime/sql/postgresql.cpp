// The PostgreSQL engine, through libpq.
#include <libpq-fe.h>
#include <sys/socket.h>

#include <string>
#include <utility>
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

bool identifierChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         static_cast<unsigned char>(c) >= 0x80;
}

// The query of a statement that can be streamed as COPY (query) TO STDOUT: a single SELECT,
// WITH, VALUES or TABLE whose text, read as the server reads it, keeps every parenthesis it opens
// and closes within itself, so that nothing of it can end the COPY's parentheses early and add
// options of its own (TO PROGRAM, TO a file). Its trailing ";", blanks and comments are dropped.
// Empty for any statement this reading is not sure of (dollar quoting, escape strings, a second
// statement): those run one row at a time, as every statement once did.
std::string copyableQuery(std::string_view s) {
  std::size_t i = s.find_first_not_of(" \t\r\n(");
  if (i == std::string_view::npos) return {};
  std::size_t w = i;
  while (w < s.size() && identifierChar(s[w])) ++w;
  std::string word(s.substr(i, w - i));
  for (char& c : word) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  if (word != "SELECT" && word != "WITH" && word != "VALUES" && word != "TABLE") return {};
  int depth = 0;
  std::size_t end = s.size();  // where the statement's own text ends (a trailing ";")
  for (i = 0; i < s.size(); ++i) {
    const char c = s[i];
    const char after = i + 1 < s.size() ? s[i + 1] : '\0';
    if (end != s.size()) {
      // After the ";" only blanks and comments may follow.
      if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
      if (c == '-' && after == '-') {
        i = s.find('\n', i);
        if (i == std::string_view::npos) break;
        continue;
      }
      return {};
    }
    if (c == '\'' || c == '"') {
      // An E'...' string reads backslashes as escapes, which this reading does not follow.
      if (c == '\'' && i > 0 && (s[i - 1] == 'e' || s[i - 1] == 'E') &&
          (i == 1 || !identifierChar(s[i - 2]))) {
        return {};
      }
      const std::size_t close = s.find(c, i + 1);  // a doubled quote reads as two strings
      if (close == std::string_view::npos) return {};
      i = close;
    } else if (c == '-' && after == '-') {
      i = s.find('\n', i);
      if (i == std::string_view::npos) break;
    } else if (c == '/' && after == '*') {
      int comments = 1;  // the server's block comments nest
      for (i += 2; i < s.size() && comments > 0; ++i) {
        if (s[i] == '/' && i + 1 < s.size() && s[i + 1] == '*')
          ++comments, ++i;
        else if (s[i] == '*' && i + 1 < s.size() && s[i + 1] == '/')
          --comments, ++i;
      }
      if (comments > 0) return {};
      --i;
    } else if (c == '$') {
      return {};
    } else if (c == '(') {
      ++depth;
    } else if (c == ')') {
      if (--depth < 0) return {};
    } else if (c == ';') {
      end = i;
    }
  }
  if (depth != 0) return {};
  return std::string(s.substr(0, end));
}

// A field of a COPY text row with its escapes read: "\t", "\n", "\\" and the others the
// server writes for the characters that would end a field or a row.
std::string_view unescaped(std::string_view field, std::string& scratch) {
  scratch.clear();
  for (std::size_t i = 0; i < field.size(); ++i) {
    char c = field[i];
    if (c == '\\' && i + 1 < field.size()) {
      c = field[++i];
      switch (c) {
        case 'b':
          c = '\b';
          break;
        case 'f':
          c = '\f';
          break;
        case 'n':
          c = '\n';
          break;
        case 'r':
          c = '\r';
          break;
        case 't':
          c = '\t';
          break;
        case 'v':
          c = '\v';
          break;
        default:
          break;
      }
    }
    scratch += c;
  }
  return scratch;
}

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
    settle();
    PQfreeCancel(cancel_);
    PQfinish(conn_);
  }

  bool execute(std::string_view statement) override;
  void expectManyRows() override { manyRows_ = true; }
  bool next() override;
  int columnCount() const override { return columns_; }
  std::string_view column(int n) const override;
  double number(int n) const override;
  void finish() override;
  // PQcancel is safe in a signal handler with the message buffer on the stack.
  void cancelStatement() noexcept override { sendCancel(); }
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
  bool startCopy(const std::string& query, bool manyRows);
  bool takeLine(bool first);
  bool endOfCopy(bool ended);
  void learnColumns(const PGresult* r);
  std::string_view field(int i) const { return fields_[static_cast<std::size_t>(i)]; }
  void sendCancel() noexcept;
  void drain();
  void endTransaction();
  std::string takeRollback();
  std::string settle();

  PGconn* conn_;
  bool writable_;
  PGcancel* cancel_;         // the session's cancel request, made once so that a signal can send it
  int socket_;               // the session's socket, for a signal handler to shut it down
  PGresult* row_ = nullptr;  // the current row, in a result of its own (single-row mode)
  // Queries of the library stream as COPY text rows instead: one buffer a row, cut into its
  // fields in place, while libpq reads the socket in large blocks.
  bool copy_ = false;
  char* line_ = nullptr;                    // the current COPY row, as libpq handed it out
  std::vector<std::string_view> fields_;    // its fields, escapes still in them
  bool lineEscaped_ = false;                // the row holds a backslash: some field has escapes
  mutable std::vector<std::string> texts_;  // the current row's fields with their escapes read
  State state_ = State::Idle;
  bool querying_ = false;       // the server may still send results of the statement
  bool inTransaction_ = false;  // the statement's own READ ONLY transaction is open
  // The last statement's ROLLBACK has been sent, in pipeline mode with a sync, and its result is
  // still to be read: by the next statement's pipeline, or by settle() before any other use.
  bool rollingBack_ = false;
  std::string rollbackError_;  // why the last ROLLBACK could not even be sent
  bool manyRows_ = false;      // expectManyRows() for the next statement
  int columns_ = 0;
  std::vector<bool> decimal_;                 // per column: rewrite as plain decimal text
  mutable std::vector<std::string> numbers_;  // those texts for the current row
};

bool PostgresConnection::execute(std::string_view statement) {
  const bool manyRows = std::exchange(manyRows_, false);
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
  // The library's queries, which may read a year of movement lines, stream as COPY rows: a
  // parallel plan stays possible (a cursor's never is), the server writes rows as fast as it
  // finds them, and the program takes a text line a row, not a result object.
  if (!writable_) {
    const std::string query = copyableQuery(statement);
    if (!query.empty()) return startCopy(query, manyRows);
    if (std::string why = settle(); !why.empty()) return fail(std::move(why));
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
    learnColumns(r);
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

// The columns of the statement and which of them are numbers to be written as plain decimals.
void PostgresConnection::learnColumns(const PGresult* r) {
  columns_ = PQnfields(r);
  decimal_.assign(static_cast<std::size_t>(columns_), false);
  numbers_.assign(static_cast<std::size_t>(columns_), std::string());
  texts_.assign(static_cast<std::size_t>(columns_), std::string());
  fields_.assign(static_cast<std::size_t>(columns_), std::string_view());
  for (int i = 0; i < columns_; ++i) {
    const Oid type = PQftype(r, i);
    decimal_[static_cast<std::size_t>(i)] = type == kNumeric || type == kFloat8 || type == kFloat4;
  }
}

// The query's columns come from describing it (COPY's rows carry no types), then its rows
// stream. A query the server refuses fails here, as does one that fails before its first row.
bool PostgresConnection::startCopy(const std::string& query, bool manyRows) {
  // The statement's READ ONLY transaction, the query parsed and its columns described, in one
  // round trip to the server, so that a report's many small statements wait no longer than
  // they did before their rows streamed. For many rows the planner is told, for this
  // transaction only, that starting workers and passing rows on from them costs nothing: it
  // otherwise scans a year of lines with one process, because the rows all go on to the client,
  // and their text is then made by one process alone (a third less time at three million lines).
  // The last statement's ROLLBACK, still in the pipeline, is answered in the same round trip,
  // ahead of this statement's commands.
  const auto send = [this](const char* command) {
    return PQsendQueryParams(conn_, command, 0, nullptr, nullptr, nullptr, nullptr, 0) != 0;
  };
  if (!rollbackError_.empty()) return fail(settle());
  const bool rolledBack = std::exchange(rollingBack_, false);
  const int commands = manyRows ? 5 : 3;
  if (PQenterPipelineMode(conn_) == 0 || !send("BEGIN READ ONLY") ||
      (manyRows && (!send("SET LOCAL parallel_setup_cost = 0") ||
                    !send("SET LOCAL parallel_tuple_cost = 0"))) ||
      PQsendPrepare(conn_, "", query.c_str(), 0, nullptr) == 0 ||
      PQsendDescribePrepared(conn_, "") == 0 || PQpipelineSync(conn_) == 0) {
    std::string why = withoutTrailingNewline(PQerrorMessage(conn_));
    PQexitPipelineMode(conn_);
    return fail(std::move(why));
  }
  // The first failure, the last ROLLBACK's included; the commands after it are only skipped.
  std::string why = rolledBack ? takeRollback() : std::string();
  PGresult* described = nullptr;
  for (int command = 0; command < commands; ++command) {
    PGresult* r = PQgetResult(conn_);
    const ExecStatusType status = PQresultStatus(r);
    if (status == PGRES_COMMAND_OK) {
      if (command == 0) inTransaction_ = true;
      if (command == commands - 1) std::swap(described, r);
    } else if (why.empty()) {
      why = statementError(r, conn_);
    }
    PQclear(r);
    if (r == nullptr && PQstatus(conn_) == CONNECTION_BAD) break;
    while (PGresult* rest = PQgetResult(conn_)) PQclear(rest);  // the command's end
  }
  PGresult* sync = PQgetResult(conn_);
  if (PQresultStatus(sync) != PGRES_PIPELINE_SYNC && why.empty()) {
    why = statementError(sync, conn_);
  }
  PQclear(sync);
  if (PQexitPipelineMode(conn_) == 0 && why.empty()) {
    why = withoutTrailingNewline(PQerrorMessage(conn_));
  }
  if (!why.empty() || described == nullptr) {
    PQclear(described);
    return fail(why.empty() ? std::string("the server did not describe the query") : why);
  }
  learnColumns(described);
  PQclear(described);
  // The line break ends a comment the query may close with.
  const std::string copy = "COPY (" + query + "\n) TO STDOUT";
  if (PQsendQueryParams(conn_, copy.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0) == 0) {
    return fail(withoutTrailingNewline(PQerrorMessage(conn_)));
  }
  querying_ = true;
  copy_ = true;
  PGresult* r = PQgetResult(conn_);
  if (PQresultStatus(r) != PGRES_COPY_OUT) {
    std::string why = statementError(r, conn_);
    PQclear(r);
    return fail(std::move(why));
  }
  PQclear(r);
  return takeLine(true);
}

// Takes the next COPY row and cuts it into its fields. On the first call it succeeds for a query
// without rows too; later calls succeed only with a row. A failure of the query while its rows
// stream (a division by zero in a later row, a cancel, the server gone) ends the rows with the
// server's message: a failed read, never a short one.
bool PostgresConnection::takeLine(bool first) {
  if (line_ != nullptr) PQfreemem(line_);
  line_ = nullptr;
  char* buffer = nullptr;
  const int length = PQgetCopyData(conn_, &buffer, 0);
  if (length < 0) return endOfCopy(length == -1) && first;
  line_ = buffer;
  std::string_view rest(buffer, static_cast<std::size_t>(length));
  if (!rest.empty() && rest.back() == '\n') rest.remove_suffix(1);
  lineEscaped_ = rest.find('\\') != std::string_view::npos;
  int n = 0;
  for (;;) {
    const auto tab = rest.find('\t');
    if (n < columns_) fields_[static_cast<std::size_t>(n)] = rest.substr(0, tab);
    ++n;
    if (tab == std::string_view::npos) break;
    rest.remove_prefix(tab + 1);
  }
  if (n != columns_ && !(columns_ == 0 && n == 1 && rest.empty())) {
    fail("the server sent a row of " + std::to_string(n) + " columns for a query of " +
         std::to_string(columns_));
    return false;
  }
  state_ = first ? State::FirstRow : State::OnRow;
  return true;
}

// The rows have ended, as the server ended them or as libpq failed to read on: the statement's
// own result says whether it succeeded. False, with the message, when it did not.
bool PostgresConnection::endOfCopy(bool ended) {
  bool ok = true;
  if (!ended) {
    const std::string why = withoutTrailingNewline(PQerrorMessage(conn_));
    error_ = why.empty() ? "the rows of the statement could not be read to their end" : why;
    ok = false;
  }
  while (PGresult* r = PQgetResult(conn_)) {
    const ExecStatusType status = PQresultStatus(r);
    if (ok && status != PGRES_COMMAND_OK) {
      error_ = statementError(r, conn_);
      ok = false;
    }
    PQclear(r);
    if (PQstatus(conn_) == CONNECTION_BAD) break;
  }
  if (ok && PQstatus(conn_) == CONNECTION_BAD) {
    error_ = withoutTrailingNewline(PQerrorMessage(conn_));
    ok = false;
  }
  querying_ = false;
  copy_ = false;
  endTransaction();
  state_ = State::Done;
  return ok;
}

bool PostgresConnection::next() {
  switch (state_) {
    case State::FirstRow:
      state_ = State::OnRow;
      return true;
    case State::OnRow:
      if (copy_) return takeLine(false);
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
  if (copy_) {
    std::string_view text = field(i);
    if (text == "\\N") return {};
    if (lineEscaped_ && text.find('\\') != std::string_view::npos) {
      text = unescaped(text, texts_[static_cast<std::size_t>(i)]);
    }
    if (!decimal_[static_cast<std::size_t>(i)]) return text;
    return plainDecimal(text, numbers_[static_cast<std::size_t>(i)]);
  }
  if (PQgetisnull(row_, 0, i)) return {};
  const std::string_view text(PQgetvalue(row_, 0, i),
                              static_cast<std::size_t>(PQgetlength(row_, 0, i)));
  if (!decimal_[static_cast<std::size_t>(i)]) return text;
  return plainDecimal(text, numbers_[static_cast<std::size_t>(i)]);
}

double PostgresConnection::number(int n) const {
  if (state_ != State::OnRow || n < 1 || n > columns_) return 0;
  const int i = n - 1;
  if (copy_) return field(i) == "\\N" ? 0 : toReal(field(i));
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
  // COPY rows left: those received, and those waiting on the socket, are dropped; when the end
  // is not among them the server is asked to stop. Its error, or the end it reached first,
  // follows as the statement's result.
  bool consumed = false;
  while (copy_) {
    char* buffer = nullptr;
    const int length = PQgetCopyData(conn_, &buffer, cancelled ? 0 : 1);
    if (length > 0) {
      PQfreemem(buffer);
    } else if (length < 0) {
      break;
    } else if (!consumed) {
      PQconsumeInput(conn_);
      consumed = true;
    } else {
      sendCancel();
      cancelled = true;
    }
  }
  copy_ = false;
  for (;;) {
    if (!cancelled && PQisBusy(conn_) != 0) {
      sendCancel();
      cancelled = true;
    }
    PGresult* r = PQgetResult(conn_);
    if (r == nullptr) break;
    PQclear(r);
  }
  querying_ = false;
}

void PostgresConnection::sendCancel() noexcept {
  char why[256];
  if (cancel_ != nullptr) PQcancel(cancel_, why, sizeof why);
}

// Rolled back, not committed: whatever the statement set in the session goes with it. The
// ROLLBACK is sent at once, so the transaction never waits idle on the server, but its answer
// is read only later (see settle()), which saves a round trip for each of a report's statements.
void PostgresConnection::endTransaction() {
  if (!inTransaction_) return;
  inTransaction_ = false;
  if (PQenterPipelineMode(conn_) == 0 ||
      PQsendQueryParams(conn_, "ROLLBACK", 0, nullptr, nullptr, nullptr, nullptr, 0) == 0 ||
      PQpipelineSync(conn_) == 0) {
    rollbackError_ = withoutTrailingNewline(PQerrorMessage(conn_));
    if (rollbackError_.empty()) rollbackError_ = "the transaction could not be rolled back";
    PQexitPipelineMode(conn_);
    return;
  }
  rollingBack_ = true;
}

// Reads the answer to the ROLLBACK that endTransaction() sent, and its sync: empty when it
// succeeded, else why (a server gone away is the connection's failure, never hidden).
std::string PostgresConnection::takeRollback() {
  std::string why;
  PGresult* r = PQgetResult(conn_);
  if (PQresultStatus(r) != PGRES_COMMAND_OK) why = statementError(r, conn_);
  PQclear(r);
  if (r != nullptr) {
    while (PGresult* rest = PQgetResult(conn_)) PQclear(rest);  // the command's end
  }
  PGresult* sync = PQgetResult(conn_);
  if (PQresultStatus(sync) != PGRES_PIPELINE_SYNC && why.empty()) {
    why = statementError(sync, conn_);
  }
  PQclear(sync);
  if (why.empty() && PQstatus(conn_) == CONNECTION_BAD) {
    why = withoutTrailingNewline(PQerrorMessage(conn_));
  }
  return why;
}

// Settles the last statement's ROLLBACK before the connection is used otherwise than by the next
// query's pipeline, and leaves pipeline mode. Empty when it went well, else why it did not.
std::string PostgresConnection::settle() {
  std::string why = std::exchange(rollbackError_, std::string());
  if (std::exchange(rollingBack_, false)) {
    std::string answer = takeRollback();
    if (why.empty()) why = std::move(answer);
    PQexitPipelineMode(conn_);
  }
  return why;
}

void PostgresConnection::finish() {
  if (row_ != nullptr) PQclear(row_);
  row_ = nullptr;
  if (line_ != nullptr) PQfreemem(line_);
  line_ = nullptr;
  drain();
  endTransaction();
  state_ = State::Idle;
}

bool PostgresConnection::run(std::string_view script) {
  finish();
  error_.clear();
  if (!writable_) return fail("the accounting database is opened read-only");
  if (std::string why = settle(); !why.empty()) return fail(std::move(why));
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
