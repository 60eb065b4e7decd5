#include "runtime/report/text_render.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "runtime/report/report.h"
#include "runtime/text.h"
#include "sample_report.h"

namespace brnx6 {
namespace {

struct Rendered {
  BandLog log;
  std::vector<std::vector<std::string>> pages;  // the lines of each page of the text
};

// The sample report's three pages as text, read back from what writeText wrote, beside the log
// of its bands.
Rendered renderSample() {
  sample::TrialBalance rpt;
  Report report(rpt.layout);
  report.keepLog();
  std::vector<Page> pages = rpt.run(report, 110);
  stampPages(pages, [](int page, int total) {
    return "Pagina " + std::to_string(page) + " de " + std::to_string(total);
  });
  std::ostringstream out;
  writeText(pages, out);
  Rendered r{report.takeLog(), {{}}};
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.front() == '\f') {
      r.pages.emplace_back();
      line.erase(0, 1);
    }
    r.pages.back().push_back(line);
  }
  return r;
}

// Where the last of `values` ends when they stand left to right and top to bottom in `text` from
// `at`, or npos when one is missing.
std::size_t findInOrder(const std::string& text, const std::vector<std::string>& values,
                        std::size_t at) {
  for (const std::string& v : values) {
    at = text.find(v, at);
    if (at == std::string::npos) return at;
    at += v.size();
  }
  return at;
}

// Every band of the log reads back from the text of its page, in the order printed, with its
// values left to right on its line (the reference header's two lines of the paper on two of the
// grid): nothing is lost, cut or reordered on the way to the grid.
TEST(TextRendering, EveryLoggedBandReadsBackFromItsPage) {
  const Rendered r = renderSample();
  ASSERT_EQ(r.pages.size(), 3u);
  std::vector<std::string> texts;
  for (const std::vector<std::string>& lines : r.pages) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    texts.push_back(text);
  }
  std::vector<std::size_t> next(texts.size(), 0);
  for (const LoggedBand& band : r.log.entries) {
    SCOPED_TRACE(band.band + " " + band.values.front() + " on page " + std::to_string(band.page));
    const std::string& text = texts.at(static_cast<std::size_t>(band.page - 1));
    std::size_t& at = next[static_cast<std::size_t>(band.page - 1)];
    const std::size_t start = text.find(band.values.front(), at);
    ASSERT_NE(start, std::string::npos);
    const std::size_t end = findInOrder(text, band.values, start);
    ASSERT_NE(end, std::string::npos);
    const auto lineBreaks = std::count(text.begin() + static_cast<std::ptrdiff_t>(start),
                                       text.begin() + static_cast<std::ptrdiff_t>(end), '\n');
    EXPECT_LE(lineBreaks, band.band == "Referencia" ? 1 : 0);
    at = text.find('\n', end);
  }
}

TEST(TextRendering, PagesKeepTheirHeaderAndAmountsTheirRightEdge) {
  const Rendered r = renderSample();
  ASSERT_EQ(r.pages.size(), 3u);
  for (std::size_t p = 0; p < r.pages.size(); ++p) {
    const std::vector<std::string>& lines = r.pages[p];
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.front().find("Pagina " + std::to_string(p + 1) + " de 3"), std::string::npos)
        << lines.front();
    EXPECT_NE(lines.front().find("Comercial Andina S.A."), std::string::npos);
    // The footer rule closes the page.
    EXPECT_EQ(lines.back().find_first_not_of(' '), lines.back().find('-'));
    EXPECT_EQ(lines.back().find_first_not_of("- "), std::string::npos) << lines.back();
  }
  // The opening balances of the accounts, of every length, end in the same column.
  std::size_t edge = 0;
  int accounts = 0;
  for (const std::string& line : r.pages[0]) {
    if (line.find(" Caja general") == std::string::npos) continue;
    ++accounts;
    const std::size_t end = line.find(".00") + 3;
    if (edge == 0) edge = end;
    EXPECT_EQ(end, edge) << line;
  }
  EXPECT_GE(accounts, 5);
}

// A text longer than its box shows what the page shows of it, which is more than the box's
// columns of the grid hold, and stops a blank before the next text of its line.
TEST(TextRendering, ATextLongerThanItsBoxIsCutAsOnThePage) {
  const std::string name = "Depósitos en garantía del año anterior";
  Page page;
  page.width = 8500;
  page.height = 11000;
  page.fonts.push_back(Font{});
  TextRun run;
  run.at = {1000, 1000, 1000, 0};  // 17 columns of the grid
  run.text = name;
  page.items.emplace_back(run);
  std::vector<std::string> lines = pageText(page);
  ASSERT_EQ(lines.size(), 1u);
  const std::string alone = lines[0].substr(17);
  EXPECT_TRUE(name.starts_with(alone)) << alone;
  EXPECT_GT(utf8Length(alone), 17u) << alone;
  EXPECT_LT(alone.size(), name.size()) << alone;

  TextRun next;
  next.at = {2200, 1000, 0, 0};  // column 37
  next.text = "1,500.00";
  page.items.emplace_back(next);
  lines = pageText(page);
  ASSERT_EQ(lines.size(), 1u);
  // Columns 17 to 35, a blank, then the amount.
  EXPECT_EQ(lines[0], std::string(17, ' ') + std::string(utf8Prefix(name, 19)) + " 1,500.00");

  // Right-aligned, it keeps the box's columns.
  page.items.pop_back();
  std::get<TextRun>(page.items[0]).align = Align::Right;
  EXPECT_EQ(pageText(page), std::vector<std::string>{std::string(17, ' ') + "Depósitos en gara"});
}

