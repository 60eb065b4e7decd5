// Finished pages: display lists in mils, from the paper's top-left corner, that every renderer
// paints the same way (runtime/report/render.h).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "runtime/report/layout.h"
#include "runtime/report/units.h"

namespace brnx6 {

struct TextRun {
  MilsRect at;  // a width of 0: widthChars digits wide when set, else as wide as the text
  std::string text;
  int widthChars = 0;         // width of a number's picture, in characters
  std::uint16_t font = 0;     // index in the page's fonts
  Align align = Align::Left;  // never Auto on a page
};

struct BoxItem {
  MilsRect at;
  Mils pen;
  std::uint32_t colour = 0x000000;
  std::optional<std::uint32_t> fill;
};

struct LineItem {
  MilsRect at;  // from (x, y) to (x + w, y + h)
  Mils pen;
  std::uint32_t colour = 0x000000;
};

struct ImageItem {
  MilsRect at;
  std::string file;
};

using PageItem = std::variant<TextRun, BoxItem, LineItem, ImageItem>;

struct Page {
  Mils width;  // as the page prints, landscape already turned
  Mils height;
  PaperSize paper = kLetter;
  Orientation orientation = Orientation::Portrait;
  std::vector<PageItem> items;  // in drawing order
  std::vector<Font> fonts;      // the fonts its texts use, each once

  const Font& fontOf(const TextRun& run) const { return fonts.at(run.font); }
};

// The finished pages of a report as renderers read them, one at a time: kept in memory, or read
// back from the temporary file they were spooled to (page_spool.h).
class PageSource {
 public:
  virtual ~PageSource() = default;
  virtual int count() const = 0;
  // Whether count() is final; false while the report is still making pages (live_pages.h).
  virtual bool complete() const { return true; }
  // Page `number` (1-based, within count()), valid until the next call.
  virtual const Page& page(int number) = 0;
};

// Pages kept in memory, read where they are.
class PagesInMemory final : public PageSource {
 public:
  explicit PagesInMemory(const std::vector<Page>& pages) : pages_(pages) {}
  int count() const override { return static_cast<int>(pages_.size()); }
  const Page& page(int number) override { return pages_.at(static_cast<std::size_t>(number - 1)); }

 private:
  const std::vector<Page>& pages_;
};

// The page counter text of the page headers, rewritten on every page once the report is done.
inline constexpr std::string_view kPageCounterPlaceholder = "Pagina xxxxx de xxxxx";

// Rewrites the page counter placeholder wherever a text on a page holds it, with the text that
// `counter` gives for the page (1-based) and the number of pages. Returns how many texts changed.
int stampPages(std::vector<Page>& pages,
               const std::function<std::string(int page, int total)>& counter);

}  // namespace brnx6
