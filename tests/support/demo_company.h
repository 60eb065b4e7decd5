// The demo company, written once per engine, size and seed for a whole test program into a
// throw-away database of the test setup.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "host/demo/generator.h"
#include "support/test_databases.h"

namespace brnx6::testing {

// The URI of the demo company of about `lines` movement lines from `seed` on an engine; empty,
// with the reason in `why`, when the engine has no server.
inline std::string demoCompany(SqlEngine engine, std::string& why, long lines, std::uint64_t seed) {
  struct Generated {
    std::unique_ptr<TestDatabase> database;
    std::string uri;
  };
  static std::map<std::tuple<SqlEngine, long, std::uint64_t>, Generated> all;
  Generated& g = all[{engine, lines, seed}];
  if (!g.uri.empty()) return g.uri;
  g.database = TestDatabase::create(engine, why);
  if (!g.database) return {};
  demo::GenOptions options;
  options.uri = engine == SqlEngine::SQLite
                    ? "sqlite:" + (g.database->folder() / "demo.db").string()
                    : g.database->uri();
  options.lines = lines;
  options.seed = seed;
  demo::generateDemo(options);
  g.uri = options.uri;
  return g.uri;
}

}  // namespace brnx6::testing
