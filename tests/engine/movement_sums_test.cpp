// The summary forms of the voucher reports, summed by the database, leave the same totals as the
// line by line build of the detailed form: per voucher type, voucher and break key, with the lines
// that the joins or the criteria leave out left out alike, and the movement record holding the
// period's last line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/statements.h"
#include "engine_fixture.h"
#include "runtime/textfile.h"

namespace brnx6::testing {
namespace {

class MovementSums : public EngineBuild {
 protected:
  void SetUp() override {
    EngineBuild::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    smallCompany();
    costCentreKey(1);
    period(2, "202401", "202402");
    criterion(3, "Area", "", "ZZZ", "AREA", true);
    criterion(4, "Cuenta", "1", "1999", "CUENTA");
    // Amounts that add exactly in any order, so that the sets compare exactly.
    const struct {
      const char* cuenta;
      const char* mes;
      const char* comprobante;
      const char* documento;
      double valor;
      const char* tipo;
      const char* ccosto;
      const char* area;
      const char* detalle = "";
      const char* compania = "01";
    } lines[] = {
        {"110505", "02", "FV", "7", 100.5, "DB", "01", "ADM"},
        {"110505", "01", "FV", "7", 100.5, "CR", "01", "ADM"},
        {"1305", "01", "FV", "8", -4.25, "db", "01", "ADM"},
        {"1305", "02", "FV", "8", 12, "DB", "02", "ADM", "last"},
        {"110510", "01", "CE", "1", 30, "X", "02", "VEN"},
        {"110510", "02", "CE", "2", 8, "DB", "", "VEN"},
        {"110510", "02", "NC", "3", 2.5, "DB", "", ""},
        // Left out: an account outside the criterion, an account and a voucher type the company
        // does not have, another company, a month outside the period.
        {"4135", "01", "FV", "7", 1000, "DB", "01", "ADM"},
        {"1999", "01", "FV", "7", 1000, "DB", "01", "ADM"},
        {"1305", "01", "ZZ", "7", 1000, "DB", "01", "ADM"},
        {"1305", "01", "FV", "7", 1000, "DB", "01", "ADM", "", "02"},
        {"1305", "03", "FV", "7", 1000, "DB", "01", "ADM"},
    };
    for (const auto& l : lines) {
      movement({.cuenta = l.cuenta,
                .ano = "2024",
                .mes = l.mes,
                .comprobante = l.comprobante,
                .documento = l.documento,
                .fecha = std::string("2024") + l.mes + "15",
                .valor = l.valor,
                .tipo = l.tipo,
                .ccosto = l.ccosto,
                .area = l.area,
                .detalle = l.detalle,
                .compania = l.compania});
    }
  }

