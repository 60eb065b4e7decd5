// The criteria the catalogue offers per report, reached fresh and from any other report, and the
// values that survive while rows come and go.
#include "windows/criteria_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "windows/dispatch.h"
#include "windows/queue_rows.h"

namespace brnx6 {
namespace {

using Names = std::set<std::string>;

// These ten names are the rows expectOffered requires to carry PROMPT "1", and they are also part
// of every larger set below, so a name added here changes both checks.
const Names kDimensions = {"Ccosto",   "Proyecto", "Ubicacion", "Area",  "Depto",
                           "Sucursal", "Seccion",  "Producto",  "Grupo", "SubGrupo"};

// The base is taken by value, so the shared constants stay as they are, and a name already in the
// base is not counted twice.
Names with(Names base, const Names& more) {
  base.insert(more.begin(), more.end());
  return base;
}

// The sets build on one another: 10 dimensions and 4 names make 14, and 7 more make 21. They must
// stay in this order, because objects at namespace scope are initialised in the order they are
// defined in a file.
const Names kBase14 = with(kDimensions, {"Tercero", "Cuenta", "Periodo", "Nivel"});
const Names kAll21 = with(kBase14, {"Fecha", "Comprobante", "Documento", "Retencion",
                                    "Tipo de Informe", "Referencia1", "Referencia2"});

// What each report offers.
Names offeredFor(std::string_view report) {
  // The key is the exact spelling, so a test that rebuilds with another case still passes the
  // proper name here. A name without an entry makes at() throw, which fails the test instead of
  // comparing against an empty set.
  static const std::map<std::string, Names, std::less<>> kOffered = {
      {"Auxiliares", kAll21},
      {"Mov. Contable", kAll21},
      {"Mov. por Comprobante", kAll21},
      {"Mov. por Comprobante/Docto", kAll21},
      {"Saldos por Tercero", kAll21},
      {"Retenciones por Cuenta", kAll21},
      {"Retenciones por Tercero", kAll21},
      {"Auxiliar Acumulado", kBase14},
      {"Balance de Prueba", kBase14},
      {"Mayor y Balances", kBase14},
      {"Balance General", kBase14},
      {"Mov. de Suministros", kBase14},
      {"Estado de Resultados Mensual", with(kBase14, {"Tipo de Informe"})},
      {"Estado de Resultados Acumulado", with(kBase14, {"Tipo de Informe"})},
      {"Presupuesto Mensual", with(kBase14, {"Presupuesto"})},
      {"Presupuesto Comparativo Mes", with(kBase14, {"Presupuesto"})},
      {"Presupuesto Acumulado", with(kBase14, {"Presupuesto"})},
      {"Presupuesto Balance", with(kBase14, {"Presupuesto"})},
      {"Presupuesto Comparativo Anual", with(kBase14, {"Presupuesto", "Año"})},
      {"Presupuesto PyG Mensual", with(kBase14, {"Tipo de Informe", "Presupuesto"})},
      {"Presupuesto PyG Acumulado", with(kBase14, {"Tipo de Informe", "Presupuesto"})},
  };
  return kOffered.at(std::string(report));
}

class Catalogue : public ::testing::Test {
 protected:
  Catalogue() : catalogue(QCL, QGDTR) {}

  std::vector<QCLRow> rows() { return rowsOf(QCL); }

  Names names() {
    Names n;
    for (const QCLRow& r : rows()) n.insert(r.CLASIFICA.str());
    return n;
  }

  // The result is a copy, so writing to it would not reach the queue; enter goes through the
  // record buffer for that. A missing row gives nullopt, which the tests check before they
  // dereference a row that may be absent.
  std::optional<QCLRow> row(std::string_view clasifica) {
    for (const QCLRow& r : rows())
      if (r.CLASIFICA == clasifica) return r;
    return std::nullopt;
  }

  // What the criterion form does when the user accepts a priority and a range, then what the
  // window does after the form.
  void enter(std::string_view clasifica, int cns, std::string_view desde, std::string_view hasta) {
    // Queue positions start at 1. When no row matches, get fails one past the end, for instance at
    // 15 of 14 rows, and the assertion below catches it; otherwise the buffer is left holding the
    // row that was found.
    std::size_t pos = 1;
    while (QCL.get(pos) && !(QCL->CLASIFICA == clasifica)) ++pos;
    // A failed assertion leaves enter but not the test that called it, which goes on to its own
    // checks.
    ASSERT_LE(pos, QCL.records()) << "no row " << clasifica;
    // The priority goes into both CNS and CNS1, and put must come before saveEdited, which is told
    // the row by its column CAMPO and not by its displayed name.
    QCL->CNS = cns;
    QCL->CNS1 = cns;
    QCL->DESDE = desde;
    QCL->HASTA = hasta;
    QCL.put();
    ASSERT_TRUE(catalogue.saveEdited(QCL->CAMPO));
  }

