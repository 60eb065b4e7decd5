// "brnx6 check" run as a user runs it: the demo company passes every check on both engines, and
// each fault that "brnx6 gen --fault" seeds is found where it was put, by the checks it breaks and
// no other; the period, the outputs and the exit status.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "host/cli/cli_support.h"
#include "host/demo/faults.h"
#include "host/demo/generator.h"
#include "runtime/sql/connection.h"

namespace brnx6::testing {
namespace {

namespace fs = std::filesystem;

// One row of the check's CSV.
struct Row {
  std::string check, result, examined, period, account, dimensions, voucher, line, what, stated,
      expected, difference;
};

std::vector<Row> parseCsv(const std::string& text) {
  std::vector<Row> rows;
  std::vector<std::string> fields(1);
  bool quoted = false;
  const auto endRow = [&] {
    if (fields.size() == 12) {
      rows.push_back({fields[0], fields[1], fields[2], fields[3], fields[4], fields[5], fields[6],
                      fields[7], fields[8], fields[9], fields[10], fields[11]});
    }
    fields.assign(1, "");
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        fields.back() += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        fields.back() += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields.emplace_back();
    } else if (c == '\n') {
      endRow();
    } else if (c != '\r') {
      fields.back() += c;
    }
  }
  if (rows.empty() || rows.front().check != "Revision") ADD_FAILURE() << "no CSV header:\n" << text;
  if (!rows.empty()) rows.erase(rows.begin());
  return rows;
}

std::set<std::string> failingChecks(const std::vector<Row>& rows) {
  std::set<std::string> failing;
  for (const Row& r : rows) {
    if (r.result == "hallazgos") failing.insert(r.check);
  }
  return failing;
}

std::vector<Row> findingsOf(const std::vector<Row>& rows, const std::string& check) {
  std::vector<Row> out;
  for (const Row& r : rows) {
    if (r.check == check && r.result == "hallazgo") out.push_back(r);
  }
  return out;
}

std::string commandOutput(const std::string& command) {
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
      out.append(buffer, n);
    ::pclose(pipe);
  }
  return out;
}

std::string periodText(const std::string& yyyymm) {
  return yyyymm.substr(0, 4) + " " + yyyymm.substr(4);
}

const std::set<std::string> kNone;

// A fault, the checks it breaks, and where the first of them must place it.
struct FaultCase {
  const char* name;
  std::set<std::string> failing;
  std::string check;       // the check that locates the fault
  bool byVoucher = false;  // the finding names the voucher (and the line, when it is one)
  bool byAccount = true;   // the finding names the account
  std::string difference;  // the finding's difference, when the fault fixes it
};

const FaultCase kFaults[] = {
    // One peso more on a line: the voucher, its month and every month's end from then on.
    {"unbalanced-voucher",
     {"Comprobantes cuadrados", "Meses cuadrados", "Balance general"},
     "Comprobantes cuadrados",
     true,
     false,
     "1.00"},
    // One cent in a stored row: the row, the next month's opening and that month's end.
    {"balance-cent",
     {"Saldos contra movimientos", "Saldos iniciales encadenados", "Balance general"},
     "Saldos contra movimientos",
     false,
     true,
     "0.01"},
    {"summary-account", {"Cuentas de detalle"}, "Cuentas de detalle", true, true, ""},
    {"missing-third-party", {"Códigos existentes"}, "Códigos existentes", false, false, ""},
    {"closing", {"Cierre del ejercicio"}, "Cierre del ejercicio", false, true, ""},
};

