/*
 * Decides when a break key's header is due and lays out the bands the balance reports share.
 * takeReferenceHeader fills a ReferenceTotals from the key's row in QREF, and referenceBand places
 * those values; the two grand total bands do the same for a GrandTotals. The amounts stand in the
 * same columns in every band here, so headers and totals line up.
 */
#include "reports/balance/balance_bands.h"

#include <string>

#include "runtime/money.h"

namespace brnx6 {

const Font kBalanceAmounts{"Arial", 8};
const Font kBalanceTotals{"Arial", 8, true};

bool takeReferenceHeader(Queue<QREFRow>& QREF, std::string_view key, ReferenceTotals& LOC,
                         ReferenceZeros zeros) {
  QREF.clear();
  QREF->RMPTO = key;
  // These tests come before LOC is written: a key that is blank, has no row or was already printed
  // leaves the values of the previous key in LOC.
  if (!QREF.find<&QREFRow::RMPTO>() || trim(key).empty() || QREF->ESTADO == "1") return false;
  LOC.DSC_RMPTO = QREF->DSC_RMPTO.str();
  LOC.SALDOINIRPT = QREF->SALDOINICIAL;
  LOC.DEBITOSRPT = QREF->DEBITOS;
  LOC.CREDITOSRPT = QREF->CREDITOS;
  // An opening of 100.00, debits of 50.00 and credits of 30.00 give 120.00.
  LOC.SALDORPT = moneyValue(LOC.SALDOINIRPT + LOC.DEBITOSRPT - LOC.CREDITOSRPT);
  if (zeros == ReferenceZeros::Skip && LOC.SALDOINIRPT == 0 && LOC.DEBITOSRPT == 0 &&
      LOC.CREDITOSRPT == 0 && LOC.SALDORPT == 0) {
    // LOC is already overwritten here, so a caller must go by the result and not by what LOC
    // holds.
    return false;
  }
  QREF->ESTADO = "1";
  QREF.put();
  return true;
}

void amountColumns(Band& band, Mils y, double& opening, double& debits, double& credits,
                   double& closing, Mils closingX, const Font& font) {
  band.var(opening, "n(18.2)", {3573, y}).withFont(font);
  band.var(debits, "n18.2", {4635, y}).withFont(font);
  band.var(credits, "n18.2", {5740, y}).withFont(font);
  band.var(closing, "n(18.2)", {closingX, y}).withFont(font);
}

void referenceBand(Band& band, ReferenceTotals& LOC, int boxNumber) {
  band.keepWithNext = true;
  // A box 7885 wide would end at 7927, through the last digit and ")" of the closing balance,
  // whose picture ends at 7945.
  band.box({42, 31, 7916, 323}).numbered(boxNumber);
  band.var(LOC.DSC_RMPTO, "s125", {73, 52, 7823});
  amountColumns(band, 177, LOC.SALDOINIRPT, LOC.DEBITOSRPT, LOC.CREDITOSRPT, LOC.SALDORPT, 6833);
}

void grandTotalBand(Band& band, GrandTotals& LOC) {
  band.text(std::string(kGrandTotalText), {2396, 125, 990}).withFont(Font{"Tahoma", 8, true});
  amountColumns(band, 125, LOC.TOTALSACI, LOC.TOTALD, LOC.TOTALC, LOC.TOTALSACF, 6833,
                kBalanceTotals);
}

// Positions and fonts repeat those of grandTotalBand; a column moved in one must be moved in the
// other.
void grandTotalBandInLineOrder(Band& band, GrandTotals& LOC, int textNumber) {
  band.var(LOC.TOTALD, "n18.2", {4635, 125}).withFont(kBalanceTotals);
  band.var(LOC.TOTALC, "n18.2", {5740, 125}).withFont(kBalanceTotals);
  band.var(LOC.TOTALSACI, "n(18.2)", {3573, 125}).withFont(kBalanceTotals);
  band.text(std::string(kGrandTotalText), {2396, 125, 990})
      .withFont(Font{"Tahoma", 8, true})
      .numbered(textNumber);
  band.var(LOC.TOTALSACF, "n(18.2)", {6833, 125}).withFont(kBalanceTotals);
}

}  // namespace brnx6
