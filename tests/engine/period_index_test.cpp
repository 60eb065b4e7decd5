// The period criterion written a second time on the year and month columns: every report builds
// the same rows with it as without it, on both engines, and with it the engine ranges over the
// period index instead of reading every line of the company.
#include <gtest/gtest.h>

#include "engine/build.h"
#include "engine/statements.h"
#include "engine_fixture.h"

namespace brnx6::testing {
namespace {

// Every row of every working set, in order.
struct Sets {
  std::vector<QSACRow> sac;
  std::vector<QSAC2Row> sac2;
  std::vector<QSACIRow> saci;
  std::vector<QMCHRow> mch;
  std::vector<QPGMDRow> pgmd;
  std::vector<QREFRow> ref;
  std::vector<QPRORow> pro;
  std::vector<QPRO2Row> pro2;
  std::vector<QCBTRow> cbt;
  std::vector<QDOCRow> doc;
  std::vector<QCUERow> cue;
  friend bool operator==(const Sets&, const Sets&) = default;
  std::size_t rows() const {
    return sac.size() + sac2.size() + saci.size() + mch.size() + pgmd.size() + ref.size() +
           pro.size() + pro2.size() + cbt.size() + doc.size() + cue.size();
  }
};

class PeriodOnIndex : public EngineBuild {
 protected:
  void SetUp() override {
    EngineBuild::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    smallCompany();
    // Lines and balances before, inside and after the periods asked for, the closing month 13
    // among them, and another company's line in the period.
    const char* periods[][2] = {{"2023", "12"}, {"2024", "01"}, {"2024", "06"}, {"2024", "13"},
                                {"2025", "01"}, {"2025", "03"}, {"2026", "01"}};
    int document = 0;
    for (const auto& p : periods) {
      const std::string ano = p[0], mes = p[1];
      const std::string fecha = ano + (mes == "13" ? "12" : mes) + "15";
      for (const char* cuenta : {"110505", "1305", "2365", "4135"}) {
        const std::string doc = std::to_string(++document);
        movement({.cuenta = cuenta,
                  .ano = ano,
                  .mes = mes,
                  .comprobante = "FV",
                  .documento = doc,
                  .fecha = fecha,
                  .valor = 100.0 + document,
                  .tipo = "DB",
                  .tercero = "900200",
                  .ccosto = "01",
                  .cptoreten = "RF01",
                  .porcentaje = 2.5,
                  .base = 1000});
        movement({.cuenta = cuenta,
                  .ano = ano,
                  .mes = mes,
                  .comprobante = "CE",
                  .documento = doc,
                  .fecha = fecha,
                  .valor = 50.25,
                  .tipo = "CR",
                  .tercero = "800100",
                  .ccosto = "02",
                  .mnjConvenio = "F",
                  .lote = "L1",
                  .convenio = "C1"});
        balance({.cuenta = cuenta,
                 .ano = ano,
                 .mes = mes,
                 .saldo = 10,
                 .debitos = 100.0 + document,
                 .creditos = 50.25,
                 .ccosto = "01"});
        balance({.cuenta = cuenta,
                 .ano = ano,
                 .mes = mes,
                 .saldo = 3,
                 .debitos = 7,
                 .creditos = 2,
                 .ccosto = "02",
                 .tercero = "800100"});
        budget({.cuenta = cuenta, .ano = ano, .mes = mes, .valor = 75, .ccosto = "01"});
      }
    }
    movement({.cuenta = "110505",
              .ano = "2024",
              .mes = "06",
              .comprobante = "FV",
              .documento = "X",
              .fecha = "20240615",
              .valor = 9,
              .compania = "02"});
    summaries_ = rowsOf(state.QCUE);
  }

  Sets built(const std::string& report, const std::string& type, void (*entry)(LibraryState&),
             bool onIndex) {
    state.periodOnIndex = onIndex;
    // The withholding reports leave their account totals in the set of summary accounts, for
    // the report to free; each build here starts from the summary accounts alone.
    state.QCUE.free();
    for (const auto& r : summaries_) {
      state.QCUE.buffer() = r;
      state.QCUE.add();
    }
    build(report, type, entry);
    return {rowsOf(state.QSAC),  rowsOf(state.QSAC2), rowsOf(state.QSACI), rowsOf(state.QMCH),
            rowsOf(state.QPGMD), rowsOf(state.QREF),  rowsOf(state.QPRO),  rowsOf(state.QPRO2),
            rowsOf(state.QCBT),  rowsOf(state.QDOC),  rowsOf(state.QCUE)};
  }

  // The statement `compose` writes for the report, as a build with the state's criteria sends it.
  std::string statementOf(const std::string& report, void (*compose)(Build&)) {
    connect();
    state.GLO.TP_GENERA = report;
    Build b(state, Variant::Main);
    compose(b);
    state.resetWorkingSets();
    return b.statement;
  }