// The demo company of 2,000 lines on one engine, with one fault seeded or none.
class CheckCommand : public ::testing::TestWithParam<std::tuple<SqlEngine, const FaultCase*>> {
 protected:
  void SetUp() override {
    std::string why;
    db_ = TestDatabase::create(std::get<0>(GetParam()), why);
    if (db_ == nullptr) {
      if (underCi()) FAIL() << "no PostgreSQL server under CI: " << why;
      GTEST_SKIP() << "PostgreSQL half skipped: " << why;
    }
    folder_ = fs::temp_directory_path() / ("brnx6-check-" + std::to_string(::getpid()) + "-" +
                                           std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    fs::create_directories(folder_);
    demo::GenOptions options;
    options.uri = db_->uri();
    options.lines = 2000;
    options.force = true;  // the test database's file is there already, empty
    demo::generateDemo(options);
    // The generator wrote a new file on SQLite: the faults go through a connection to it.
    books_ = openForWriting(db_->uri());
    if (db_->engine() == SqlEngine::PostgreSQL) {
      ASSERT_TRUE(ensureRole(db_->admin(), "ADMIN")) << db_->admin().lastError();
    }
  }
  void TearDown() override {
    books_.reset();
    db_.reset();
    if (!folder_.empty()) fs::remove_all(folder_);
  }

  Outcome check(std::vector<std::string> args) {
    std::vector<std::string> all = {"check", "--db", db_->uri(), "--user", "ADMIN"};
    all.insert(all.end(), args.begin(), args.end());
    return runBrnx6(folder_, all);
  }

  std::unique_ptr<TestDatabase> db_;
  std::unique_ptr<WritableConnection> books_;
  fs::path folder_;
};

TEST_P(CheckCommand, FindsTheSeededFaultWhereItIsAndNothingElse) {
  const FaultCase* fault = std::get<1>(GetParam());
  demo::FaultSpot spot;
  if (fault != nullptr) spot = demo::seedFault(*books_, *demo::faultNamed(fault->name));

  for (const char* company : {"01", "02"}) {
    SCOPED_TRACE(company);
    const Outcome o = check({"--company", company, "--csv", "-"});
    const std::vector<Row> rows = parseCsv(o.out);
    ASSERT_EQ(rows.size() >= 9, true) << o.out << o.err;
    // Company 02 shares only the third parties with 01: the fault reaches it when it used the
    // third party removed.
    bool reached = fault != nullptr && std::string(company) == "01";
    if (fault != nullptr && !spot.code.empty() && std::string(company) == "02") {
      WritableConnection& admin = *books_;
      ASSERT_TRUE(admin.execute("SELECT COUNT(*) FROM MCH WHERE COMPANIA = '02' AND IDTERCERO = " +
                                admin.literal(spot.code)));
      ASSERT_TRUE(admin.next());
      reached = admin.column(1) != "0";
      admin.finish();
    }
    if (!reached) {
      EXPECT_EQ(o.status, 0) << o.out << o.err;
      EXPECT_EQ(failingChecks(rows), kNone) << o.out;
      continue;
    }
    EXPECT_EQ(o.status, 1) << o.err;
    EXPECT_EQ(failingChecks(rows), fault->failing) << o.out;
    if (std::string(company) != "01") continue;

    const std::vector<Row> found = findingsOf(rows, fault->check);
    ASSERT_FALSE(found.empty()) << o.out;
    const Row& f = found.front();
    if (!spot.period.empty()) {
      EXPECT_EQ(f.period, periodText(spot.period)) << o.out;
    }
    if (fault->byAccount) {
      EXPECT_EQ(f.account, spot.account) << o.out;
    }
    if (fault->byVoucher) {
      EXPECT_NE(f.voucher.find("(" + spot.voucher + ")"), std::string::npos) << o.out;
    }
    if (fault->byVoucher && fault->check != "Comprobantes cuadrados") {
      EXPECT_EQ(f.line, spot.line) << o.out;
    }
    if (!spot.code.empty()) {
      EXPECT_EQ(f.dimensions, "Tercero=" + spot.code) << o.out;
    }
    if (!fault->difference.empty()) {
      EXPECT_EQ(f.difference, fault->difference) << o.out;
    }
  }
}

std::string caseName(const ::testing::TestParamInfo<CheckCommand::ParamType>& info) {
  std::string name = std::get<0>(info.param) == SqlEngine::SQLite ? "SQLite_" : "PostgreSQL_";
  const FaultCase* f = std::get<1>(info.param);
  for (const char c : std::string(f == nullptr ? "clean" : f->name)) name += c == '-' ? '_' : c;
  return name;
}

std::vector<const FaultCase*> allCases() {
  std::vector<const FaultCase*> cases = {nullptr};
  for (const FaultCase& f : kFaults) cases.push_back(&f);
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Demo, CheckCommand,
                         ::testing::Combine(::testing::Values(SqlEngine::SQLite,
                                                              SqlEngine::PostgreSQL),
                                            ::testing::ValuesIn(allCases())),
                         caseName);

// The rest on SQLite alone: what the command does with its period, outputs and mistakes.
class CheckOnSqlite : public CheckCommand {};

TEST_P(CheckOnSqlite, NarrowsToThePeriodGiven) {
  demo::seedFault(*books_, demo::Fault::BalanceCent);  // June 2025
  struct Case {
    const char* period;
    int status;
  };
  // A period that begins later still reads the rows before it, so its first months open from
  // them and are not taken for rows that open from nothing.
  const Case cases[] = {
      {"202501..202505", 0}, {"202508..202613", 0}, {"202506..202506", 1}, {"202501..202613", 1}};
  for (const Case& c : cases) {
    const Outcome o = check({"--crit", std::string("Periodo=") + c.period});
    EXPECT_EQ(o.status, c.status) << c.period << "\n" << o.out << o.err;
  }
  const Outcome june = check({"--crit", "Periodo=202506", "--csv", "-"});
  EXPECT_EQ(failingChecks(parseCsv(june.out)),
            (std::set<std::string>{"Saldos contra movimientos", "Balance general"}))
      << june.out;
}

TEST_P(CheckOnSqlite, WritesItsReportAsTextAndPdf) {
  const Outcome o = check({"--pdf", (folder_ / "out" / "cuadre.pdf").string()});
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_NE(o.out.find("Cuadre de la compañía 01 Comercializadora Andina S.A.S."),
            std::string::npos)
      << o.out;
  EXPECT_NE(o.out.find("Los libros cuadran"), std::string::npos) << o.out;
  EXPECT_NE(o.err.find("every check passed"), std::string::npos) << o.err;
  const std::string pdf = (folder_ / "out" / "cuadre.pdf").string();
  ASSERT_TRUE(fs::exists(pdf));
  const std::string text = commandOutput("pdftotext -layout '" + pdf + "' -");
  EXPECT_NE(text.find("Pagina 1 de 1"), std::string::npos) << text;
  EXPECT_NE(text.find("Comprobantes cuadrados"), std::string::npos) << text;
  EXPECT_NE(text.find("Los libros cuadran"), std::string::npos) << text;
  // The PDF on standard output instead of the text.
  const Outcome piped = check({"--pdf", "-"});
  EXPECT_EQ(piped.status, 0) << piped.err;
  EXPECT_EQ(piped.out.rfind("%PDF-", 0), 0u);
}

TEST_P(CheckOnSqlite, RefusesBadValuesAndReportsAFailedRead) {
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* says;
  };
  const Case cases[] = {
      {{"--crit", "Periodo=202514"}, 2, "not six digits of year and month"},
      {{"--crit", "Periodo=202506..202501"}, 2, "reversed"},
      {{"--crit", "Cuenta=11"}, 2, "only Periodo"},
      {{"--company", "99"}, 2, "expected one of 01, 02"},
      {{"--max", "many"}, 2, "--max needs a number"},
      {{"--pdf", "-", "--csv", "-"}, 2, "both ask for standard output"},
      {{"--zeros"}, 2, "unknown option"},
  };
  for (const Case& c : cases) {
    const Outcome o = check(c.args);
    EXPECT_EQ(o.status, c.status) << c.args.front() << "\n" << o.err;
    EXPECT_NE(o.err.find(c.says), std::string::npos) << o.err;
    EXPECT_EQ(o.out, "");
  }
  // A company whose lines cannot be read proves nothing: a failure, not a pass.
  ASSERT_TRUE(books_->run("DROP TABLE MCH"));
  const Outcome o = check({});
  EXPECT_EQ(o.status, 1) << o.out << o.err;
  EXPECT_NE(o.err.find("nothing is proven"), std::string::npos) << o.err;
  EXPECT_EQ(o.out, "");
}

