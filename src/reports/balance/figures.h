// The figures of the balance reports ("Balance de Prueba", "Auxiliares", "Mayor y Balances",
// "Balance General"): their roundings and the grand total line.
#pragma once

#include <cmath>

namespace brnx6 {

// Half away from zero, to whole units and to cents.
inline double wholeUnits(double v) {
  return std::round(v);
}
inline double cents(double v) {
  return std::round(v * 100) / 100;
}

// Settles the four grand totals before they print, as an accountant expects a balanced ledger to
// show them. Debit and credit totals whose whole units agree differ only by the rounding of the
// stored amounts, so both show the larger. Equal debits and credits leave the opening total as the
// closing total, and an opening total under half a unit (what remains of a balanced ledger) shows
// as 0. Returns false when all four totals are 0: the report then prints no grand total.
bool settleGrandTotals(double& opening, double& debits, double& credits, double& closing);

}  // namespace brnx6
