// The statement runners of the builders: optional trace of the statement, execution, the error
// report, and the fetch loop that calls the builder's row step once per row with the row read in
// place (Build::fetched), counting every fetch towards the yield.
//
// An SQL error never stops a build: the statement goes to the clipboard, a message box shows the
// driver's message, a blank and the statement, and the build goes on with what it has.
#pragma once

#include <functional>
#include <string_view>

#include "engine/build.h"

namespace brnx6 {

// The three builder families differ only in that the movement runner counts the rows it fetches.
enum class Runner { Balances, Movements, Budget };

// Runs build.statement (cut to kStatementChars) and calls rowStep(build) for every row fetched.
// With `keep`, a row for which it answers false is passed over as if the statement had not
// returned it: neither counted nor stepped.
void runStatement(Build& build, Runner runner, const std::function<void(Build&)>& rowStep,
                  bool (*keep)(Build&) = nullptr);
// The same, except that a statement the database refuses is neither shown nor read: false then.
bool runStatementIfAccepted(Build& build, Runner runner,
                            const std::function<void(Build&)>& rowStep);

// Runs a small statement of the build's own (traced as every statement is) and calls row(build)
// for each of its rows. False when the database refuses it or the read breaks off, shown as the
// runner shows an error.
bool readEach(Build& build, std::string_view statement, const std::function<void(Build&)>& row);

// Shows an SQL error of the statement and puts the statement on the clipboard.
void reportStatementError(Build& build, std::string_view statement);

}  // namespace brnx6
