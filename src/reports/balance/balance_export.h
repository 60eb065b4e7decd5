// The preview's "Exportacion" of the reports that export the balance view of their accounts: the
// break key's description and reference amounts, the account, and the account's opening balance,
// debits, credits and closing balance, eleven columns under the title "Balance de Prueba".
#pragma once

#include <string>

#include "reports/frame/frame.h"

namespace brnx6 {

// Rebuilds the frame's column and option lists of that export and answers its title.
std::string balanceViewExport(ReportFrame& frame);

// Appends the data row of one account to the frame's QDAT: C1 to C5 the break key's description
// and its opening balance, debits, credits and balance, C6 and C7 the account's code and name, C8
// to C11 its amounts. Numbers go in as plain decimal text.
struct BalanceViewRow {
  std::string reference;
  double referenceOpening = 0, referenceDebits = 0, referenceCredits = 0, referenceBalance = 0;
  std::string account, name;
  double opening = 0, debits = 0, credits = 0, balance = 0;
};
void addBalanceViewRow(ReportFrame& frame, const BalanceViewRow& row);

}  // namespace brnx6
