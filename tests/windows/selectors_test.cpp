// The library's small selectors on the demo company: the accounting years, the report definitions
// with indicators, the voucher consecutives per year or per month, and the bare frame.
#include "windows/selectors.h"

#include <gtest/gtest.h>

#include "windows/forms_support.h"

namespace brnx6 {
namespace {

using testing::FormsTest;

// The request flag is set after the base SetUp, so nothing the base prepares can overwrite it;
// each test then starts as a request to select.
class Selectors : public FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    state.flags.request = SharedFlags::kSelect;
  }
};

TEST_P(Selectors, TheYearSelectorOpensOnTheCurrentYearAndAnswersInAno) {
  struct Case {
    const char* ano;
    const char* openedOn;
  };
  // An exact year opens on itself and the two-digit "26" finds "2026", while an empty value and
  // the unlisted "1999" both open on "2025", the first entry.
  for (const Case c :
       {Case{"2026", "2026"}, Case{"", "2025"}, Case{"26", "2026"}, Case{"1999", "2025"}}) {
    SCOPED_TRACE(c.ano);
    state.GLO.ANO = c.ano;
    std::string at;
    // The handler must be queued before the call that opens the window. It only looks and returns
    // without select(), which counts as a cancel, so ANO keeps even the short form "26".
    views.years.push_back([&](YearSelector& s) {
      EXPECT_EQ(s.years(), (std::vector<std::string>{"2025", "2026"}));
      at = s.years()[s.highlighted()];
    });
    SlcCPCano(*ctx);
    EXPECT_EQ(at, c.openedOn);
    EXPECT_EQ(state.GLO.ANO, c.ano) << "closed without a choice";
    EXPECT_EQ(state.flags.response, SharedFlags::kCancelled);
  }
  // ANO still holds "1999" from the last case, so finding "2025" afterwards proves that select()
  // wrote the highlighted year.
  views.years.push_back([](YearSelector& s) {
    s.highlight(0);
    s.select();
  });
  SlcCPCano(*ctx);
  EXPECT_EQ(state.GLO.ANO, "2025");
  EXPECT_EQ(state.flags.response, SharedFlags::kCompleted);
  EXPECT_EQ(state.ZUL.PROCESO, "Brnx6:SlcCPCano");
}

TEST_P(Selectors, ACompanyWithoutPeriodsHasNoYearToOffer) {
  state.GLO.CIAUSR = "03";
  // Starts at a value other than zero, so the zero expected below can only come from the handler
  // having run.
  std::size_t years = 99;
  views.years.push_back([&](YearSelector& s) { years = s.years().size(); });
  SlcCPCano(*ctx);
  EXPECT_EQ(years, 0u) << "company 03 has no periods";
  EXPECT_TRUE(ui.messages.empty());
}

TEST_P(Selectors, TheDefinitionSelectorListsOnlyDefinitionsWithIndicators) {
  ctx->records.IFC["INFORME"] = "PYGRES";
  std::vector<std::string> definitions, indicatorReports;
  std::string openedOn;
  views.definitions.push_back([&](DefinitionSelector& s) {
    for (const auto& d : s.definitions()) definitions.push_back(d.INFORME);
    for (const auto& i : s.indicators()) indicatorReports.push_back(i.INFORME);
    openedOn = s.definitions()[s.highlighted()].INFORME;
    // The indicator "010" belongs to the full statement.
    s.highlightIndicator(0);
    s.select();
  });
  SlcIDF(*ctx);
  EXPECT_EQ(definitions, (std::vector<std::string>{"PYG", "PYGRES"})) << "not SINDEF";
  EXPECT_EQ(openedOn, "PYGRES");
  EXPECT_EQ(indicatorReports.size(), 16u);
  // The window opened on PYGRES, yet the record ends on PYG, because the chosen indicator decides
  // which definition is answered.
  EXPECT_EQ(ctx->records.IFC.get("INFORME"), "PYG");
  EXPECT_EQ(ctx->records.IFC.get("TITULO"), "Estado de Resultados Integral");
  EXPECT_EQ(state.flags.response, SharedFlags::kCompleted);
}

