/*
 * Picks the database engine from the scheme of a URI, and copies result rows into a fixed set of
 * columns. Both public openers share one dispatcher and differ only in the writable flag; the
 * read-only one returns the base type, so its callers are not offered run(). A fetch advances the
 * connection itself, so calling next() as well would skip a row.
 */
#include "runtime/sql/connection.h"

#include "runtime/sql/engines.h"

namespace brnx6 {

namespace {

constexpr std::string_view kExpected =
    "expected sqlite:<file>, sqlite:///<absolute path> or postgresql://user@host:port/database";

std::unique_ptr<WritableConnection> open(std::string_view uri, bool writable) {
  const std::string_view u = trim(uri);
  if (u.starts_with("sqlite:")) {
    std::string_view path = u.substr(7);
    if (path.starts_with("//")) {
      path.remove_prefix(2);
      if (!path.starts_with("/")) {
        throw SqlError("database URI \"" + std::string(u) + "\" names a host; " +
                       std::string(kExpected));
      }
    }
    if (path.empty()) {
      throw SqlError("database URI \"" + std::string(u) + "\" names no file; " +
                     std::string(kExpected));
    }
    return sql_detail::openSqlite(std::string(path), writable);
  }
  // The URI goes on whole, scheme included, because libpq parses it itself.
  if (u.starts_with("postgresql://") || u.starts_with("postgres://")) {
    return sql_detail::openPostgres(std::string(u), writable);
  }
  // The text may hold a password (a mistyped scheme, a libpq "key=value" string): it is shown
  // only up to "://", and not at all when it names a password.
  const auto scheme = u.find("://");
  if (scheme != std::string_view::npos) {
    throw SqlError("unknown database URI \"" + std::string(u.substr(0, scheme)) +
                   "://...\": " + std::string(kExpected));
  }
  if (u.find("password") != std::string_view::npos) {
    throw SqlError("unknown database URI: " + std::string(kExpected));
  }
  throw SqlError("unknown database URI \"" + std::string(u) + "\": " + std::string(kExpected));
}

}  // namespace

std::unique_ptr<SqlConnection> openDatabase(std::string_view uri) {
  return open(uri, false);
}

std::unique_ptr<WritableConnection> openForWriting(std::string_view uri) {
  return open(uri, true);
}

void ResultBuffer::clear() {
  for (auto& c : columns_) c.clear();
}

bool ResultBuffer::fetch(SqlConnection& db) {
  // On false the columns still hold the previous row.
  if (!db.next()) return false;
  const int n = db.columnCount();
  for (int i = 0; i < kColumns; ++i) {
    if (i < n) {
      columns_[static_cast<std::size_t>(i)] = db.column(i + 1);
    } else {
      // Without this, a narrower statement would show values left from an earlier, wider one.
      columns_[static_cast<std::size_t>(i)].clear();
    }
  }
  return true;
}

}  // namespace brnx6
