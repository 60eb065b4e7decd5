// The report catalogue and its dispatch table.
#include "windows/dispatch.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace brnx6 {
namespace {

TEST(Dispatch, EveryListedReportHasItsProcedure) {
  const DispatchTable table;
  // With equal sizes, finding every listed name below leaves no room for an extra entry in the
  // table.
  ASSERT_EQ(table.entries().size(), reportList().size());
  std::set<std::string> procedures;
  for (std::string_view report : reportList()) {
    const DispatchEntry* e = table.find(report);
    ASSERT_NE(e, nullptr) << report;
    EXPECT_EQ(e->report, report);
    EXPECT_FALSE(e->run) << report << " is assigned before any report registers";
    procedures.insert(std::string(e->procedure));
  }
  // Fewer than the reports, because some procedures serve several names.
  EXPECT_EQ(procedures.size(), 18u);
  EXPECT_EQ(table.find("Balance de Prueba")->procedure, "RptSACp");
  EXPECT_EQ(table.find("Mayor y Balances")->procedure, "RptSACm");
  EXPECT_EQ(table.find("Presupuesto Acumulado")->procedure, "RptPGMDacm");
}

TEST(Dispatch, NamesAreFoundWithoutCaseOrTrailingBlanks) {
  const DispatchTable table;
  ASSERT_NE(table.find("mov. por comprobante/docto  "), nullptr);
  EXPECT_EQ(table.find("mov. por comprobante/docto  ")->procedure, "RptCbtDMCH");
  EXPECT_EQ(table.find(""), nullptr);
  // The beginning of a listed name is not a match; the whole name is needed.
  EXPECT_EQ(table.find("Balance"), nullptr);
}

TEST(Dispatch, OneProcedureServesAllItsNames) {
  DispatchTable table;
  int runs = 0;
  // assign() goes by procedure, so one call gives the function to every report that shares it,
  // here four. It reports false when no report has that procedure.
  EXPECT_TRUE(table.assign("RptPyG", [&](LibraryState&) { ++runs; }));
  EXPECT_FALSE(table.assign("RptNada", [&](LibraryState&) { ++runs; }));
  int assigned = 0;
  for (const DispatchEntry& e : table.entries()) {
    if (e.run) {
      ++assigned;
      EXPECT_EQ(e.procedure, "RptPyG");
    }
  }
  EXPECT_EQ(assigned, 4);
}

}  // namespace
}  // namespace brnx6