// Where texts of one line of the paper compete for cells of the grid, every character of each
// still shows, a blank apart, in the order of the paper; a text drawn twice in one place shows
// once. Arial 8: a digit is 62 mils, 1.05 columns of the grid.
TEST(TextRendering, TextsCompetingForCellsKeepEveryCharacter) {
  struct Case {
    const char* name;
    std::vector<TextRun> texts;
    std::string line;
  };
  const auto amount = [](int x, const char* text) {
    return TextRun{{x, 1000}, text, 14, 0, Align::Right};
  };
  const Case cases[] = {
      {"overlapping_amounts",
       {amount(1000, "(127,228,475)"), amount(1700, "(84,621,455)")},
       std::string(18, ' ') + "(127,228,475) (84,621,455)"},
      {"touching_amounts_drawn_right_to_left",
       {TextRun{{1824, 1000}, "1,500.00", 8, 0, Align::Right}, amount(1000, "2,500.00")},
       std::string(23, ' ') + "2,500.00 1,500.00"},
      {"a_lower_line_of_the_paper_within_half_a_line",
       {TextRun{{1000, 1000}, "$0", 0, 0, Align::Left},
        TextRun{{1000, 1042}, "$0", 0, 0, Align::Left}},
       std::string(17, ' ') + "$0 $0"},
      {"drawn_twice_in_one_place",
       {TextRun{{1000, 1000}, "Ejecutado :", 0, 0, Align::Left},
        TextRun{{1000, 1000}, "Ejecutado :", 0, 0, Align::Left}},
       std::string(17, ' ') + "Ejecutado :"},
  };
  for (const Case& c : cases) {
    Page page;
    page.width = 8500;
    page.height = 11000;
    page.fonts.push_back(Font{"Arial", 8});
    for (const TextRun& t : c.texts) page.items.emplace_back(t);
    EXPECT_EQ(pageText(page), std::vector<std::string>{c.line}) << c.name;
  }
}

// An amount wider than its box's columns (the page prints it whole in a smaller type) loses no
// digit: first its currency sign, then its separators, and beyond that it reaches left.
TEST(TextRendering, AnAmountWiderThanItsBoxKeepsEveryDigit) {
  const struct {
    const char* amount;
    const char* shown;
  } cases[] = {
      {"($145,982,000)", "(145,982,000)"},
      {"$1,234,567,890", "1,234,567,890"},
      {"($1,000,000,000,000)", "(1000000000000)"},
      {"$94,988,000", "$94,988,000"},
  };
  for (const auto& c : cases) {
    Page page;
    page.width = 11000;
    page.height = 8500;
    page.fonts.push_back(Font{});
    TextRun run;
    run.at = {2000, 1000, 765, 0};  // 13 columns of the grid, ending at column 47
    run.text = c.amount;
    run.align = Align::Right;
    page.items.emplace_back(run);
    const std::vector<std::string> lines = pageText(page);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(std::string(trim(lines[0])), c.shown) << c.amount;
    EXPECT_EQ(lines[0].size(), 47u) << "the right edge stays: " << lines[0];
  }
}

// Pages written one after the other show only their own texts, each as the page alone shows it:
// nothing of a page reaches the next one, even where both have texts on the same line (a
// narrowed amount, a name cut to its box, a heading).
TEST(TextRendering, EachWrittenPageShowsOnlyItsOwnTexts) {
  const auto pageOf = [](std::vector<TextRun> texts) {
    Page page;
    page.width = 11000;
    page.height = 8500;
    page.fonts.push_back(Font{});
    for (TextRun& t : texts) page.items.emplace_back(std::move(t));
    return page;
  };
  const auto boxed = [](int x, int w, const char* text, Align align) {
    TextRun run;
    run.at = {x, 1000, w, 0};
    run.text = text;
    run.align = align;
    return run;
  };
  const std::vector<Page> pages = {
      pageOf({boxed(1000, 600, "Compañía de Tecnología Andina", Align::Left),
              boxed(2000, 765, "($1,000,000,000,000)", Align::Right)}),
      pageOf({boxed(3000, 600, "Débitos", Align::Left)}),
      pageOf({}),
      pageOf({boxed(2000, 765, "$1,234,567,890", Align::Right)}),
  };
  std::ostringstream out;
  writeText(pages, out);
  std::string alone;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    if (p > 0) alone += '\f';
    for (const std::string& line : pageText(pages[p])) alone += line + "\n";
  }
  EXPECT_EQ(out.str(), alone);
  EXPECT_EQ(alone, std::string(17, ' ') + "Compañía" + std::string(7, ' ') + "(1000000000000)\n\f" +
                       std::string(51, ' ') + "Débitos\n\f\f" + std::string(34, ' ') +
                       "1,234,567,890\n");
}

