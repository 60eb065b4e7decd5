// The options of `brnx6 report`, read and checked before anything is opened: a bad value is told
// with what was expected, so the user can correct the command at once.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/cli/commands.h"
#include "runtime/destination_chooser.h"
#include "shell/preferences.h"

namespace brnx6::cli {

// One "--crit NAME=FROM..TO": the criterion as the catalogue names it, and its range as the
// criterion form would store it (a "Fecha" day as its serial number).
struct CriterionArg {
  std::string clasifica;
  std::string desde;
  std::string hasta;
  bool code = false;  // codes compared as text (accounts, cost centres ...)
  std::string given;  // "Cuenta=1105..1105", as given, with the catalogue's name
};

// What standard output carries: the pages as text, the PDF, the exported lines as CSV, or
// nothing (the report went to files or a printer).
enum class Output { None, Text, Pdf, Csv };

// Where the database, the company and the user come from when no option gives them.
struct SignOnDefaults {
  std::string db = "sqlite:demo.db";  // the demo company of "make demo"
  std::string company = "01";
  std::string user;  // empty: the session's own user (shell/signon.h)
};

// The environment (BRNX6_DB, BRNX6_COMPANY, BRNX6_USER) over the keys db, company and user of the
// section [brnx6] of the INI file, over the built-in defaults. `env` reads a variable (getenv).
SignOnDefaults signOnDefaults(const std::function<const char*(const char*)>& env,
                              const Preferences& ini);

struct ReportOptions {
  std::string report;  // as the catalogue writes it ("Balance de Prueba")
  std::string db;
  std::string company;
  std::string user;
  std::string tipo = "1";  // "1 -Resumido", the first form the window offers
  bool zeros = false;
  std::vector<CriterionArg> criteria;  // in priority order
  DestinationSettings destination;     // its pdf "-" when the PDF goes to standard output
  std::string exportFile;              // "-" when the CSV goes to standard output
  bool exportUtf8 = false;             // a CSV or TXT export in UTF-8 (with a byte-order mark)
  std::string traceFile;
  Output output = Output::None;
  bool quiet = false;
  bool help = false;
};

// A bound of "Periodo": six digits of year and month, the month 01 to 12 or 13, the year-end
// closing.
bool periodBound(std::string_view v);

// The report name of the catalogue that `name` names, compared without regard to case or
// trailing blanks; empty when none does.
std::string catalogueReport(std::string_view name);

// The options, or nothing with the reason in `error`. "--help" anywhere answers options with
// `help` set and nothing else checked.
std::optional<ReportOptions> parseReportOptions(const Args& args, const SignOnDefaults& defaults,
                                                std::string& error);

// For a code range whose bounds are equal or reversed as text, the range that reaches the codes
// under its upper code: "1105..1105" gives 1105..11059999999999999999 (the codes under 1105),
// "1105..11" 1105..11999999999999999999 (from 1105 to the last code under 11), "5..41" turned
// round. Nothing for any other range.
struct RangeUnder {
  std::string code;   // the code whose codes under it the range reaches: "1105", "11"
  std::string range;  // "1105..11059999999999999999"
};
std::optional<RangeUnder> rangeUnder(const CriterionArg& c);

}  // namespace brnx6::cli