  // The engine's plan for a statement, its lines joined. PostgreSQL would read the few rows of a
  // test company straight from the table whatever the indexes, so its planner is told to prefer
  // any index, and the test looks at which one and over which columns.
  std::string planOf(const std::string& statement) {
    auto& db = admin();
    std::string plan;
    if (sqlite()) {
      EXPECT_TRUE(db.execute("EXPLAIN QUERY PLAN " + statement)) << db.lastError();
      while (db.next()) plan += std::string(db.column(4)) + "\n";
    } else {
      // With the statistics of its few lines, the planner weighs the movement indexes by the
      // conditions on their columns: the movement statement has no ordering that would favour
      // the period index, and without statistics any index that leads with the company ties.
      EXPECT_TRUE(db.run("ANALYZE MCH")) << db.lastError();
      EXPECT_TRUE(db.run("SET enable_seqscan = off; SET enable_bitmapscan = off"))
          << db.lastError();
      EXPECT_TRUE(db.execute("EXPLAIN " + statement)) << db.lastError();
      while (db.next()) plan += std::string(db.column(1)) + "\n";
    }
    return plan;
  }

  // True when the plan ranges over the year of `index`: SQLite names the index and its
  // constrained columns, PostgreSQL the index and its condition on the next line.
  bool rangesOverYear(const std::string& plan, const std::string& index) {
    if (sqlite()) return plan.find("INDEX " + index + " (COMPANIA=? AND ANO") != std::string::npos;
    const std::string lower = nameKey(plan);  // compared upper-cased
    const auto at = lower.find("INDEX SCAN USING " + index);
    if (at == std::string::npos) return false;
    const auto line = lower.find("INDEX COND:", at);
    const auto end = lower.find('\n', line);
    return line != std::string::npos &&
           lower.substr(line, end - line).find("(ANO ") != std::string::npos;
  }

 private:
  std::vector<QCUERow> summaries_;
};

TEST_P(PeriodOnIndex, EveryReportBuildsTheSameRowsWithAndWithoutIt) {
  struct Entry {
    const char* name;
    void (*entry)(LibraryState&);
  };
  const Entry entries[] = {{"CrearQSAC", CrearQSAC},
                           {"CrearQSAC_COPY", CrearQSAC_COPY},
                           {"CrearQSAC_NEW", CrearQSAC_NEW}};
  const char* reports[] = {"Auxiliares",
                           "Auxiliar Acumulado",
                           "Balance de Prueba",
                           "Balance General",
                           "Mayor y Balances",
                           "Mov. Contable",
                           "Mov. de Suministros",
                           "Mov. por Comprobante",
                           "Mov. por Comprobante/Docto",
                           "Saldos por Tercero",
                           "Retenciones por Cuenta",
                           "Retenciones por Tercero",
                           "Presupuesto Mensual",
                           "Presupuesto Comparativo Mes",
                           "Presupuesto Acumulado",
                           "Presupuesto Comparativo Anual",
                           "Presupuesto Balance"};
  // One month, months of one year, and a period over two years.
  const char* periodsAsked[][2] = {
      {"202406", "202406"}, {"202401", "202413"}, {"202406", "202501"}};
  for (const auto& p : periodsAsked) {
    for (const auto& e : entries) {
      for (const char* report : reports) {
        for (const char* type : {"1", "2"}) {
          SCOPED_TRACE(std::string(e.name) + " " + report + " type " + type + " " + p[0] + ".." +
                       p[1]);
          state.QCL.free();
          period(1, p[0], p[1]);
          costCentreKey(2);
          const Sets without = built(report, type, e.entry, false);
          const Sets with = built(report, type, e.entry, true);
          EXPECT_GT(without.rows(), 0u);
          EXPECT_TRUE(with == without);
          EXPECT_TRUE(ui.messages.empty()) << ui.messages.front().text;
        }
      }
    }
  }
}

TEST_P(PeriodOnIndex, TheStatementsRangeOverThePeriodIndex) {
  struct Case {
    const char* report;
    void (*compose)(Build&);
    const char* index;
  };
  const Case cases[] = {
      {"Mov. Contable", composeMovements, "MCH_PERIODO"},
      {"Auxiliares", composeMovements, "MCH_PERIODO"},
      {"Balance de Prueba", [](Build& b) { composeBalances(b, false); }, "SAC_PERIODO"},
  };
  for (const auto& c : cases) {
    for (const auto& p : {std::pair{"202401", "202412"}, std::pair{"202406", "202501"}}) {
      SCOPED_TRACE(std::string(c.report) + " " + p.first + ".." + p.second);
      state.QCL.free();
      period(1, p.first, p.second);
      state.periodOnIndex = true;
      const std::string with = planOf(statementOf(c.report, c.compose));
      EXPECT_TRUE(rangesOverYear(with, c.index)) << with;
      // The joined test alone cannot range over the year: the check above can fail.
      state.periodOnIndex = false;
      const std::string without = planOf(statementOf(c.report, c.compose));
      EXPECT_FALSE(rangesOverYear(without, c.index)) << without;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, PeriodOnIndex, bothEngines(), engineName);

}  // namespace
}  // namespace brnx6::testing
