/*
 * Turns raw arguments into parsed options and a usable database URI, with failures told in brnx6's
 * own words. A command first calls asksForHelp, then declares its options on a CLI::App and passes
 * it to parseOptions, which fills the bound variables. Words that are no option stay in
 * app.remaining() for the command to judge. Failures come back through the error string, not as
 * exceptions, so the caller decides how to print them.
 */
#include "host/cli/options.h"

#include <filesystem>

namespace brnx6::cli {

const char* const kExitStatus =
    "Exit status: 0 done as asked; 1 something failed: the database could not be opened or\n"
    "read, the user was refused or lacks the right, a file was not written; 2 what was given is\n"
    "wrong: an unknown command or option, a bad value or criterion, a check of the window or of\n"
    "the report itself (the messages titled \"Revise\"); 130 Ctrl-C (SIGINT) or 143 SIGTERM\n"
    "stopped it: the statement running is cancelled, and no report file is left unless the\n"
    "report was already complete.\n";

bool asksForHelp(const Args& args) {
  for (std::string_view a : args) {
    if (a == "--") return false;
    if (a == "--help" || a == "-h") return true;
  }
  return false;
}

bool parseOptions(CLI::App& app, const Args& args, std::string& error) {
  // Takes CLI11's own help flag away, as asksForHelp handles those words.
  app.set_help_flag();
  app.allow_extras(true);
  try {
    // CLI11 reads this vector from its back, so the arguments are handed over in reverse.
    app.parse(std::vector<std::string>(args.rbegin(), args.rend()));
  } catch (const CLI::ParseError& e) {
    const std::string what = e.what();
    // These tests lean on the wording of CLI11's messages, the option's name standing before the
    // first colon. A wording they do not know is passed on unchanged by the last branch.
    const std::string option = what.substr(0, what.find(':'));
    if (what.find("required") != std::string::npos && what.find("missing") != std::string::npos) {
      error = option + " needs a value";
    } else if (what.find("At Most 1") != std::string::npos) {
      error = option + " is given twice";
    } else {
      error = what;
    }
    return false;
  }
  for (const std::string& extra : app.remaining()) {
    // A lone "-" is let through as an ordinary word.
    if (extra.starts_with("-") && extra != "-") {
      error = "unknown option \"" + extra + "\"";
      return false;
    }
  }
  return true;
}

std::optional<std::string> databaseUri(const std::string& given, bool existing,
                                       std::string& error) {
  if (given.starts_with("sqlite:") || given.starts_with("postgresql://") ||
      given.starts_with("postgres://")) {
    return given;
  }
  constexpr const char* kExpected = "expected sqlite:FILE or postgresql://USER@HOST:PORT/DATABASE";
  // A mistyped scheme or a libpq "key=value" string may hold a password: shown only up to "://",
  // and not at all when it names one.
  if (const auto scheme = given.find("://"); scheme != std::string::npos) {
    error = "--db \"" + given.substr(0, scheme) + "://...\" is no database URI: " + kExpected;
    return std::nullopt;
  }
  if (given.find("password") != std::string::npos || given.find('=') != std::string::npos) {
    error = std::string("--db is no database URI: ") + kExpected;
    return std::nullopt;
  }
  std::error_code ec;
  // The error_code overload keeps a path that cannot be examined from throwing; it then counts as
  // no file.
  if (existing && std::filesystem::is_regular_file(given, ec)) return "sqlite:" + given;
  error = "--db \"" + given + "\" is no database URI" +
          (existing ? " and no file of that name is there" : "") +
          ": did you mean sqlite:" + given + "? (" + kExpected + ")";
  return std::nullopt;
}

}  // namespace brnx6::cli
