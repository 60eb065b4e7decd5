/*
 * Runs small layouts and the sample trial balance through Report and compares the resulting pages,
 * band log and page count with expected values. A layout's bands hold controls bound to variables;
 * a test changes the variables and prints a band, and the report places that band in the layout's
 * area, opening a new page when it does not fit. finish hands back the pages, unless the report
 * was told only to count them or to send them to a sink. Those modes and the log are switched on
 * before the first band prints. Tests share no state, since each builds its own layouts and
 * reports, and three small helpers turn a page's items into something that can be searched or
 * compared.
 */
#include "runtime/report/report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <type_traits>
#include <variant>

#include "runtime/report/layout.h"
#include "runtime/report/page.h"
#include "sample_report.h"

namespace brnx6 {
namespace {

// Collects the text items in the order they stand in the page and skips other kinds. The pointers
// lead into page.items, so they hold only while the page lives and its item list is not changed.
std::vector<const TextRun*> textsOf(const Page& page) {
  std::vector<const TextRun*> out;
  for (const PageItem& item : page.items) {
    if (const auto* t = std::get_if<TextRun>(&item)) out.push_back(t);
  }
  return out;
}

// Returns the first text equal to the whole of the argument, not one that merely contains it, or
// null if there is none. Callers assert on the result before they read through it.
const TextRun* findText(const Page& page, std::string_view text) {
  for (const TextRun* t : textsOf(page)) {
    if (t->text == text) return t;
  }
  return nullptr;
}

TEST(Report, BandsBreakPagesWhenTheyDoNotFit) {
  // Report area 1000 high from y 2000; each case prints bands of these heights and expects the
  // page each lands on.
  struct Case {
    const char* name;
    std::vector<int> heights;
    std::vector<int> pages;
  } cases[] = {
      {"exact_fit_stays", {250, 250, 250, 250, 250}, {1, 1, 1, 1, 2}},
      {"one_mil_over_breaks", {500, 499, 2}, {1, 1, 2}},
      {"taller_than_area_gets_own_page", {100, 1500, 100}, {1, 2, 3}},
      {"taller_first_band_does_not_loop", {1500, 1500}, {1, 2}},
      {"zero_height_never_breaks", {1000, 0, 0}, {1, 1, 1}},
  };
  // The area holds 1000, and a band may fill it exactly: four bands of 250 stay on page 1 and the
  // fifth opens page 2. With 500 and 499 the page stands at 999, so a band of 2 would reach 1001
  // and moves on. A band of 1500 fits nowhere: it gets a page of its own, without a blank page
  // before it when it comes first, and the band after it starts another page.
  for (const auto& c : cases) {
    Layout layout;
    layout.area = {100, 2000, 8000, 1000};
    // The controls of all the case's bands read this one variable, so it is declared outside the
    // loop and lives until the bands have printed.
    double v = 0;
    for (std::size_t i = 0; i < c.heights.size(); ++i) {
      layout.addDetail("b" + std::to_string(i), c.heights[i]).var(v, "n5", {0, 0});
    }
    Report report(layout);
    report.keepLog();
    for (const Band& b : layout.details) report.print(b);
    std::vector<int> got;
    for (const LoggedBand& e : report.log().entries) got.push_back(e.page);
    EXPECT_EQ(got, c.pages) << c.name;
    // The page count must equal the last band's page, so finish may not add an empty page at the
    // end.
    EXPECT_EQ(static_cast<int>(report.finish().size()), c.pages.back()) << c.name;
  }
}

// A header that would end a page goes over to the next with the band printed after it, at the
// top of the area, showing what it printed; headers in a row go together. A header printed again
// after itself (the one before has no lines) stays, as does one that began its page.
TEST(Report, HeadersKeepWithTheBandAfterThem) {
  struct Case {
    const char* name;
    std::vector<std::pair<char, int>> bands;  // 'H' and 'P' headers, 'L' lines; their heights
    std::vector<int> pages;
  } cases[] = {
      {"header_moves_with_its_line", {{'L', 800}, {'H', 150}, {'L', 100}}, {1, 2, 2}},
      {"headers_in_a_row_move_together",
       {{'L', 700}, {'H', 100}, {'P', 100}, {'L', 200}},
       {1, 2, 2, 2}},
      {"a_header_without_lines_stays",
       {{'L', 700}, {'H', 100}, {'H', 100}, {'L', 200}},
       {1, 1, 2, 2}},
      {"a_header_that_began_its_page_stays", {{'H', 900}, {'L', 200}}, {1, 2}},
      {"a_line_that_fits_keeps_its_header", {{'L', 700}, {'H', 100}, {'L', 200}}, {1, 1, 1}},
  };
  // In the first case 800 + 150 leaves the header on page 1 at 950, but the line of 100 would
  // reach 1050, so header and line both move to page 2. Two different headers at 700 to 900 move
  // together when the line of 200 would reach 1100. With the same header twice, only the second
  // moves. A header of 900 that opened page 1 stays there alone, and 700 + 100 + 200 is exactly
  // 1000, so nothing moves.
  for (const auto& c : cases) {
    // Counting without keeping pages must break at the same places, so each case runs both ways
    // and the log is compared in both.
    for (const bool counted : {false, true}) {
      Layout layout;
      layout.area = {100, 2000, 8000, 1000};
      std::string shown;
      std::map<char, Band*> bands;
      for (const char kind : {'H', 'P', 'L'}) {
        // The pointer is kept while further bands are added, so addDetail must leave the bands it
        // returned earlier where they are.
        bands[kind] = &layout.addDetail(std::string(1, kind), 0);
        bands[kind]->var(shown, "s20", {0, 0});
        bands[kind]->keepWithNext = kind != 'L';
      }
      Report report(layout);
      report.keepLog();
      if (counted) report.countPagesOnly();
      for (std::size_t i = 0; i < c.bands.size(); ++i) {
        // One band per kind serves the whole case: its height is set anew before each print. The
        // text joins kind and position, such as H1, so every printed band can be found again on
        // its page.
        bands[c.bands[i].first]->at.h = c.bands[i].second;
        shown = std::string(1, c.bands[i].first) + std::to_string(i);
        report.print(*bands[c.bands[i].first]);
      }
      // Changed before finish, so a header that moved to the next page must show the text it had
      // when it printed, not the variable's present value. The log is also read before finish, so
      // a moved header's entry must already name its new page.
      shown = "changed";
      std::vector<int> got;
      for (const LoggedBand& e : report.log().entries) got.push_back(e.page);
      EXPECT_EQ(got, c.pages) << c.name << (counted ? ", counted" : "");
      const std::vector<Page> pages = report.finish();
      EXPECT_EQ(report.pageCount(), c.pages.back()) << c.name;
      if (counted) continue;
      // Each band's text is on the page its log says, one below the other from the area's top.
      for (std::size_t i = 0; i < c.bands.size(); ++i) {
        const std::string text = std::string(1, c.bands[i].first) + std::to_string(i);
        const Page& page = pages.at(static_cast<std::size_t>(c.pages[i] - 1));
        const TextRun* t = findText(page, text);
        ASSERT_NE(t, nullptr) << c.name << ": " << text;
        // The expected top is the area's top plus the heights of the earlier bands on the same
        // page. For the last line of headers_in_a_row_move_together that is 2000 + 100 + 100 =
        // 2200; the 700 on page 1 does not count.
        int top = 2000;
        for (std::size_t k = 0; k < i; ++k) {
          if (c.pages[k] == c.pages[i]) top += c.bands[k].second;
        }
        EXPECT_EQ(t->at.y, Mils(top)) << c.name << ": " << text;
      }
    }
  }
}

TEST(Report, BandsStackInTheAreaAndEveryPageGetsItsHeaderAndFooter) {
  sample::TrialBalance rpt;
  Report report(rpt.layout);
  report.keepLog();
  const std::vector<Page> pages = rpt.run(report, 110);
  ASSERT_EQ(pages.size(), 3u);
  for (const Page& p : pages) {
    EXPECT_EQ(p.width, Mils(8500));
    EXPECT_EQ(p.height, Mils(11000));
    const TextRun* title = findText(p, "Balance de Prueba");
    ASSERT_NE(title, nullptr);
    // The first number of each sum is the origin of the page header band, the second the control's
    // offset within it.
    EXPECT_EQ(title->at, (MilsRect{219 + 3302, 125 + 271, 0, 0}));
    // The counter is still the placeholder in finished pages; stampPages puts the real text in
    // afterwards, once the total is known.
    EXPECT_NE(findText(p, std::string(kPageCounterPlaceholder)), nullptr);
    EXPECT_NE(findText(p, "15.03.2025"), nullptr);
    // Only lines at the footer's height are counted, so rules drawn elsewhere on the page do not
    // matter; exactly one means the footer was drawn once per page.
    const auto rules = std::count_if(p.items.begin(), p.items.end(), [](const PageItem& i) {
      const auto* l = std::get_if<LineItem>(&i);
      return l != nullptr && l->at.y == Mils(10400 + 26);
    });
    EXPECT_EQ(rules, 1);
  }
  // Page 1: the reference header at the top of the area, then accounts 1 to 49 one below the
  // other; account 50 opens page 2 at the top of the area, account 101 page 3.
  const TextRun* first = findText(pages[0], "1101 Bancos nacionales");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->at.y, Mils(1219 + 396));
  EXPECT_EQ(first->at.x, Mils(219 + 42));
  // The codes are 1100 plus the account's number, so 1149 is account 49, the last on page 1, and
  // 1150 is account 50.
  EXPECT_NE(findText(pages[0], "1149 Inversiones"), nullptr);
  const TextRun* top2 = findText(pages[1], "1150 Caja general");
  ASSERT_NE(top2, nullptr);
  EXPECT_EQ(top2->at.y, Mils(1219));
  EXPECT_NE(findText(pages[2], "1201 Bancos nacionales"), nullptr);
  EXPECT_NE(findText(pages[2], "Total General ..."), nullptr);
  // Each text in its own font: the report's, the band's or the control's.
  const TextRun* totalDebits = findText(pages[2], "64,102.50");
  ASSERT_NE(totalDebits, nullptr);
  EXPECT_EQ(pages[2].fontOf(*totalDebits), (Font{"Arial", 8, true}));
  // The title can be read without a null check here because the loop above has asserted that it is
  // on every page.
  EXPECT_EQ(pages[2].fontOf(*findText(pages[2], "Balance de Prueba")), (Font{"Tahoma", 8}));
}

TEST(Report, NumbersAlignRightInTheirPictureWidthAndTextsKeepLeadingBlanks) {
  Layout layout;
  layout.area = {0, 0, 8000, 8000};
  double amount = -1234.5;
  CString<41> name = "   Caja";
  Band& b = layout.addDetail("l", 200);
  b.var(amount, "n(18.2)", {3573, 0});
  b.var(name, "s20", {42, 0});
  b.var(name, "s20", {42, 0}).aligned(Align::Right);
  Report report(layout);
  report.keepLog();
  report.print(b);
  const std::vector<Page> pages = report.finish();
  const auto texts = textsOf(pages[0]);
  ASSERT_EQ(texts.size(), 3u);
  // The text is not padded to its picture: the run carries the 18 characters as widthChars and is
  // marked as right aligned, which leaves the placing to whoever draws it. A left-aligned text
  // needs no width and has 0.
  EXPECT_EQ(texts[0]->text, "(1,234.50)");
  EXPECT_EQ(texts[0]->align, Align::Right);
  EXPECT_EQ(texts[0]->widthChars, 18);
  EXPECT_EQ(texts[1]->text, "   Caja");
  EXPECT_EQ(texts[1]->align, Align::Left);
  EXPECT_EQ(texts[1]->widthChars, 0);
  EXPECT_EQ(texts[2]->align, Align::Right);
}

TEST(Report, HiddenControlsAreNeitherDrawnNorLoggedButKeepTheirValue) {
  sample::TrialBalance rpt;
  Report report(rpt.layout);
  report.keepLog();
  const std::vector<Page> pages = rpt.run(report, 3);
  // The visible texts begin with the same code, as in "1101 Bancos nacionales", so the whole text
  // is compared; only the hidden control's value would be exactly "1102".
  for (const TextRun* t : textsOf(pages[0])) EXPECT_NE(t->text, "1102") << "hidden account code";
  for (const LoggedBand& e : report.log().entries) {
    EXPECT_EQ(std::find(e.values.begin(), e.values.end(), "1102"), e.values.end());
  }
  const Control& hidden = rpt.layout.detail("Cuenta").controls.back();
  EXPECT_TRUE(hidden.hidden);
  // current reads the variable at the time of the call, so after a run of three accounts it gives
  // the last code.
  EXPECT_EQ(std::get<std::string>(hidden.current()), "1103");
}

// The log is kept only when asked for; the pages are the same either way.
TEST(Report, WithoutBeingAskedTheReportKeepsNoLogAndPrintsTheSamePages) {
  // Each report gets its own sample, since a run changes the variables that the layout's controls
  // read.
  sample::TrialBalance logged, plain;
  Report withLog(logged.layout);
  withLog.keepLog();
  Report without(plain.layout);
  const std::vector<Page> a = logged.run(withLog, 3);
  const std::vector<Page> b = plain.run(without, 3);
  EXPECT_FALSE(withLog.log().entries.empty());
  EXPECT_TRUE(without.log().entries.empty());
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    ASSERT_EQ(a[i].items.size(), b[i].items.size()) << "page " << i + 1;
    const auto ta = textsOf(a[i]), tb = textsOf(b[i]);
    ASSERT_EQ(ta.size(), tb.size());
    for (std::size_t k = 0; k < ta.size(); ++k) EXPECT_EQ(ta[k]->text, tb[k]->text);
  }
}

