#include "host/cli/report_options.h"

#include <algorithm>
#include <cctype>

#include "runtime/dates.h"
#include "runtime/export_chooser.h"
#include "runtime/text.h"
#include "shell/globals.h"
#include "windows/criteria_catalogue.h"
#include "windows/dispatch.h"

namespace brnx6::cli {

namespace {

bool allDigits(std::string_view s) {
  return !s.empty() &&
         std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

std::string quoted(std::string_view s) {
  return "\"" + std::string(s) + "\"";
}

// A bound of "Periodo": six digits of year and month, the month 01 to 12 or 13, the year-end
// closing.
bool periodBound(std::string_view v) {
  if (v.size() != 6 || !allDigits(v)) return false;
  const int month = std::stoi(std::string(v.substr(4)));
  return month >= 1 && month <= 13;
}

// A bound of "Fecha", yyyy-mm-dd, as the day's serial number; 0 when it is no real date.
Date dateBound(std::string_view v) {
  if (v.size() != 10 || v[4] != '-' || v[7] != '-') return 0;
  const std::string_view y = v.substr(0, 4), m = v.substr(5, 2), d = v.substr(8, 2);
  if (!allDigits(y) || !allDigits(m) || !allDigits(d)) return 0;
  return dateFromYMD(std::stoi(std::string(y)), std::stoi(std::string(m)),
                     std::stoi(std::string(d)));
}

// Checks the bounds the criterion's column needs and puts them in the form the engine compares.
bool checkBounds(const QCLRow& row, CriterionArg& c, std::string& error) {
  const std::string campo = nameKey(row.CAMPO);
  const std::string what = "--crit " + c.clasifica + "=" + c.desde + ".." + c.hasta;
  if (row.CLASIFICA == "Periodo") {
    for (const std::string& b : {c.desde, c.hasta}) {
      if (!periodBound(b)) {
        error = "the period " + quoted(b) + " in " + what +
                " is not six digits of year and month: expected YYYYMM, month 01 to 13 "
                "(13 is the year-end closing), e.g. 202501";
        return false;
      }
    }
  } else if (campo == "ANO") {
    for (const std::string& b : {c.desde, c.hasta}) {
      if (b.size() != 4 || !allDigits(b)) {
        error = "the year " + quoted(b) + " in " + what + " is not four digits, e.g. 2025";
        return false;
      }
    }
  } else if (campo == "NIVEL") {
    for (const std::string& b : {c.desde, c.hasta}) {
      if (b.size() > 2 || !allDigits(b)) {
        error = "the level " + quoted(b) + " in " + what +
                " is not a level number of the chart, e.g. 3";
        return false;
      }
    }
  } else if (campo == "FECHACTABLE") {
    for (std::string* b : {&c.desde, &c.hasta}) {
      const Date d = dateBound(*b);
      if (d == 0) {
        error = "the date " + quoted(*b) + " in " + what + " is not a date: expected YYYY-MM-DD";
        return false;
      }
      *b = std::to_string(d);
    }
  }
  return true;
}

// "--crit NAME=FROM..TO" or "--crit NAME=VALUE" (both bounds the same), against the criteria the
// report offers.
bool criterion(std::string_view text, const std::vector<QCLRow>& offered,
               std::vector<CriterionArg>& out, std::string& error) {
  const auto eq = text.find('=');
  const std::string_view name = trim(eq == std::string_view::npos ? text : text.substr(0, eq));
  if (eq == std::string_view::npos || name.empty()) {
    error = "--crit " + quoted(text) + " is not NAME=FROM..TO, e.g. --crit Periodo=202501..202512";
    return false;
  }
  const QCLRow* row = nullptr;
  for (const QCLRow& r : offered) {
    if (sameName(r.CLASIFICA, name)) row = &r;
  }
  if (row == nullptr) {
    std::string names;
    for (const QCLRow& r : offered) names += (names.empty() ? "" : ", ") + r.CLASIFICA.str();
    error = "the criterion " + quoted(name) + " is not one of this report's: expected one of " +
            names + " (see \"brnx6 list REPORT\")";
    return false;
  }
  for (const CriterionArg& c : out) {
    if (c.clasifica == row->CLASIFICA.str()) {
      error = "the criterion " + quoted(row->CLASIFICA) + " is given twice";
      return false;
    }
  }
  const std::string_view range = trim(text.substr(eq + 1));
  CriterionArg c;
  c.clasifica = row->CLASIFICA.str();
  const auto dots = range.find("..");
  if (dots == std::string_view::npos) {
    c.desde = c.hasta = std::string(range);
  } else {
    c.desde = std::string(trim(range.substr(0, dots)));
    c.hasta = std::string(trim(range.substr(dots + 2)));
  }
  if (c.desde.empty() || c.hasta.empty() || c.hasta.find("..") != std::string::npos) {
    error = "the range " + quoted(range) + " of " + quoted(c.clasifica) +
            " is malformed: expected FROM..TO with both bounds, or a single value";
    return false;
  }
  // The criterion's bounds hold 20 characters; a longer one would be cut and compare wrongly.
  for (const std::string& b : {c.desde, c.hasta}) {
    if (utf8Length(b) > CString<21>::kWidth) {
      error = "the bound " + quoted(b) + " of " + quoted(c.clasifica) +
              " is longer than the 20 characters a criterion holds";
      return false;
    }
  }
  if (!checkBounds(*row, c, error)) return false;
  out.push_back(std::move(c));
  return true;
}

}  // namespace

std::string catalogueReport(std::string_view name) {
  for (std::string_view r : reportList()) {
    if (sameName(r, name)) return std::string(r);
  }
  return {};
}

std::optional<ReportOptions> parseReportOptions(const Args& args, std::string& error) {
  ReportOptions o;
  for (std::string_view a : args) {
    if (a == "--help" || a == "-h") {
      o.help = true;
      return o;
    }
  }
  std::vector<std::string_view> crits;
  std::string_view dest, tmpfile, pdf;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    const auto value = [&](std::string_view& out) {
      if (i + 1 >= args.size()) {
        error = std::string(arg) + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string_view v;
    if (arg == "--db") {
      if (!value(v)) return std::nullopt;
      o.db = std::string(v);
    } else if (arg == "--company") {
      if (!value(v)) return std::nullopt;
      o.company = std::string(trim(v));
    } else if (arg == "--user") {
      if (!value(v)) return std::nullopt;
      o.user = std::string(trim(v));
    } else if (arg == "--tipo") {
      if (!value(v)) return std::nullopt;
      if (v != "1" && v != "2") {
        error = "--tipo " + quoted(v) +
                " is not a report form: expected 1 (Resumido) or 2 "
                "(Detallado)";
        return std::nullopt;
      }
      o.tipo = std::string(v);
    } else if (arg == "--ceros") {
      o.zeros = true;
    } else if (arg == "--crit") {
      if (!value(v)) return std::nullopt;
      crits.push_back(v);
    } else if (arg == "--dest") {
      if (!value(dest)) return std::nullopt;
    } else if (arg == "--tmpfile") {
      if (!value(tmpfile)) return std::nullopt;
    } else if (arg == "--pdf") {
      if (!value(pdf)) return std::nullopt;
    } else if (arg == "--export") {
      if (!value(v)) return std::nullopt;
      o.exportFile = std::string(v);
    } else if (arg == "--trace") {
      if (!value(v)) return std::nullopt;
      o.traceFile = std::string(v);
    } else if (arg == "--quiet" || arg == "-q") {
      o.quiet = true;
    } else if (arg.starts_with("-")) {
      error = "unknown option " + quoted(arg);
      return std::nullopt;
    } else if (o.report.empty()) {
      o.report = catalogueReport(arg);
      if (o.report.empty()) {
        error = "unknown report " + quoted(arg) +
                ": expected a report name of the catalogue, e.g. \"Balance de Prueba\" (see "
                "\"brnx6 list\")";
        return std::nullopt;
      }
    } else {
      error = "one report at a time: " + quoted(arg) + " follows " + quoted(o.report);
      return std::nullopt;
    }
  }
  if (o.report.empty()) {
    error =
        "which report? Name one of the catalogue, e.g. \"Balance de Prueba\" (see "
        "\"brnx6 list\")";
    return std::nullopt;
  }
  if (o.company.empty()) {
    error = "--company needs a company code, e.g. 01";
    return std::nullopt;
  }

  const std::vector<QCLRow> offered = offeredCriteria(o.report, "||");
  for (std::string_view c : crits) {
    if (!criterion(c, offered, o.criteria, error)) return std::nullopt;
  }

  std::optional<DestinationSettings> settings = destinationFromArguments(dest, tmpfile, pdf, error);
  if (!settings) return std::nullopt;
  // The host keeps the base of the output files in 60 characters: a longer one would be cut and
  // the files written under another name.
  if (utf8Length(settings->file) > String<60>::kWidth) {
    error = "--tmpfile " + quoted(settings->file) +
            " is longer than the 60 characters the output file base holds: give a shorter path";
    return std::nullopt;
  }
  o.destination = std::move(*settings);

  if (!o.exportFile.empty() && exportFormatOf(o.exportFile).empty()) {
    error = "--export " + quoted(o.exportFile) +
            " names no export format: expected a file ending in .xlsx, .csv, .txt, .html, .htm, "
            ".rtf or .xml";
    return std::nullopt;
  }
  return o;
}

}  // namespace brnx6::cli