  // Every row of the list is as the report offers it: the right names, each column once, and
  // the break-key mark on the ten dimensions only.
  void expectOffered(std::string_view report) {
    EXPECT_EQ(names(), offeredFor(report)) << report;
    // names() is a set and would hide a row offered twice, so the columns are collected
    // separately; insert reports false on the second arrival of the same key.
    std::set<std::string> columns;
    for (const QCLRow& r : rows()) {
      EXPECT_TRUE(columns.insert(nameKey(r.CAMPO)).second) << report << ": twice " << r.CAMPO.str();
      // Two truth values are compared, so a dimension without the mark fails just as a marked row
      // outside the ten does.
      EXPECT_EQ(r.PROMPT == "1", kDimensions.count(r.CLASIFICA.str()) == 1)
          << report << ": " << r.CLASIFICA.str() << " PROMPT \"" << r.PROMPT.str() << "\"";
      EXPECT_EQ(r.CLASIFICA1, r.CLASIFICA);
    }
  }

  // The queues stand before the catalogue because its constructor is given both: members are built
  // in order of declaration and destroyed in reverse.
  Queue<QCLRow> QCL;
  Queue<QGDTRRow> QGDTR;
  CriteriaCatalogue catalogue;
};

TEST_F(Catalogue, FirstRebuildOffersTheBase14WithoutValues) {
  // An empty report name offers the same 14 rows as a plain balance report.
  catalogue.rebuild("");
  expectOffered("Balance de Prueba");
  for (const QCLRow& r : rows()) {
    EXPECT_EQ(r.CNS, 0) << r.CLASIFICA.str();
    EXPECT_TRUE(r.DESDE.empty() && r.HASTA.empty()) << r.CLASIFICA.str();
  }
  ASSERT_TRUE(row("Periodo").has_value());
  // Periodo is one criterion over two columns, joined by the concatenation operator, and Depto
  // shows that a column may differ from the displayed name.
  EXPECT_EQ(row("Periodo")->CAMPO, "ANO || MES");
  EXPECT_EQ(row("Depto")->CAMPO, "DPTO");
  // The list shows 14 rows while the saved copy holds 22, so rows this report does not offer are
  // still kept there.
  EXPECT_EQ(catalogue.saved().size(), 22u) << "the saved copy keeps the whole base catalogue";
}

TEST_F(Catalogue, EveryReportOffersItsRowsFresh) {
  for (std::string_view report : reportList()) {
    // Both the queue and what the catalogue remembers are dropped first, so no report in the loop
    // can profit from the one before it.
    QCL.free();
    catalogue.forget();
    catalogue.rebuild(report);
    expectOffered(report);
  }
}

// Reaching a report from any other must offer the same rows as reaching it fresh: walk the list
// forwards and backwards, so that every statement and budget report follows a movement one and
// the other way round.
TEST_F(Catalogue, EveryReportOffersItsRowsAfterAnyOther) {
  // Forwards and then backwards crosses each neighbouring pair in both directions, and the report
  // at the turn is rebuilt over itself. The six names added last jump between movement, statement
  // and budget reports. Nothing is reset between steps.
  std::vector<std::string_view> walk(reportList().begin(), reportList().end());
  walk.insert(walk.end(), reportList().rbegin(), reportList().rend());
  walk.insert(walk.end(),
              {"Estado de Resultados Mensual", "Mov. Contable", "Presupuesto Comparativo Anual",
               "Auxiliares", "Presupuesto PyG Mensual", "Retenciones por Tercero"});
  for (std::string_view report : walk) {
    catalogue.rebuild(report);
    expectOffered(report);
  }
}

TEST_F(Catalogue, ReportNamesAreComparedWithoutCaseOrTrailingBlanks) {
  catalogue.rebuild("MOV. CONTABLE   ");
  expectOffered("Mov. Contable");
  catalogue.rebuild("presupuesto comparativo anual");
  expectOffered("Presupuesto Comparativo Anual");
}

TEST_F(Catalogue, MovementCriteriaComeBackWithTheirValues) {
  catalogue.rebuild("Mov. Contable");
  // A map iterates in the order of its keys, so the priorities follow the names and not this
  // listing: Ccosto gets 1, Comprobante 2, and so on to Tipo de Informe with 9.
  const std::map<std::string, std::pair<std::string, std::string>> entered = {
      {"Comprobante", {"CE", "CE"}},     {"Documento", {"100", "200"}},
      {"Fecha", {"81000", "81030"}},     {"Retencion", {"R01", "R09"}},
      {"Tipo de Informe", {"1", "2"}},   {"Referencia1", {"A", "B"}},
      {"Referencia2", {"C", "D"}},       {"Ccosto", {"01", "02"}},
      {"Periodo", {"202501", "202503"}},
  };
  int cns = 0;
  for (const auto& [name, range] : entered) enter(name, ++cns, range.first, range.second);

  // Seven of the nine criteria are not offered here and leave the list; Ccosto and Periodo stay.
  // The seven can regain their values on the next rebuild only from what saveEdited stored.
  catalogue.rebuild("Balance General");
  expectOffered("Balance General");
  EXPECT_EQ(row("Ccosto")->DESDE, "01") << "a row that stays keeps its values";
  EXPECT_EQ(row("Periodo")->HASTA, "202503");

  catalogue.rebuild("Mov. Contable");
  expectOffered("Mov. Contable");
  for (const auto& [name, range] : entered) {
    ASSERT_TRUE(row(name).has_value()) << name;
    EXPECT_EQ(row(name)->DESDE, range.first) << name;
    EXPECT_EQ(row(name)->HASTA, range.second) << name;
    // The check asks for a positive priority, not for the number that was entered.
    EXPECT_GT(row(name)->CNS, 0) << name;
  }
}

TEST_F(Catalogue, ValuesEnteredInOneMovementReportHoldInAnother) {
  catalogue.rebuild("Auxiliares");
  enter("Cuenta", 1, "1105", "1110");
  catalogue.rebuild("Retenciones por Cuenta");
  EXPECT_EQ(row("Cuenta")->DESDE, "1105");
  EXPECT_EQ(row("Cuenta")->CNS, 1);
}

TEST_F(Catalogue, BudgetAndYearRowsComeAndGo) {
  catalogue.rebuild("Presupuesto Comparativo Anual");
  ASSERT_TRUE(row("Año").has_value());
  ASSERT_TRUE(row("Presupuesto").has_value());
  // Año reads ANO alone while Periodo reads ANO || MES, so the two rows can stand together without
  // breaking the rule of one row per column.
  EXPECT_EQ(row("Año")->CAMPO, "ANO");
  EXPECT_TRUE(row("Año")->DESDE.empty());
  EXPECT_TRUE(row("Presupuesto")->DESDE.empty());
  enter("Presupuesto", 1, "P2025", "P2025");
  enter("Año", 2, "2024", "2025");

  catalogue.rebuild("Presupuesto Mensual");
  // Unlike the movement criteria, the budget row loses its priority and range on a change of
  // report, even though both reports offer it.
  EXPECT_FALSE(row("Año").has_value());
  ASSERT_TRUE(row("Presupuesto").has_value());
  EXPECT_EQ(row("Presupuesto")->CNS, 0) << "the budget row is added afresh";
  EXPECT_TRUE(row("Presupuesto")->DESDE.empty());

  catalogue.rebuild("Balance de Prueba");
  EXPECT_FALSE(row("Presupuesto").has_value());
  catalogue.rebuild("Presupuesto PyG Mensual");
  EXPECT_TRUE(row("Presupuesto").has_value());
  EXPECT_TRUE(row("Tipo de Informe").has_value());
}

// The ledger behind a line of a report run from the window: the account the user left unchosen
// now counts, the budget criterion goes (movement lines have none) and a comparison's years
// become the period from January of the first to the closing month of the last.
TEST_F(Catalogue, TheLedgerBehindALineCountsItsAccountAndReadsTheYearsAsAPeriod) {
  catalogue.rebuild("Presupuesto Comparativo Anual");
  enter("Presupuesto", 1, "PPTO", "PPTO");
  enter("Año", 2, "2025", "2026");
  enter("Ccosto", 3, "100", "200");
  LineMeaning line;
  line.account = "4135";
  line.party = "900123";
  narrowToLine(QCL, line);

  EXPECT_FALSE(row("Presupuesto").has_value());
  EXPECT_FALSE(row("Año").has_value());
  struct Expected {
    std::string name, from, to;
  };
  // The years 2025 to 2026 become 202501 to 202613, month 13 being the closing one. The account's
  // upper end is filled with nines so that its subaccounts, such as 413505, fall inside the range,
  // while the party is matched exactly and Ccosto keeps what the user entered.
  for (const Expected& e :
       {Expected{"Periodo", "202501", "202613"}, Expected{"Cuenta", "4135", "41359999999999999999"},
        Expected{"Tercero", "900123", "900123"}, Expected{"Ccosto", "100", "200"}}) {
    SCOPED_TRACE(e.name);
    ASSERT_TRUE(row(e.name).has_value());
    EXPECT_EQ(row(e.name)->DESDE, e.from);
    EXPECT_EQ(row(e.name)->HASTA, e.to);
    EXPECT_GT(row(e.name)->CNS, 0) << "the criterion counts";
  }
  // The user's priorities stay first; what the line adds comes after them, each its own.
  EXPECT_EQ(row("Ccosto")->CNS, 3);
  // Priorities 1 and 2 went with the budget and year rows and Ccosto holds 3, so the added rows
  // must come above 3. Rows at 0 are skipped because the unchosen ones share that value.
  std::set<std::int32_t> priorities;
  for (const QCLRow& r : rows())
    if (r.CNS > 0) EXPECT_TRUE(priorities.insert(r.CNS).second) << r.CLASIFICA.str();
  EXPECT_GT(row("Cuenta")->CNS, 3);
}

TEST_F(Catalogue, RebuildSortsByPriority) {
  catalogue.rebuild("Balance de Prueba");
  enter("Cuenta", 2, "1", "9");
  enter("Periodo", 1, "202501", "202512");
  // The second rebuild of the same report does the sorting. Twelve rows at 0 come first, then
  // Periodo with 1 at index 12 and Cuenta with 2 at index 13, although Cuenta was entered first.
  catalogue.rebuild("Balance de Prueba");
  const std::vector<QCLRow> r = rows();
  ASSERT_EQ(r.size(), 14u);
  EXPECT_EQ(r[12].CLASIFICA, "Periodo");
  EXPECT_EQ(r[13].CLASIFICA, "Cuenta");
  EXPECT_TRUE(std::all_of(r.begin(), r.end() - 2, [](const QCLRow& x) { return x.CNS == 0; }));
}

TEST_F(Catalogue, DimensionDefinitionsGiveIndCia) {
  // Clearing the buffer before filling it keeps fields of the previous definition out of the next
  // one.
  const auto define = [&](const char* indice, int indCia) {
    QGDTR.clear();
    QGDTR->INDICE = indice;
    QGDTR->IND_CIA = static_cast<std::int16_t>(indCia);
    QGDTR.add();
  };
  define("Ccosto", 1);
  define("AREA", 1);  // definitions are found without regard to case
  define("Proyecto", 0);
  // The definitions have to be in QGDTR before this call, since the rebuild is what carries
  // IND_CIA over to the rows. A dimension without a definition ends at 0, like one defined with 0.
  catalogue.rebuild("");
  EXPECT_EQ(row("Ccosto")->IND_CIA, 1);
  EXPECT_EQ(row("Area")->IND_CIA, 1);
  EXPECT_EQ(row("Proyecto")->IND_CIA, 0);
  EXPECT_EQ(row("Depto")->IND_CIA, 0) << "no definition";
}

TEST_F(Catalogue, TheRecordBufferSurvivesARebuild) {
  catalogue.rebuild("");
  // Nothing is put back, so this text lives in the buffer alone; a rebuild that loaded rows
  // through the buffer without restoring it would lose it.
  QCL->CLASIFICA = "kept";
  catalogue.rebuild("Mov. Contable");
  EXPECT_EQ(QCL->CLASIFICA, "kept");
}

TEST(CatalogueTexts, PeriodColumnTakesTheOperatorWhole) {
  EXPECT_EQ(periodColumn("||"), "ANO || MES");
  EXPECT_EQ(periodColumn("+"), "ANO + MES");
  // Blanks around the operator are trimmed, so a padded one does not widen the gap before MES.
  EXPECT_EQ(periodColumn("|| "), "ANO || MES");
}

TEST(CatalogueTexts, OfferedCriteriaForListings) {
  // The rows come straight from the report name and the operator, without a queue or a catalogue
  // object. Comparing sets leaves their order unchecked.
  const std::vector<QCLRow> rows = offeredCriteria("Presupuesto Comparativo Anual", "||");
  Names names;
  for (const QCLRow& r : rows) names.insert(r.CLASIFICA.str());
  EXPECT_EQ(names, offeredFor("Presupuesto Comparativo Anual"));
}

}  // namespace
}  // namespace brnx6
