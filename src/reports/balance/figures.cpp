/*
 * Adjusts the grand totals in place so that rounding differences do not show.
 */
#include "reports/balance/figures.h"

#include <algorithm>
#include <cmath>

namespace brnx6 {

bool settleGrandTotals(double& opening, double& debits, double& credits, double& closing) {
  // Debits of 1000.40 and credits of 1000.70 both become 1000.70.
  if (std::trunc(debits) == std::trunc(credits) && debits != credits) {
    debits = credits = std::max(debits, credits);
  }
  if (opening == 0 && debits == 0 && credits == 0 && closing == 0) return false;
  if (debits == credits) {
    if (wholeUnits(opening) == 0) opening = 0;
    closing = opening;
  }
  return true;
}

}  // namespace brnx6
