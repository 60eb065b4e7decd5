// The two engines behind openWriter().
#pragma once

#include <memory>
#include <string>

#include "host/demo/writer.h"

namespace brnx6::demo {

// A new SQLite file: written under a temporary name beside it and renamed when complete.
std::unique_ptr<TableWriter> openSqliteWriter(const std::string& path,
                                              const WriterOptions& options);

// The current schema of a PostgreSQL database, filled in one transaction.
std::unique_ptr<TableWriter> openPostgresWriter(const std::string& uri,
                                                const WriterOptions& options);

}  // namespace brnx6::demo
