// The books' identities on the demo company, read the way an auditor reads the printed books: what
// must hold between the reports of the same period, for a table of period shapes, both companies,
// without and with a break key, on SQLite and on PostgreSQL. One runner checks every identity of
// a case; each report is run from the parameter window as a user runs it, and only what it prints
// (its band log) and the stored movement lines are compared.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "reports/balance/ledger_support.h"
#include "reports/frame/frame_support.h"
#include "support/demo_company.h"
#include "support/test_databases.h"
#include "windows/parameter_window.h"

namespace brnx6::testing {
namespace {

struct PeriodShape {
  const char* name;
  const char* desde;
  const char* hasta;
};

const PeriodShape kPeriods[] = {
    {"one month", "202503", "202503"},
    {"a year before its closing", "202501", "202512"},
    {"the closing month alone", "202513", "202513"},
    {"a range ending in the closing month", "202501", "202513"},
    {"a range across the year end", "202506", "202606"},
    {"two whole years", "202501", "202613"},
};

// The break key of the cases that have one: every cost centre, so that the books of all the keys
// together are the company's books.
constexpr const char* kKeyFrom = "";
constexpr const char* kKeyTo = "ZZZZZZ";

// A printed amount ("1,234.56", "(1,234.56)", "-5.00", or blank for 0) as a number.
double amount(std::string_view shown) {
  std::string digits;
  bool negative = false;
  for (char c : shown) {
    if (c == '(' || c == '-') negative = true;
    if ((c >= '0' && c <= '9') || c == '.') digits += c;
  }
  if (digits.empty()) return 0;
  const double v = std::stod(digits);
  return negative ? -v : v;
}

std::string codeOf(const std::string& caption) {
  return caption.substr(0, caption.find(' '));
}

// Debits and credits, or the four columns of a balance line.
struct Figures {
  double opening = 0, debits = 0, credits = 0, closing = 0;
  long lines = 0;
};

// Two amounts agree to the cent. The demo's amounts are whole cents, so a sum of printed amounts
// is exact but for the floating point of the sum.
::testing::AssertionResult sameCents(double a, double b) {
  if (std::fabs(a - b) < 0.005 + 1e-12 * std::fabs(a)) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << std::fixed << a << " against " << b;
}

using Case = std::tuple<SqlEngine, const char*, bool>;  // engine, company, with a break key

class BooksIdentities : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    std::string why;
    const std::string uri = demoCompany(std::get<0>(GetParam()), why, 4000, 1);
    if (uri.empty()) {
      if (underCi()) FAIL() << "no PostgreSQL server under CI: " << why;
      GTEST_SKIP() << "PostgreSQL half skipped: " << why;
    }
    db_ = openDatabase(uri);
    rpt.rights.allowed.insert("Brnx6:WinClaMCH");
    rpt.state.accounting = db_.get();
    company_ = std::get<1>(GetParam());
    byKey_ = std::get<2>(GetParam());
    rpt.state.GLO.CIAUSR = company_;
  }

  // The report run from the parameter window with the case's criteria, and its band log.
  BandLog book(const std::string& name, const char* form, const char* layout = nullptr) {
    rpt.choose("Pantalla");
    ReportRun run;
    run.keepBands = true;
    ParameterWindow window(rpt.state, rpt.services.shell, standardDispatch(rpt.services, &run));
    EXPECT_TRUE(window.open());
    window.chooseReport(name);
    window.chooseType(form);
    EXPECT_TRUE(window.setCriterion("Periodo", 1, period_->desde, period_->hasta));
    if (byKey_) EXPECT_TRUE(window.setCriterion("Ccosto", 2, kKeyFrom, kKeyTo));
    if (layout) EXPECT_TRUE(window.setCriterion("Tipo de Informe", 3, layout, layout));
    rpt.ui.messages.clear();
    EXPECT_EQ(window.runReport(), ParameterWindow::RunResult::Ran) << name;
    for (const Message& m : rpt.ui.messages) ADD_FAILURE() << name << ": " << m.text;
    return run.bands;
  }

