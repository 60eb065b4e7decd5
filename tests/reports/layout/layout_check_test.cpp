// Every page of every report of the catalogue can be read, on the demo company: for both forms,
// a month, a year, two years, the closing month 13 and a year narrowed by cost centre (a break
// key), no text of a page is crossed by a border, cut by its box, overlapping or touching another
// or running into another column (layoutFaults); no header band ends a page; no document or
// reference prints cut short, so that two documents never look the same; and the page as text on
// standard output keeps every amount whole, apart from the others.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "reports/balance/demo_reports.h"
#include "runtime/report/render.h"
#include "runtime/report/text_render.h"
#include "windows/parameter_window.h"

namespace brnx6::testing {
namespace {

struct Period {
  const char* name;
  const char* from;
  const char* to;
  bool byCostCentre = false;
};

const Period kPeriods[] = {
    {"a month", "202503", "202503"},
    {"a year", "202501", "202512"},
    {"two years", "202501", "202612"},
    {"month 13", "202513", "202513"},
    {"a year by cost centre", "202501", "202512", true},
};

// The periods a report is asked for: all of the above; those within one year, as the monthly
// budget reports refuse two ("Presupuesto Acumulado" refuses month 13 too); or a range of years
// instead ("Presupuesto Comparativo Anual").
enum class Range { Periods, WithinAYear, WithinAYearToDecember, Years };

struct Case {
  const char* report;
  // The bands that head the lines after them, the outermost first, and those that do so in the
  // detailed form only (inner to the others).
  std::vector<std::string> headers;
  std::vector<std::string> detailedHeaders = {};
  const char* informe = nullptr;  // "Tipo de Informe"
  bool budget = false;            // needs "Presupuesto"
  Range range = Range::Periods;
  // Compares its criteria's two bounds, not the range between them: narrowed to one cost centre.
  bool comparesBounds = false;
};

const Case kCatalogue[] = {
    {"Auxiliares", {"- 0 -"}, {"- 2 -", "- 3 -"}},
    {"Auxiliar Acumulado", {"Referencia", "Cuenta"}},
    {"Balance de Prueba", {"Referencia"}},
    {"Mayor y Balances", {"Referencia"}},
    {"Balance General", {"Referencia"}},
    {"Mov. Contable", {"Referencia"}},
    {"Mov. por Comprobante", {"Referencia", "Comprobante"}},
    {"Mov. por Comprobante/Docto", {"Referencia"}, {"Documento"}},
    {"Mov. de Suministros", {"Referencia"}},
    {"Saldos por Tercero", {"Referencia", "Tercero"}, {"Cuenta"}},
    {"Retenciones por Cuenta", {"Cuenta"}},
    {"Retenciones por Tercero", {"Tercero"}},
    {"Estado de Resultados Mensual", {"Referencia"}, {}, "PYG"},
    {"Estado de Resultados Acumulado", {"Referencia"}, {}, "PYG"},
    {"Presupuesto Mensual", {"Referencia"}, {}, nullptr, true, Range::WithinAYear},
    {"Presupuesto Comparativo Mes", {"Referencia"}, {}, nullptr, true, Range::WithinAYear, true},
    {"Presupuesto Acumulado", {"Referencia"}, {}, nullptr, true, Range::WithinAYearToDecember},
    {"Presupuesto Comparativo Anual", {"Referencia"}, {}, nullptr, true, Range::Years, true},
    {"Presupuesto Balance", {"Referencia"}, {}, nullptr, true},
    {"Presupuesto PyG Mensual", {"Referencia"}, {}, "PYG", true},
    {"Presupuesto PyG Acumulado", {"Referencia"}, {}, "PYG", true},
};

// The blank-separated words of a text.
std::vector<std::string> wordsOf(std::string_view text) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while ((at = text.find_first_not_of(' ', at)) != std::string_view::npos) {
    const std::size_t end = std::min(text.find(' ', at), text.size());
    words.emplace_back(text.substr(at, end - at));
    at = end;
  }
  return words;
}

// An amount as the text output may show it where its columns are too narrow for it: without its
// currency sign and its separators, never without a digit.
std::string digitsOf(std::string_view word) {
  std::string d;
  for (char ch : word) {
    if (ch != '$' && ch != ',') d += ch;
  }
  return d;
}

// The amounts (the right-aligned texts) of the page that its text on standard output loses or
// runs into another text: each of their words is to be found, with its digits, as a word of the
// page's lines as often as the page prints it.
std::vector<std::string> lostInText(const Page& page) {
  std::map<std::string, int> printed;
  for (const PageItem& item : page.items) {
    const auto* run = std::get_if<TextRun>(&item);
    if (run == nullptr || run->align != Align::Right) continue;
    for (const std::string& w : wordsOf(run->text)) ++printed[digitsOf(w)];
  }
  std::map<std::string, int> shown;
  for (const std::string& line : pageText(page)) {
    for (const std::string& w : wordsOf(line)) ++shown[digitsOf(w)];
  }
  std::vector<std::string> lost;
  for (const auto& [word, times] : printed) {
    if (shown[word] < times) {
      lost.push_back("amount lost in the text output: \"" + word + "\" printed " +
                     std::to_string(times) + " times, shown " + std::to_string(shown[word]));
    }
  }
  return lost;
}

class LayoutOfTheCatalogue : public DemoWindowReports, public ::testing::WithParamInterface<Case> {
 protected:
  void SetUp() override {
    DemoWindowReports::SetUp();
    ASSERT_TRUE(
        db_->execute("SELECT DISTINCT DOCUMENTO FROM MCH WHERE COMPANIA = '01' UNION "
                     "SELECT DISTINCT REFERENCIA1 FROM MCH WHERE COMPANIA = '01' UNION "
                     "SELECT DISTINCT REFERENCIA2 FROM MCH WHERE COMPANIA = '01'"));
    while (db_->next()) {
      const std::string r(rtrim(db_->column(1)));
      if (r.size() > 1) references_.insert(r);
    }
    db_->finish();
  }

