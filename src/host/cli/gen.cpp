// brnx6 gen: writes the demo company.
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "host/cli/commands.h"
#include "host/cli/options.h"
#include "host/demo/faults.h"
#include "host/demo/generator.h"
#include "runtime/sql/connection.h"
#include "shell/signon.h"
#include "shell/sqlutil.h"

namespace brnx6::cli {

namespace {

// runGen prints this followed by kExitStatus, so the exit codes are not listed here. The limits
// and defaults named in the text must be kept in step with the code that applies them.
constexpr const char* kHelp =
    "usage: brnx6 gen --db URI [--lines N] [--seed S] [--fault KIND] [--force]\n"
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
    "On PostgreSQL a user signs on as a role of the user's name that the session's role is a\n"
    "member of. gen makes the roles ADMIN and CONSULTA (without login) and grants them to the\n"
    "role it connects as, when that role may create roles (CREATEROLE); otherwise it prints the\n"
    "statements for a role that may, e.g.\n"
    "  CREATE ROLE \"ADMIN\" NOLOGIN ROLE maria; CREATE ROLE \"CONSULTA\" NOLOGIN ROLE maria\n"
    "Then \"brnx6 report NAME --db URI --user ADMIN\" runs as ADMIN.\n"
    "\n"
    "Options:\n"
    "  --db URI     sqlite:FILE (a new file: an existing one is kept unless --force) or\n"
    "               postgresql://USER@HOST:PORT/DATABASE (an empty database: one with tables\n"
    "               is refused unless --force, which replaces the demo tables)\n"
    "  --lines N    about N ordinary movement lines (default 20000); the year-end closings\n"
    "               add a few more\n"
    "  --seed S     the seed of the company (default 1): the same seed gives the same data,\n"
    "               and on SQLite the same file byte for byte\n"
    "  --fault KIND one known fault in company 01, for \"brnx6 check\" to find (said on\n"
    "               standard error): unbalanced-voucher (a debit line of 2025 03 one peso more),\n"
    "               balance-cent (a balance row of 2025 06 one cent off its lines),\n"
    "               summary-account (a line of 2025 04 on the summary account above its own),\n"
    "               missing-third-party (a third party the lines use removed), closing (the\n"
    "               2025 closing carries the result into another equity account)\n"
    "  --force      replace an existing file or the demo tables of a database\n"
    "  -h, --help   this text\n"
    "\n"
    "Examples:\n"
    "  brnx6 gen --db sqlite:demo.db\n"
    "  brnx6 gen --db sqlite:big.db --lines 1000000 --seed 7\n"
    "  brnx6 gen --db postgresql://brnx6@127.0.0.1:5432/demo\n";

// Accepts digits only, so signs, blanks and an empty text are refused. The limit of 19 digits
// rules out overflow: 9999999999999999999 is still below 18446744073709551615, the largest 64-bit
// value. After a false return value may hold part of the number and must not be used.
bool number(std::string_view text, unsigned long long& value) {
  if (text.empty() || text.size() > 19) return false;
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  return true;
}

// A role name as an SQL identifier, in double quotes.
std::string identifier(const std::string& name) {
  // A double quote inside the name is doubled, as SQL requires, so a"b becomes "a""b". Quoting
  // also keeps the case: without it PostgreSQL would fold ADMIN to admin, and the role would no
  // longer match the user's code.
  std::string q = "\"";
  for (char c : name) q += c == '"' ? std::string("\"\"") : std::string(1, c);
  return q + "\"";
}

// On PostgreSQL a user signs on as a role of the user's code that the session's role is a member
// of (shell/signon.h). The demo's users get such roles, without login, granted to the session's
// role, where that role may create roles; otherwise the one line to run as a role that may.
void demoRoles(const std::string& uri) {
  // Opens a connection of its own, after the company has been written, because the users are read
  // back from the database.
  std::unique_ptr<WritableConnection> db = openForWriting(uri);
  const std::vector<std::string> users = activeUsers(*db);
  if (!db->execute("SELECT current_user") || !db->next()) return;
  // The name is copied into a string here because the connection goes on to run other statements,
  // while the name is needed for each grant and for the closing message.
  const std::string session(db->column(1));
  db->finish();
  std::string statements, failure;
  for (const std::string& user : users) {
    // One row with two answers: whether the role exists, and whether the session's role is already
    // a member of it. For a user without a role both are "f", and the role is created below.
    if (!db->execute("SELECT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = " +
                     FNSQLFMT(*db, user) + "), EXISTS (SELECT 1 FROM pg_roles WHERE rolname = " +
                     FNSQLFMT(*db, user) + " AND pg_has_role(current_user, oid, 'MEMBER'))") ||
        !db->next()) {
      return;
    }
    const bool exists = db->column(1) == "t", member = db->column(2) == "t";
    db->finish();
    // Nothing to do for this user. When this holds for all of them, statements stays empty and the
    // function ends without a message, as on a second run by the same role.
    if (member) continue;
    // Created without login, the session's role its member; a role of that name made meanwhile
    // by another session is granted instead (the server says so as a duplicate or, when the two
    // sessions create it at the same moment, as a unique violation).
    const std::string create =
        "CREATE ROLE " + identifier(user) + " NOLOGIN ROLE " + identifier(session);
    // Granting serves two cases: a role that existed at the query above, and one that appeared
    // between that query and the CREATE ROLE.
    const std::string grant = "GRANT " + identifier(user) + " TO " + identifier(session);
    const std::string statement = exists ? grant : create;
    // Collected whether or not the statement succeeds, in the plain form without the DO block, so
    // that the message can show lines ready to be run by hand.
    statements += (statements.empty() ? "" : "; ") + statement;
    // In the DO block an exception undoes the failed CREATE ROLE and the handler runs the grant
    // instead, so a role made meanwhile does not count as a failure.
    const bool done = exists
                          ? db->run(grant)
                          : db->run("DO $$ BEGIN " + create +
                                    "; EXCEPTION WHEN duplicate_object OR unique_violation THEN " + grant + "; END $$");
    // Only the first error is kept for the message, but the loop goes on so that the statements of
    // the remaining users are collected too.
    if (!done && failure.empty()) failure = db->lastError();
  }
  if (!failure.empty()) {
    std::fprintf(stderr,
                 "brnx6 gen: the role %s may not make the demo's users its roles (%s); for its "
                 "reports a role that may runs: %s\n",
                 session.c_str(), failure.c_str(), statements.c_str());
  } else if (!statements.empty()) {
    std::fprintf(stderr, "brnx6 gen: the role %s may now sign on as the demo's users: %s\n",
                 session.c_str(), statements.c_str());
  }
}

// Status 2 for a bad option or value. runGen calls it only before generation starts, so a run that
// ends this way has written no data.
int bad(const std::string& message) {
  std::fprintf(stderr, "brnx6 gen: %s\n(see \"brnx6 gen --help\")\n", message.c_str());
  return 2;
}

}  // namespace

// Checks every option first and only then writes, in an order that matters: the company, the fault
// in its finished data, and last the roles, which depend on the stored users.
int runGen(const Args& args) {
  if (asksForHelp(args)) {
    std::printf("%s\n%s", kHelp, kExitStatus);
    return 0;
  }
  demo::GenOptions options;
  options.progress = true;
  // The numbers are checked here, with what was expected.
  CLI::App app;
  // Bound as text, so that number() and the messages below decide what is valid. An option left
  // out stays empty and the default in GenOptions holds.
  std::string lines, seed, faultName;
  app.add_option("--db", options.uri);
  app.add_option("--lines", lines);
  app.add_option("--seed", seed);
  app.add_option("--fault", faultName);
  app.add_flag("--force", options.force);
  if (std::string error; !parseOptions(app, args, error)) return bad(error);
  if (!app.remaining().empty()) {
    return bad("unexpected \"" + app.remaining().front() + "\": brnx6 gen takes options only");
  }
  unsigned long long n = 0;
  if (!lines.empty()) {
    // The length test in number() comes first, so n is complete when it is compared. The cap of
    // 100000000 also fits a 32-bit long, which makes the cast below exact.
    if (!number(lines, n) || n > 100000000)
      return bad("--lines needs a number of lines up to 100000000");
    options.lines = static_cast<long>(n);
  }
  if (!seed.empty()) {
    if (!number(seed, n)) return bad("--seed needs a whole number");
    options.seed = n;
  }
  if (options.uri.empty()) return bad("--db URI is required");
  std::optional<demo::Fault> fault;
  if (!faultName.empty()) {
    // The kind is resolved before anything is generated, so a misspelt name costs no long run and
    // replaces no existing database.
    fault = demo::faultNamed(faultName);
    if (!fault) {
      std::string names;
      for (std::string_view n : demo::faultNames())
        names += (names.empty() ? "" : ", ") + std::string(n);
      return bad("--fault \"" + faultName + "\" is no fault kind: expected one of " + names);
    }
  }
  std::string error;
  const std::optional<std::string> uri = databaseUri(options.uri, false, error);
  if (!uri) return bad(error);
  // From here on the resolved URI is used, also for the "sqlite:" test that decides about the
  // roles.
  options.uri = *uri;
  try {
    const demo::GenSummary s = demo::generateDemo(options);
    std::fprintf(stderr,
                 "%s: %ld movement lines in %ld vouchers, %ld monthly balances, %ld budget lines\n",
                 options.uri.c_str(), s.movementLines, s.vouchers, s.balances, s.budgetLines);
    if (fault) {
      // The fault goes in through a new connection once the generator has returned, so the
      // balances were derived from sound lines and the fault stays the one difference.
      const demo::FaultSpot spot = demo::seedFault(*openForWriting(options.uri), *fault);
      std::fprintf(stderr, "fault seeded: %s\n", spot.text.c_str());
    }
    // SQLite has no roles, so this is for PostgreSQL alone. A role that may not be created or
    // granted is only reported there and leaves the status at 0, since the company itself is
    // complete.
    if (!options.uri.starts_with("sqlite:")) demoRoles(options.uri);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "brnx6 gen: %s\n", e.what());
    return 1;
  }
}

}  // namespace brnx6::cli
