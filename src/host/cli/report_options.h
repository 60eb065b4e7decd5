// The options of `brnx6 report`, read and checked before anything is opened: a bad value is told
// with what was expected, so the user can correct the command at once.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/cli/commands.h"
#include "runtime/destination_chooser.h"

namespace brnx6::cli {

// One "--crit NAME=FROM..TO": the criterion as the catalogue names it, and its range as the
// criterion form would store it (a "Fecha" day as its serial number).
struct CriterionArg {
  std::string clasifica;
  std::string desde;
  std::string hasta;
};

struct ReportOptions {
  std::string report;  // as the catalogue writes it ("Balance de Prueba")
  std::string db = "sqlite:demo.db";
  std::string company = "01";
  std::string user;        // empty: the session's own user (shell/signon.h)
  std::string tipo = "1";  // "1 -Resumido", the first form the window offers
  bool zeros = false;
  std::vector<CriterionArg> criteria;  // in priority order
  DestinationSettings destination;
  std::string exportFile;
  std::string traceFile;
  bool quiet = false;
  bool help = false;
};

// The report name of the catalogue that `name` names, compared without regard to case or
// trailing blanks; empty when none does.
std::string catalogueReport(std::string_view name);

// The options, or nothing with the reason in `error`. "--help" anywhere answers options with
// `help` set and nothing else checked.
std::optional<ReportOptions> parseReportOptions(const Args& args, std::string& error);

}  // namespace brnx6::cli
