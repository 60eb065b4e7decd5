/*
 * Prints the body of a trial balance in one pass over the rows of QSAC. For each row the walk
 * fills the account fields of LOC and then prints a band, because the controls placed by
 * accountBand() are bound to those fields. Posting rows are added to the totals held in LOC on the
 * way. grandTotal() settles and prints those totals, so it has to come after the walk.
 */
#include "reports/balance/trial_balance_walk.h"

#include <string>

#include "reports/balance/figures.h"
#include "reports/balance/ledger_lines.h"
#include "runtime/money.h"

namespace brnx6 {

void accountBand(Band& band, TrialBalanceLocals& LOC, Mils y, Mils closingX) {
  band.var(LOC.NOMCUENTA, "s55", {42, y, 3479});
  amountColumns(band, y, LOC.SALDOINICUE, LOC.DEBITOSCUE, LOC.CREDITOSCUE, LOC.SALDOCUE, closingX);
}

TrialBalanceWalk::TrialBalanceWalk(LibraryState& state, ReportFrame& frame, TrialBalanceLocals& LOC,
                                   const TrialBalanceBands& bands, TrialBalanceRules rules)
    : S(state), frame_(frame), LOC(LOC), bands_(bands), rules_(rules) {}

void TrialBalanceWalk::walk(Report& report, const std::optional<LevelLimit>& limit) {
  Queue<QSACRow>& QSAC = S.QSAC;
  const std::size_t rows = QSAC.records();
  WalkProgress progress = frame_.walk(rows, false);
  for (std::size_t pos = 1; pos <= rows; ++pos) {
    QSAC.get(pos);
    progress.row(QSAC->CUENTA);
    const QSACRow& row = QSAC.buffer();
    // A row left out here skips the reference header too, so a break key whose rows are all left
    // out prints nothing.
    if (rules_.zeroTest && S.GLO.IMP_CEROS == 0 && wholeUnits(row.SALDOINICIAL) == 0 &&
        wholeUnits(row.DEBITOS) == 0 && wholeUnits(row.CREDITOS) == 0) {
      continue;
    }
    LOC.clearReference();
    referenceHeader(report, row.RMPTO.str());

    LOC.NOMCUENTA = std::string(rtrim(row.CUENTA.str())) + " " + row.NOMCUENTA.str();
    LOC.SALDOINICUE = row.SALDOINICIAL;
    LOC.DEBITOSCUE = row.DEBITOS;
    LOC.CREDITOSCUE = row.CREDITOS;
    // An opening balance of 100 with debits of 50 and credits of 30 closes at 120.
    LOC.SALDOCUE = moneyValue(LOC.SALDOINICUE + LOC.DEBITOSCUE - LOC.CREDITOSCUE);
    if (rules_.closingCents) LOC.SALDOCUE = cents(LOC.SALDOCUE);

    const bool posting = row.TIPO_CUE == "D";
    // Counted before the level limit is asked, so a posting account that the limit hides still
    // adds to the grand totals.
    if (posting) LOC.count(LOC.SALDOINICUE, LOC.DEBITOSCUE, LOC.CREDITOSCUE, LOC.SALDOCUE);
    if (limit && limit->hides(row.CUENTA.str())) continue;

    report.print(posting ? bands_.posting : bands_.summary,
                 accountMeaning(frame_.title(), row.CUENTA.str(), {}, LOC.SALDOINICUE,
                                LOC.DEBITOSCUE, LOC.CREDITOSCUE, LOC.SALDOCUE));
    if (accountPrinted) accountPrinted(row);
  }
}

void TrialBalanceWalk::referenceHeader(Report& report, const std::string& key) {
  if (!takeReferenceHeader(S.QREF, key, LOC, ReferenceZeros::Print)) return;
  report.print(bands_.reference);
  if (referencePrinted) referencePrinted();
}

bool TrialBalanceWalk::grandTotal(Report& report) {
  if (!settleGrandTotals(LOC.TOTALSACI, LOC.TOTALD, LOC.TOTALC, LOC.TOTALSACF)) return false;
  report.print(bands_.total);
  return true;
}

}  // namespace brnx6
