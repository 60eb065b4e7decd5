// brnx6 list: the reports of the catalogue, and the criteria a report offers.
#include <cstdio>
#include <string>

#include "engine/library_state.h"
#include "host/cli/commands.h"
#include "host/cli/report_options.h"
#include "reports/balance/RptSACp.h"
#include "reports/frame/frame.h"
#include "reports/frame/procedures.h"
#include "runtime/export_chooser.h"
#include "runtime/text.h"
#include "shell/export.h"
#include "shell/library.h"
#include "shell/mail.h"
#include "shell/utility.h"
#include "windows/criteria_catalogue.h"
#include "windows/dispatch.h"

namespace brnx6::cli {

namespace {

constexpr const char* kHelp =
    "usage: brnx6 list [REPORT]\n"
    "\n"
    "Without a name: the reports of the catalogue, in the order of the parameter window, with\n"
    "the procedure that prints each. With a report's name: the criteria it offers to\n"
    "\"brnx6 report NAME --crit CRITERION=FROM..TO\", with the column each one narrows.\n"
    "\n"
    "Examples:\n"
    "  brnx6 list\n"
    "  brnx6 list \"Balance de Prueba\"\n";

// How the values of a criterion are written on the command line.
const char* valueForm(const QCLRow& row) {
  const std::string campo = nameKey(row.CAMPO);
  if (row.CLASIFICA == "Periodo") return "YYYYMM..YYYYMM";
  if (campo == "FECHACTABLE") return "YYYY-MM-DD..YYYY-MM-DD";
  if (campo == "ANO") return "YYYY..YYYY";
  if (campo == "NIVEL") return "level number";
  if (campo == "TP_INFORME") return "statement layout code";
  if (campo == "PRESUPUESTO") return "budget code";
  return "codes, compared as text";
}

// The dispatch table as `brnx6 report` uses it, to tell which reports have their procedure. Its
// services are never called: nothing runs.
struct Listing {
  HeadlessUi ui;
  LibraryState state;
  Library library{ui};
  Utility utility{state.ZUL, ui};
  HeadlessDestinationChooser destination;
  HeadlessFront front{ui};
  Mailer mailer{ui, MailSettings{}};
  HeadlessExportChooser exportChooser;
  Exporter exporter{ui, exportChooser};
  FrameServices services{
      {library, utility, state.ZUL, state.flags}, destination, front, mailer, exporter};
  DispatchTable table = standardDispatch(services);
};

int reports() {
  Listing listing;
  std::printf("%-32s %-12s %s\n", "REPORT", "PROCEDURE", "");
  for (std::string_view name : reportList()) {
    const DispatchEntry* e = listing.table.find(name);
    const ReportProcedureRow* p = reportProcedure(e->procedure);
    std::string notes;
    if (!e->run) notes = "not available yet";
    if (e->run && p != nullptr && p->exports) notes = "--export";
    std::printf("%-32s %-12s %s\n", std::string(name).c_str(), std::string(e->procedure).c_str(),
                notes.c_str());
  }
  return 0;
}

int criteria(const std::string& report) {
  std::printf("Criteria of \"%s\" (--crit NAME=FROM..TO):\n\n", report.c_str());
  std::printf("%-16s %-14s %-24s %s\n", "NAME", "COLUMN", "VALUES", "");
  for (const QCLRow& row : offeredCriteria(report, "||")) {
    std::printf("%-16s %-14s %-24s %s\n", row.CLASIFICA.c_str(), row.CAMPO.c_str(), valueForm(row),
                row.PROMPT == "1" ? "reference dimension" : "");
  }
  std::printf(
      "\nThe reference dimensions among the criteria given group the report, in the order of\n"
      "the command line.\n");
  return 0;
}

}  // namespace

int runList(const Args& args) {
  if (args.empty()) return reports();
  if (args[0] == "--help" || args[0] == "-h") {
    std::fputs(kHelp, stdout);
    return 0;
  }
  if (args.size() > 1) {
    std::fprintf(stderr, "brnx6 list: one report at a time\n(see \"brnx6 list --help\")\n");
    return 2;
  }
  const std::string report = catalogueReport(args[0]);
  if (report.empty()) {
    std::fprintf(stderr,
                 "brnx6 list: unknown report \"%s\": expected a report name of the catalogue\n",
                 std::string(args[0]).c_str());
    reports();
    return 2;
  }
  return criteria(report);
}

}  // namespace brnx6::cli
