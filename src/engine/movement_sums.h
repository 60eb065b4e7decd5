// The summary forms that print only sums of movement lines: "Mov. por Comprobante" (the debits and
// credits of each voucher type under each break key) and "Mov. por Comprobante/Docto" (of each
// voucher too). Their summary walks read the totals sets and never a movement line, so instead of
// reading every line of the period and adding them up one by one, the build lets the database sum
// the lines per voucher type (or voucher) and break key, and feeds the totals sets from its few
// rows: the same rows, with the same figures, as reading the lines would leave. Only the order in
// which the rows of one voucher type under several break keys were created may differ, and the
// summary walks sort by key first.
//
// Row of the sums statement: C1 the group's first period (year and month), C2 voucher type, C3
// voucher number (empty when summed per type), C4 the voucher type's description, C5 the debits,
// C6 the credits, C7 to C17 the eleven dimensions in the movement statements' order, those that
// are not part of the break key empty.
#pragma once

#include "engine/build.h"

namespace brnx6 {

// Whether the build's report, in the form chosen, prints only sums of movement lines and is
// summed by the database. With tracing on it is not: the trace shows every line's update of the
// totals, as the detailed form's build writes them.
//
// The database sums exactly to the cent (whole cents where amounts are doubles), as the program
// adds every amount, so the summary prints the figures the detailed form prints, on either engine.
bool sumsMovements(const Build& build);

// Composes the sums statement of the report into build.statement.
void composeMovementSums(Build& build);

// Runs the sums statement and fills the totals sets from its rows. The movement set stays empty,
// its record left holding the period's last line as after reading every line (the voucher-type
// summary's text file shows that record in its control line).
void runMovementSums(Build& build);

}  // namespace brnx6
