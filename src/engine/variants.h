// The two further build entry points, with the contract of CrearQSAC and without the budget and
// supply reports, the debug switch and the yield. Neither reads nor writes QPGMD or GLO:DCS_PPTO.
//
// CrearQSAC_COPY is a reduced form of the main dispatcher, with a criteria clause of ranges only
// and no monthly arrays. CrearQSAC_NEW is the trial balance's alternative build: it reads the
// balances of every account type, each followed by the movements of the same third party class,
// and rebuilds the debits and credits of the balance set from the movement lines, so that the
// balance set holds opening balances from SAC and the period's movements from MCH, for detail
// accounts only.
#pragma once

#include "engine/build.h"
#include "engine/library_state.h"

namespace brnx6 {

void CrearQSAC_COPY(LibraryState& state);
void CrearQSAC_NEW(LibraryState& state);

// CrearQSAC_NEW, before the roll-up: debits and credits of QSAC from the movement rows of QMCH,
// accounts with movements but no balance row added, and every row of a type other than detail
// removed.
void rebuildFromMovements(Build& build);

}  // namespace brnx6
