// What the balance reports ("Balance de Prueba", "Auxiliares", "Mayor y Balances", "Balance
// General") print alike: the reference header of a break key, the four amount columns of an
// account line and the grand total line.
#pragma once

#include <string_view>

#include "engine/working_sets.h"
#include "runtime/money.h"
#include "runtime/report/layout.h"
#include "runtime/text.h"

namespace brnx6 {

// The amounts in Arial; the grand total's in bold.
extern const Font kBalanceAmounts;
extern const Font kBalanceTotals;

// The break key's header values, taken from its reference totals in QREF.
struct ReferenceTotals {
  CString<181> DSC_RMPTO;
  double SALDOINIRPT = 0;
  double DEBITOSRPT = 0;
  double CREDITOSRPT = 0;
  double SALDORPT = 0;  // opening + debits - credits

  void clearReference() {
    DSC_RMPTO.clear();
    SALDOINIRPT = DEBITOSRPT = CREDITOSRPT = SALDORPT = 0;
  }
};

// The four grand totals, counted over the posting accounts.
struct GrandTotals {
  double TOTALSACI = 0;
  double TOTALD = 0;
  double TOTALC = 0;
  double TOTALSACF = 0;

  void clearTotals() { TOTALSACI = TOTALD = TOTALC = TOTALSACF = 0; }
  void count(double opening, double debits, double credits, double closing) {
    addMoney(TOTALSACI, opening);
    addMoney(TOTALD, debits);
    addMoney(TOTALC, credits);
    addMoney(TOTALSACF, closing);
  }
};

// Whether a break key whose four reference values are all 0 prints its header.
enum class ReferenceZeros { Print, Skip };

// Whether a break key's reference header prints now, before the first line under it: the key is
// not blank, has its row in QREF and that row's header has not printed yet. The key's values are
// then in `LOC`, and the row is marked printed, unless its four values are all 0 and `zeros` skips
// them: such a key prints no header and is tried again on its next line. The QSAC buffer is left
// alone.
bool takeReferenceHeader(Queue<QREFRow>& QREF, std::string_view key, ReferenceTotals& LOC,
                         ReferenceZeros zeros);

// Opening balance, debits, credits and closing balance of a line in their columns at height y;
// the closing balance at `closingX`.
void amountColumns(Band& band, Mils y, double& opening, double& debits, double& credits,
                   double& closing, Mils closingX, const Font& font = kBalanceAmounts);

// The reference header band of the trial balances: the key's description in a box, over its
// four amounts; the box carries `boxNumber` (the control dump line of text_line.h).
void referenceBand(Band& band, ReferenceTotals& LOC, int boxNumber = 0);

// The grand total band: "Total General ... " and the four totals in bold.
void grandTotalBand(Band& band, GrandTotals& LOC);

// The same band for the books that write a control dump line, its controls in the line's order
// (debits, credits, opening, the text numbered `textNumber`, closing).
void grandTotalBandInLineOrder(Band& band, GrandTotals& LOC, int textNumber);

// The text of the grand total line, in the band and in the text file.
inline constexpr std::string_view kGrandTotalText = "Total General ... ";

}  // namespace brnx6
