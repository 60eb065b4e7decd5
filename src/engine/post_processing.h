// What a build does once all its statements have run: the roll-up of detail balances into their
// summary accounts, and the placeholder rows that let the reports meet every account, third party
// and break key with a balance, with or without movements.
//
// Whether an account, third party and break key already has a movement row is answered from the
// keys the build noted as it appended them (Build::hasMovementRow).
//
// Summary accounts are found through the roll-up map QCUZ (the balances of CUENTA also count in
// CUENTAAFECTA). The map is indexed by account once per build, so a balance row visits only its
// own summary accounts; the interface still yields as often as if every row of the map were
// compared with every balance row.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/build.h"

namespace brnx6 {

// The roll-up into QSAC2 and the summary rows appended to QSAC; QSAC2 is empty afterwards.
void rollUp(Build& build);

// The indexed placeholders of QSACI and the movement placeholders of QMCH ("NO" vouchers).
void addPlaceholders(Build& build);

// The detail accounts of the main build's balance set that roll into a summary account.
std::vector<std::string> detailAccountsRolledInto(Build& build, std::string_view summary);

// Everything above, in order: what CrearQSAC and CrearQSAC_COPY run after their statements.
void postProcess(Build& build);

}  // namespace brnx6