TEST(Report, CountedPagesNumberAsKeptOnesAndSentPagesArriveInOrder) {
  sample::TrialBalance kept, counted, countedBare, sent;
  Report keeping(kept.layout);
  Report counting(counted.layout);
  counting.countPagesOnly();
  // Counted without a log, no text is laid out at all; the bands still fill the same pages.
  Report countingBare(countedBare.layout);
  countingBare.countPagesOnly();
  counting.keepLog();
  keeping.keepLog();
  // Takes each page over by moving it. The sink is declared before the report that sends to it, so
  // it is destroyed after that report.
  struct Collect : PageSink {
    std::vector<Page> pages;
    void take(Page&& page) override { pages.push_back(std::move(page)); }
  } sink;
  Report sending(sent.layout);
  sending.sendPagesTo(sink);
  const std::vector<Page> a = kept.run(keeping, 120);
  ASSERT_GT(a.size(), 2u);
  // Nothing comes back from a run that only counts or that sends its pages away, so the total has
  // to be read from pageCount or from the sink.
  EXPECT_TRUE(counted.run(counting, 120).empty());
  EXPECT_EQ(counting.pageCount(), static_cast<int>(a.size()));
  EXPECT_EQ(counting.log().text(), keeping.log().text()) << "the same pages in the band log";
  EXPECT_TRUE(countedBare.run(countingBare, 120).empty());
  EXPECT_EQ(countingBare.pageCount(), static_cast<int>(a.size()));
  EXPECT_TRUE(sent.run(sending, 120).empty());
  ASSERT_EQ(sink.pages.size(), a.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto ta = textsOf(a[i]), tb = textsOf(sink.pages[i]);
    ASSERT_EQ(ta.size(), tb.size()) << "page " << i + 1;
    for (std::size_t k = 0; k < ta.size(); ++k) EXPECT_EQ(ta[k]->text, tb[k]->text);
  }
}

