// What the lines of the reports stand for, on the demo company: the account lines of the balances
// open the detailed ledger of their account, which adds up to them; the movement lines open their
// voucher.
#include <gtest/gtest.h>

#include <set>

#include "reports/balance/RptAux.h"
#include "reports/balance/balance_support.h"
#include "reports/balance/demo_reports.h"
#include "reports/balance/ledger_support.h"
#include "windows/criteria_catalogue.h"

namespace brnx6::testing {
namespace {

std::vector<LineMeaning> meaningsOf(const std::vector<Page>& pages) {
  std::vector<LineMeaning> all;
  for (const Page& page : pages) {
    Mils below(0);
    for (const MeantLine& line : page.lines) {
      // Top to bottom, each inside the page.
      EXPECT_GE(line.top.value(), below.value());
      EXPECT_LE(line.top.value() + line.height.value(), page.height.value());
      below = line.top + line.height;
      all.push_back(line.meaning);
    }
  }
  return all;
}

class DrillDown : public DemoReports {
 protected:
  // The detailed "Auxiliares" opened from `line`, as the preview opens it: the same criteria with
  // the account (and third party) of the line. The title its preview got.
  std::string ledgerOf(const LineMeaning& line, std::vector<LineMeaning>* lines = nullptr) {
    const std::vector<QCLRow> criteria = criteriaRows(rpt.state.QCL);
    rpt.state.GLO.TP_GENERA = "Auxiliares";
    narrowToLine(rpt.state.QCL, line);
    FrameServices services = rpt.services;
    services.openedFrom = &line;
    ReportRun run;
    run.keepPages = true;
    RptAux(rpt.state, services, &run);
    restoreCriteria(rpt.state.QCL, criteria);
    EXPECT_TRUE(run.outcome.completed);
    if (lines != nullptr) *lines = meaningsOf(run.pages);
    return rpt.front.previews.empty() ? std::string() : rpt.front.previews.back().title;
  }

