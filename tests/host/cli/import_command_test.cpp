// "brnx6 import" on journals the tests write: the company it makes passes "brnx6 check", its trial
// balance by level holds the sums of the journal's postings, and what the journal gets wrong is
// refused with its file and line, nothing written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "host/cli/cli_support.h"

namespace brnx6::testing {
namespace {

namespace fs = std::filesystem;

// Nested accounts, a payee, tags, a price, an assertion, an elided amount and an include.
constexpr const char* kJournal = R"(; the books of a small shop
include opening.journal

2025-01-15 * (F-001) Papelería Andina | resmas  ; type:CE
    gastos:oficina:papeleria     $120.50  ; ccosto:0101
    activo:bancos:corriente      = $9,879.50

2025-02-01 Cliente Uno
    activo:clientes              $2,000.00
    ingresos:ventas             -$2,000.00  ; proyecto:P1

2025-02-10 Cliente Uno
    activo:bancos:corriente      $1,000.00
    activo:clientes

2025/03/05 Compra de dólares
    activo:bancos:usd            100 USD @ $4.10
    activo:bancos:corriente

2026-01-20 Banco
    activo:bancos                $5.00
    ingresos:intereses
)";
constexpr const char* kOpening = R"(2025-01-02 * Aporte de socios
    activo:bancos:corriente     $10,000.00
    patrimonio:capital
)";

class ImportCommand : public InFolder {
 protected:
  void write(const std::string& name, const std::string& text) {
    std::ofstream(folder_ / name) << text;
  }
  Outcome brnx6(std::vector<std::string> args) { return runBrnx6(folder_, args); }

  // The final balances of the trial balance of 2025 to 2026 (months 01 to 12) at one level, by
  // account code, from its text lines.
  std::map<std::string, std::string> trialBalance(int level) {
    const Outcome o =
        brnx6({"report", "Balance de Prueba", "--db", "sqlite:books.db", "--user", "ADMIN",
               "--crit", "Periodo=202501..202612", "--crit", "Nivel=" + std::to_string(level)});
    EXPECT_EQ(o.status, 0) << o.err;
    std::map<std::string, std::string> finals;
    std::istringstream lines(o.out);
    for (std::string line; std::getline(lines, line);) {
      std::istringstream words(line);
      std::string code;
      words >> code;
      if (code.empty() || code.find_first_not_of("0123456789") != std::string::npos) continue;
      std::string last;
      for (std::string w; words >> w;) last = w;
      finals[code] = last;
    }
    return finals;
  }
};

TEST_F(ImportCommand, MakesACompanyThatPassesTheCheckWithTheJournalsSums) {
  write("books.journal", kJournal);
  write("opening.journal", kOpening);
  const Outcome imported = brnx6({"import", "books.journal", "--db", "sqlite:books.db"});
  ASSERT_EQ(imported.status, 0) << imported.err;
  EXPECT_NE(imported.err.find("6 transactions, 12 movement lines"), std::string::npos)
      << imported.err;

  const Outcome checked = brnx6({"check", "--db", "sqlite:books.db", "--user", "ADMIN"});
  EXPECT_EQ(checked.status, 0) << checked.out << checked.err;

  // The map file names each account's code: the classes, a level of one digit, then two; the
  // account posted to that has accounts under it ("activo:bancos") got a detail account first.
  const std::string map = slurp(folder_ / "books.db.cuentas");
  for (const char* row :
       {"1101\tactivo:bancos\n", "1102\tactivo:bancos:corriente\n", "1103\tactivo:bancos:usd\n",
        "12\tactivo:clientes\n", "5101\tgastos:oficina:papeleria\n", "41\tingresos:intereses\n",
        "42\tingresos:ventas\n", "32\tpatrimonio:capital\n"}) {
    EXPECT_NE(map.find(row), std::string::npos) << row << map;
  }

  // The sums of the postings, by hand: bank 10,000 - 120.50 + 1,000 - 410 + 5 (and the dollars
  // at 410), customers 2,000 - 1,000; equity -10,000; income -2,005; expenses 120.50.
  const std::map<std::string, std::string> classes = trialBalance(1);
  EXPECT_EQ(classes.at("1"), "11,884.50");
  EXPECT_EQ(classes.at("3"), "(10,000.00)");
  EXPECT_EQ(classes.at("4"), "(2,005.00)");
  EXPECT_EQ(classes.at("5"), "120.50");
  const std::map<std::string, std::string> accounts = trialBalance(3);
  EXPECT_EQ(accounts.at("11"), "10,884.50");
  EXPECT_EQ(accounts.at("1101"), "5.00");
  EXPECT_EQ(accounts.at("1102"), "10,469.50");
  EXPECT_EQ(accounts.at("1103"), "410.00");
  EXPECT_EQ(accounts.at("12"), "1,000.00");
  EXPECT_EQ(accounts.at("5101"), "120.50");
}

