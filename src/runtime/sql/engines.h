// Inside the SQL layer: the two engines behind SqlConnection and what they share.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "runtime/sql/connection.h"

namespace brnx6::sql_detail {

// Opens a SQLite file: read-only (the file must exist and be a database), or for writing
// (created when missing). `uri` is what the caller named, for messages.
std::unique_ptr<WritableConnection> openSqlite(const std::string& path, bool writable);

// Opens a PostgreSQL session from a postgresql:// or postgres:// URI.
std::unique_ptr<WritableConnection> openPostgres(const std::string& uri, bool writable);

// A number as the engines write it ("12.50", "1.0e+20", "-1.5E-05") in plain decimal form
// ("12.5", "100000000000000000000", "-0.000015"). Texts that are not such a number (NaN, Inf)
// are kept as they are. The result is `number` itself when it is already plain, else `scratch`
// holding the rewritten text.
std::string_view plainDecimal(std::string_view number, std::string& scratch);

// The SQL literal of a text for each engine.
std::string sqliteLiteral(std::string_view value);
std::string postgresLiteral(std::string_view value);

}  // namespace brnx6::sql_detail
