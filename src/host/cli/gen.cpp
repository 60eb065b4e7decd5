// brnx6 gen: writes the demo company.
#include <cstdio>
#include <exception>
#include <string>

#include "host/cli/commands.h"
#include "host/cli/options.h"
#include "host/demo/generator.h"

namespace brnx6::cli {

namespace {

constexpr const char* kHelp =
    "usage: brnx6 gen --db URI [--lines N] [--seed S] [--force]\n"
    "\n"
    "Writes a complete demo company, the same for the same seed, into a new SQLite file or\n"
    "into a PostgreSQL database:\n"
    "\n"
    "  - companies \"01\" (Comercializadora Andina S.A.S.) and \"02\" (Servicios Técnicos del\n"
    "    Caribe S.A.S.), years 2025 and 2026 with months 01 to 12 and the closing month 13;\n"
    "  - a chart of accounts of five levels (codes of 1, 2, 4, 6 and 8 characters), the ten\n"
    "    reference dimensions, third parties, voucher types and withholding concepts;\n"
    "  - vouchers with balanced movement lines (sales, receipts, purchases, payments, payroll,\n"
    "    supplies under agreements, the year-end closing), monthly balances derived from them,\n"
    "    budgets of both years, income-statement layouts, users and rights.\n"
    "\n"
    "Users: ADMIN may run everything; CONSULTA may only view, is refused \"Mayor y Balances\"\n"
    "(Brnx6:RptSACm) and does not get the \"...\" lookups of the criterion form.\n"
    "\n"
    "Options:\n"
    "  --db URI     sqlite:FILE (a new file: an existing one is kept unless --force) or\n"
    "               postgresql://USER@HOST:PORT/DATABASE (an empty database: one with tables\n"
    "               is refused unless --force, which replaces the demo tables)\n"
    "  --lines N    about N ordinary movement lines (default 20000); the year-end closings\n"
    "               add a few more\n"
    "  --seed S     the seed of the company (default 1): the same seed gives the same data,\n"
    "               and on SQLite the same file byte for byte\n"
    "  --force      replace an existing file or the demo tables of a database\n"
    "  -h, --help   this text\n"
    "\n"
    "Examples:\n"
    "  brnx6 gen --db sqlite:demo.db\n"
    "  brnx6 gen --db sqlite:big.db --lines 1000000 --seed 7\n"
    "  brnx6 gen --db postgresql://brnx6@127.0.0.1:5432/demo\n";

bool number(std::string_view text, unsigned long long& value) {
  if (text.empty() || text.size() > 19) return false;
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  return true;
}

int bad(const std::string& message) {
  std::fprintf(stderr, "brnx6 gen: %s\n(see \"brnx6 gen --help\")\n", message.c_str());
  return 2;
}

}  // namespace

int runGen(const Args& args) {
  if (asksForHelp(args)) {
    std::fputs(kHelp, stdout);
    return 0;
  }
  demo::GenOptions options;
  options.progress = true;
  // The numbers are checked here, with what was expected.
  CLI::App app;
  std::string lines, seed;
  app.add_option("--db", options.uri);
  app.add_option("--lines", lines);
  app.add_option("--seed", seed);
  app.add_flag("--force", options.force);
  if (std::string error; !parseOptions(app, args, error)) return bad(error);
  if (!app.remaining().empty()) {
    return bad("unexpected \"" + app.remaining().front() + "\": brnx6 gen takes options only");
  }
  unsigned long long n = 0;
  if (!lines.empty()) {
    if (!number(lines, n) || n > 100000000)
      return bad("--lines needs a number of lines up to 100000000");
    options.lines = static_cast<long>(n);
  }
  if (!seed.empty()) {
    if (!number(seed, n)) return bad("--seed needs a whole number");
    options.seed = n;
  }
  if (options.uri.empty()) return bad("--db URI is required");
  std::string error;
  const std::optional<std::string> uri = databaseUri(options.uri, false, error);
  if (!uri) return bad(error);
  options.uri = *uri;
  try {
    const demo::GenSummary s = demo::generateDemo(options);
    std::fprintf(stderr,
                 "%s: %ld movement lines in %ld vouchers, %ld monthly balances, %ld budget lines\n",
                 options.uri.c_str(), s.movementLines, s.vouchers, s.balances, s.budgetLines);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "brnx6 gen: %s\n", e.what());
    return 1;
  }
}

}  // namespace brnx6::cli
