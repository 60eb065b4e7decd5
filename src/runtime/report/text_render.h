// The text rendering of finished pages: each page drawn on a character grid through the same
// paint walk as the PDF, for a terminal, a pager or a pipe.
//
// A column is 1/17 inch, the width of a digit of the layouts' 8-point type, so the amounts of a
// column keep their right edge. Texts that print on the same line of the paper (within half a
// text line) share a line of the grid, and the space between lines of the paper keeps its
// proportion at six lines an inch, without the empty lines above the first text and below the
// last. A text is placed by its box and alignment as the page draws it, and cut to its box's
// width; an amount is never cut: too wide for its box's columns, it drops its currency sign and
// then its separators, and beyond that reaches left. Texts that compete for cells of a line (they
// overlap on the paper, or the columns round them together) follow one another a blank apart, so
// the line widens and no digit is lost. Horizontal rules alone on their line are drawn with "-";
// boxes, vertical rules and images have no text and are left out.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "runtime/report/page.h"

namespace brnx6 {

// The lines of one page, without trailing blanks.
std::vector<std::string> pageText(const Page& page);

// Writes the pages one after the other, each line ended by a line feed and each page after the
// first begun by a form feed. UTF-8, as the pages hold their texts. `written`, when set, hears
// the number of each page once it is written.
void writeText(PageSource& pages, std::ostream& out,
               const std::function<void(int page)>& written = {});
void writeText(const std::vector<Page>& pages, std::ostream& out,
               const std::function<void(int page)>& written = {});

}  // namespace brnx6
