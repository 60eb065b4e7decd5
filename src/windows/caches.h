// The lookup caches the parameter window loads when it opens, for the engine and the criterion
// form: the dimension definitions (DTR), the dimension codes shared by all companies (DTS) and
// kept per company (DTX), the chart's summary accounts (CUE of type "Suma") and each account's
// first classification index (CUI of priority 1). The caches hold the rows of every company.
#pragma once

#include "engine/library_state.h"
#include "runtime/sql/connection.h"
#include "runtime/ui.h"

namespace brnx6 {

// Runs the five cache statements in order into QGDTR, QGDTS, QGDTX, QCUE and QCUI (appending to
// what they hold). Every 100 rows, counted across the statements, the user interface handles its
// pending events once. A statement the database refuses, or a failure while its rows are read,
// is shown with the driver's message and the loading goes on, so that cache may stay empty or
// incomplete. Of several CUI rows of one company and account the first is kept.
void loadWindowCaches(LibraryState& state, SqlConnection& db, UserInterface& ui);

}  // namespace brnx6