TEST_P(Selectors, ConsecutivesOfATypeNumberedPerMonthAreThoseOfTheMonth) {
  state.GLO.ANO = "2025";
  state.GLO.MES = "03";
  state.GLO.COMPROBANTE = "NM";
  std::vector<std::string> years;
  std::string description;
  views.consecutives.push_back([&](ConsecutiveSelector& s) {
    // For a type numbered per month the key is the year followed by the month: "2025" and "03"
    // give "202503".
    EXPECT_EQ(s.yearValue(), "202503");
    description = s.description();
    for (const auto& r : s.rows()) years.push_back(r.ANO);
  });
  SlcCBTN(*ctx);
  EXPECT_EQ(description, "Nómina");
  EXPECT_EQ(years, std::vector<std::string>{"202503"});

  state.GLO.COMPROBANTE = "CE";
  // The list is shared by both halves of the test; a leftover "202503" would break the count of
  // "2025" rows below.
  years.clear();
  std::size_t chosen = 0;
  views.consecutives.push_back([&](ConsecutiveSelector& s) {
    EXPECT_EQ(s.yearValue(), "2025") << "a type numbered per year";
    for (const auto& r : s.rows()) years.push_back(r.ANO);
    // A failed ASSERT leaves only this lambda, not the test, so the checks after SlcCBTN still
    // run.
    ASSERT_GT(s.rows().size(), 12u);
    // A typed number that exists moves the highlight to its row; an unknown one returns false and
    // leaves the highlight where it was.
    EXPECT_TRUE(s.takeConsecutivo("12"));
    chosen = s.highlighted();
    EXPECT_EQ(s.rows()[chosen].CONSECUTIVO, 12);
    EXPECT_EQ(s.rows().size(), years.size()) << "the whole list again, the typed one current";
    EXPECT_FALSE(s.takeConsecutivo("99999"));
    EXPECT_EQ(s.highlighted(), chosen);
    s.select();
  });
  SlcCBTN(*ctx);
  EXPECT_EQ(std::count(years.begin(), years.end(), "2025"), static_cast<long>(years.size()));
  EXPECT_EQ(ctx->records.CBTN.get("CONSECUTIVO"), "12");
  EXPECT_EQ(ctx->records.CBTN.get("COMPROBANTE"), "CE");
  EXPECT_EQ(ctx->records.CBTN.get("COMPANIA"), "01");
  EXPECT_EQ(state.flags.response, SharedFlags::kCompleted);
}

TEST_P(Selectors, TheFrameRunsInTheShellUnderItsOwnName) {
  views.frames.push_back([](FrameWindow& f) { f.closeFrame(); });
  FrameMCH(*ctx);
  EXPECT_EQ(views.opened, std::vector<std::string>{"FrameMch"});
  EXPECT_EQ(state.ZUL.PROCESO, "FrameMch");
}

TEST_P(Selectors, ASelectorTheUserMayNotRunShowsNoWindow) {
  signOn("CONSULTA", "CONS", "01");
  // Set after signOn, so that the user checked is "NADIE". No handler is queued since no window
  // may open, and the response stays kNone, unlike the kCancelled of a window closed without a
  // choice.
  state.ZUL.USUARIO = "NADIE";
  state.GLO.ANO = "2026";
  SlcCPCano(*ctx);
  EXPECT_TRUE(views.opened.empty());
  EXPECT_EQ(state.flags.response, SharedFlags::kNone);
  EXPECT_EQ(state.GLO.ANO, "2026");
}

INSTANTIATE_TEST_SUITE_P(Engines, Selectors, testing::bothEngines(), testing::engineName);

}  // namespace
}  // namespace brnx6