  // The stored movement lines of the period (and key range), counted and summed by side.
  Figures storedLines(const std::string& condition = "") {
    const std::string sql =
        "SELECT COUNT(*), SUM(CASE WHEN TIPO = 'DB' THEN VALOR ELSE 0 END), "
        "SUM(CASE WHEN TIPO = 'DB' THEN 0 ELSE VALOR END) FROM MCH WHERE COMPANIA = '" +
        std::string(company_) + "' AND ANO || MES >= '" + period_->desde + "' AND ANO || MES <= '" +
        period_->hasta + "'" +
        (byKey_ ? std::string(" AND CCOSTO >= '") + kKeyFrom + "' AND CCOSTO <= '" + kKeyTo + "'"
                : std::string()) +
        condition;
    EXPECT_TRUE(db_->execute(sql)) << db_->lastError();
    Figures f;
    if (db_->next()) {
      f.lines = std::lround(toReal(db_->column(1)));
      f.debits = toReal(db_->column(2));
      f.credits = toReal(db_->column(3));
    }
    db_->finish();
    return f;
  }

  // The movement lines a book prints in `band`, with their debit and credit columns.
  static Figures printedLines(const BandLog& log, const std::string& band, std::size_t debit) {
    Figures f;
    for (const LoggedBand& b : log.entries) {
      if (b.band != band) continue;
      ++f.lines;
      f.debits += amount(b.values.at(debit));
      f.credits += amount(b.values.at(debit + 1));
    }
    return f;
  }

  void expectEveryLineOnce(const char* name, const Figures& printed, const Figures& stored) {
    SCOPED_TRACE(name);
    EXPECT_EQ(printed.lines, stored.lines);
    EXPECT_TRUE(sameCents(printed.debits, stored.debits));
    EXPECT_TRUE(sameCents(printed.credits, stored.credits));
  }

  void runCase();

  const PeriodShape* period_ = nullptr;
  const char* company_ = "01";
  bool byKey_ = false;
  TempFolder dir;
  FrameInstance rpt{dir};
  std::unique_ptr<SqlConnection> db_;
};

// The accounts of a balance book by break key (the caption of its reference header, "" before
// the first) and code.
struct KeyedAccounts {
  std::map<std::string, std::map<std::string, Figures>> detail, summary;
};