  const LineMeaning* find(const std::vector<LineMeaning>& lines, std::string_view account,
                          bool withParty = false) {
    for (const LineMeaning& m : lines) {
      if (m.account == account && m.party.empty() != withParty) return &m;
    }
    ADD_FAILURE() << "no line of account " << account;
    return nullptr;
  }
};

TEST_F(DrillDown, TrialBalanceAccountLinesOpenALedgerThatAddsUpToThem) {
  for (const std::string name : {"Balance de Prueba", "Mayor y Balances"}) {
    SCOPED_TRACE(name);
    const ReportRun balance = report(name);
    const std::vector<LineMeaning> lines = meaningsOf(balance.pages);
    ASSERT_FALSE(lines.empty());
    for (const LineMeaning& m : lines) {
      EXPECT_EQ(m.kind, LineMeaning::Kind::Account);
      EXPECT_EQ(m.report, name);
      EXPECT_FALSE(m.account.empty());
    }
    // The account highest in the chart the report shows, and a posting account with movements
    // on both sides.
    const LineMeaning* highest = &lines.front();
    const LineMeaning* posting = nullptr;
    for (const LineMeaning& m : lines) {
      if (m.account.size() < highest->account.size()) highest = &m;
      if (m.account.size() == 8 && m.debits != 0 && m.credits != 0) posting = &m;
    }
    ASSERT_NE(posting, nullptr);
    for (const LineMeaning* clicked : {highest, posting}) {
      ASSERT_NE(clicked, nullptr);
      std::vector<LineMeaning> ledger;
      EXPECT_EQ(ledgerOf(*clicked, &ledger), "Auxiliares - cuadra con " + name) << clicked->account;
      // Its movement lines open their vouchers.
      std::size_t movements = 0;
      for (const LineMeaning& m : ledger) {
        // Account lines of the account, of those above it in the chart, and of those under it.
        if (m.kind != LineMeaning::Kind::Movement) {
          EXPECT_TRUE(m.account.starts_with(clicked->account) ||
                      clicked->account.starts_with(m.account))
              << m.account << " in the ledger of " << clicked->account;
          continue;
        }
        EXPECT_TRUE(m.account.starts_with(clicked->account)) << m.account;
        ++movements;
        EXPECT_FALSE(m.voucherType.empty());
        EXPECT_FALSE(m.voucherNumber.empty());
        EXPECT_EQ(m.year, "2025");
        EXPECT_EQ(m.month.size(), 2u);
      }
      EXPECT_GT(movements, 0u) << clicked->account;
    }
  }
}

TEST_F(DrillDown, BalanceSheetLinesOpenALedgerThatAddsUpToThem) {
  const ReportRun sheet = report("Balance General");
  const std::vector<LineMeaning> lines = meaningsOf(sheet.pages);
  ASSERT_FALSE(lines.empty());
  for (const LineMeaning& m : lines) EXPECT_LE(m.account.substr(0, 1), "3") << m.account;
  const LineMeaning* liabilities = find(lines, "2");
  ASSERT_NE(liabilities, nullptr);
  EXPECT_EQ(ledgerOf(*liabilities), "Auxiliares - cuadra con Balance General");
}

// The income statement's account lines show the period's result alone: they open the ledger of
// the account, which is not checked against them.
TEST_F(DrillDown, IncomeStatementAccountLinesOpenTheirLedgerUnchecked) {
  // The detailed statement of the demo's layout "PYG".
  Queue<QCLRow>& QCL = rpt.state.QCL;
  const std::vector<QCLRow> criteria = criteriaRows(QCL);
  QCL.clear();
  QCL->CNS = 2;
  QCL->CLASIFICA = "Tipo de Informe";
  QCL->CAMPO = "TP_INFORME";
  QCL->DESDE = "PYG";
  QCL->HASTA = "PYG";
  QCL.add();
  const ReportRun statement = report("Estado de Resultados Mensual");
  restoreCriteria(QCL, criteria);
  const std::vector<LineMeaning> lines = meaningsOf(statement.pages);
  ASSERT_FALSE(lines.empty());
  for (const LineMeaning& m : lines) {
    EXPECT_FALSE(m.hasFigures);
    EXPECT_FALSE(m.account.empty());
  }
  std::vector<LineMeaning> ledger;
  EXPECT_EQ(ledgerOf(lines.front(), &ledger), "Auxiliares");
  EXPECT_FALSE(ledger.empty()) << lines.front().account;
}

TEST_F(DrillDown, ALedgerThatDoesNotAddUpSaysByHowMuch) {
  const ReportRun balance = report("Balance de Prueba");
  const std::vector<LineMeaning> lines = meaningsOf(balance.pages);
  const LineMeaning* cash = find(lines, "11");
  ASSERT_NE(cash, nullptr);
  // The stored balance says 10.50 more debits than the movement lines hold.
  LineMeaning stored = *cash;
  stored.debits += 10.5;
  stored.balance += 10.5;
  EXPECT_EQ(ledgerOf(stored),
            "Auxiliares - no cuadra con Balance de Prueba: diferencia en débitos -10.50, en "
            "créditos 0.00, en saldo final -10.50");
}

// The budget reports' account lines open the ledger of their account over the same criteria. It
// is checked against what the line executed: the movement of the period's months in the monthly
// and accumulated reports, the closing balance in the budget balance. The two comparisons set the
// two ends of a range side by side: the ledger of the whole range is checked against both only
// when nothing lies between them.
TEST_F(DrillDown, BudgetAccountLinesOpenTheirLedgerCheckedAgainstWhatTheyExecuted) {
  struct Case {
    std::string report;
    std::string from, to;  // of the period, or of the "Año" range when they are years
    bool checked;          // the ledger is checked against the line
    bool balance;          // the line's check includes its closing balance
  };
  const std::vector<Case> cases = {
      {"Presupuesto Mensual", "202501", "202512", true, false},
      {"Presupuesto Acumulado", "202501", "202512", true, false},
      {"Presupuesto Balance", "202501", "202512", true, true},
      {"Presupuesto Comparativo Mes", "202501", "202502", true, false},
      {"Presupuesto Comparativo Mes", "202501", "202503", false, false},
      {"Presupuesto Comparativo Anual", "2025", "2026", true, false},
  };
  Queue<QCLRow>& QCL = rpt.state.QCL;
  const std::vector<QCLRow> criteria = criteriaRows(QCL);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.report + " " + c.from + ".." + c.to);
    QCL.free();
    if (c.from.size() == 4)
      addCriterion(QCL, 1, "Año", "ANO", c.from, c.to);
    else
      addCriterion(QCL, 1, "Periodo", "ANO || MES", c.from, c.to);
    addCriterion(QCL, 2, "Presupuesto", "PRESUPUESTO", "PPTO", "PPTO");
    const ReportRun budget = report(c.report);
    const std::vector<LineMeaning> lines = meaningsOf(budget.pages);
    ASSERT_FALSE(lines.empty());
    const std::string title = lines.front().report;
    const LineMeaning* moved = nullptr;  // a line whose account moved
    const LineMeaning* highest = &lines.front();
    for (const LineMeaning& m : lines) {
      EXPECT_EQ(m.kind, LineMeaning::Kind::Account);
      EXPECT_EQ(m.report, title);
      EXPECT_FALSE(m.account.empty());
      EXPECT_TRUE(m.party.empty());
      EXPECT_EQ(m.hasFigures, c.checked) << m.account;
      EXPECT_EQ(m.movementOnly, c.checked && !c.balance) << m.account;
      if (m.account.size() < highest->account.size()) highest = &m;
      if (moved == nullptr && (m.debits != 0 || m.credits != 0)) moved = &m;
    }
    if (!c.checked) {
      std::vector<LineMeaning> ledger;
      EXPECT_EQ(ledgerOf(lines.front(), &ledger), "Auxiliares");
      EXPECT_FALSE(ledger.empty()) << lines.front().account;
      continue;
    }
    ASSERT_NE(moved, nullptr);
    for (const LineMeaning* clicked : {moved, highest}) {
      EXPECT_EQ(ledgerOf(*clicked), "Auxiliares - cuadra con " + title) << clicked->account;
    }
    // Ten pesos and a half more debits than the movement lines hold: a line of movement alone
    // has no final balance to differ.
    LineMeaning stored = *moved;
    stored.debits += 10.5;
    stored.balance += 10.5;
    EXPECT_EQ(ledgerOf(stored), "Auxiliares - no cuadra con " + title +
                                    ": diferencia en débitos -10.50, en créditos 0.00" +
                                    (c.balance ? ", en saldo final -10.50" : ""));
  }
  restoreCriteria(QCL, criteria);
}