// Every item of a page as a line: where it is, and a text's text, font, alignment and width.
std::vector<std::string> itemsOf(const Page& page) {
  std::vector<std::string> out;
  for (const PageItem& item : page.items) {
    std::visit(
        [&](const auto& i) {
          std::string line = std::to_string(i.at.x.value()) + "," + std::to_string(i.at.y.value()) +
                             "," + std::to_string(i.at.w.value());
          // The lambda is compiled for each kind of item, and only TextRun has a text and a font,
          // so the extra part must be dropped at compile time for the others. decay_t strips the
          // const reference from the parameter's type before the comparison.
          if constexpr (std::is_same_v<std::decay_t<decltype(i)>, TextRun>) {
            const Font& f = page.fontOf(i);
            line += " \"" + i.text + "\" " + f.typeface + (f.bold ? " bold " : " ") +
                    std::to_string(static_cast<int>(i.align)) + " " + std::to_string(i.widthChars);
          }
          out.push_back(std::move(line));
        },
        item);
  }
  return out;
}

// A sink that shows the pages' texts itself, long after their bands printed and the variables
// moved on, gets the pages the report keeps: the values as they were when each band printed,
// headers that went over to the next page with what they showed, and no text for a value that
// shows nothing.
TEST(Report, ASinkThatShowsTheTextsGetsThePagesAsPrinted) {
  // Because showsTexts returns true, pages must arrive through the overload that also brings the
  // texts still to be shown; the plain overload records a failure if it is called. Page and texts
  // are stored as a pair, since showTexts needs both.
  struct ShowsLater : PageSink {
    std::vector<std::pair<Page, UnshownTexts>> taken;
    void take(Page&&) override { ADD_FAILURE() << "a page came without its texts to show"; }
    void take(Page&& page, UnshownTexts&& texts) override {
      taken.emplace_back(std::move(page), std::move(texts));
    }
    bool showsTexts() const override { return true; }
    // Fills in the texts and then moves the pages out of taken, so it can be called only once per
    // sink.
    std::vector<Page> shown() {
      std::vector<Page> pages;
      for (auto& [page, texts] : taken) {
        showTexts(page, texts);
        pages.push_back(std::move(page));
      }
      return pages;
    }
  };
  // A failed ASSERT in this lambda leaves only the lambda; the test itself goes on.
  const auto same = [](const std::vector<Page>& kept, const std::vector<Page>& shown,
                       const char* name) {
    ASSERT_EQ(kept.size(), shown.size()) << name;
    for (std::size_t i = 0; i < kept.size(); ++i) {
      EXPECT_EQ(itemsOf(kept[i]), itemsOf(shown[i])) << name << ", page " << i + 1;
    }
  };

  {
    sample::TrialBalance keptRpt, shownRpt;
    Report keeping(keptRpt.layout);
    Report sending(shownRpt.layout);
    ShowsLater sink;
    sending.sendPagesTo(sink);
    const std::vector<Page> kept = keptRpt.run(keeping, 120);
    EXPECT_TRUE(shownRpt.run(sending, 120).empty());
    // The variables change after printing but before sink.shown(), so a text read from them that
    // late would differ from the kept pages.
    shownRpt.LOC.NOMCUENTA = "changed";
    shownRpt.LOC.TOTALD = -1;
    ASSERT_GT(kept.size(), 2u);
    same(kept, sink.shown(), "trial balance");
  }

  // Headers held over to the next page, numbers as wide as their picture, and amounts and texts
  // that show nothing (zero in a picture blank for zero, blanks).
  struct Lines {
    // The controls refer to name and amount in this same object, so a Lines must not be copied or
    // moved: the copy's layout would still read the first object's variables.
    Layout layout;
    std::string name;
    double amount = 0;
    Lines() {
      layout.area = {100, 2000, 8000, 1000};
      Band& h = layout.addDetail("H", 150);
      h.text("Tercero", {0, 0});
      h.var(name, "s20", {1000, 0});
      h.keepWithNext = true;
      Band& l = layout.addDetail("L", 300);
      l.var(name, "s6", {0, 0, 900});
      l.var(amount, "n(9.2)b", {2000, 0});
      l.var(amount, "n12.2", {4000, 0, 1200}).withFont({"Arial", 8, true});
      l.line({0, 290, 8000, 0});
    }
    std::vector<Page> run(Report& report) {
      // Headers are bands 3, 7 and 11. Lines of 300 and headers of 150 in an area of 1000 give
      // five pages. Band 3 does not fit after 900 and opens page 2 itself. Band 11 ends page 4 at
      // 750, the line after it would reach 1050, and so both go to page 5: this is the header that
      // is held over.
      for (int i = 0; i < 14; ++i) {
        const bool header = i % 4 == 3;
        name = header       ? "Tercero " + std::to_string(i)
               : i % 5 == 0 ? "   "
                            : "Línea número " + std::to_string(i);
        amount = i % 3 == 0 ? 0 : -1234.5 * i;
        report.print(layout.detail(header ? "H" : "L"));
      }
      return report.finish();
    }
  } keptLines, shownLines;
  Report keeping(keptLines.layout);
  Report sending(shownLines.layout);
  ShowsLater sink;
  sending.sendPagesTo(sink);
  const std::vector<Page> kept = keptLines.run(keeping);
  EXPECT_TRUE(shownLines.run(sending).empty());
  shownLines.name = "changed";
  shownLines.amount = 99;
  ASSERT_GT(kept.size(), 3u);
  same(kept, sink.shown(), "held headers");
}

