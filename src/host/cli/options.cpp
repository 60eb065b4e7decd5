/*
 * Looks for a help request and parses a command's arguments with CLI11, turning its exceptions
 * into a false result with a message. Help is a separate scan because parseOptions removes CLI11's
 * own help flag.
 */
#include "host/cli/options.h"

namespace brnx6::cli {

bool asksForHelp(const Args& args) {
  for (std::string_view a : args) {
    if (a == "--") return false;
    if (a == "--help" || a == "-h") return true;
  }
  return false;
}

bool parseOptions(CLI::App& app, const Args& args, std::string& error) {
  app.set_help_flag();
  app.allow_extras(true);
  try {
    // CLI11 takes a vector of arguments in reverse order, last one first, hence rbegin and rend.
    app.parse(std::vector<std::string>(args.rbegin(), args.rend()));
  } catch (const CLI::ParseError& e) {
    const std::string what = e.what();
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
    if (extra.starts_with("-") && extra != "-") {
      error = "unknown option \"" + extra + "\"";
      return false;
    }
  }
  return true;
}

}  // namespace brnx6::cli
