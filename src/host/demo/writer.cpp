/*
 * Picks the engine for a destination by the start of its URI, and turns amounts and dates into
 * text and DDL into table names. Opening the destination itself is left to the two functions
 * declared in writers.h.
 */
#include "host/demo/writer.h"

#include <cstdio>
#include <stdexcept>

#include "host/demo/writers.h"

namespace brnx6::demo {

namespace {

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

std::unique_ptr<TableWriter> openWriter(std::string_view uri, const WriterOptions& options) {
  if (startsWith(uri, "sqlite:")) {
    std::string_view path = uri.substr(7);
    if (startsWith(path, "//")) path.remove_prefix(2);  // sqlite:///abs/path
    if (path.empty()) throw std::runtime_error("no file named in \"" + std::string(uri) + "\"");
    return openSqliteWriter(std::string(path), options);
  }
  if (startsWith(uri, "postgresql://") || startsWith(uri, "postgres://")) {
    return openPostgresWriter(std::string(uri), options);
  }
  throw std::runtime_error("\"" + std::string(uri) +
                           "\" is not a database URI: write sqlite:FILE or postgresql://...");
}

std::string centsText(std::int64_t cents) {
  const bool negative = cents < 0;
  // Negating as unsigned also works for the smallest int64, whose positive value does not fit in
  // the signed type. The sign is printed apart, so -5 becomes "-0.05".
  const std::uint64_t magnitude =
      negative ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%s%llu.%02llu", negative ? "-" : "",
                static_cast<unsigned long long>(magnitude / 100),
                static_cast<unsigned long long>(magnitude % 100));
  return buffer;
}

std::string compactDate(int ymd) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%08d", ymd);
  return buffer;
}

std::string isoDate(int ymd) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", ymd / 10000, ymd / 100 % 100, ymd % 100);
  return buffer;
}

std::vector<std::string> tablesOf(std::string_view ddl) {
  std::vector<std::string> names;
  constexpr std::string_view kCreate = "CREATE TABLE ";
  for (std::size_t at = ddl.find(kCreate); at != std::string_view::npos;
       at = ddl.find(kCreate, at + 1)) {
    const std::size_t start = at + kCreate.size();
    // A name ends at a space or parenthesis; if neither follows, stop is npos and substr takes the
    // rest.
    const std::size_t stop = ddl.find_first_of(" (", start);
    names.emplace_back(ddl.substr(start, stop - start));
  }
  return names;
}

}  // namespace brnx6::demo