  // The sets a summary walk reads, each in the order it sorts them, and the movement record.
  struct Sets {
    std::vector<QCBTRow> types;
    std::vector<QDOCRow> vouchers;
    std::vector<QREFRow> keys;
    QMCHRow record;
    std::size_t lines = 0;
  };
  Sets built(const std::string& report, const std::string& type) {
    state.QMCH.clear();
    build(report, type);
    Sets s;
    s.record = state.QMCH.buffer();
    s.lines = state.QMCH.records();
    s.types = rowsOf(state.QCBT);
    std::stable_sort(s.types.begin(), s.types.end(), [](const QCBTRow& a, const QCBTRow& b) {
      return std::tie(a.RMPTO, a.COMPROBANTE) < std::tie(b.RMPTO, b.COMPROBANTE);
    });
    s.vouchers = rowsOf(state.QDOC);
    std::stable_sort(s.vouchers.begin(), s.vouchers.end(), [](const QDOCRow& a, const QDOCRow& b) {
      return std::tie(a.RMPTO, a.COMPROBANTE, a.DOCUMENTO) <
             std::tie(b.RMPTO, b.COMPROBANTE, b.DOCUMENTO);
    });
    s.keys = rowsOf(state.QREF);
    std::stable_sort(s.keys.begin(), s.keys.end(),
                     [](const QREFRow& a, const QREFRow& b) { return a.RMPTO < b.RMPTO; });
    return s;
  }
};

TEST_P(MovementSums, SummaryLeavesTheTotalsOfTheLineByLineBuild) {
  for (const std::string report : {"Mov. por Comprobante", "Mov. por Comprobante/Docto"}) {
    SCOPED_TRACE(report);
    // The detailed form read line by line from the ordered statement of every column, whose last
    // line is the period's last, as the summary's record must be.
    state.leanMovements = false;
    const Sets lines = built(report, "2");
    state.leanMovements = true;
    const Sets sums = built(report, "1");
    EXPECT_EQ(sums.lines, 0u) << "no movement line is read one by one";
    EXPECT_EQ(sums.types, lines.types);
    EXPECT_EQ(sums.vouchers, lines.vouchers);
    EXPECT_EQ(sums.keys, lines.keys);
    EXPECT_EQ(sums.record, lines.record);
  }
  // The figures themselves, so that both builds cannot be wrong alike.
  const Sets sums = built("Mov. por Comprobante/Docto", "1");
  std::vector<std::string> types, vouchers, keys;
  for (const QCBTRow& r : sums.types) {
    types.push_back(r.RMPTO.str() + " " + r.COMPROBANTE.str() + " " + plainNumber(r.DEBITOS) + " " +
                    plainNumber(r.CREDITOS) + " " + r.DESCRIPCION.str());
  }
  for (const QDOCRow& r : sums.vouchers) {
    vouchers.push_back(r.RMPTO.str() + " " + r.COMPROBANTE.str() + "/" + r.DOCUMENTO.str() + " " +
                       plainNumber(r.DEBITOS) + " " + plainNumber(r.CREDITOS));
  }
  for (const QREFRow& r : sums.keys) {
    keys.push_back(r.RMPTO.str() + " " + r.ANO.str() + r.MES.str() + " " + plainNumber(r.DEBITOS) +
                   " " + plainNumber(r.CREDITOS) + " " + r.DSC_RMPTO.str());
  }
  EXPECT_EQ(types, (std::vector<std::string>{
                       " NC 2.5 0 Nota contable", "01,ADM FV 100.5 96.25 Factura de venta",
                       "02,ADM FV 12 0 Factura de venta", "02,VEN CE 0 30 Comprobante de egreso",
                       "VEN CE 8 0 Comprobante de egreso"}));
  EXPECT_EQ(vouchers, (std::vector<std::string>{" NC/3 2.5 0", "01,ADM FV/7 100.5 100.5",
                                                "01,ADM FV/8 0 -4.25", "02,ADM FV/8 12 0",
                                                "02,VEN CE/1 0 30", "VEN CE/2 8 0"}));
  EXPECT_EQ(keys, (std::vector<std::string>{
                      " 202402 2.5 0 ",
                      "01,ADM 202401 100.5 96.25 Ccosto: 01 Administracion, Area: ADM "
                      "Administrativa",
                      "02,ADM 202402 12 0 Ccosto: 02 Ventas, Area: ADM Administrativa",
                      "02,VEN 202401 0 30 Ccosto: 02 Ventas, Area: VEN Comercial",
                      "VEN 202402 8 0 Area: VEN Comercial"}));
  EXPECT_EQ(sums.record.DETALLE, "last") << "the period's last line, by month and account";
}

// A large amount and a hundred cents after it: a running sum of them as doubles comes two cents
// short (near nine billion a double steps by 0.002), which the summary must not print.
TEST_P(MovementSums, LargeTotalsStayExactToTheCent) {
  Mch line{.cuenta = "110505", .ano = "2024", .mes = "01", .comprobante = "NC", .documento = "9",
           .fecha = "20240115", .valor = 9e12, .tipo = "DB", .ccosto = "01", .area = "ADM"};
  movement(line);
  line.mes = "02";
  line.fecha = "20240215";
  line.valor = 0.01;
  for (int i = 0; i < 100; ++i) movement(line);
  for (const std::string report : {"Mov. por Comprobante", "Mov. por Comprobante/Docto"}) {
    SCOPED_TRACE(report);
    const Sets sums = built(report, "1");
    const auto type = std::find_if(sums.types.begin(), sums.types.end(), [](const QCBTRow& r) {
      return r.COMPROBANTE.str() == "NC" && r.RMPTO.str() == "01,ADM";
    });
    ASSERT_NE(type, sums.types.end());
    EXPECT_EQ(plainNumber(type->DEBITOS), "9000000000001");
  }
}

TEST_P(MovementSums, AFailedSumIsShownOnceWithItsStatement) {
  criterion(5, "Nada", "", "ZZ", "NO_SUCH_COLUMN");
  const Sets sums = built("Mov. por Comprobante", "1");
  ASSERT_EQ(ui.messages.size(), 1u) << "the period's last line is not asked for after it";
  EXPECT_NE(ui.messages[0].text.find("NO_SUCH_COLUMN"), std::string::npos);
  EXPECT_NE(ui.messages[0].text.find(ui.clipboard), std::string::npos);
  EXPECT_TRUE(sums.types.empty());
}

// The trace shows the updates of the totals line by line, so with it the summary reads the lines.
TEST_P(MovementSums, WithTheTraceOnTheSummaryReadsEveryLine) {
  systemVariable("Brnx6:DebugQSAC", "1");
  const std::filesystem::path trace =
      std::filesystem::temp_directory_path() /
      ("movement_sums_trace_" + std::to_string(::getpid()) + (sqlite() ? ".sqlite" : ".pg"));
  std::filesystem::remove(trace);
  state.traceFile = trace.string();
  state.leanMovements = false;  // both builds send the movement statement of every column
  const Sets lines = built("Mov. por Comprobante", "2");
  state.leanMovements = true;
  const Sets traced = built("Mov. por Comprobante", "1");
  EXPECT_EQ(traced.types, lines.types);
  const auto text = readTextFile(trace.string());
  ASSERT_TRUE(text.status.ok()) << text.status.error;
  std::size_t statements = 0, updates = 0;
  for (const std::string& l : text.lines) {
    if (l.starts_with(std::string(heads::kMovements))) ++statements;
    if (l.starts_with("Crear_QREF_MCH")) ++updates;
  }
  EXPECT_EQ(statements, 2u);
  EXPECT_EQ(updates, 2u * 7u) << "one update per line of each build";
  std::filesystem::remove(trace);
}

INSTANTIATE_TEST_SUITE_P(Engines, MovementSums, bothEngines(), engineName);

}  // namespace
}  // namespace brnx6::testing
