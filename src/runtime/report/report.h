// Printing bands onto pages.
//
// A Report places the bands that a report procedure prints one below the other in the layout's
// report area. A band that does not fit in what is left of the area ends the page (with its
// footer) and starts the next (with its header); header and footer take the values their
// variables hold at that moment. Headers that would end a page (bands that keep with the next)
// go over to the next page with the band they head. Every printed detail band is also written to
// the band log, which is what report tests compare.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/report/layout.h"
#include "runtime/report/page.h"

namespace brnx6 {

struct LoggedBand {
  int page = 0;
  std::string band;
  // The shown variable controls in declaration order, formatted in their pictures as the page
  // shows them: numbers without the blanks of their picture, texts without trailing blanks.
  std::vector<std::string> values;
  friend bool operator==(const LoggedBand&, const LoggedBand&) = default;
};

struct BandLog {
  std::vector<LoggedBand> entries;

  // One line per band, "name: value | value", and a line "page N" before the first band of each
  // page:
  //   page 1
  //   Cuenta: 1105 Caja | 1,500.00 | 0.00
  std::string text() const;
  // Writes text() to a file (UTF-8); false when the file cannot be written.
  bool write(const std::string& path) const;
};

// A text of a page whose value was read when its band printed and is shown once formatted in
// the control's picture: the page's item `item`, a TextRun placed and set in its font and
// alignment, still without its text. A text read in place is kept among the page's read texts.
struct UnshownText {
  std::uint32_t item = 0;
  const Control* control = nullptr;
  Cell value;
  bool read = false;  // the value is the texts read in place, [from, from + size)
  std::uint32_t from = 0;
  std::uint32_t size = 0;
};

struct UnshownTexts {
  std::vector<UnshownText> texts;  // in the order of the page's items
  std::string read;                // the texts read in place, one after the other
};

// Gives the page's unshown texts their text, as the page would have shown them had they been
// formatted as their bands printed; those that show nothing leave the page.
void showTexts(Page& page, UnshownTexts& texts);

// Where a report hands each page as soon as it is finished, so that it keeps only the page it is
// printing.
class PageSink {
 public:
  virtual ~PageSink() = default;
  virtual void take(Page&& page) = 0;
  // A page whose texts `texts` are to be shown yet (showTexts), for a sink that said it
  // showsTexts(): it may format them away from the report's thread. The layout's controls stay
  // as they are until the report has ended.
  virtual void take(Page&& page, UnshownTexts&& texts) {
    showTexts(page, texts);
    take(std::move(page));
  }
  // Whether it reads what the pages' lines stand for (their meanings); a report leaves them off
  // the pages of a sink that does not.
  virtual bool readsMeanings() const { return true; }
  // Whether it takes pages with their texts to be shown yet.
  virtual bool showsTexts() const { return false; }
};

class Report {
 public:
  // The layout must outlive the report; its variables are read whenever a band prints.
  explicit Report(const Layout& layout);

  // Prints a band of the layout on the current page, or on a new one when it does not fit. A band
  // taller than the whole report area gets a page of its own and runs over its bottom.
  void print(const Band& band);
  void print(std::string_view detailName);
  // Prints the band as a line that stands for `meaning` (page.h). On pages that are only
  // counted nothing is kept of it.
  void print(const Band& band, LineMeaning meaning);
  // What every meaning printed from now on is also handed to (the report that checks its totals).
  void watchMeanings(std::function<void(const LineMeaning&)> watcher) {
    watcher_ = std::move(watcher);
  }

  // Ends the last page and hands over the pages it kept. A report that printed no band still has
  // one page with its header and footer. No band can be printed afterwards.
  std::vector<Page> finish();

  // The pages begun so far; after finish(), the pages of the report.
  int pageCount() const { return pageCount_; }

  // Pages are only counted, when nothing is to show, print or draw them: a year's ledger to its
  // text file has thousands of pages that nobody reads. Their texts are not laid out either; a
  // band log, when kept, still gets every band's values and page.
  void countPagesOnly() { countOnly_ = true; }
  // Finished pages go to `sink` instead of being kept; it must outlive the report.
  void sendPagesTo(PageSink& sink) { sink_ = &sink; }

  // The log of the bands printed from now on, kept only when asked for: a long ledger prints
  // hundreds of thousands of bands, and their log would cost memory and time no reader needs.
  void keepLog() { keepLog_ = true; }
  // How many bands print() has placed; page headers and footers are not counted.
  std::size_t bandsPrinted() const { return printed_; }

  const BandLog& log() const { return log_; }
  BandLog takeLog() { return std::move(log_); }

 private:
  void startPage();
  void endPage();
  std::uint16_t fontIndex(const Font& f);
  void place(const Band& band, Mils originX, Mils originY, std::vector<std::string>* shownValues);
  // The texts of the page being printed that the sink shows; only for a sink that showsTexts().
  bool leavesTexts() const { return sink_ != nullptr && !keepLog_ && sink_->showsTexts(); }
  void moveHeldBandsToNewPage();

  const Layout& layout_;
  std::vector<Page> pages_;  // the finished pages kept
  Page page_;                // the page being printed
  int pageCount_ = 0;
  bool countOnly_ = false;
  PageSink* sink_ = nullptr;
  BandLog log_;
  Mils cursor_;  // top of the free part of the report area, on the page
  bool open_ = false;
  bool finished_ = false;
  bool keepLog_ = false;
  std::size_t printed_ = 0;
  // The headers printed last on this page, waiting for the band they head: where they begin on
  // the page, among its items, its meant lines and in the log.
  bool holding_ = false;
  Mils heldTop_;
  std::size_t heldItems_ = 0;
  std::size_t heldLines_ = 0;
  std::size_t heldLog_ = 0;
  const Band* heldLast_ = nullptr;  // the last of them
  std::function<void(const LineMeaning&)> watcher_;
  std::size_t itemsSeen_ = 0;       // the most items a page sent to the sink has had
  const Font* lastFont_ = nullptr;  // the font placed last on this page, and its index
  std::uint16_t lastFontIndex_ = 0;
  // The fonts of the layout placed on this page so far, and their indexes among the page's.
  std::vector<std::pair<const Font*, std::uint16_t>> fontsPlaced_;
  UnshownTexts unshown_;       // the page's texts the sink shows
  std::size_t textsSeen_ = 0;  // the most of them a page has had, and of their bytes
  std::size_t bytesSeen_ = 0;
};

}  // namespace brnx6