TEST_F(DrillDown, PartyBalancesOpenTheLedgerOfTheAccountAndThirdParty) {
  const ReportRun parties = report("Saldos por Tercero");
  const std::vector<LineMeaning> lines = meaningsOf(parties.pages);
  const LineMeaning* accountOfParty = nullptr;
  for (const LineMeaning& m : lines) {
    EXPECT_FALSE(m.party.empty()) << m.account;
    if (!m.account.empty() && m.debits != 0) accountOfParty = &m;
  }
  ASSERT_NE(accountOfParty, nullptr);
  EXPECT_EQ(ledgerOf(*accountOfParty), "Auxiliares - cuadra con Saldos por Tercero")
      << accountOfParty->account << " " << accountOfParty->party;
}

TEST_F(DrillDown, MovementListingLinesOpenTheirVoucher) {
  for (const std::string name :
       {"Mov. Contable", "Mov. por Comprobante", "Mov. por Comprobante/Docto"}) {
    SCOPED_TRACE(name);
    rpt.state.GLO.TIP_INF = "2";
    const ReportRun listing = report(name);
    const std::vector<LineMeaning> lines = meaningsOf(listing.pages);
    ASSERT_FALSE(lines.empty());
    std::set<std::string> types;
    for (const LineMeaning& m : lines) {
      EXPECT_EQ(m.kind, LineMeaning::Kind::Movement);
      EXPECT_FALSE(m.voucherNumber.empty());
      EXPECT_NE(m.debits == 0, m.credits == 0) << m.voucherType << " " << m.voucherNumber;
      types.insert(m.voucherType);
    }
    EXPECT_GT(types.size(), 1u);
  }
}

}  // namespace
}  // namespace brnx6::testing
