// The build dispatcher on both engines: builds in a row, SQL errors shown and survived, the trace
// file of the debug switch, the yields, the final orders and the services a build needs.
#include "engine/dispatcher.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/statements.h"
#include "engine_fixture.h"
#include "runtime/textfile.h"

namespace brnx6::testing {
namespace {

// Runs whole report builds against a small company and checks what they leave behind: the sets,
// the messages and clipboard of the recording user interface, the trace file and the yield count.
// A test writes its rows and criteria first, then calls build(), then reads the results. The
// criteria and the roll-up map survive from one build to the next, so a test that needs fresh
// criteria must free them itself. Each test traces to a file of its own, removed before and after
// it.
class Dispatcher : public EngineBuild {
 protected:
  void SetUp() override {
    EngineBuild::SetUp();
    // The base set-up may have skipped or failed the test, and its return does not stop this one,
    // so the flags are asked before any row is written.
    if (IsSkipped() || HasFatalFailure()) return;
    smallCompany();
    static int counter = 0;
    // The process number keeps parallel test processes apart, the counter the tests within one:
    // process 812 uses brnx6-rru-812-1.txt, then brnx6-rru-812-2.txt.
    trace_ = std::filesystem::temp_directory_path() /
             ("brnx6-rru-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".txt");
    // Builds append to the trace, so lines left under the same name would spoil the counts.
    // Removing an absent file is no error.
    std::filesystem::remove(trace_);
    state.traceFile = trace_.string();
  }
  void TearDown() override {
    // This runs also when SetUp returned early; trace_ is then an empty path and there is nothing
    // to remove.
    std::filesystem::remove(trace_);
    EngineBuild::TearDown();
  }
  std::vector<std::string> traceLines() {
    if (!std::filesystem::exists(trace_)) return {};
    const auto t = readTextFile(trace_.string());
    EXPECT_TRUE(t.status.ok()) << t.status.error;
    return t.lines;
  }

  std::filesystem::path trace_;
};

TEST_P(Dispatcher, TwoBuildsInARowLeaveNothingOfTheFirst) {
  balance({.cuenta = "1305", .ano = "2024", .mes = "01", .saldo = 5, .tercero = "900200"});
  movement({.cuenta = "2365",
            .ano = "2024",
            .mes = "01",
            .comprobante = "CE",
            .documento = "1",
            .fecha = "20240102",
            .valor = 3,
            .tipo = "CR",
            .tercero = "800100",
            .cptoreten = "RF01"});
  budget({.cuenta = "4135", .ano = "2024", .mes = "01", .valor = 1});
  period(1, "202401", "202401");
  const std::vector<std::string> reports = {"Retenciones por Cuenta", "Mov. por Comprobante/Docto",
                                            "Saldos por Tercero",     "Auxiliar Acumulado",
                                            "Presupuesto Mensual",    "Balance de Prueba"};
  for (const auto& first : reports) {
    build(first);
    // An unknown report still passes through the start of a build, which empties the working sets,
    // but fills none, so a row counted below would come from the first build.
    build("Informe que no existe");
    EXPECT_EQ(state.QSAC.records(), 0u) << first;
    EXPECT_EQ(state.QMCH.records(), 0u) << first;
    EXPECT_EQ(state.QPGMD.records(), 0u) << first;
    EXPECT_EQ(state.QREF.records(), 0u) << first;
    EXPECT_EQ(state.QPRO.records(), 0u) << first;
    EXPECT_EQ(state.QPRO2.records(), 0u) << first;
    EXPECT_EQ(state.QCBT.records(), 0u) << first;
    EXPECT_EQ(state.QDOC.records(), 0u) << first;
    EXPECT_EQ(state.QSACI.records(), 0u) << first;
    EXPECT_EQ(state.GLO.ANO_I, "") << "no statement composed, no period";
    EXPECT_EQ(state.GLO.DCS_PPTO, "");
  }
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_GT(state.QCUZ.records(), 0u) << "the roll-up map is kept across builds";
}

TEST_P(Dispatcher, AnSqlErrorIsShownWithItsStatementAndTheBuildGoesOn) {
  balance({.cuenta = "110505", .ano = "2024", .mes = "01", .saldo = 5});
  movement({.cuenta = "110505",
            .ano = "2024",
            .mes = "01",
            .comprobante = "CE",
            .documento = "1",
            .fecha = "20240102",
            .valor = 3});
  // A column of the movement lines that balances do not have.
  criterion(1, "Sede", "", "ZZ", "IDSEDE");
  build("Auxiliares", "2");
  ASSERT_EQ(ui.messages.size(), 2u) << "one per balance statement";
  const std::string& text = ui.messages[1].text;
  // The statement is found by its opening words, with two blanks after SELECT. Were they absent,
  // substr() would throw on npos and fail the test.
  const std::string statement = text.substr(text.find(" SELECT  SAC."));
  EXPECT_TRUE(statement.starts_with(std::string(heads::kBalancesWithThirdParty)));
  EXPECT_NE(text.substr(0, text.size() - statement.size()), "") << "the driver's message first";
  EXPECT_EQ(ui.clipboard, statement);
  EXPECT_EQ(movementRows().size(), 1u) << "the movement statement still ran";
}

TEST_P(Dispatcher, AStatementLongerThanTheLimitIsCutBeforeItIsSent) {
  // 250 equal criteria take the statement past the limit. The cut leaves SQL that the engine
  // rejects, and that error puts the text sent on the clipboard.
  for (int i = 1; i <= 250; ++i) criterion(i, "Cuenta", "1105", "1305", "CUENTA");
  build("Mov. Contable");
  ASSERT_EQ(ui.messages.size(), 1u);
  // Counted in characters, not bytes; a smaller number would mean that the limit was never
  // reached.
  EXPECT_EQ(utf8Length(ui.clipboard), kStatementChars);
}

TEST_P(Dispatcher, TheDebugSwitchTracesStatementsAndTotals) {
  systemVariable("Brnx6:DebugQSAC", "1");
  balance({.cuenta = "110505",
           .ano = "2024",
           .mes = "01",
           .saldo = 100,
           .debitos = 20,
           .creditos = 5.5,
           .ccosto = "01"});
  balance({.cuenta = "110510", .ano = "2024", .mes = "01", .saldo = 1, .ccosto = "02"});
  movement({.cuenta = "110505",
            .ano = "2024",
            .mes = "01",
            .comprobante = "CE",
            .documento = "1",
            .fecha = "20240102",
            .valor = 7,
            .ccosto = "03"});
  criterion(1, "Ccosto", "01", "03", "CCOSTO", true);
  build("Auxiliares", "2");

  const auto lines = traceLines();
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_TRUE(lines[0].starts_with(std::string(heads::kBalances)));
  EXPECT_TRUE(lines[0].ends_with(" ORDER BY SAC.ANO,SAC.MES,SAC.CUENTA,SAC.SACCNS"));
  std::vector<std::string> updates;
  for (const auto& l : lines)
    if (l.starts_with("Crear_")) updates.push_back(l);
  // 01 takes the 20 and 5.5 of its balance, and 02 has neither debits nor credits. 03 comes from
  // the movement, whose DB value of 7 counts as debit; smallCompany() gives it no description, so
  // nothing follows the code.
  const std::vector<std::string> expected = {
      "Crear_QREF_SAC ADD(QREF) QREF:RMPTO = 01 REF:DSC_RMPTO = Ccosto: 01 Administracion "
      "QREF:DEBITOS = 20 QREF:CREDITOS = 5.5 DEBITO = 20 CREDITO = 5.5 QREF:TABLA = SAC",
      "Crear_QREF_SAC ADD(QREF) QREF:RMPTO = 02 REF:DSC_RMPTO = Ccosto: 02 Ventas "
      "QREF:DEBITOS = 0 QREF:CREDITOS = 0 DEBITO = 0 CREDITO = 0 QREF:TABLA = SAC",
      "Crear_QREF_MCH ADD(QREF) QREF:RMPTO = 03 REF:DSC_RMPTO = Ccosto: 03 "
      "QREF:DEBITOS = 7 QREF:CREDITOS = 0 MCH:VALOR = 7 MCH:TIPO = DB QREF:TABLA = MCH",
  };
  EXPECT_EQ(updates, expected);
  EXPECT_TRUE(lines[3].starts_with(std::string(heads::kBalancesWithThirdParty)));
  // The movements are checked against the chart and the voucher types read before them.
  EXPECT_EQ(lines[4], "SELECT CUE.CUENTA FROM CUE WHERE CUE.COMPANIA = '01'");
  EXPECT_EQ(lines[5], "SELECT CBT.COMPROBANTE,CBT.DESCRIPCION FROM CBT WHERE CBT.COMPANIA = '01'");
  EXPECT_TRUE(lines[6].starts_with(" SELECT MCH.CUENTA,"));

  // Another build appends to the same file.
  build("Auxiliares", "1");
  EXPECT_EQ(traceLines().size(), 8u + 4u);
}

// On SQLite the lines of a period that holds a third of the table or more are read by a scan of
// the table rather than through the period index, when nothing but the period selects them.
TEST_P(Dispatcher, APeriodOfMostOfTheLinesIsReadByScanningTheTableOnSqlite) {
  systemVariable("Brnx6:DebugQSAC", "1");
  for (const char* mes : {"01", "01", "01", "02"}) {
    movement({.cuenta = "110505",
              .ano = "2024",
              .mes = mes,
              .comprobante = "CE",
              .documento = "1",
              .fecha = std::string("2024") + mes + "10",
              .valor = 1});
  }
  struct Case {
    const char* desde;
    const char* hasta;
    bool account;  // an account criterion as well
    bool scans;
    std::size_t lines;
  };
  // January holds 3 of the 4 lines and is scanned; February holds 1 of 4, under a third. The last
  // case covers 4 of 4, but its account criterion also selects, which rules the scan out.
  const Case cases[] = {{"202401", "202401", false, true, 3},
                        {"202402", "202402", false, false, 1},
                        {"202401", "202402", true, false, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.desde) + ".." + c.hasta + (c.account ? " and an account" : ""));
    // The trace is appended to and the criteria outlive a build, so both are emptied here;
    // otherwise a case would inherit the earlier ones.
    std::filesystem::remove(trace_);
    state.QCL.free();
    period(1, c.desde, c.hasta);
    if (c.account) criterion(2, "Cuenta", "1", "9", "CUENTA");
    build("Mov. Contable");
    std::string read;
    for (const auto& l : traceLines())
      if (l.starts_with(" SELECT MCH.CUENTA,")) read = l;
    EXPECT_EQ(read.find(" FROM MCH NOT INDEXED WHERE ") != std::string::npos, c.scans && sqlite())
        << read;
    EXPECT_EQ(movementRows().size(), c.lines);
  }
}

TEST_P(Dispatcher, TheOpeningAddedToAnExistingBalanceRowIsTraced) {
  systemVariable("Brnx6:DebugQSAC", "2");
  balance({.cuenta = "110505",
           .ano = "2024",
           .mes = "01",
           .saldo = 100,
           .debitos = 20,
           .ccosto = "01"});
  balance(
      {.cuenta = "110505", .ano = "2024", .mes = "02", .saldo = 120, .debitos = 1, .ccosto = "01"});
  balance(
      {.cuenta = "110505", .ano = "2024", .mes = "03", .saldo = 30, .creditos = 4, .ccosto = "02"});
  period(1, "202401", "202403");
  build("Balance de Prueba");
  std::vector<std::string> puts;
  for (const auto& l : traceLines())
    if (l.starts_with("PUT(QSAC)")) puts.push_back(l);
  // 130 is January's 100 plus the 30 of cost centre 02, which first appears in March. February's
  // 120 is not added, as cost centre 01 has already brought its opening. Debits are 20 + 1;
  // credits are still 0 because March's 4 are not yet in.
  EXPECT_EQ(puts, (std::vector<std::string>{
                      "PUT(QSAC) QSAC:CUENTA = 110505 SAC:ANO = 2024 SAC:MES = 03 QSAC:RMPTO =  "
                      "QSAC:SALDOINICIAL = 130 QSAC:DEBITOS = 21 QSAC:CREDITOS = 0 "
                      "WQBS:C4 = 30"}));
}

TEST_P(Dispatcher, WithoutTheSwitchNothingIsTraced) {
  systemVariable("Brnx6:DebugQSAC", "0");
  balance({.cuenta = "110505", .ano = "2024", .mes = "01", .saldo = 100});
  build("Balance de Prueba");
  EXPECT_TRUE(traceLines().empty());
}

// The roll-up looks only at the balance row's own summary accounts, yet the user interface gets
// its turn as often as if every row of the map had been compared with every balance row.
TEST_P(Dispatcher, YieldsCountEveryComparisonOfTheRollUp) {
  // clear() empties the row buffer, not the queue. The map is filled by hand before the build
  // because the step count below depends on its 250 rows.
  state.QCUZ.clear();
  state.QCUZ->COMPANIA = "01";
  state.QCUZ->CUENTA = "110505";
  state.QCUZ->CUENTAAFECTA = "1105";
  state.QCUZ->TIPO_CUE = "S";
  state.QCUZ.add();
  // Accounts 90 to 9248 match no balance, so these 249 rows add comparisons but no summary rows.
  for (int i = 0; i < 249; ++i) {
    state.QCUZ->CUENTA = "9" + std::to_string(i);
    state.QCUZ->CUENTAAFECTA = "9";
    state.QCUZ.add();
  }
  balance({.cuenta = "110505", .ano = "2024", .mes = "01", .saldo = 100});
  build("Balance de Prueba");
  // 1 fetch, 250 comparisons, 1 summary row appended, 2 placeholders: 254 steps.
  EXPECT_EQ(ui.yields, 2);
  EXPECT_EQ(balanceRow("1105").SALDOINICIAL, 100);
}

TEST_P(Dispatcher, EverySetIsLeftInItsFinalOrder) {
  const struct {
    const char* cuenta;
    const char* tercero;
    const char* ccosto;
    const char* fecha;
    const char* documento;
  } lines[] = {{"1305", "900200", "02", "20240210", "5"},
               {"1305", "800100", "02", "20240105", "9"},
               {"110505", "", "02", "20240120", "1"},
               {"110505", "", "01", "20240125", "2"},
               {"110505", "", "01", "20240111", "3"}};
  for (const auto& l : lines) {
    const std::string fecha = l.fecha;
    movement({.cuenta = l.cuenta,
              .ano = fecha.substr(0, 4),
              .mes = fecha.substr(4, 2),
              .comprobante = "FV",
              .documento = l.documento,
              .fecha = fecha,
              .valor = 1,
              .tercero = l.tercero,
              .ccosto = l.ccosto});
  }
  // Added before the period although its CNS is 2, so the last check proves a sort by CNS, not the
  // order of adding.
  costCentreKey(2);
  period(1, "202401", "202402");
  build("Auxiliares", "2");
  std::vector<std::string> order;
  for (const auto& r : movementRows()) order.push_back(r.RMPTO.str() + " " + r.DOCUMENTO.str());
  // Within 01 the date puts document 3 (11 January) before 2 (25 January). Within 02, account
  // 110505 comes before 1305 as text, then third party 800100 before 900200.
  EXPECT_EQ(order, (std::vector<std::string>{"01 3", "01 2", "02 1", "02 9", "02 5"}));
  EXPECT_EQ(state.movementOrder,
            "QMCH:RMPTO,QMCH:CUENTA,QMCH:IDTERCERO,QMCH:FECHACTABLE,QMCH:COMPROBANTE,"
            "QMCH:DOCUMENTO,QMCH:ANO,QMCH:MES,QMCH:MCPCNS,QMCH:NROASIENTO");
  EXPECT_EQ(state.balanceOrder, "QSAC:RMPTO,QSAC:CUENTA,QSAC:IDTERCERO,QSAC:ANO,QSAC:MES");
  state.QCL.get(1);
  EXPECT_EQ(state.QCL->CLASIFICA, "Periodo") << "the criteria are left in priority order";
}

TEST_P(Dispatcher, ABuildNeedsItsDatabaseAndUserInterface) {
  // Set by hand because build() would connect first, and this call must find no database.
  state.GLO.TP_GENERA = "Balance de Prueba";
  EXPECT_THROW(CrearQSAC(state), std::logic_error);
  connect();
  // The database is there now, so the missing user interface alone accounts for the second throw.
  state.ui = nullptr;
  EXPECT_THROW(CrearQSAC(state), std::logic_error);
}

// The TEST_P bodies above run once for each engine that bothEngines() gives, read through
// GetParam().
INSTANTIATE_TEST_SUITE_P(Engines, Dispatcher, bothEngines(), engineName);

}  // namespace
}  // namespace brnx6::testing