TEST(Report, BandLogListsEveryPrintedBandWithItsValuesAndPages) {
  Layout layout;
  // Three lines of 177 take 531 of the 600; a fourth would need 708 and opens page 2, where the
  // total still fits at 177 + 375 = 552.
  layout.area = {219, 1219, 8260, 600};
  CString<81> name;
  double debit = 0;
  double credit = 0;
  Band& line = layout.addDetail("Cuenta", 177);
  line.var(name, "s55", {42, 0, 3479});
  line.var(debit, "n18.2", {4635, 0});
  line.var(credit, "n(18.2)", {5740, 0});
  line.var(name, "s4", {42, 177}).hide();
  Band& total = layout.addDetail("Total", 375);
  total.text("Total General ... ", {2396, 125});
  total.var(debit, "n-18.2", {4635, 125});

  Report report(layout);
  report.keepLog();
  const struct {
    const char* name;
    double debit;
    double credit;
  } rows[] = {{"1105 Caja", 1000, 0},
              {"1110 Bancos — año 2025", 0, -250.75},
              {"1305 Clientes", 0.004, 0},
              {"2205 Proveedores", 1234567.891, 12}};
  for (const auto& r : rows) {
    name = r.name;
    debit = r.debit;
    credit = r.credit;
    report.print(line);
  }
  debit = -2235.5;
  report.print(total);
  report.finish();

  // Entries hold the values of visible variables only: neither the hidden name nor the fixed
  // "Total General" text appears. Amounts are rounded to the picture, so 0.004 becomes 0.00. A
  // negative shows in brackets with n(18.2) and with a leading minus with n-18.2. The log stays
  // readable after finish.
  EXPECT_EQ(report.log().text(),
            "page 1\n"
            "Cuenta: 1105 Caja | 1,000.00 | 0.00\n"
            "Cuenta: 1110 Bancos — año 2025 | 0.00 | (250.75)\n"
            "Cuenta: 1305 Clientes | 0.00 | 0.00\n"
            "page 2\n"
            "Cuenta: 2205 Proveedores | 1,234,567.89 | 12.00\n"
            "Total: -2,235.50\n");

  const auto path = std::filesystem::temp_directory_path() / "brnx6_band_log.txt";
  ASSERT_TRUE(report.log().write(path.string()));
  // Opened as binary so that line ends are compared byte for byte, without translation by the
  // platform.
  std::ifstream in(path, std::ios::binary);
  std::stringstream got;
  got << in.rdbuf();
  EXPECT_EQ(got.str(), report.log().text());
  std::filesystem::remove(path);
  EXPECT_FALSE(report.log().write("/nonexistent-folder/log.txt"));
}

