// "Saldos por Tercero" and "Auxiliar Acumulado" on the demo company, run from the parameter
// window's logic as the command line runs them, for the first half of 2026 (a period that opens
// with balances): their figures against the monthly balances, summed by the test's own SQL.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "reports/balance/demo_reports.h"
#include "runtime/picture.h"
#include "windows/dispatch.h"
#include "windows/parameter_window.h"

namespace brnx6::testing {
namespace {

// Opening balance, debits and credits.
struct Figures {
  double opening = 0, debits = 0, credits = 0;
};

// The four figures as the bands show them, closing = opening + debits - credits.
std::vector<std::string> shown(const Figures& f) {
  std::vector<std::string> out;
  const double closing = f.opening + f.debits - f.credits;
  for (auto [picture, v] : {std::pair{"n(18.2)", f.opening}, std::pair{"n18.2", f.debits},
                            std::pair{"n18.2", f.credits}, std::pair{"n(18.2)", closing}}) {
    out.emplace_back(trim(formatPicture(picture, v)));
  }
  return out;
}

// A band's amount back to a number: "(1,234.50)" is -1234.5.
double amountOf(std::string text) {
  const bool negative = text.starts_with("(");
  std::string digits;
  for (char c : text)
    if (c != ',' && c != '(' && c != ')') digits += c;
  return (negative ? -1 : 1) * toReal(digits);
}

constexpr const char* kFrom = "202601";
constexpr const char* kTo = "202606";

// The sums of SAC over the period of company "01", grouped by `groups` (SQL expressions joined
// by "|"), from the rows the condition keeps; the opening balance is that of the period's first
// month.
std::map<std::string, Figures> balancesBy(SqlConnection& db, const std::string& groups,
                                          const std::string& from, const std::string& where) {
  const std::string statement =
      "SELECT " + groups + ", SUM(CASE WHEN SAC.ANO || SAC.MES = '" + kFrom +
      "' THEN SAC.SALDOINICIAL ELSE 0 END), SUM(SAC.DEBITOS), SUM(SAC.CREDITOS) FROM " + from +
      " WHERE SAC.COMPANIA = '01' AND SAC.ANO || SAC.MES BETWEEN '" + kFrom + "' AND '" + kTo +
      "' AND " + where + " GROUP BY 1";
  std::map<std::string, Figures> sums;
  EXPECT_TRUE(db.execute(statement)) << db.lastError() << "\n" << statement;
  while (db.next()) {
    sums[std::string(rtrim(db.column(1)))] = {toReal(db.column(2)), toReal(db.column(3)),
                                              toReal(db.column(4))};
  }
  db.finish();
  return sums;
}

class PartyAndIndexOnDemo : public DemoWindowReports {
 protected:
  BandLog run(const std::string& name, const std::string& tipo) {
    ReportRun run;
    run.keepBands = true;
    ParameterWindow window(rpt.state, rpt.services.shell, standardDispatch(rpt.services, &run));
    EXPECT_TRUE(window.open());
    window.chooseReport(name);
    window.chooseType(tipo);
    window.setPrintZeros(true);
    EXPECT_TRUE(window.setCriterion("Periodo", 1, kFrom, kTo));
    EXPECT_EQ(window.runReport(), ParameterWindow::RunResult::Ran);
    EXPECT_TRUE(rpt.ui.messages.empty());
    return run.bands;
  }
};

// Each third party's header shows the party's balances over all its accounts, in both forms, and
// the grand total is their sum.
TEST_F(PartyAndIndexOnDemo, ThirdPartyHeadersAreThePartiesBalancesAndTheTotalTheirSum) {
  const std::map<std::string, Figures> expected =
      balancesBy(*db_, "SAC.IDTERCERO", "SAC", "SAC.IDTERCERO <> ''");
  ASSERT_GT(expected.size(), 10u);
  Figures all;
  std::map<std::string, std::vector<std::string>> wanted;
  for (const auto& [party, f] : expected) {
    wanted[party] = shown(f);
    all.opening += f.opening;
    all.debits += f.debits;
    all.credits += f.credits;
  }
  for (const char* tipo : {"1", "2"}) {
    SCOPED_TRACE(tipo);
    const BandLog bands = run("Saldos por Tercero", tipo);
    std::map<std::string, std::vector<std::string>> printed;
    for (const LoggedBand& b : bands.entries) {
      if (b.band != "Tercero") continue;
      EXPECT_EQ(printed.count(b.values[0]), 0u) << b.values[0] << " printed twice";
      printed[b.values[0]] = {b.values.begin() + 2, b.values.end()};
    }
    EXPECT_EQ(printed, wanted);
    ASSERT_FALSE(bands.entries.empty());
    const LoggedBand& total = bands.entries.back();
    ASSERT_EQ(total.band, "Total General");
    EXPECT_EQ(total.values, shown(all));
  }
}

// Each classified account's line shows the account's balances, each of its index lines the
// balances of its code, and the index lines add up to the account line.
TEST_F(PartyAndIndexOnDemo, IndexLinesAddUpToTheirAccountLine) {
  const std::string code =
      "CASE UPPER(CUI.INDICE) WHEN 'TERCERO' THEN SAC.IDTERCERO WHEN 'CCOSTO' THEN SAC.CCOSTO "
      "WHEN 'UBICACION' THEN SAC.UBICACION WHEN 'PRODUCTO' THEN SAC.PRODUCTO "
      "WHEN 'SUCURSAL' THEN SAC.SUCURSAL WHEN 'PROYECTO' THEN SAC.PROYECTO END";
  const std::string classified =
      "SAC JOIN CUI ON CUI.COMPANIA = SAC.COMPANIA AND CUI.CUENTA = SAC.CUENTA "
      "AND CUI.PRIORIDAD = 1";
  const std::map<std::string, Figures> accounts =
      balancesBy(*db_, "SAC.CUENTA", classified, "1 = 1");
  const std::map<std::string, Figures> codes =
      balancesBy(*db_, "SAC.CUENTA || '|' || " + code, classified, "1 = 1");
  ASSERT_GT(codes.size(), accounts.size());

  // Account code to its line's figures, and to its index lines in their order: the text and the
  // figures.
  std::map<std::string, std::vector<std::string>> accountLines;
  std::map<std::string, std::vector<std::pair<std::string, std::vector<std::string>>>> indexLines;
  std::map<std::string, Figures> indexSums;
  std::string account;
  for (const LoggedBand& b : run("Auxiliar Acumulado", "1").entries) {
    if (b.band == "Cuenta") {
      account = b.values[0].substr(0, b.values[0].find(' '));
      accountLines[account] = {b.values.begin() + 1, b.values.end()};
    }
    if (b.band != "Indice") continue;
    // Debits, credits, closing and opening balance, then "* Ccosto : 01-Administración".
    indexLines[account].push_back(
        {b.values[4], {b.values[3], b.values[0], b.values[1], b.values[2]}});
    Figures& sum = indexSums[account];
    sum.opening += amountOf(b.values[3]);
    sum.debits += amountOf(b.values[0]);
    sum.credits += amountOf(b.values[1]);
  }
  ASSERT_EQ(indexSums.size(), accounts.size());
  for (const auto& [cuenta, f] : accounts) {
    SCOPED_TRACE(cuenta);
    EXPECT_EQ(accountLines[cuenta], shown(f));
    EXPECT_EQ(shown(indexSums[cuenta]), accountLines[cuenta]);
  }
  // The codes of each account in their order, as the report orders them.
  std::map<std::string, std::size_t> next;
  for (const auto& [key, f] : codes) {
    SCOPED_TRACE(key);
    const std::string cuenta = key.substr(0, key.find('|'));
    const std::string code = key.substr(key.find('|') + 1);
    const auto& lines = indexLines[cuenta];
    const std::size_t i = next[cuenta]++;
    ASSERT_LT(i, lines.size());
    EXPECT_NE(lines[i].first.find(" : " + code + "-"), std::string::npos) << lines[i].first;
    EXPECT_EQ(lines[i].second, shown(f));
  }
  for (const auto& [cuenta, lines] : indexLines) EXPECT_EQ(next[cuenta], lines.size()) << cuenta;
}

// The detailed form heads every account and code as the summary form lists them, and under them
// prints every movement line of the period once: those of the accounts without a classification
// index under a line that says so.
TEST_F(PartyAndIndexOnDemo, DetailedFormHeadsTheCodesOfTheSummaryFormAndListsTheirMovements) {
  const auto heads = [](const BandLog& bands) {
    std::vector<std::string> out;
    for (const LoggedBand& b : bands.entries) {
      if (b.band != "Cuenta" && b.band != "Indice") continue;
      if (b.band == "Indice" && b.values.back() == "* Sin índice de clasificación") continue;
      std::string line = b.band;
      for (const std::string& v : b.values) line += "|" + v;
      out.push_back(line);
    }
    return out;
  };
  const std::vector<std::string> summary = heads(run("Auxiliar Acumulado", "1"));
  const BandLog detailed = run("Auxiliar Acumulado", "2");
  EXPECT_EQ(heads(detailed), summary);
  ASSERT_GT(summary.size(), 50u);

  ASSERT_TRUE(db_->execute(
      "SELECT COUNT(*) FROM MCH WHERE MCH.COMPANIA = '01' AND MCH.ANO || MCH.MES BETWEEN "
      "'" +
      std::string(kFrom) + "' AND '" + kTo + "'"));
  ASSERT_TRUE(db_->next());
  const long lines = toLong(db_->column(1));
  db_->finish();
  EXPECT_GT(lines, 100);
  EXPECT_EQ(std::count_if(detailed.entries.begin(), detailed.entries.end(),
                          [](const LoggedBand& b) { return b.band == "Movimiento"; }),
            lines);
}

}  // namespace
}  // namespace brnx6::testing
