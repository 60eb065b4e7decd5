// brnx6 list: the reports of the catalogue, and the criteria a report offers.
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/library_state.h"
#include "host/cli/commands.h"
#include "host/cli/options.h"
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
    "usage: brnx6 list [REPORT] [--format table|json|names]\n"
    "\n"
    "Without a name: the reports of the catalogue, in the order of the parameter window, with\n"
    "the procedure that prints each. With a report's name: the criteria it offers to\n"
    "\"brnx6 report NAME --crit CRITERION=FROM..TO\", with the column each one narrows.\n"
    "\n"
    "Options:\n"
    "  --format FORMAT   table (the default, for reading), json (for scripts: an array of the\n"
    "                    reports, or an object with the report's criteria) or names (one name\n"
    "                    a line, as the shell's completion reads them)\n"
    "  -h, --help        this text\n"
    "\n"
    "Examples:\n"
    "  brnx6 list\n"
    "      the reports of the catalogue\n"
    "  brnx6 list \"Balance de Prueba\"\n"
    "      the criteria of the trial balance\n"
    "  brnx6 list --format json\n"
    "      the reports as JSON\n";

// How the values of a criterion are written on the command line.
const char* valueForm(const QCLRow& row) {
  // Periodo is recognised by its CLASIFICA, the others by their column in the form nameKey gives,
  // which is why the literals are in capitals. A column that matches none falls through to the
  // plain code range, so a new kind of value needs its own line here.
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
  // The order of these members matters: C++ initialises them as declared, and the later ones take
  // references to the earlier ones, ending with the table built from services. Moving one up would
  // hand out a reference to an object not yet constructed.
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
  // No ReportRun is passed, unlike in runReport, since there is no outcome to collect.
  DispatchTable table = standardDispatch(services);
};

// The text followed by blanks up to `width` characters, counting characters rather than bytes,
// so that a column stays straight under a name with accents ("Año").
std::string padded(std::string_view text, std::size_t width) {
  // "Año" is three characters in four UTF-8 bytes, so for a width of 16 it gets 13 blanks, where
  // printf's own %-16s would count bytes and add 12. A text longer than the width is kept whole,
  // not cut.
  std::string out(text);
  const std::size_t length = utf8Length(text);
  if (length < width) out.append(width - length, ' ');
  return out;
}

enum class Format { Table, Json, Names };

// dump indents by two spaces, and throws when a string is not valid UTF-8.
void printJson(const nlohmann::json& j) {
  std::printf("%s\n", j.dump(2).c_str());
}

// Walks the catalogue in its own order. Table and Names print as they go, while Json collects the
// rows first, because the output must be one array.
int reports(Format format) {
  Listing listing;
  nlohmann::json all = nlohmann::json::array();
  if (format == Format::Table) std::printf("%-32s %-12s %s\n", "REPORT", "PROCEDURE", "");
  for (std::string_view name : reportList()) {
    // Each name of reportList() must have an entry in the dispatch table, as e is used directly; a
    // report added to the one has to be added to the other.
    const DispatchEntry* e = listing.table.find(name);
    // A procedure without a row gives null here, which counts below as offering no export.
    const ReportProcedureRow* p = reportProcedure(e->procedure);
    const bool available = static_cast<bool>(e->run);
    // A report that cannot run is not said to export, even when its procedure's row says so.
    const bool exports = available && p != nullptr && p->exports;
    switch (format) {
      case Format::Table:
        // The name goes through padded for its accents. The procedure is copied into a std::string
        // because %s needs a terminated text.
        std::printf("%s %-12s %s\n", padded(name, 32).c_str(), std::string(e->procedure).c_str(),
                    !available ? "not available yet"
                    : exports  ? "--export"
                               : "");
        break;
      case Format::Json:
        // The list of pairs becomes a JSON object. nlohmann::json keeps keys sorted, so they print
        // as available, exports, procedure, report, whatever the order here.
        all.push_back({{"report", name},
                       {"procedure", e->procedure},
                       {"available", available},
                       {"exports", exports}});
        break;
      case Format::Names:
        std::printf("%s\n", std::string(name).c_str());
        break;
    }
  }
  // With no reports this still prints an empty array, which a script can parse.
  if (format == Format::Json) printJson(all);
  return 0;
}

// Expects the catalogue's own spelling of the report, which runList obtains from catalogueReport.
// Each format prints the same rows of offeredCriteria.
int criteria(const std::string& report, Format format) {
  const std::vector<QCLRow> offered = offeredCriteria(report, "||");
  if (format == Format::Json) {
    nlohmann::json list = nlohmann::json::array();
    for (const QCLRow& row : offered) {
      list.push_back({{"name", row.CLASIFICA.str()},
                      {"column", row.CAMPO.str()},
                      {"values", valueForm(row)},
                      {"reference_dimension", row.PROMPT == "1"}});
    }
    printJson({{"report", report}, {"criteria", list}});
    return 0;
  }
  if (format == Format::Names) {
    for (const QCLRow& row : offered) std::printf("%s\n", row.CLASIFICA.c_str());
    return 0;
  }
  std::printf("Criteria of \"%s\" (--crit NAME=FROM..TO):\n\n", report.c_str());
  std::printf("%-16s %-14s %-24s %s\n", "NAME", "COLUMN", "VALUES", "");
  for (const QCLRow& row : offered) {
    // The values come from valueForm, whose texts are plain ASCII of at most 23 characters, so
    // %-24s keeps that column straight without padded.
    std::printf("%s %s %-24s %s\n", padded(row.CLASIFICA.str(), 16).c_str(),
                padded(row.CAMPO.str(), 14).c_str(), valueForm(row),
                row.PROMPT == "1" ? "reference dimension" : "");
  }
  std::printf(
      "\nThe reference dimensions among the criteria given group the report, in the order of\n"
      "the command line.\n");
  return 0;
}

int bad(const std::string& message) {
  std::fprintf(stderr, "brnx6 list: %s\n(see \"brnx6 list --help\")\n", message.c_str());
  return 2;
}

}  // namespace

// Chooses between the two listings: without a name the whole catalogue, with one name that
// report's criteria.
int runList(const Args& args) {
  if (asksForHelp(args)) {
    std::printf("%s\n%s", kHelp, kExitStatus);
    return 0;
  }
  CLI::App app;
  // A vector, so that a second name is collected and refused below in this command's own words.
  std::vector<std::string> names;
  std::string formatName = "table";
  app.add_option("report", names);
  app.add_option("--format", formatName);
  if (std::string error; !parseOptions(app, args, error)) return bad(error);
  const std::string f = nameKey(formatName);
  // An unknown word lands on Table too, and the next check tells it apart: "xml" gives Table while
  // f is "XML", not "TABLE", and is refused. The comparison uses nameKey's form, the message the
  // word as typed.
  const Format format = f == "JSON" ? Format::Json : f == "NAMES" ? Format::Names : Format::Table;
  if (format == Format::Table && f != "TABLE") {
    return bad("--format \"" + formatName +
               "\" is not a list format: expected table, json or names");
  }
  if (names.empty()) return reports(format);
  if (names.size() > 1) return bad("one report at a time");
  // Gives the name as the catalogue writes it, or an empty string when it has none such.
  const std::string report = catalogueReport(names[0]);
  if (report.empty()) {
    std::fprintf(stderr,
                 "brnx6 list: unknown report \"%s\": expected a report name of the catalogue\n",
                 names[0].c_str());
    return 2;
  }
  return criteria(report, format);
}

}  // namespace brnx6::cli