  ReportRun run(const Case& c, const Period& p, const char* form) {
    ReportRun result;
    result.keepBands = true;
    result.keepPages = true;
    ParameterWindow window(rpt.state, rpt.services.shell, standardDispatch(rpt.services, &result));
    EXPECT_TRUE(window.open());
    window.chooseReport(c.report);
    window.chooseType(form);
    if (c.range == Range::Years) {
      EXPECT_TRUE(window.setCriterion("Año", 1, "2025", "2026"));
    } else {
      EXPECT_TRUE(window.setCriterion("Periodo", 1, p.from, p.to));
    }
    int priority = 2;
    if (c.informe != nullptr) {
      EXPECT_TRUE(window.setCriterion("Tipo de Informe", priority++, c.informe, c.informe));
    }
    if (c.budget) {
      EXPECT_TRUE(window.setCriterion("Presupuesto", priority++, "PPTO", "PPTO"));
    }
    if (p.byCostCentre) {
      if (c.comparesBounds) {
        EXPECT_TRUE(window.setCriterion("Ccosto", priority++, "1010", "1010"));
      } else {
        EXPECT_TRUE(window.setCriterion("Ccosto", priority++, "", "ZZZZ"));
      }
    }
    rpt.ui.messages.clear();
    EXPECT_EQ(window.runReport(), ParameterWindow::RunResult::Ran);
    for (const Message& m : rpt.ui.messages) ADD_FAILURE() << m.text;
    return result;
  }

  // What keeps a reader from reading the run's pages, one line each.
  std::vector<std::string> faultsOf(const Case& c, const ReportRun& r, bool detailed) const {
    std::vector<std::string> faults;
    for (std::size_t i = 0; i < r.pages.size(); ++i) {
      for (const std::string& f : layoutFaults(r.pages[i])) faults.push_back(f);
      for (const std::string& f : lostInText(r.pages[i])) faults.push_back(f);
      for (const PageItem& item : r.pages[i].items) {
        const auto* run = std::get_if<TextRun>(&item);
        // Shorter texts are codes of their own ("CE", "FV": voucher types).
        if (run == nullptr || run->text.size() < 6 || references_.contains(run->text)) continue;
        const auto next = references_.lower_bound(run->text);
        if (next != references_.end() && next->starts_with(run->text)) {
          faults.push_back("document or reference cut: \"" + run->text + "\" of \"" + *next + "\"");
        }
      }
    }
    // A header followed by a header of its own level or an outer one heads no lines (an account
    // without movements): it may end a page.
    std::vector<std::string> levels = c.headers;
    if (detailed) levels.insert(levels.end(), c.detailedHeaders.begin(), c.detailedHeaders.end());
    const auto level = [&levels](const std::string& band) {
      return std::find(levels.begin(), levels.end(), band) - levels.begin();
    };
    const long none = static_cast<long>(levels.size());
    const std::vector<LoggedBand>& bands = r.bands.entries;
    for (std::size_t i = 0; i + 1 < bands.size(); ++i) {
      const long here = level(bands[i].band);
      const long next = level(bands[i + 1].band);
      if (here < none && next > here && bands[i + 1].page != bands[i].page) {
        faults.push_back("header band ends a page: \"" + bands[i].band + "\" on page " +
                         std::to_string(bands[i].page));
      }
    }
    return faults;
  }

  std::set<std::string> references_;
};

TEST_P(LayoutOfTheCatalogue, EveryPageReadsWhole) {
  const Case& c = GetParam();
  bool printedAnything = false;
  for (const Period& p : kPeriods) {
    const bool twoYears =
        std::string_view(p.from).substr(0, 4) != std::string_view(p.to).substr(0, 4);
    const bool withinAYear =
        c.range == Range::WithinAYear || c.range == Range::WithinAYearToDecember;
    if (withinAYear && twoYears) continue;
    if (c.range == Range::WithinAYearToDecember && std::string_view(p.to).ends_with("13")) continue;
    if (c.range == Range::Years && std::string_view(p.name) != "a year" && !p.byCostCentre) {
      continue;  // the years 2025 to 2026, once as they are and once by cost centre
    }
    for (const char* form : {"1", "2"}) {
      SCOPED_TRACE(std::string(p.name) + ", form " + form);
      const ReportRun r = run(c, p, form);
      ASSERT_FALSE(r.pages.empty());
      printedAnything = printedAnything || r.bands.entries.size() > 2;
      std::vector<std::string> faults;
      for (const std::string& f : faultsOf(c, r, std::string_view(form) == "2")) {
        if (std::find(faults.begin(), faults.end(), f) == faults.end() && faults.size() < 8) {
          faults.push_back(f);
        }
      }
      EXPECT_EQ(faults, std::vector<std::string>{});
    }
  }
  EXPECT_TRUE(printedAnything) << "the demo company gives this report lines to print";
}

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.report;
}

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
  std::string name;
  for (const char ch : std::string(info.param.report)) {
    if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Catalogue, LayoutOfTheCatalogue, ::testing::ValuesIn(kCatalogue),
                         caseName);

}  // namespace
}  // namespace brnx6::testing
