// What the commands share in reading their options: CLI11 takes "--opt value" and "--opt=value"
// alike, and its failures are told in the words of the commands' other messages.
#pragma once

#include <CLI/CLI.hpp>
#include <optional>
#include <string>

#include "host/cli/commands.h"

namespace brnx6::cli {

// The exit status of every command, as its help ends with it: one rule for all of them.
extern const char* const kExitStatus;

// Whether "--help" or "-h" stands among the arguments before a "--".
bool asksForHelp(const Args& args);

// Reads the arguments into the options declared on `app`, and then checks that none is left over
// that looks like an option. False with the reason ("--crit needs a value", "unknown option
// \"--zeros\"") otherwise; words that are no option are left to the positional ones.
bool parseOptions(CLI::App& app, const Args& args, std::string& error);

// The database URI of a --db as given: a URI with the scheme sqlite: or postgresql:// stays as it
// is; a plain path names a SQLite file when `existing` says the file must be there and a regular
// file stands there ("demo.db" is "sqlite:demo.db"). Nothing otherwise, with the reason and the
// URI the user probably meant in `error`.
std::optional<std::string> databaseUri(const std::string& given, bool existing, std::string& error);

}  // namespace brnx6::cli
