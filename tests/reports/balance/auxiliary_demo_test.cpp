// "Auxiliares" on the demo company: the detailed form of 2025 lists every movement line of
// company "01" exactly once, and its account headers close as "Balance de Prueba" closes the same
// accounts for the same criteria.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "demo_reports.h"
#include "runtime/picture.h"

namespace brnx6::testing {
namespace {

class AuxiliaresOnDemo : public DemoReports {
 protected:
  static std::string accountOf(const LoggedBand& b) {
    return b.values.at(0).substr(0, b.values.at(0).find(' '));
  }
};

TEST_F(AuxiliaresOnDemo, ListsEveryMovementLineOfThePeriodOnce) {
  // Each movement under its account's header: account, voucher, document, date, debit, credit.
  std::vector<std::string> printed;
  std::string account;
  for (const LoggedBand& b : report("Auxiliares").bands.entries) {
    if (b.band == "- 2 -") account = accountOf(b);
    if (b.band != "- 4 -") continue;
    printed.push_back(account + "|" + b.values[0] + "|" + b.values[1] + "|" + b.values[2] + "|" +
                      b.values[6] + "|" + b.values[7]);
  }
  std::vector<std::string> stored;
  ASSERT_TRUE(
      db_->execute("SELECT CUENTA, COMPROBANTE, DOCUMENTO, FECHACTABLE, VALOR, TIPO FROM MCH "
                   "WHERE COMPANIA = '01' AND ANO || MES BETWEEN '202501' AND '202512'"));
  while (db_->next()) {
    const std::string day(db_->column(4));
    const double valor = toReal(db_->column(5));
    const bool debit = rtrim(db_->column(6)) == "DB";
    const std::string shown = trim(formatPicture("n18.2", valor)).data();
    const std::string none = trim(formatPicture("n18.2", 0.0)).data();
    stored.push_back(std::string(db_->column(1)) + "|" + std::string(db_->column(2)) + "|" +
                     std::string(db_->column(3)) + "|" + day.substr(6, 2) + "." + day.substr(4, 2) +
                     "." + day.substr(0, 4) + "|" + (debit ? shown : none) + "|" +
                     (debit ? none : shown));
  }
  db_->finish();
  ASSERT_GT(stored.size(), 1000u);
  std::sort(printed.begin(), printed.end());
  std::sort(stored.begin(), stored.end());
  EXPECT_EQ(printed, stored);
}

TEST_F(AuxiliaresOnDemo, AccountHeadersCloseAsTheTrialBalance) {
  std::map<std::string, std::string> trialBalance;
  for (const LoggedBand& b : report("Balance de Prueba").bands.entries) {
    if (b.band == "Cuenta" || b.band == "Cuenta resumen") trialBalance[accountOf(b)] = b.values[4];
  }
  std::map<std::string, std::string> auxiliary;
  for (const LoggedBand& b : report("Auxiliares").bands.entries) {
    if (b.band == "- 2 -") auxiliary[accountOf(b)] = b.values[4];
  }
  ASSERT_GT(auxiliary.size(), 20u);
  EXPECT_EQ(auxiliary, trialBalance);
}

}  // namespace
}  // namespace brnx6::testing
