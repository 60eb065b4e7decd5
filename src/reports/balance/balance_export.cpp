/*
 * Describes the eleven-column balance export to the frame and appends its data rows. The headings
 * and the rows are tied by position alone: the first heading names C[1], the eleventh C[11].
 */
#include "reports/balance/balance_export.h"

#include "runtime/text.h"

namespace brnx6 {

std::string balanceViewExport(ReportFrame& frame) {
  setExportColumns(frame.QHL, {{"Clasificador", "@s180"},
                               {"Saldo Inicial", "@n(21.2)"},
                               {"Debitos", "@n21.2"},
                               {"Creditos", "@n21.2"},
                               {"Saldo Final", "@n(21.2)"},
                               {"Cuenta", "@S20"},
                               {"Descripción", "@S60"},
                               {"Saldo Inicial", "@n(21.2)"},
                               {"Debitos", "@n21.2"},
                               {"Creditos", "@n21.2"},
                               {"Saldo Final", "@n(21.2)"}});
  // The column list and the count of 11 repeat the number of headings above and have to change
  // with them.
  setExportOptions(frame.FIELDPAR, {"1,2,3,4,5,6,7,8,9,10,11,", ";", "Spanish", "", "1", "", "11",
                                    "HTML|EXCEL|WORD|ASCII|XML|", "REPORT"});
  return "Balance de Prueba";
}

void addBalanceViewRow(ReportFrame& frame, const BalanceViewRow& row) {
  Queue<QDATRow>& QDAT = frame.QDAT;
  // Clearing first keeps the previous account's values out of the new row.
  QDAT.clear();
  QDAT->C[1] = row.reference;
  // The reference amounts are repeated on every account's row, so adding up these columns over the
  // rows counts a key several times.
  QDAT->C[2] = plainNumber(row.referenceOpening);
  QDAT->C[3] = plainNumber(row.referenceDebits);
  QDAT->C[4] = plainNumber(row.referenceCredits);
  QDAT->C[5] = plainNumber(row.referenceBalance);
  QDAT->C[6] = row.account;
  QDAT->C[7] = row.name;
  QDAT->C[8] = plainNumber(row.opening);
  QDAT->C[9] = plainNumber(row.debits);
  QDAT->C[10] = plainNumber(row.credits);
  QDAT->C[11] = plainNumber(row.balance);
  QDAT.add();
}

}  // namespace brnx6
