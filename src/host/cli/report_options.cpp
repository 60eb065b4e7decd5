/*
 * Turns the words of a report command into checked report options, or into a message in error at
 * the first fault found. Sign-on defaults go in first and the command line overrides them; then
 * the report name is resolved, because the criteria it offers decide which --crit arguments are
 * valid. Each criterion is split at its signs, matched to an offered row and checked by the column
 * behind that row. What standard output carries is settled last, since it depends on the
 * destination and the export file together.
 */
#include "host/cli/report_options.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "host/cli/options.h"
#include "runtime/dates.h"
#include "runtime/export_chooser.h"
#include "runtime/text.h"
#include "shell/globals.h"
#include "windows/criteria_catalogue.h"
#include "windows/dispatch.h"

namespace brnx6::cli {

namespace {

// Empty text is refused, so a caller that has also limited the length can hand the text to
// std::stoi without it throwing. The lambda takes unsigned char because std::isdigit is undefined
// for negative values, which bytes above 127 can be.
bool allDigits(std::string_view s) {
  return !s.empty() &&
         std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

std::string inQuotes(std::string_view s) {
  return "\"" + std::string(s) + "\"";
}

// A bound of "Fecha", yyyy-mm-dd, as the day's serial number; 0 when it is no real date.
Date dateBound(std::string_view v) {
  // The length test comes first and keeps the indexing and the cuts below inside the text;
  // "2025-1-5" stops here.
  if (v.size() != 10 || v[4] != '-' || v[7] != '-') return 0;
  const std::string_view y = v.substr(0, 4), m = v.substr(5, 2), d = v.substr(8, 2);
  // std::stoi alone would accept a sign or leading blanks, as in "+1", and would throw on letters.
  if (!allDigits(y) || !allDigits(m) || !allDigits(d)) return 0;
  return dateFromYMD(std::stoi(std::string(y)), std::stoi(std::string(m)),
                     std::stoi(std::string(d)));
}

// Checks the bounds the criterion's column needs and puts them in the form the engine compares.
bool checkBounds(const QCLRow& row, CriterionArg& c, std::string& error) {
  const std::string campo = nameKey(row.CAMPO);
  // Composed before the date branch overwrites the bounds, so that messages show the dates as
  // typed and not their serial numbers.
  const std::string what = "--crit " + c.clasifica + "=" + c.desde + ".." + c.hasta;
  if (row.CLASIFICA == "Periodo") {
    for (const std::string& b : {c.desde, c.hasta}) {
      if (!periodBound(b)) {
        error = "the period " + inQuotes(b) + " in " + what +
                " is not six digits of year and month: expected YYYYMM, month 01 to 13 "
                "(13 is the year-end closing), e.g. 202501";
        return false;
      }
    }
    // Both bounds are six digits by now, so comparing them as text gives the order in time:
    // "202412" sorts before "202501".
    if (c.hasta < c.desde) {
      error = "the periods in " + what + " are reversed: the first must not be after the second";
      return false;
    }
  } else if (campo == "ANO") {
    for (const std::string& b : {c.desde, c.hasta}) {
      if (b.size() != 4 || !allDigits(b)) {
        error = "the year " + inQuotes(b) + " in " + what + " is not four digits, e.g. 2025";
        return false;
      }
    }
    if (c.hasta < c.desde) {
      error = "the years in " + what + " are reversed: the first must not be after the second";
      return false;
    }
  } else if (campo == "NIVEL") {
    for (const std::string& b : {c.desde, c.hasta}) {
      // One or two digits pass. The two ends are compared as numbers below, so "3..03" counts as a
      // single level.
      if (b.size() > 2 || !allDigits(b)) {
        error = "the level " + inQuotes(b) + " in " + what +
                " is not a level number of the chart, e.g. 3";
        return false;
      }
    }
    // The report prints the accounts down to one level: a range would be cut to its first end.
    if (toLong(c.desde) != toLong(c.hasta)) {
      error = what +
              " is a range, and the report prints the accounts down to one level: give "
              "one, e.g. --crit Nivel=" +
              c.hasta;
      return false;
    }
  } else if (campo == "FECHACTABLE") {
    // Pointers rather than the copies used in the other branches, because each bound is replaced
    // in c by its serial number.
    for (std::string* b : {&c.desde, &c.hasta}) {
      const Date d = dateBound(*b);
      if (d == 0) {
        error = "the date " + inQuotes(*b) + " in " + what + " is not a date: expected YYYY-MM-DD";
        return false;
      }
      *b = std::to_string(d);
    }
    // Serial numbers have no fixed width, so they must be compared as numbers: as text, "10000"
    // would sort before "9999".
    if (std::stol(c.hasta) < std::stol(c.desde)) {
      error = "the dates in " + what + " are reversed: the first must not be after the second";
      return false;
    }
  } else {
    // Any other column holds codes. Neither their form nor their order is checked here; the flag
    // lets rangeUnder work out a range for equal or reversed bounds.
    c.code = true;
  }
  return true;
}

// "--crit NAME=FROM..TO" or "--crit NAME=VALUE" (both bounds the same), against the criteria the
// report offers.
bool criterion(std::string_view text, const std::vector<QCLRow>& offered,
               std::vector<CriterionArg>& out, std::string& error) {
  // Only the first equals sign separates name from range; a later one stays part of the bound.
  const auto eq = text.find('=');
  const std::string_view name = trim(eq == std::string_view::npos ? text : text.substr(0, eq));
  if (eq == std::string_view::npos || name.empty()) {
    error =
        "--crit " + inQuotes(text) + " is not NAME=FROM..TO, e.g. --crit Periodo=202501..202512";
    return false;
  }
  const QCLRow* row = nullptr;
  for (const QCLRow& r : offered) {
    if (sameName(r.CLASIFICA, name)) row = &r;
  }
  if (row == nullptr) {
    std::string names;
    for (const QCLRow& r : offered) names += (names.empty() ? "" : ", ") + r.CLASIFICA.str();
    error = "the criterion " + inQuotes(name) + " is not one of this report's: expected one of " +
            names + " (see \"brnx6 list REPORT\")";
    return false;
  }
  for (const CriterionArg& c : out) {
    // Stored criteria carry the report's own spelling, so a repeat is caught even when the two
    // were typed differently but sameName matches both.
    if (c.clasifica == row->CLASIFICA.str()) {
      error = "the criterion " + inQuotes(row->CLASIFICA) + " is given twice";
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
  // The split is at the first "..", so "1..2..3" leaves "2..3" as the upper bound and is refused
  // here, as are "..5", "5.." and an empty value.
  if (c.desde.empty() || c.hasta.empty() || c.hasta.find("..") != std::string::npos) {
    error = "the range " + inQuotes(range) + " of " + inQuotes(c.clasifica) +
            " is malformed: expected FROM..TO with both bounds, or a single value";
    return false;
  }
  // The criterion's bounds hold 20 characters; a longer one would be cut and compare wrongly.
  for (const std::string& b : {c.desde, c.hasta}) {
    if (utf8Length(b) > CString<21>::kWidth) {
      error = "the bound " + inQuotes(b) + " of " + inQuotes(c.clasifica) +
              " is longer than the 20 characters a criterion holds";
      return false;
    }
  }
  // Keeps the range as typed, apart from outer blanks, because checkBounds may rewrite c.desde and
  // c.hasta.
  c.given = c.clasifica + "=" + std::string(range);
  if (!checkBounds(*row, c, error)) return false;
  // Appended only after every check has passed, so a refused criterion never reaches the list.
  out.push_back(std::move(c));
  return true;
}

// What standard output carries: "--format", "--pdf -" or "--export -", or the pages as text when
// nothing else writes the report anywhere.
std::optional<ReportOptions> withOutput(ReportOptions o, const std::string& format,
                                        std::string& error) {
  std::vector<Output> asked;
  if (!format.empty()) {
    const std::string f = nameKey(format);
    if (f == "TEXT") {
      asked.push_back(Output::Text);
    } else if (f == "PDF") {
      asked.push_back(Output::Pdf);
    } else if (f == "CSV") {
      asked.push_back(Output::Csv);
    } else {
      error =
          "--format " + inQuotes(format) + " is not an output format: expected text, pdf or csv";
      return std::nullopt;
    }
  }
  if (o.destination.pdf == "-") asked.push_back(Output::Pdf);
  if (o.exportFile == "-") asked.push_back(Output::Csv);
  // std::unique drops only neighbouring duplicates, hence the sort. "--format pdf" with "--pdf -"
  // asks for the same thing twice and collapses to one entry; "--format csv" with "--pdf -" leaves
  // two and fails.
  std::sort(asked.begin(), asked.end());
  asked.erase(std::unique(asked.begin(), asked.end()), asked.end());
  if (asked.size() > 1) {
    error = "standard output carries one thing: --format, --pdf - and --export - ask for two";
    return std::nullopt;
  }
  const std::string& dest = o.destination.destination;
  // Counts only when nothing asked for standard output: "--export a.xlsx" alone gives
  // Output::None, while no output option and the screen as destination give Output::Text.
  const bool writesElsewhere =
      !sameName(dest, kDestScreen) || !o.destination.pdf.empty() || !o.exportFile.empty();
  o.output = !asked.empty() ? asked.front() : writesElsewhere ? Output::None : Output::Text;
  // Writes the choice back as a dash, so "--format pdf" leaves the same setting as "--pdf -"; the
  // next line does likewise for CSV.
  if (o.output == Output::Pdf) o.destination.pdf = "-";
  if (o.output == Output::Csv) o.exportFile = "-";
  return o;
}

}  // namespace

// The year is free, but the month must be 1 to 13: "202513" passes, "202500" and "202514" do not.
bool periodBound(std::string_view v) {
  if (v.size() != 6 || !allDigits(v)) return false;
  const int month = std::stoi(std::string(v.substr(4)));
  return month >= 1 && month <= 13;
}

// Gives back the catalogue's own spelling of the name, or empty text when no entry matches, which
// parseReportOptions reports as an unknown report.
std::string catalogueReport(std::string_view name) {
  for (std::string_view r : reportList()) {
    if (sameName(r, name)) return std::string(r);
  }
  return {};
}

SignOnDefaults signOnDefaults(const std::function<const char*(const char*)>& env,
                              const Preferences& ini) {
  SignOnDefaults d;
  // The environment wins over the stored preference, and value keeps its initial content when
  // neither has one. Blank text counts as absent in both, so a BRNX6_DB of spaces falls through to
  // the "db" key. The null test must precede trim, as a string view cannot be built from a null
  // pointer.
  const auto pick = [&](std::string& value, const char* variable, const char* key) {
    if (const char* v = env(variable); v != nullptr && !trim(v).empty()) {
      value = std::string(trim(v));
    } else if (std::optional<std::string> stored = ini.fetch("brnx6", key);
               stored && !trim(*stored).empty()) {
      value = std::string(trim(*stored));
    }
  };
  pick(d.db, "BRNX6_DB", "db");
  pick(d.company, "BRNX6_COMPANY", "company");
  pick(d.user, "BRNX6_USER", "user");
  return d;
}

std::optional<RangeUnder> rangeUnder(const CriterionArg& c) {
  // Bounds already in ascending order need no suggestion; only a single code or a reversed pair
  // goes on.
  if (!c.code || c.desde < c.hasta) return std::nullopt;
  std::string low = c.desde, high = c.hasta;
  // A reversed pair is swapped unless the first code lies under the second: "21..11" becomes low
  // "11" and high "21", but "1105..11" keeps its order, since filling up "11" places it after
  // "1105".
  if (c.desde != c.hasta && !c.desde.starts_with(c.hasta)) std::swap(low, high);
  // Codes compare as text, so those under a code sort between it and the code followed by the
  // highest character for the criterion's 20: "9" for codes of digits, "z" for any other.
  RangeUnder r{high, {}};
  const char fill = allDigits(high) ? '9' : 'z';
  // With a width of 20, "11" gains eighteen nines. The test also keeps the unsigned subtraction
  // from wrapping, since size() counts bytes and a code of accented letters can have more than 20.
  // r already holds the code without the fill.
  if (high.size() < CString<21>::kWidth) high.append(CString<21>::kWidth - high.size(), fill);
  r.range = low + ".." + high;
  return r;
}

std::optional<ReportOptions> parseReportOptions(const Args& args, const SignOnDefaults& defaults,
                                                std::string& error) {
  ReportOptions o;
  // Help returns before anything is validated, so it works without a report, company or database;
  // the other fields keep their initial values.
  if (asksForHelp(args)) {
    o.help = true;
    return o;
  }
  // Set before parsing because the options below are bound to these same fields, and CLI11 leaves
  // a bound variable alone when its option is absent.
  o.db = defaults.db;
  o.company = defaults.company;
  o.user = defaults.user;

  // Every --crit takes one value; a word that is no option names the report.
  CLI::App app;
  std::vector<std::string> names, crits;
  std::string dest, tmpfile, pdf, format, encoding;
  // Bound to a list so that a second name reaches the loop below and gets its own message.
  app.add_option("report", names);
  app.add_option("--db", o.db);
  app.add_option("--company", o.company);
  app.add_option("--user", o.user);
  app.add_option("--tipo", o.tipo);
  app.add_flag("--ceros", o.zeros);
  // CLI11 lets an option bound to a vector take several words, so without this "--crit Nivel=3"
  // could swallow the report name after it.
  app.add_option("--crit", crits)->allow_extra_args(false);  // one value each time
  app.add_option("--dest", dest);
  app.add_option("--tmpfile", tmpfile);
  app.add_option("--pdf", pdf);
  app.add_option("--export", o.exportFile);
  app.add_option("--encoding", encoding);
  app.add_option("--trace", o.traceFile);
  app.add_option("--format", format);
  app.add_flag("-q,--quiet", o.quiet);
  if (!parseOptions(app, args, error)) return std::nullopt;
  for (const std::string& name : names) {
    if (!o.report.empty()) {
      error = "one report at a time: " + inQuotes(name) + " follows " + inQuotes(o.report);
      return std::nullopt;
    }
    o.report = catalogueReport(name);
    if (o.report.empty()) {
      error = "unknown report " + inQuotes(name) +
              ": expected a report name of the catalogue, e.g. \"Balance de Prueba\" (see "
              "\"brnx6 list\")";
      return std::nullopt;
    }
  }
  if (o.report.empty()) {
    error =
        "which report? Name one of the catalogue, e.g. \"Balance de Prueba\" (see "
        "\"brnx6 list\")";
    return std::nullopt;
  }
  const std::optional<std::string> uri = databaseUri(std::string(trim(o.db)), true, error);
  if (!uri) return std::nullopt;
  o.db = *uri;
  o.company = std::string(trim(o.company));
  o.user = std::string(trim(o.user));
  // Tested after trimming, so a company of blanks is refused too. An empty user is let through.
  if (o.company.empty()) {
    error = "--company needs a company code, e.g. 01";
    return std::nullopt;
  }
  // A database's codes are UTF-8 text; bytes that are none would reach its server as such.
  for (const auto& [option, value] : {std::pair{"--company", &o.company}, {"--user", &o.user}}) {
    for (std::size_t i = 0; i < value->size();) {
      const Utf8Char c = utf8At(*value, i);
      if (!c.valid) {
        error = std::string(option) + " " + inQuotes(visibleText(*value)) +
                " is not UTF-8 text: expected a code such as 01";
        return std::nullopt;
      }
      i += c.length;
    }
  }
  if (o.tipo != "1" && o.tipo != "2") {
    error = "--tipo " + inQuotes(o.tipo) + " is not a report form: expected 1 (Resumido) or 2 " +
            "(Detallado)";
    return std::nullopt;
  }

  // Needs the catalogue's spelling of the report, so it must follow the name lookup. Criteria are
  // then checked in the order given, each against those already accepted in o.criteria.
  const std::vector<QCLRow> offered = offeredCriteria(o.report, "||");
  for (std::string_view c : crits) {
    if (!criterion(c, offered, o.criteria, error)) return std::nullopt;
  }

  std::optional<DestinationSettings> settings = destinationFromArguments(dest, tmpfile, pdf, error);
  if (!settings) return std::nullopt;
  // Taken from the field's own type, so the limit follows any change of its size; the length is
  // compared in characters, not bytes.
  constexpr std::size_t kLongestBase = decltype(Zul::TMPFILE)::kWidth;
  if (utf8Length(settings->file) > kLongestBase) {
    error = "--tmpfile " + inQuotes(settings->file) + " is longer than the " +
            std::to_string(kLongestBase) + " characters a path may have";
    return std::nullopt;
  }
  o.destination = std::move(*settings);

  // A dash has no file ending to judge, so it skips this test and withOutput turns it into CSV on
  // standard output.
  if (!o.exportFile.empty() && o.exportFile != "-" && exportFormatOf(o.exportFile).empty()) {
    error = "--export " + inQuotes(o.exportFile) +
            " names no export format: expected a file ending in .xlsx, .csv, .txt, .html, .htm, "
            ".rtf or .xml, or - for CSV on standard output";
    return std::nullopt;
  }
  // Without --encoding the key is empty and matches neither branch, leaving o.exportUtf8 at its
  // initial value, as the Latin-1 names do.
  const std::string code = nameKey(encoding);
  if (code == "UTF-8" || code == "UTF8") {
    o.exportUtf8 = true;
  } else if (!code.empty() && code != "LATIN1" && code != "LATIN-1" && code != "ISO-8859-1") {
    error = "--encoding " + inQuotes(encoding) +
            " is no character set of the export: expected "
            "latin1 (the default) or utf-8";
    return std::nullopt;
  }
  // Must come last: it reads both o.destination and o.exportFile, and may change either one.
  return withOutput(std::move(o), format, error);
}

}  // namespace brnx6::cli
