// What a reader of a page needs of its texts, checked on the page's display list: the layout
// check of every report (no text crossed, cut, overlapping or in another column), and no amount
// filled with "#" (too wide for its picture).
#pragma once

#include <string>
#include <vector>

#include "runtime/report/page.h"
#include "runtime/report/render.h"

namespace brnx6::testing {

// The faults of a page a reader would meet, each as "page n: ..."; empty for a page that reads.
inline std::vector<std::string> pageFaults(const Page& page, int number) {
  std::vector<std::string> faults;
  const std::string where = "page " + std::to_string(number) + ": ";
  for (const std::string& f : layoutFaults(page)) faults.push_back(where + f);
  for (const PageItem& item : page.items) {
    const auto* run = std::get_if<TextRun>(&item);
    if (run != nullptr && run->text.find('#') != std::string::npos) {
      faults.push_back(where + "amount too wide: " + run->text);
    }
  }
  return faults;
}

// The first faults of a report's pages, at most `limit`.
inline std::vector<std::string> pagesFaults(const std::vector<Page>& pages, std::size_t limit = 8) {
  std::vector<std::string> faults;
  for (std::size_t i = 0; i < pages.size() && faults.size() < limit; ++i) {
    for (std::string& f : pageFaults(pages[i], static_cast<int>(i + 1))) {
      if (faults.size() < limit) faults.push_back(std::move(f));
    }
  }
  return faults;
}

}  // namespace brnx6::testing
