// The budget set builder: the budget lines of table PGMD condensed into the budget set QPGMD, one
// row per account and break key, with the budget of every row read (VALOR) and the budget per
// month, compared period or year in the arrays that the budget reports set against the balances.
//
// Row of the budget statement: C1 account, C2 year, C3 month, C4 budgeted value, C5 to C15 the
// eleven dimensions (C7 the third party), C16 account name, C17 account type.
#pragma once

#include "engine/build.h"

namespace brnx6 {

// Composes and runs the budget statement.
void runBudget(Build& build);

void budgetRowStep(Build& build);

}  // namespace brnx6
