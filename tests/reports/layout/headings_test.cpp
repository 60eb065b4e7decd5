// The column headings of a page header name the columns its lines print, in each form.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "reports/balance/demo_reports.h"

namespace brnx6::testing {
namespace {

class HeadingsOnDemo : public DemoReports {
 protected:
  // The texts of the first page's column headings: the page header's line at 896 below its top.
  std::set<std::string> headings(const std::string& report, const char* form) {
    rpt.state.GLO.TIP_INF = form;
    const ReportRun r = DemoReports::report(report);
    std::set<std::string> texts;
    if (r.pages.empty()) return texts;
    for (const PageItem& item : r.pages[0].items) {
      const auto* run = std::get_if<TextRun>(&item);
      if (run != nullptr && run->at.y == Mils(125 + 896)) texts.insert(run->text);
    }
    return texts;
  }
};

TEST_F(HeadingsOnDemo, WithholdingsByAccountHeadTheColumnsOfTheirForm) {
  EXPECT_EQ(headings("Retenciones por Cuenta", "1"),
            (std::set<std::string>{"Cuenta", "Nombre", "Débitos", "Créditos", "Base"}));
  EXPECT_EQ(headings("Retenciones por Cuenta", "2"),
            (std::set<std::string>{"Cbte", "Docto", "Fecha", "Ref1", "Ref2", "Débitos", "Créditos",
                                   "Base", "%"}));
}

}  // namespace
}  // namespace brnx6::testing
