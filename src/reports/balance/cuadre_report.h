// The report of "Cuadre": what each check examined and found, as text lines (standard output and
// the pages), as CSV, and as pages for the renderers (PDF, preview).
//
// The first lines say for each check whether it passed and what it examined, so a clean company
// fits one page; then, check by check, every finding listed with its period, account,
// dimensions, voucher and line, what disagrees, the two sides and their difference.
#pragma once

#include <string>
#include <vector>

#include "engine/cuadre.h"
#include "runtime/report/page.h"

namespace brnx6 {

// What the heading names besides the company: the database and the date and time of the run.
struct CuadreHeading {
  std::string database;
  std::string stamp;  // "31.12.2026 23.40"
};

// The date and time of now, as the heading gives them.
std::string cuadreStamp();

// The report as lines of text, at most kCuadreWidth characters each.
inline constexpr std::size_t kCuadreWidth = 176;
std::vector<std::string> cuadreLines(const CuadreResult& result, const CuadreHeading& heading);

// The report as CSV (comma-separated, RFC 4180 quoting, amounts as plain decimals): one row per
// check with its result, then one row per finding listed.
std::string cuadreCsv(const CuadreResult& result);

// The lines on landscape letter pages in a fixed-pitch font, the page counter on each.
std::vector<Page> cuadrePages(const std::vector<std::string>& lines);

// An amount of cents as the reports print it: "1,234.56", negatives in parentheses.
std::string cuadreAmount(std::int64_t cents);

}  // namespace brnx6
