// The two variant build entry points on both engines: CrearQSAC_NEW rebuilding the trial
// balance's debits and credits from the movement lines, and CrearQSAC_COPY's reduced build.
#include "engine/variants.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine_fixture.h"
#include "runtime/textfile.h"

namespace brnx6::testing {
namespace {

class Variants : public EngineBuild {
 protected:
  void SetUp() override {
    EngineBuild::SetUp();
    // A skip or fatal failure in the base SetUp only returns from that function. Without this
    // check the company would be set up on a fixture that is not ready.
    if (IsSkipped() || HasFatalFailure()) return;
    smallCompany();
  }
};

// Each account covers one source: a balance with a line, a line without a balance, a balance
// without a line, a summary account stored in SAC, and a line with a third party.
TEST_P(Variants, NewTakesOpeningsFromBalancesAndTheMovementsFromTheLines) {
  // The balance table says 999 of debits; the lines say 50.
  balance({.cuenta = "110505", .ano = "2024", .mes = "01", .saldo = 100, .debitos = 999});
  // No tipo is given, and the amount is expected among the debits. The line of 4135 asks for the
  // credit side with CR.
  movement({.cuenta = "110505",
            .ano = "2024",
            .mes = "01",
            .comprobante = "FV",
            .documento = "1",
            .fecha = "20240110",
            .valor = 50});
  // Movements without a balance row.
  movement({.cuenta = "4135",
            .ano = "2024",
            .mes = "01",
            .comprobante = "FV",
            .documento = "1",
            .fecha = "20240110",
            .valor = 20,
            .tipo = "CR"});
  // A balance without movements.
  balance({.cuenta = "110510", .ano = "2024", .mes = "01", .saldo = 8, .debitos = 3});
  // Balances kept for a summary account in SAC itself.
  balance({.cuenta = "1105", .ano = "2024", .mes = "01", .saldo = 108, .debitos = 1002});
  movement({.cuenta = "1305",
            .ano = "2024",
            .mes = "01",
            .comprobante = "FV",
            .documento = "2",
            .fecha = "20240111",
            .valor = 4,
            .tercero = "900200"});
  period(1, "202401", "202401");
  build("Balance de Prueba", "2", CrearQSAC_NEW);

  // The opening 100 comes from the balance row and the debits 50 from the line; the 999 must not
  // appear.
  const QSACRow caja = balanceRow("110505");
  EXPECT_EQ(caja.SALDOINICIAL, 100);
  EXPECT_EQ(caja.DEBITOS, 50);
  EXPECT_EQ(caja.TIPO_CUE, "D");
  EXPECT_EQ(caja.VR_SALDO, Dim12{}) << "the variants fill no monthly arrays";
  // With no balance row, the line alone creates the account's row, with an opening of 0.
  const QSACRow ventas = balanceRow("4135");
  EXPECT_EQ(ventas.SALDOINICIAL, 0);
  EXPECT_EQ(ventas.CREDITOS, 20);
  EXPECT_EQ(ventas.TIPO_CUE, "D");
  // The balance row says 3 of debits, but no line backs them, so they become 0 while the opening 8
  // stays.
  const QSACRow menor = balanceRow("110510");
  EXPECT_EQ(menor.SALDOINICIAL, 8);
  EXPECT_EQ(menor.DEBITOS, 0);
  EXPECT_EQ(balanceRow("1305").DEBITOS, 4) << "movements with a third party are read too";

  // The summary row comes from the roll-up alone, not from SAC.
  int summaries = 0;
  for (const auto& r : rowsOf(state.QSAC)) summaries += r.CUENTA == "1105";
  EXPECT_EQ(summaries, 1);
  // The roll-up gives an opening of 100 + 8 = 108 and debits of 50 + 0 = 50. The stored row has
  // the same opening, so it is the debits, 50 and not 1002, that tell the two sources apart.
  const QSACRow suma = balanceRow("1105");
  EXPECT_EQ(suma.TIPO_CUE, "S");
  EXPECT_EQ(suma.SALDOINICIAL, 108);
  EXPECT_EQ(suma.DEBITOS, 50);
  EXPECT_EQ(ui.yields, 0);
}

TEST_P(Variants, NewReadsTheLedgersMovementsOnce) {
  balance({.cuenta = "110505", .ano = "2024", .mes = "01", .saldo = 100});
  movement({.cuenta = "110505",
            .ano = "2024",
            .mes = "01",
            .comprobante = "FV",
            .documento = "1",
            .fecha = "20240110",
            .valor = 50});
  movement({.cuenta = "1305",
            .ano = "2024",
            .mes = "01",
            .comprobante = "FV",
            .documento = "2",
            .fecha = "20240111",
            .valor = 4,
            .tercero = "900200"});
  // One line has a third party and the other has none. Both are needed, and reading either of them
  // twice would give more than two rows.
  build("Auxiliares", "2", CrearQSAC_NEW);
  EXPECT_EQ(movementRows().size(), 2u);
  EXPECT_EQ(balanceRow("110505").DEBITOS, 50);
  // Only the line with a third party belongs to this report. A count of one also shows that the
  // rows of the build before are gone.
  build("Saldos por Tercero", "2", CrearQSAC_NEW);
  ASSERT_EQ(movementRows().size(), 1u);
  EXPECT_EQ(balanceRow("1305").DEBITOS, 4);
}

TEST_P(Variants, NewRollsNothingIntoAnAccountWithARowOfItsOwnAndTracesIt) {
  // The process id in the name keeps test processes running side by side from sharing the file.
  const auto trace = std::filesystem::temp_directory_path() /
                     ("brnx6-rru-variants-" + std::to_string(::getpid()) + ".txt");
  // A file left by an earlier run could add lines to the ones compared below.
  std::filesystem::remove(trace);
  state.traceFile = trace.string();
  rollsInto("110510", "110505");  // a detail account affecting another detail account
  balance({.cuenta = "110505", .ano = "2024", .mes = "01", .saldo = 100});
  balance({.cuenta = "110510", .ano = "2024", .mes = "01", .saldo = 8});
  movement({.cuenta = "110510",
            .ano = "2024",
            .mes = "01",
            .comprobante = "FV",
            .documento = "1",
            .fecha = "20240110",
            .valor = 2});
  build("Balance de Prueba", "2", CrearQSAC_NEW);
  // 110505 keeps its 100 instead of rising to 108, yet the 8 of 110510 still reaches 1105.
  EXPECT_EQ(balanceRow("110505").SALDOINICIAL, 100);
  EXPECT_EQ(balanceRow("1105").SALDOINICIAL, 108);
  const auto lines = readTextFile(trace.string()).lines;
  // One line is expected, for the roll-up that was refused. The final balances are opening plus
  // debits minus credits: 100 + 0 - 0 = 100 and 8 + 2 - 0 = 10. The empty RMPTO leaves two spaces
  // in a row.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "Add_QCUZ QSAC:CUENTA = 110505 QSAC:RMPTO =  QSAC:SALDOINICIAL = 100 "
                       "QSAC:DEBITOS = 0 QSAC:CREDITOS = 0 QSAC:SALDOFINAL = 100 "
                       "PSAC:SALDOINICIAL = 8 PSAC:DEBITOS = 2 PSAC:CREDITOS = 0 "
                       "PSAC:SALDOFINAL = 10"}));
  std::filesystem::remove(trace);
}

