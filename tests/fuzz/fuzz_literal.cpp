// Any text, written as a literal of either engine, is read back as that same text and nothing
// else: SQLite evaluates the literal alone in a SELECT, and the PostgreSQL form is decoded as the
// server reads a standard-conforming or escape string.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "runtime/sql/connection.h"
#include "runtime/sql/engines.h"

namespace {

[[noreturn]] void fault(const char* what, const std::string& value, const std::string& literal) {
  std::fprintf(stderr, "%s\nvalue:   %s\nliteral: %s\n", what, value.c_str(), literal.c_str());
  std::abort();
}

// The text a PostgreSQL literal stands for, or the reason it is not one literal.
bool decodePostgres(const std::string& literal, std::string& value) {
  std::size_t i = 0;
  const bool escape = literal.starts_with("E'");
  if (escape) i = 1;
  if (i >= literal.size() || literal[i] != '\'') return false;
  for (++i; i < literal.size(); ++i) {
    const char c = literal[i];
    if (c == '\'') {
      if (i + 1 < literal.size() && literal[i + 1] == '\'') {
        value += '\'';
        ++i;
        continue;
      }
      return i + 1 == literal.size();
    }
    if (escape && c == '\\') {
      if (literal.compare(i + 1, 3, "000") == 0) {
        value += '\0';
        i += 3;
      } else if (i + 1 < literal.size() && literal[i + 1] == '\\') {
        value += '\\';
        ++i;
      } else {
        return false;
      }
      continue;
    }
    value += c;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::unique_ptr<brnx6::SqlConnection> db = brnx6::openForWriting("sqlite::memory:");
  const std::string value(reinterpret_cast<const char*>(data), size);

  const std::string pg = brnx6::sql_detail::postgresLiteral(value);
  std::string decoded;
  if (!decodePostgres(pg, decoded) || decoded != value) fault("PostgreSQL literal", value, pg);

  const std::string lite = db->literal(value);
  if (!db->execute("SELECT " + lite + " AS V")) fault(db->lastError().c_str(), value, lite);
  if (db->columnCount() != 1 || !db->next()) fault("not one column", value, lite);
  // SQLite hands the text back as its bytes, however malformed the UTF-8.
  if (db->column(1) != value) fault("SQLite read back another text", value, lite);
  if (db->next()) fault("more than one row", value, lite);
  return 0;
}
