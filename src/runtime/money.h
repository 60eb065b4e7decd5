// Amounts are money with two decimals: every debit, credit, balance and budget in the books is a
// whole number of cents. A double holds such an amount only as the nearest binary fraction, and a
// running total added one line at a time keeps every addition's rounding error: at a year's total
// of two billion the spacing of doubles is about 0.0005, and a hundred thousand additions walk by
// cents, so a voucher's lines would no longer add up to its printed total.
//
// Every running total of amounts therefore goes through addMoney(), which keeps the total at the
// double nearest its exact sum in cents: the sum of two such doubles is within a small fraction of
// a cent of the exact sum, so rounding it to whole cents recovers the exact sum, and dividing the
// whole cents by 100 gives the double nearest to it. This holds while totals stay below about
// 10^13 (a thousand times the largest figure a report prints), where the error of one addition
// stays far below half a cent. A stored amount with more decimals (a SQLite file can hold one; a
// PostgreSQL database keeps two) counts at its value in cents, as the line itself prints, so that
// a total is always the sum of the figures printed above it. Quantities and rates are not money
// and are added as they are.
#pragma once

#include <cmath>
#include <string>
#include <string_view>

namespace brnx6 {

// The amount rounded to whole cents, as the double nearest to it; a total that comes to nothing
// is zero, never minus zero.
inline double moneyValue(double amount) {
  return std::round(amount * 100.0) / 100.0 + 0.0;
}

// Adds an amount to a running total of money, keeping the total exact to the cent.
inline void addMoney(double& total, double amount) {
  total = moneyValue(total + moneyValue(amount));
}

// Takes an amount from a running total of money, keeping the total exact to the cent.
inline void subtractMoney(double& total, double amount) {
  total = moneyValue(total - moneyValue(amount));
}

// The sum of an amount column (or expression) in a statement, exact to the cent on every engine:
// each amount counts as whole cents, which the database adds exactly as integers (SQLite's SUM of
// reals drifts as a running double does), and the sum is divided back into money.
inline std::string sqlMoneySum(std::string_view amount) {
  return "(SUM(CAST(ROUND((" + std::string(amount) + ") * 100) AS BIGINT)) / 100.0)";
}

}  // namespace brnx6