TEST_P(Variants, CopyIsTheMainBuildWithoutArraysYieldsOrBudgets) {
  balance({.cuenta = "110505", .ano = "2024", .mes = "01", .saldo = 100, .debitos = 5});
  budget({.cuenta = "4135", .ano = "2024", .mes = "01", .valor = 1});
  period(1, "202401", "202401");
  // The main build comes first to put one budget row in QPGMD, so that the Copy build can be seen
  // to leave it there.
  build("Presupuesto Mensual");
  ASSERT_EQ(state.QPGMD.records(), 1u);

  state.QCUZ.free();  // the variants load the map their own way
  build("Balance de Prueba", "2", CrearQSAC_COPY);
  EXPECT_EQ(state.QPGMD.records(), 1u) << "the variants leave the budget set alone";
  const QSACRow caja = balanceRow("110505");
  // Copy takes the debits from the balance row, where New would take them from the lines.
  EXPECT_EQ(caja.DEBITOS, 5);
  EXPECT_EQ(caja.VR_SALDO, Dim12{});
  EXPECT_EQ(balanceRow("1105").SALDOINICIAL, 100);
  EXPECT_EQ(state.QCUZ->TIPO_CUE, "");

  // For a budget report Copy must leave no balances or movements, not even those of the build just
  // before.
  build("Presupuesto Mensual", "2", CrearQSAC_COPY);
  EXPECT_EQ(state.QSAC.records(), 0u);
  EXPECT_EQ(state.QMCH.records(), 0u);

  state.QCL.free();
  criterion(1, "Año", "2024", "2024", "ANO");
  build("Balance de Prueba", "2", CrearQSAC_COPY);
  // The earlier builds ran with a period. After one with a year criterion alone, no initial year
  // may remain in GLO.
  EXPECT_EQ(state.GLO.ANO_I, "");
  EXPECT_EQ(balanceRow("110505").SALDOINICIAL, 100);
}

INSTANTIATE_TEST_SUITE_P(Engines, Variants, bothEngines(), engineName);

}  // namespace
}  // namespace brnx6::testing