TEST_F(ImportCommand, TheClosingCarriesEachYearsResultIntoEquity) {
  write("books.journal", kJournal);
  write("opening.journal", kOpening);
  ASSERT_EQ(brnx6({"import", "books.journal", "--db", "sqlite:books.db", "--close"}).status, 0);
  const Outcome checked = brnx6({"check", "--db", "sqlite:books.db", "--user", "ADMIN"});
  EXPECT_EQ(checked.status, 0) << checked.out << checked.err;
  EXPECT_NE(checked.out.find("Cierre del ejercicio             correcto           2 cierres"),
            std::string::npos)
      << checked.out;
  // The balance sheet of 2026 holds 2025's result (1,879.50 of profit) in equity.
  const Outcome sheet = brnx6({"report", "Balance de Prueba", "--db", "sqlite:books.db", "--user",
                               "ADMIN", "--crit", "Periodo=202601..202601", "--crit", "Nivel=2"});
  EXPECT_NE(sheet.out.find("(1,879.50)"), std::string::npos) << sheet.out;
}

TEST_F(ImportCommand, RefusesWhatTheJournalGetsWrongWithItsFileAndLine) {
  struct Case {
    const char* name;
    const char* journal;
    const char* says;
  };
  const Case cases[] = {
      {"unbalanced", "2025-01-02 x\n    activo:caja  $10\n    patrimonio:capital  -$9\n",
       "books.journal:1: the transaction does not balance"},
      {"no price", "2025-01-02 x\n    activo:caja  $10\n    activo:usd  5 USD\n",
       "books.journal:3: an amount in \"USD\" without a price"},
      {"assertion", "2025-01-02 x\n    activo:caja  $10 = $11\n    patrimonio:capital\n",
       "books.journal:2: the balance assertion of activo:caja fails"},
      {"no class", "2025-01-02 x\n    bienes:caja  $10\n    patrimonio:capital\n",
       "books.journal:2: the top account \"bienes\" has no class: give --class bienes=DIGIT"},
      {"two elided", "2025-01-02 x\n    activo:caja\n    patrimonio:capital\n",
       "books.journal:3: a second posting without an amount"},
      {"bad date", "2025-02-30 x\n    activo:caja  $1\n    patrimonio:capital\n",
       "books.journal:1: \"2025-02-30\" is no date"},
      {"unknown directive", "alias a=activo\n", "books.journal:1: \"alias\" is not read"},
      {"a price beyond the ledger's",
       "2025-01-02 x\n    activo:usd  99999999999 USD @ $99999999999\n    patrimonio:capital\n",
       "books.journal:2: the amount at its price is beyond the ledger's"},
      // Each combination gets a row for every month of the span.
      {"a span of centuries",
       "1900-01-02 x\n    activo:caja  $1\n    patrimonio:capital\n\n2025-01-02 x\n"
       "    activo:caja  $1\n    patrimonio:capital\n",
       "the journal spans the years 1900 to 2025; at most 100 years are imported"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write("books.journal", c.journal);
    const Outcome o = brnx6({"import", "books.journal", "--db", "sqlite:books.db"});
    EXPECT_EQ(o.status, 2) << o.err;
    EXPECT_NE(o.err.find(c.says), std::string::npos) << o.err;
    EXPECT_FALSE(fs::exists(folder_ / "books.db"));
    EXPECT_FALSE(fs::exists(folder_ / "books.db.cuentas"));
  }
  // --class gives a top name its class.
  write("books.journal", cases[3].journal);
  EXPECT_EQ(
      brnx6({"import", "books.journal", "--db", "sqlite:books.db", "--class", "bienes=1"}).status,
      0);
}

// The same journal into a PostgreSQL database: a company that passes the check there too.
TEST_F(ImportCommand, WritesTheCompanyIntoPostgreSQL) {
  std::string why;
  const std::unique_ptr<TestDatabase> postgres = TestDatabase::create(SqlEngine::PostgreSQL, why);
  if (postgres == nullptr) {
    if (underCi()) FAIL() << "no PostgreSQL server under CI: " << why;
    GTEST_SKIP() << "PostgreSQL half skipped: " << why;
  }
  ASSERT_TRUE(ensureRole(postgres->admin(), "ADMIN")) << postgres->admin().lastError();
  write("books.journal", kJournal);
  write("opening.journal", kOpening);
  const Outcome imported =
      brnx6({"import", "books.journal", "--db", postgres->uri(), "--close", "--map", "map.tsv"});
  ASSERT_EQ(imported.status, 0) << imported.err;
  EXPECT_TRUE(fs::exists(folder_ / "map.tsv"));
  const Outcome checked = brnx6({"check", "--db", postgres->uri(), "--user", "ADMIN"});
  EXPECT_EQ(checked.status, 0) << checked.out << checked.err;
  EXPECT_NE(checked.out.find("17 líneas de movimiento"), std::string::npos) << checked.out;
}

// The cents of an amount as the report prints it ("(10,000.00)") or hledger writes it ("$-5.00").
long long cents(std::string text) {
  const bool negative = text.find('-') != std::string::npos || text.find('(') != std::string::npos;
  long long value = 0;
  for (char c : text) {
    if (c >= '0' && c <= '9') value = value * 10 + (c - '0');
  }
  return negative ? -value : value;
}

// Where hledger is installed (scripts/setup.sh installs it), each account's balance as `hledger
// bal` gives it on the same journal, at cost, is the final balance of its code in the trial
// balance of the company imported.
TEST_F(ImportCommand, AgreesWithHledgerBalOnEveryAccount) {
  if (std::system("hledger --version >/dev/null 2>&1") != 0) {
    if (underCi()) FAIL() << "hledger is not installed under CI (scripts/setup.sh installs it)";
    GTEST_SKIP() << "hledger is not installed";
  }
  write("books.journal", kJournal);
  write("opening.journal", kOpening);
  ASSERT_EQ(brnx6({"import", "books.journal", "--db", "sqlite:books.db"}).status, 0);
  std::map<std::string, std::string> codes;  // journal name to code, from the map file
  {
    std::istringstream map(slurp(folder_ / "books.db.cuentas"));
    std::string line;
    std::getline(map, line);
    while (std::getline(map, line)) {
      const std::size_t tab = line.find('\t');
      codes[line.substr(tab + 1)] = line.substr(0, tab);
    }
  }
  const std::map<std::string, std::string> ours = trialBalance(5);
  const Outcome hledger = outcomeIn(
      folder_, std::system(("cd " + quoted(folder_.string()) +
                            " && hledger -f books.journal bal -B --flat -N -O csv >stdout 2>stderr")
                               .c_str()));
  ASSERT_EQ(hledger.status, 0) << hledger.err;
  std::istringstream rows(hledger.out);
  std::string row;
  std::getline(rows, row);  // "account","balance"
  int compared = 0;
  while (std::getline(rows, row)) {
    const std::size_t comma = row.find("\",\"");
    ASSERT_NE(comma, std::string::npos) << row;
    const std::string account = row.substr(1, comma - 1);
    const std::string balance = row.substr(comma + 3, row.size() - comma - 4);
    ASSERT_TRUE(codes.contains(account)) << account;
    ASSERT_TRUE(ours.contains(codes[account])) << account << " " << codes[account];
    EXPECT_EQ(cents(ours.at(codes[account])), cents(balance)) << account;
    ++compared;
  }
  EXPECT_EQ(compared, 8);
}

}  // namespace
}  // namespace brnx6::testing
