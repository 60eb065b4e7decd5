// The lookups of the sibling libraries on the demo company: opened on the primed key, restricted
// to the company and the dimension, searched by what the user types, and the selection protocol.
#include "windows/selection_window.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "windows/forms_support.h"

namespace brnx6 {
namespace {

using testing::FormsTest;

// Runs a lookup on the demo company with scripted steps in place of a user. Results are read in
// two places: the rows inside the steps, and afterwards the response in `state.flags` and the
// chosen row in `ctx->records`. Each test runs once per database engine.
class Lookup : public FormsTest {
 protected:
  // Opens the lookup with the request 4, as the criterion form calls it, and runs `act` in it.
  void call(std::string_view procedure, std::function<void(SelectionWindow&)> act) {
    // The steps are queued first, because runLookup() carries them out before it returns.
    views.lookups.push_back(std::move(act));
    // Set anew for each call, as a finished lookup leaves the request at kNone.
    state.flags.request = SharedFlags::kSelect;
    runLookup(*ctx, *lookupTable(procedure));
  }
  // True for an empty list as well, so callers first check that there are rows.
  static bool allAre(const std::vector<std::string>& values, std::string_view v) {
    return std::all_of(values.begin(), values.end(), [v](const std::string& x) { return x == v; });
  }
  static std::vector<std::string> column(const SelectionWindow& w, std::string_view name) {
    std::vector<std::string> values;
    for (std::size_t r = 0; r < w.rowCount(); ++r) values.push_back(w.value(r, name));
    return values;
  }
};

TEST_P(Lookup, OpensOnThePrimedKeyOrTheFirstRowAfterIt) {
  struct Case {
    const char* procedure;
    // A pointer to a member, so that one loop can prime a different record in each case.
    Record Records::*record;
    std::vector<KeyValue> primed;
    const char* column;
    const char* expected;
  };
  // Accounts compare as text: "110599" is not in the chart, and the next one after it is "1110",
  // because the third character 1 is greater than 0. With no key the lookup opens on the first
  // account, "1".
  const Case cases[] = {
      {"SLCCUE", &Records::CUE, {{"CUENTA", "11100502"}}, "CUENTA", "11100502"},
      {"SLCCUE", &Records::CUE, {{"CUENTA", "110599"}}, "CUENTA", "1110"},
      {"SLCCUE", &Records::CUE, {}, "CUENTA", "1"},
      {"SLCCPCG", &Records::CPC, {{"ANO", "2026"}, {"MES", "02"}}, "MES", "02"},
      {"SLCNVL", &Records::NVL, {{"NIVEL", "3"}}, "NIVEL", "3"},
      {"SLCPGGR", &Records::PGGR, {{"PRESUPUESTO", "PPTOREV"}}, "PRESUPUESTO", "PPTOREV"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.procedure) + " " + c.expected);
    Record& record = ctx->records.*c.record;
    // Three cases share the CUE record; without clearing, the case with no key would open on the
    // account left by the one before it.
    record.clear();
    for (const KeyValue& k : c.primed) record[k.column] = k.value;
    std::string at, year;
    call(c.procedure, [&](SelectionWindow& w) {
      at = w.value(w.highlighted(), c.column);
      year = w.value(w.highlighted(), "ANO");
    });
    EXPECT_EQ(at, c.expected);
    // This lookup has a key of two columns, and month "02" alone would not tell which year was
    // found.
    if (std::string_view(c.procedure) == "SLCCPCG") {
      EXPECT_EQ(year, "2026");
    }
  }
}

TEST_P(Lookup, TypingNarrowsTheListToRowsThatContainTheTextInAnyCase) {
  call("SLCCUE", [](SelectionWindow& w) {
    const std::size_t all = w.rowCount();
    w.search("CUENTA CORRIENTE");
    EXPECT_LT(w.rowCount(), all);
    ASSERT_GT(w.rowCount(), 0u);
    for (std::size_t r = 0; r < w.rowCount(); ++r) {
      // The row's text is put in upper case before comparing, since the search ignores case and
      // may return names in any spelling.
      EXPECT_NE(upper(w.value(r, "NOMCUENTA")).find("CUENTA CORRIENTE"), std::string::npos);
    }
    EXPECT_EQ(w.highlighted(), 0u);
    w.search("pacífico");
    EXPECT_EQ(column(w, "CUENTA"), std::vector<std::string>{"11100502"}) << "accents too";
    // The quote and the percent sign are searched as plain characters: they neither break the
    // query nor match everything. With no rows left there is no highlight either.
    w.search("o'brien%");
    EXPECT_EQ(w.rowCount(), 0u);
    EXPECT_EQ(w.highlighted(), SelectionWindow::kNone);
    // An empty text lifts the restriction.
    w.search("");
    EXPECT_EQ(w.rowCount(), all);
  });
  EXPECT_TRUE(ui.messages.empty());
}

TEST_P(Lookup, EnterLeavesTheRowInTheRecordAndEscKeepsTheKey) {
  // A key that the choice has to replace.
  ctx->records.PRO["IDTERCERO"] = "zzz";
  std::string chosen;
  call("SLCPRO", [&](SelectionWindow& w) {
    w.highlight(3);
    chosen = w.value(3, "IDTERCERO");
    w.select();
  });
  EXPECT_EQ(state.flags.response, SharedFlags::kCompleted);
  EXPECT_EQ(ctx->records.PRO.get("IDTERCERO"), chosen);
  // select() fills in the row's other columns too, not just the key.
  EXPECT_FALSE(ctx->records.PRO.get("RAZONSOCIAL").empty());

  call("SLCPRO", [](SelectionWindow& w) { w.cancel(); });
  EXPECT_EQ(state.flags.response, SharedFlags::kCancelled);
  // Esc leaves the record as the previous call filled it.
  EXPECT_EQ(ctx->records.PRO.get("IDTERCERO"), chosen);

  call("SLCPRO", [](SelectionWindow& w) {
    w.search("no existe nadie así");
    w.select();
    EXPECT_FALSE(w.done()) << "Enter on an empty list chooses nothing";
  });
  // The steps end with the window still open, which counts as cancelling.
  EXPECT_EQ(state.flags.response, SharedFlags::kCancelled) << "closed without a choice";
  EXPECT_EQ(state.flags.request, SharedFlags::kNone);
}

TEST_P(Lookup, RowsAreOfTheCompanyAndOfTheDimensionNamedInIndice) {
  // Read when the lookup opens, both for its caption and for its rows.
  state.GLO.INDICE = "Sucursal";
  std::vector<std::string> companies, indexes;
  call("SLCDTX", [&](SelectionWindow& w) {
    EXPECT_EQ(w.caption(), "Códigos de Sucursal");
    companies = column(w, "COMPANIA");
    indexes = column(w, "INDICE");
  });
  ASSERT_FALSE(companies.empty());
  EXPECT_TRUE(allAre(companies, "01"));
  EXPECT_TRUE(allAre(indexes, "Sucursal"));

  state.GLO.INDICE = "Producto";
  call("SLCDTS", [&](SelectionWindow& w) { indexes = column(w, "INDICE"); });
  ASSERT_FALSE(indexes.empty());
  EXPECT_TRUE(allAre(indexes, "Producto"));

  // A quote in the dimension's name stays inside its literal.
  state.GLO.INDICE = "x' OR 'a'='a";
  // If the quote ended the literal, 'a'='a' would hold for each row and the list would be full; 0
  // rows mean that the whole text was compared as a name.
  call("SLCDTS", [&](SelectionWindow& w) { EXPECT_EQ(w.rowCount(), 0u); });
  EXPECT_TRUE(ui.messages.empty());
}

TEST_P(Lookup, EveryLookupOfTheFormOpensOnTheDemoCompany) {
  // The dimension lookup at the end of the list needs a name here, or it would have nothing to
  // match.
  state.GLO.INDICE = "Ccosto";
  for (const char* procedure :
       {"BRWRET", "SLCCBTS", "SLCCUE", "SLCCPCG", "SLCPGGR", "SLCPRO", "SLCNVL", "SLCDTX"}) {
    SCOPED_TRACE(procedure);
    std::size_t rows = 0;
    call(procedure, [&](SelectionWindow& w) { rows = w.rowCount(); });
    EXPECT_GT(rows, 0u);
  }
  EXPECT_TRUE(ui.messages.empty());
}

// Tests written with TEST_P run once for each value given here.
INSTANTIATE_TEST_SUITE_P(Engines, Lookup, testing::bothEngines(), testing::engineName);

}  // namespace
}  // namespace brnx6
