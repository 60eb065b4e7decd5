// The movement set builder: the movement lines of table MCH as rows of the movement set QMCH, each
// with its break key, and on the same pass the totals the movement reports print in their
// headings: reference totals QREF, voucher-type totals QCBT, voucher-and-document totals QDOC, and
// the account and third party totals of the withholding reports in QCUE and QPRO.
//
// Row of the statements that read every column of a line: C1 account, C2 year, C3 month, C4 voucher
// type, C5 voucher number, C6 posting date, C7 and C8 the references, C9 amount, C10 side ("DB" a
// debit), C11 and C12 withholding rate and base, C13 withholding concept, C14 to C24 the eleven
// dimensions (C16 the third party), C25 line text; then the voucher type's description (C26), or
// lot, agreement and description (C26 to C28) for supplies, or the third party's name, the
// concept's name and the account's name (C26 to C28) for withholdings. The lean movement statement
// of the listings and detailed ledgers reads fewer columns, in places of its own; the row step
// finds every value through Build::columns.
#pragma once

#include "engine/build.h"

namespace brnx6 {

// The report's movement statement is the lean one (statements.h, composeMovements): the state
// asks for it and the report has a movement order of its own, which the build's sort completes.
bool readsLeanMovements(const Build& build);

// Appends the report's movement order (the final sort of QMCH after its break key) to the state's
// movement order, which depends on whether the period spans several months.
void appendMovementOrder(Build& build);

// Composes and runs the movement statement (its supply form for "Mov. de Suministros").
void runMovements(Build& build);
// The movement statements of CrearQSAC_NEW, after the balances of the same third party class.
void runMovementsOfClass(Build& build, bool withThirdParty);
// Composes and runs the withholding statement of the report.
void runWithholdings(Build& build);

void movementRowStep(Build& build);

}  // namespace brnx6