void BooksIdentities::runCase() {
  // "Balance de Prueba": each line closes, each summary account is the sum of its posting
  // accounts below it, debits equal credits, and the books of all the keys open and close at 0.
  const BandLog trial = book("Balance de Prueba", "2");
  KeyedAccounts tb;
  Figures tbTotal;
  {
    std::string key;
    for (const LoggedBand& b : trial.entries) {
      if (b.band == "Referencia") key = b.values.at(0);
      if (b.band == "Total General") {
        tbTotal = {amount(b.values.at(0)), amount(b.values.at(1)), amount(b.values.at(2)),
                   amount(b.values.at(3))};
      }
      if (b.band != "Cuenta" && b.band != "Cuenta resumen") continue;
      const Figures f{amount(b.values.at(1)), amount(b.values.at(2)), amount(b.values.at(3)),
                      amount(b.values.at(4))};
      EXPECT_TRUE(sameCents(f.closing, f.opening + f.debits - f.credits)) << b.values.at(0);
      (b.band == "Cuenta" ? tb.detail : tb.summary)[key][codeOf(b.values.at(0))] = f;
    }
  }
  ASSERT_FALSE(tb.detail.empty());
  for (const auto& [key, accounts] : tb.summary) {
    for (const auto& [code, f] : accounts) {
      Figures children;
      long terms = 0;
      for (const auto& [child, c] : tb.detail[key]) {
        if (!child.starts_with(code)) continue;
        ++terms;
        children.opening += c.opening;
        children.debits += c.debits;
        children.credits += c.credits;
        children.closing += c.closing;
      }
      SCOPED_TRACE(key + " " + code);
      EXPECT_TRUE(sameCents(f.opening, children.opening));
      EXPECT_TRUE(sameCents(f.debits, children.debits));
      EXPECT_TRUE(sameCents(f.credits, children.credits));
      EXPECT_TRUE(sameCents(f.closing, children.closing));
    }
  }
  EXPECT_TRUE(sameCents(tbTotal.debits, tbTotal.credits)) << "Balance de Prueba debits, credits";
  EXPECT_TRUE(sameCents(tbTotal.opening, 0)) << "Balance de Prueba opening";
  EXPECT_TRUE(sameCents(tbTotal.closing, 0)) << "Balance de Prueba closing";

  // "Auxiliares": the movement lines under each posting account add up to its debits and
  // credits in the trial balance, key by key.
  const BandLog auxiliary = book("Auxiliares", "2");
  {
    std::map<std::string, Figures> lines, balances;
    std::string key, account;
    for (const LoggedBand& b : auxiliary.entries) {
      if (b.band == "- 0 -") key = b.values.at(0);
      if (b.band == "- 2 -") account = codeOf(b.values.at(0));
      if (b.band != "- 4 -") continue;
      Figures& f = lines[key + " " + account];
      ++f.lines;
      f.debits += amount(b.values.at(6));
      f.credits += amount(b.values.at(7));
    }
    for (const auto& [k, accounts] : tb.detail) {
      for (const auto& [code, f] : accounts) {
        if (f.debits != 0 || f.credits != 0) balances[k + " " + code] = f;
      }
    }
    for (const auto& [account, f] : balances) {
      SCOPED_TRACE("Auxiliares " + account);
      const auto printed = lines.find(account);
      ASSERT_NE(printed, lines.end());
      EXPECT_TRUE(sameCents(printed->second.debits, f.debits));
      EXPECT_TRUE(sameCents(printed->second.credits, f.credits));
    }
    for (const auto& [account, f] : lines) {
      EXPECT_TRUE(balances.contains(account) || (f.debits == 0 && f.credits == 0))
          << "Auxiliares prints movements of " << account << " the trial balance has not";
    }
    // Without " Imprimir Saldos en Cero" it leaves out the lines of 0.
    expectEveryLineOnce("Auxiliares", printedLines(auxiliary, "- 4 -", 6),
                        storedLines(" AND VALOR <> 0"));
  }

  // The ledgers and listings print every movement line of the period once; their totals are the
  // movement table's own sums.
  const Figures stored = storedLines();
  expectEveryLineOnce("Auxiliar Acumulado",
                      printedLines(book("Auxiliar Acumulado", "2"), "Movimiento", 6), stored);
  expectEveryLineOnce("Mov. Contable", printedLines(book("Mov. Contable", "2"), "Movimiento", 6),
                      stored);
  expectEveryLineOnce("Mov. por Comprobante",
                      printedLines(book("Mov. por Comprobante", "2"), "Movimiento", 5), stored);

  // "Balance General": its assets are the trial balance's class 1, key by key and over all;
  // without a break key the two sides balance to the cent; with one, the keys' totals add up to
  // the company's.
  const BandLog sheet = book("Balance General", "2");
  double activos = 0, pasivoPatrimonio = 0, equity = 0;
  double keysActivos = 0, keysPasivoPatrimonio = 0;
  std::map<std::string, double> keyAssets;  // by the caption of the key's reference header
  std::string sheetKey;
  for (const LoggedBand& b : sheet.entries) {
    if (b.band == "Referencia") sheetKey = b.values.at(0);
    if (b.band == "Totales y firmas") {
      activos = amount(b.values.at(0));
      pasivoPatrimonio = amount(b.values.at(1));
    }
    if (b.band == "Totales de la referencia") {
      keyAssets[sheetKey] = amount(b.values.at(0));
      keysActivos += amount(b.values.at(0));
      keysPasivoPatrimonio += amount(b.values.at(1));
    }
    if (b.band == "Nivel 1" && codeOf(b.values.at(0)) == "3") equity += amount(b.values.at(1));
  }
  double classOne = 0, result = 0, classThree = 0;
  std::map<std::string, double> tbKeyAssets;
  for (const auto& [key, accounts] : tb.summary) {
    double assets = 0;
    for (const auto& [code, f] : accounts) {
      if (code == "1") assets = f.closing;
      if (code == "3") classThree += f.closing;
      if (code.size() == 1 && code > "3") result += f.closing;
    }
    classOne += assets;
    tbKeyAssets[key] = assets;
  }
  EXPECT_TRUE(sameCents(activos, classOne)) << "ACTIVOS against the trial balance's class 1";
  if (byKey_) {
    EXPECT_GT(keyAssets.size(), 1u) << "keys of the balance sheet";
    for (const auto& [key, assets] : tbKeyAssets) {
      EXPECT_TRUE(keyAssets.contains(key) || assets == 0) << "the balance sheet leaves out " << key;
      EXPECT_TRUE(sameCents(keyAssets[key], assets)) << "ACTIVOS of " << key;
    }
    EXPECT_TRUE(sameCents(keysActivos, activos));
    EXPECT_TRUE(sameCents(keysPasivoPatrimonio, pasivoPatrimonio));
  } else {
    EXPECT_TRUE(sameCents(activos, -pasivoPatrimonio)) << "ACTIVOS against PASIVO + PATRIMONIO";
    // The result the balance sheet carries into equity is the classes above 3 of the trial
    // balance, and the income statement's result with the opposite sign.
    EXPECT_TRUE(sameCents(equity - classThree, result)) << "result carried into equity";
    double statement = 0;
    bool found = false;
    for (const LoggedBand& b : book("Estado de Resultados Acumulado", "1", "PYGRES").entries) {
      if (b.band == "Indicador" && b.values.at(1) == "Resultado del periodo") {
        statement = amount(b.values.at(2));
        found = true;
      }
    }
    EXPECT_TRUE(found) << "the income statement's result";
    EXPECT_TRUE(sameCents(statement, -result)) << "the income statement's result";
  }

  // "Mayor y Balances": debits equal credits, and the books open and close at 0.
  for (const LoggedBand& b : book("Mayor y Balances", "2").entries) {
    if (b.band != "Total General") continue;
    EXPECT_TRUE(sameCents(amount(b.values.at(0)), amount(b.values.at(1)))) << "Mayor y Balances";
    EXPECT_TRUE(sameCents(amount(b.values.at(2)), 0)) << "Mayor y Balances opening";
    EXPECT_TRUE(sameCents(amount(b.values.at(3)), 0)) << "Mayor y Balances closing";
  }

  // The two withholding books hold the same lines: both print the withholdings without a third
  // party under "Sin tercero", so their totals agree.
  const std::string withholding = " AND CPTORETEN IN (SELECT CPTORETEN FROM RET)";
  const Figures withoutParty = storedLines(withholding + " AND IDTERCERO = ''");
  const auto totals = [&](const char* name, Figures& total, Figures& shownWithoutParty) {
    for (const LoggedBand& b : book(name, "2").entries) {
      if (b.band == "Total General") total = {0, amount(b.values.at(0)), amount(b.values.at(1))};
      if (b.band == "Tercero" && b.values.at(0).find("Sin tercero") != std::string::npos) {
        shownWithoutParty.debits += amount(b.values.at(1));
        shownWithoutParty.credits += amount(b.values.at(2));
      }
    }
    EXPECT_TRUE(sameCents(shownWithoutParty.debits, withoutParty.debits)) << name << " Sin tercero";
    EXPECT_TRUE(sameCents(shownWithoutParty.credits, withoutParty.credits))
        << name << " Sin tercero";
  };
  Figures byAccount, byParty, accountWithoutParty, partyWithoutParty;
  totals("Retenciones por Cuenta", byAccount, accountWithoutParty);
  totals("Retenciones por Tercero", byParty, partyWithoutParty);
  EXPECT_TRUE(sameCents(byAccount.debits, byParty.debits)) << "the two withholding books";
  EXPECT_TRUE(sameCents(byAccount.credits, byParty.credits)) << "the two withholding books";
  const Figures withholdings = storedLines(withholding);
  EXPECT_TRUE(sameCents(byAccount.debits, withholdings.debits)) << "Retenciones por Cuenta";
  EXPECT_TRUE(sameCents(byAccount.credits, withholdings.credits)) << "Retenciones por Cuenta";
}

TEST_P(BooksIdentities, HoldForEveryPeriodShape) {
  for (const PeriodShape& p : kPeriods) {
    SCOPED_TRACE(std::string(p.name) + " " + p.desde + ".." + p.hasta);
    period_ = &p;
    runCase();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Books, BooksIdentities,
    ::testing::Combine(::testing::Values(SqlEngine::SQLite, SqlEngine::PostgreSQL),
                       ::testing::Values("01", "02"), ::testing::Bool()),
    [](const auto& info) {
      return std::string(std::get<0>(info.param) == SqlEngine::SQLite ? "SQLite" : "PostgreSQL") +
             "_company" + std::get<1>(info.param) + (std::get<2>(info.param) ? "_byKey" : "");
    });

}  // namespace
}  // namespace brnx6::testing
