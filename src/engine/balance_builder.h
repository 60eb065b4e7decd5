// The balance set builder: the monthly balances of table SAC condensed into the balance set QSAC
// (one row per account and break key, with the opening balance of the period, its debits and
// credits and the per-month arrays of the budget and comparative reports), and on the same pass
// the reference totals QREF, the third party sets QPRO and QPRO2 and the indexed set QSACI.
//
// Row of the balance statements: C1 account, C2 year, C3 month, C4 opening balance of the month,
// C5 debits, C6 credits, C7 to C17 the eleven dimensions (C9 the third party, blank when none),
// C18 account name, C19 account type, C20 the third party's name (statement with third party).
#pragma once

#include <string_view>

#include "engine/build.h"

namespace brnx6 {

// Composes and runs one balance statement, without or with third party.
void runBalances(Build& build, bool withThirdParty);

// Both balance statements, without a third party and then with one, as one summed statement
// where that can be (runBalances otherwise).
void runBothBalances(Build& build);

// The balances of a budget report that sets only each month's debits and credits against its
// budget and has no break key ("Presupuesto Mensual", "Comparativo Mes", "Acumulado",
// "Comparativo Anual"): summed by the database per account and month, the sets' openings left 0
// (openingOfAccount gives one where a form prints it). False, with nothing kept, where the rows
// must be read otherwise: a build for CrearQSAC's callers, tracing, a break key, another report,
// an amount stored as text.
bool runMonthBalances(Build& build);

// The opening balance of one detail account for the build's period, as the sets from the summed
// statement hold it.
double openingOfAccount(Build& build, std::string_view account);

// The row step, once per fetched balance row.
void balanceRowStep(Build& build);

}  // namespace brnx6
