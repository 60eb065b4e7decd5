// brnx6 import: a new company from a plain-text accounting journal.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "host/cli/commands.h"
#include "host/cli/options.h"
#include "host/journal/importer.h"
#include "host/journal/journal.h"

namespace brnx6::cli {

namespace {

// runImport prints this text to standard output as it stands. The limits it names are kept in
// separate places: the digit of --class is checked in runImport, while the journal's syntax is
// left to importJournal, so a change there must be repeated here by hand.
constexpr const char* kHelp =
    "usage: brnx6 import JOURNAL --db URI [--company CODE] [--name TEXT] [--class NAME=DIGIT]...\n"
    "                    [--close] [--map FILE] [--force]\n"
    "\n"
    "Writes a new company from a plain-text journal (the common subset of the ledger and\n"
    "hledger formats, read by brnx6 itself), so that its books print with these reports:\n"
    "\n"
    "  - the chart from the account names: the top names are the classes (assets, activo 1;\n"
    "    liabilities, pasivo 2; equity, patrimonio 3; income, ingresos 4; expenses, gastos 5;\n"
    "    costs, costos 6; others with --class), each deeper segment a level of the codes of 1,\n"
    "    2, 4, 6 and 8 characters; an account posted to that has accounts under it gets a\n"
    "    detail account of its own name beneath it;\n"
    "  - a voucher per transaction (type DJ, or its tag type:), a movement line per posting,\n"
    "    the payees as third parties, the tags ccosto: and proyecto: as cost centres and\n"
    "    projects, the monthly balances derived from the lines, the user ADMIN with every right;\n"
    "  - with --close, each year's closing month 13, carrying the result into the equity\n"
    "    account \"Resultados del ejercicio\".\n"
    "\n"
    "Read: dates YYYY-MM-DD (or / or .), status marks, (codes), payees (before \"|\"), postings\n"
    "with one amount in one commodity (before or after the number, \",\" thousands and \".\"\n"
    "decimals), one posting without an amount per transaction, prices @ and @@ converting\n"
    "another commodity, balance assertions = AMOUNT, comments and their tags name:value,\n"
    "include. A line it cannot read, a transaction that does not balance, an amount it cannot\n"
    "convert or an assertion that fails is refused with its file and line, and nothing is\n"
    "written.\n"
    "\n"
    "Options:\n"
    "  --db URI           sqlite:FILE (a new file: an existing one is kept unless --force) or\n"
    "                     postgresql://USER@HOST:PORT/DATABASE (an empty database)\n"
    "  --company CODE     the company's code (default 01)\n"
    "  --name TEXT        its name (default the journal's file name)\n"
    "  --class NAME=DIGIT the class of a top account name, e.g. --class Bienes=1\n"
    "  --close            the closing month 13 of every year\n"
    "  --map FILE         the map of account names to codes (default FILE.cuentas beside a\n"
    "                     SQLite file, cuentas-CODE.tsv otherwise)\n"
    "  --force            replace an existing file or the tables of a database\n"
    "  -h, --help         this text\n"
    "\n"
    "Exit status: 0 the company was written; 1 it could not be; 2 a bad option or a journal\n"
    "that cannot be read as written.\n"
    "\n"
    "Example:\n"
    "  brnx6 import books.journal --db sqlite:books.db --close\n"
    "  brnx6 check --db sqlite:books.db && brnx6 report \"Balance de Prueba\" --db "
    "sqlite:books.db\n";

// Returns the status as well as printing, so that a caller can leave with "return bad(...)". The 2
// is for what the user gave wrong; a failure of the work itself ends with 1 instead.
int bad(const std::string& message) {
  std::fprintf(stderr, "brnx6 import: %s\n(see \"brnx6 import --help\")\n", message.c_str());
  return 2;
}

}  // namespace

// Turns the command line into ImportOptions, hands them to importJournal and maps its outcome to
// an exit status. The checks all come before that call, so a bad option is refused before the
// import begins.
int runImport(const Args& args) {
  // Help is looked for before parsing, so that "import --help" works without a JOURNAL or a --db,
  // both of which are demanded further down.
  if (asksForHelp(args)) {
    std::fputs(kHelp, stdout);
    return 0;
  }
  // The options below are bound to the fields of this object: one that is not given leaves its
  // field at the default ImportOptions sets.
  journal::ImportOptions o;
  std::vector<std::string> classes;
  CLI::App app;
  app.add_option("--db", o.uri);
  app.add_option("--company", o.company);
  app.add_option("--name", o.name);
  app.add_option("--class", classes);
  app.add_option("--map", o.mapFile);
  app.add_flag("--close", o.close);
  app.add_flag("--force", o.force);
  if (std::string error; !parseOptions(app, args, error)) return bad(error);
  // No positional argument is declared on the parser, so the journal's path comes back among the
  // remaining words. None and several are both refused.
  const std::vector<std::string> rest = app.remaining();
  if (rest.size() != 1) return bad("give one JOURNAL file");
  o.journal = rest.front();
  if (o.uri.empty()) return bad("--db URI is required");
  if (o.company.empty() || o.company.size() > 20)
    return bad("--company needs a code of 1 to 20 characters");
  for (const std::string& c : classes) {
    const std::size_t eq = c.find('=');
    // The size must be exactly eq + 2, one character after the first "=", and it is tested before
    // c[eq + 1] is read, so that the index exists. For "Bienes=1" eq is 6 and the size 8, which
    // passes; "Bienes=12" has size 9 and "=1" has eq 0, and both are refused.
    if (eq == std::string::npos || eq == 0 || c.size() != eq + 2 || c[eq + 1] < '1' ||
        c[eq + 1] > '9') {
      return bad("--class \"" + c + "\" is not NAME=DIGIT with a digit 1 to 9");
    }
    // The digit's character becomes its number, '1' giving 1. A name given twice keeps the digit
    // given last.
    o.classes[c.substr(0, eq)] = c[eq + 1] - '0';
  }
  try {
    const journal::ImportSummary s = journal::importJournal(o);
    // The summary goes to standard error, as main's usage text promises for messages, and standard
    // output stays empty.
    std::fprintf(stderr,
                 "%s: company %s, %ld transactions, %ld movement lines, %ld accounts, %ld monthly "
                 "balances; the map of accounts in %s\n",
                 o.uri.c_str(), o.company.c_str(), s.transactions, s.lines, s.accounts, s.balances,
                 s.mapFile.c_str());
    return 0;
  } catch (const journal::JournalError& e) {
    // The handlers are tried in order, so this one has to stand before the one for std::exception
    // to give a journal error status 2. It prints no pointer to --help, unlike bad(), as the
    // options were already accepted.
    std::fprintf(stderr, "brnx6 import: %s\n", e.what());
    return 2;
  } catch (const std::exception& e) {
    // Whatever else stops the import, for which the command line and the journal are not blamed,
    // ends with 1.
    std::fprintf(stderr, "brnx6 import: %s\n", e.what());
    return 1;
  }
}

}  // namespace brnx6::cli
