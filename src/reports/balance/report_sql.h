// The statements the balance reports send themselves, beside the builds: the account levels
// (NVL), the company's parameters and legal data (VCT, EPR), the chart (CUE) and the roll-up map
// (CUZ); and the messages the reports show about what those statements found.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/library_state.h"

namespace brnx6 {

// Sends a statement on the accounting connection; its rows are then fetched from it with next().
// A statement the driver refuses shows the driver's message, a blank and the statement in a
// message box, puts the statement on the clipboard and answers false: the report goes on with
// what it has.
bool runReportStatement(LibraryState& state, const std::string& statement);

// The driver's error after the last fetch, shown as above; true when the read ended cleanly.
bool readEndedCleanly(LibraryState& state, const std::string& statement);

// The first row of a statement, its columns without trailing blanks; none when the statement
// answers no row or fails (shown as above, and `failed` set when given).
std::optional<std::vector<std::string>> readReportRow(LibraryState& state,
                                                      const std::string& statement,
                                                      bool* failed = nullptr);

// A message box with an OK button; the report goes on when the user closes it.
void showReportMessage(LibraryState& state, std::string caption, std::string text,
                       Icon icon = Icon::Exclamation);

}  // namespace brnx6
