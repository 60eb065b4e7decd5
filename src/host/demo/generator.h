// `brnx6 gen`: a complete, deterministic demo company in a SQLite file or a PostgreSQL database.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace brnx6::demo {

struct GenOptions {
  std::string uri;     // "sqlite:demo.db" or "postgresql://user@host/db"
  long lines = 20000;  // ordinary movement lines, about (the year-end closings come on top)
  std::uint64_t seed = 1;
  bool force = false;     // replace an existing file, or the demo tables of a database
  bool progress = false;  // report progress on standard error
};

struct GenSummary {
  long movementLines = 0;
  long vouchers = 0;
  long balances = 0;
  long budgetLines = 0;
};

// Throws std::runtime_error with a message for the user when the company cannot be written; a
// failed run leaves nothing behind (no file, or a rolled back transaction).
GenSummary generateDemo(const GenOptions& options);

// The schema of an engine ("sqlite" or "postgresql"), as in schema/; and its two parts, the
// tables and then the keys and indexes.
std::string_view schemaDdl(std::string_view engine);
std::string_view schemaTables(std::string_view ddl);
std::string_view schemaIndexes(std::string_view ddl);

}  // namespace brnx6::demo
