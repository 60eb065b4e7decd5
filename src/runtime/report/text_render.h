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

#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "runtime/report/page.h"
#include "runtime/report/report.h"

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

// The pages of a report drawn as text as each one ends, for a report whose pages go nowhere else:
// they are neither kept nor spooled, only their text is, in an anonymous temporary file. A page
// is drawn on a thread of its own while the report lays out the next ones, as a finished page
// needs nothing of the report any more; at most 128 pages wait for it. The lines that hold
// the page counter wait until the count is known; writeOut() then stamps them and writes the pages
// as writeText() writes the same pages stamped.
class TextPages final : public PageSink {
 public:
  // `stamp` is what the texts of a page counter's line go through once the count is known: the
  // page's items on that line alone, its number and the count. It is called from the thread that
  // calls writeOut(). Throws PageSpoolError when no temporary file can be made.
  explicit TextPages(std::function<void(Page&, int number, int total)> stamp);
  ~TextPages() override;
  TextPages(const TextPages&) = delete;
  TextPages& operator=(const TextPages&) = delete;

  // Hands the page to be drawn. Throws PageSpoolError once the temporary file could not take the
  // text of a page before it.
  void take(Page&& page) override;
  // The same, its texts shown by the drawing thread.
  void take(Page&& page, UnshownTexts&& texts) override;
  // Text has no lines that open anything.
  bool readsMeanings() const override { return false; }
  bool showsTexts() const override { return true; }
  // The pages taken.
  int count() const { return taken_; }

  // Waits for the pages taken to be drawn, then writes them, stamped, to `out`; `written` hears
  // the number of each page once it is read back. Throws PageSpoolError when their text cannot be
  // kept or read back.
  void writeOut(std::ostream& out, const std::function<void(int page)>& written = {});

 private:
  class Drawing;
  struct Taken {
    Page page;
    UnshownTexts texts;
  };
  // The drawing thread: draws the pages as they come, until the last has come.
  void drawPages();
  void draw(Drawing& drawing, Taken& taken);
  // Writes the text drawn so far to the file.
  void keepText();
  // Lets the drawing thread finish the pages taken and waits for it; rethrows what stopped it.
  void endDrawing();
  // A line of a page waiting for its page counter: where it goes in the text, and what it shows.
  struct HeldLine {
    std::uint64_t at;
    int page;
    Page items;
  };

  std::function<void(Page&, int, int)> stamp_;
  std::FILE* file_ = nullptr;
  int taken_ = 0;
  // Between the report's thread and the drawing thread, which wakes for a batch of pages rather
  // than for each: waking a thread costs more than drawing a page. The pages' texts are the
  // drawing thread's own, which frees them.
  std::mutex mutex_;
  std::condition_variable pagesCame_;   // for the drawing thread
  std::condition_variable pagesDrawn_;  // for the report's thread, when too many pages wait
  std::vector<Taken> waiting_;          // pages taken, not drawn yet
  bool drawerAsleep_ = false;
  bool takerAsleep_ = false;
  bool ended_ = false;      // no page comes any more
  bool abandoned_ = false;  // the pages waiting are not wanted any more
  std::exception_ptr failed_;
  std::thread drawer_;
  // The drawing thread's until it has ended.
  std::vector<std::uint64_t> starts_;  // where each page begins in the pages' text
  std::uint64_t end_ = 0;              // the length of the pages' text, in the file and in text_
  std::vector<HeldLine> held_;
  std::string text_;  // the text of the last pages, not yet in the file
};

}  // namespace brnx6