// Faults no generator seeds, written straight into the tables: each check's other findings.
TEST_P(CheckOnSqlite, FindsWhatTheTablesThemselvesGetWrong) {
  struct Case {
    const char* name;
    const char* script;
    const char* check;
    const char* account;
    const char* what;
  };
  const Case cases[] = {
      {"a balance row lost",
       "DELETE FROM SAC WHERE ROWID = (SELECT MIN(ROWID) FROM SAC WHERE "
       "COMPANIA = '01' AND CUENTA = '11050501' AND DEBITOS > 0)",
       "Saldos contra movimientos", "11050501", "líneas sin fila de saldo"},
      {"a balance row opening from nothing",
       "UPDATE SAC SET SALDOINICIAL = 0 WHERE COMPANIA = '01'"
       " AND CUENTA = '11050501' AND ANO = '2025' AND MES = '05'",
       "Saldos iniciales encadenados", "11050501", "no abre con el final del mes anterior"},
      {"a parent removed", "DELETE FROM CUE WHERE COMPANIA = '01' AND CUENTA = '1105'",
       "Plan de cuentas", "110505", "falta la cuenta padre 1105"},
      {"a code of no level",
       "INSERT INTO CUE (COMPANIA, CUENTA, NOMCUENTA, TIPO) VALUES ('01', "
       "'110', 'Tres', 'Suma')",
       "Plan de cuentas", "110", "el código tiene 3 caracteres"},
      {"a line on an account of no chart",
       "UPDATE CUE SET CUENTA = '11050599' WHERE COMPANIA = "
       "'01' AND CUENTA = '11050501'",
       "Cuentas de detalle", "11050501", "línea en una cuenta fuera del plan"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(books_->run("SAVEPOINT fault")) << books_->lastError();
    ASSERT_TRUE(books_->run(c.script)) << books_->lastError();
    ASSERT_TRUE(books_->run("RELEASE fault")) << books_->lastError();
    const Outcome o = check({"--csv", "-"});
    EXPECT_EQ(o.status, 1) << o.err;
    const std::vector<Row> rows = parseCsv(o.out);
    bool found = false;
    for (const Row& f : findingsOf(rows, c.check)) {
      found |= f.account == c.account && f.what.find(c.what) != std::string::npos;
    }
    EXPECT_TRUE(found) << o.out;
    // Each case on the clean company: the next one starts again from the demo.
    books_.reset();
    demo::GenOptions options;
    options.uri = db_->uri();
    options.lines = 2000;
    options.force = true;
    demo::generateDemo(options);
    books_ = openForWriting(db_->uri());
  }
}

INSTANTIATE_TEST_SUITE_P(Demo, CheckOnSqlite,
                         ::testing::Values(std::make_tuple(SqlEngine::SQLite,
                                                           static_cast<const FaultCase*>(nullptr))),
                         [](const auto&) { return std::string("SQLite"); });

}  // namespace
}  // namespace brnx6::testing