TEST(Report, StampingRewritesThePageCounterOnEveryPage) {
  sample::TrialBalance rpt;
  Report report(rpt.layout);
  report.keepLog();
  std::vector<Page> pages = rpt.run(report, 110);
  std::vector<std::pair<int, int>> calls;
  const int changed = stampPages(pages, [&](int page, int total) {
    calls.emplace_back(page, total);
    return "Pagina " + std::to_string(page) + " de " + std::to_string(total);
  });
  // One counter per page is rewritten, and the callback gets page numbers that start at 1 together
  // with the total, in page order.
  EXPECT_EQ(changed, 3);
  EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(findText(pages[i], std::string(kPageCounterPlaceholder)), nullptr);
    const std::string stamped = "Pagina " + std::to_string(i + 1) + " de 3";
    const TextRun* counter = findText(pages[i], stamped);
    ASSERT_NE(counter, nullptr) << stamped;
    // Stamping replaces the text only; the counter keeps its place and size.
    EXPECT_EQ(counter->at, (MilsRect{219 + 6510, 125 + 21, 1402, 208}));
  }
  // Once stamped, nothing is left to stamp.
  EXPECT_EQ(stampPages(pages, [](int, int) { return std::string("x"); }), 0);
}

TEST(Report, AnEmptyReportStillHasAPageWithItsHeader) {
  sample::TrialBalance rpt;
  Report report(rpt.layout);
  report.keepLog();
  // With no band printed, finish itself has to open the page, and with it comes the header. That
  // header is not a log entry, so the log stays empty.
  const std::vector<Page> pages = report.finish();
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_NE(findText(pages[0], "Balance de Prueba"), nullptr);
  EXPECT_TRUE(report.log().entries.empty());
  // A finished report accepts no more bands, so another run needs a new Report.
  EXPECT_THROW(report.print(rpt.layout.detail("Cuenta")), std::logic_error);
  EXPECT_THROW(rpt.layout.detail("No existe"), std::out_of_range);
}