// The pages drawn as they end come out as the same pages written stamped and whole: the line of
// the page counter, held until the count is known, is drawn from its stamped texts, so that
// texts placed by the counter's width (a label just after it, one on its cells) fall where the
// stamp puts them, not where the placeholder would; control characters on it become blanks.
TEST(TextRendering, PagesDrawnAsTheyEndMatchThePagesWrittenWhole) {
  const auto stamp = [](Page& page, int number, int total) {
    for (PageItem& item : page.items) {
      if (auto* run = std::get_if<TextRun>(&item)) {
        const std::size_t at = run->text.find(kPageCounterPlaceholder);
        if (at == std::string::npos) continue;
        run->text.replace(at, kPageCounterPlaceholder.size(),
                          "Pagina " + std::to_string(number) + " de " + std::to_string(total));
      }
    }
  };
  const auto run = [](MilsRect at, std::string text, Align align = Align::Left) {
    TextRun r;
    r.at = at;
    r.text = std::move(text);
    r.align = align;
    return r;
  };
  std::vector<Page> pages;
  for (int n = 1; n <= 12; ++n) {
    Page page;
    page.width = 11000;
    page.height = 8500;
    page.fonts = {Font{}, Font{"Arial", 10, true}};
    page.items.emplace_back(run({1000, 40, 0, 0}, "Compañía\x1b[2J Andina"));
    page.items.emplace_back(run({6510, 21, 1402, 208}, std::string(kPageCounterPlaceholder)));
    page.items.emplace_back(run({7400, 30, 0, 0}, "Fecha :"));  // on the counter's cells
    page.items.emplace_back(run({9000, 21, 600, 0}, "Pagina xxxxx de xxxxx", Align::Right));
    page.items.emplace_back(LineItem{{500, 400, 9000, 0}, 7});
    page.items.emplace_back(run({500, 600, 3000, 0}, "Detalle " + std::to_string(n)));
    page.items.emplace_back(run({4000, 600, 765, 0}, "($1,000,000,000,000)", Align::Right));
    if (n % 2 == 0) page.items.emplace_back(run({500, 900, 0, 0}, "Total\tpágina"));
    std::get<TextRun>(page.items[5]).font = 1;
    pages.push_back(std::move(page));
  }

  std::vector<Page> stamped = pages;
  for (std::size_t i = 0; i < stamped.size(); ++i) {
    stamp(stamped[i], static_cast<int>(i) + 1, static_cast<int>(stamped.size()));
  }
  std::ostringstream whole;
  writeText(stamped, whole);

  TextPages taken(stamp);
  for (Page page : pages) taken.take(std::move(page));
  EXPECT_EQ(taken.count(), 12);
  std::ostringstream out;
  std::vector<int> written;
  taken.writeOut(out, [&](int page) { written.push_back(page); });
  const std::string text = out.str();
  EXPECT_EQ(text, whole.str());
  EXPECT_EQ(written, std::vector<int>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  EXPECT_NE(text.find("Pagina 10 de 12"), std::string::npos);
  EXPECT_EQ(text.find('\x1b'), std::string::npos);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 11);
}

// A report sent to the pages drawn as they end, long enough that the drawing thread takes its
// pages in many batches and the report waits for it, comes out as its pages kept and written
// whole: every value as its band printed it, every page in its place.
TEST(TextRendering, AReportDrawnOnItsOwnThreadMatchesItsPagesWrittenWhole) {
  const auto counter = [](int number, int total) {
    return "Pagina " + std::to_string(number) + " de " + std::to_string(total);
  };
  sample::TrialBalance keptRpt, sentRpt;
  Report keeping(keptRpt.layout);
  std::vector<Page> kept = keptRpt.run(keeping, 9000);
  ASSERT_GT(kept.size(), 150u);
  stampPages(kept, counter);
  std::ostringstream whole;
  writeText(kept, whole);

  TextPages taken([&](Page& page, int number, int total) {
    std::vector<Page> one(1);
    one[0] = std::move(page);
    stampPages(one, [&](int, int) { return counter(number, total); });
    page = std::move(one[0]);
  });
  Report sending(sentRpt.layout);
  sending.sendPagesTo(taken);
  EXPECT_TRUE(sentRpt.run(sending, 9000).empty());
  EXPECT_EQ(taken.count(), static_cast<int>(kept.size()));
  std::ostringstream out;
  int written = 0;
  taken.writeOut(out, [&](int page) { EXPECT_EQ(page, ++written); });
  EXPECT_EQ(written, static_cast<int>(kept.size()));
  EXPECT_EQ(out.str(), whole.str());
}

}  // namespace
}  // namespace brnx6
