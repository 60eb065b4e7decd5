// The walk that the trial balances ("Balance de Prueba", "Mayor y Balances") share: QSAC in its
// order (break key, account), the reference header of each break key once, one line per account
// within the level limit, posting accounts counted in the grand totals, and the grand total.
//
// Each report adds what is its own through the hooks: the text line and the export row of a
// printed band. The book of "Mayor y Balances" prints every account; the trial balance leaves out
// the rows whose opening balance, debits and credits all round to 0 in whole units, unless
// " Imprimir Saldos en Cero" is ticked.
#pragma once

#include <functional>
#include <optional>

#include "engine/library_state.h"
#include "reports/balance/balance_bands.h"
#include "reports/balance/level_limit.h"
#include "reports/frame/frame.h"
#include "runtime/report/report.h"

namespace brnx6 {

// The variables the walk sets before it prints a band.
struct TrialBalanceLocals : ReferenceTotals, GrandTotals {
  CString<81> NOMCUENTA;  // code, one blank, name
  double SALDOINICUE = 0;
  double DEBITOSCUE = 0;
  double CREDITOSCUE = 0;
  double SALDOCUE = 0;  // opening + debits - credits
};

// An account line: "code name" and the four amounts, at height y.
void accountBand(Band& band, TrialBalanceLocals& LOC, Mils y, Mils closingX);

struct TrialBalanceBands {
  const Band& reference;
  const Band& posting;
  const Band& summary;
  const Band& total;
};

struct TrialBalanceRules {
  bool zeroTest = true;      // leave out rows of zeros (in whole units) unless GLO:IMP_CEROS
  bool closingCents = true;  // the account's closing balance rounded to the cent
};

class TrialBalanceWalk {
 public:
  TrialBalanceWalk(LibraryState& state, ReportFrame& frame, TrialBalanceLocals& LOC,
                   const TrialBalanceBands& bands, TrialBalanceRules rules);

  // After the reference header band printed.
  std::function<void()> referencePrinted;
  // After an account line printed, the QSAC row still in the buffer.
  std::function<void(const QSACRow&)> accountPrinted;

  // Walks QSAC by position, with the progress display on every row and no yield.
  void walk(Report& report, const std::optional<LevelLimit>& limit);
  // Settles the grand totals (figures.h) and prints their band; false when they are all 0 and
  // nothing printed.
  bool grandTotal(Report& report);

 private:
  void referenceHeader(Report& report, const std::string& key);

  LibraryState& S;
  ReportFrame& frame_;
  TrialBalanceLocals& LOC;
  TrialBalanceBands bands_;
  TrialBalanceRules rules_;
};

}  // namespace brnx6