TEST(Report, ChosenFontReachesEveryControlAndLandscapeTurnsThePage) {
  sample::TrialBalance rpt;
  const Font chosen{"Courier New", 10, false, true, false, 0x0000FF};
  // Replaces the fonts that bands and controls set for themselves as well, bold included.
  rpt.layout.useFont(chosen);
  rpt.layout.orientation = Orientation::Landscape;
  Report report(rpt.layout);
  report.keepLog();
  const std::vector<Page> pages = rpt.run(report, 2);
  ASSERT_EQ(pages.size(), 1u);
  // Landscape swaps the 8500 by 11000 of the upright page.
  EXPECT_EQ(pages[0].width, Mils(11000));
  EXPECT_EQ(pages[0].height, Mils(8500));
  EXPECT_EQ(pages[0].orientation, Orientation::Landscape);
  const auto texts = textsOf(pages[0]);
  ASSERT_GT(texts.size(), 10u);
  // Page header fields, column headings and the bold total amounts alike.
  for (const TextRun* t : texts) EXPECT_EQ(pages[0].fontOf(*t), chosen) << t->text;
  // Equal fonts share one entry in the page's list, however many texts use them.
  EXPECT_EQ(pages[0].fonts.size(), 1u);
}

TEST(Report, ControlsReadTheirVariablesWhenTheBandPrints) {
  Layout layout;
  layout.area = {0, 0, 8000, 8000};
  double amount = 1;
  // Holds five characters, so the rest of the literal is cut off and the log shows ABCDE.
  String<5> code = "ABCDEFG";
  int calls = 0;
  Band& b = layout.addDetail("l", 100);
  b.var(amount, "n5", {0, 0});
  b.var(code, "s10", {1000, 0});
  // The function is called once for each print of its band: 1 × 1.5 gives 1.5, then 2 × 1.5 gives
  // 3.0. The count is still 2 at the end, so reading the log does not call it again.
  b.var([&calls] { return ++calls * 1.5; }, "n5.1", {2000, 0});
  b.var([] { return std::string("  lambda  "); }, "", {3000, 0});
  Report report(layout);
  report.keepLog();
  report.print(b);
  amount = 2;
  code = "XY";
  report.print(b);
  ASSERT_EQ(report.log().entries.size(), 2u);
  // Blanks at the end of a text are dropped and those at its start are kept, so "  lambda  " is
  // logged as "  lambda".
  EXPECT_EQ(report.log().entries[0].values,
            (std::vector<std::string>{"1", "ABCDE", "1.5", "  lambda"}));
  EXPECT_EQ(report.log().entries[1].values,
            (std::vector<std::string>{"2", "XY", "3.0", "  lambda"}));
  EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace brnx6
