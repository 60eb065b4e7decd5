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

// What a printed line stands for, so that the preview can open what lies behind it: an account
// line of a balance (with its third party, when it has one) opens the account's ledger, a
// movement line opens its voucher. The report puts it there as data when it prints the line.
struct LineMeaning {
  enum class Kind : std::uint8_t { Account, Movement };
  Kind kind = Kind::Account;
  std::string report;   // the report that printed the line ("Balance de Prueba")
  std::string account;  // the account code
  std::string party;    // the third party's identifier; empty when the line has none
  // A movement's voucher: type, number (its document) and accounting period (year, month).
  std::string voucherType;
  std::string voucherNumber;
  std::string year;
  std::string month;
  // An account line's figures as the line shows them; without them (a line of an income
  // statement shows the period's result alone) the ledger it opens is not checked against it.
  bool hasFigures = true;
  // The line shows what its months moved (a budget's executed), not a final balance: the
  // ledger's debits and credits are checked against it, its final balance is not.
  bool movementOnly = false;
  double initial = 0;
  double debits = 0;
  double credits = 0;
  double balance = 0;
  friend bool operator==(const LineMeaning&, const LineMeaning&) = default;
};

// A line of the page that stands for something: the band's top and height on the page, in mils.
struct MeantLine {
  Mils top;
  Mils height;
  LineMeaning meaning;
  friend bool operator==(const MeantLine&, const MeantLine&) = default;
};

struct Page {
  Mils width;  // as the page prints, landscape already turned
  Mils height;
  PaperSize paper = kLetter;
  Orientation orientation = Orientation::Portrait;
  std::vector<PageItem> items;   // in drawing order
  std::vector<Font> fonts;       // the fonts its texts use, each once
  std::vector<MeantLine> lines;  // the lines that open something, top to bottom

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
