// "Balance de Prueba" on small ledgers: each test writes a few accounts and balances, runs the
// report to the "Archivo" destination and compares the bands printed (and where it matters the
// text lines and the export) in full.
#include <gtest/gtest.h>

#include "balance_support.h"

namespace brnx6::testing {
namespace {

// Runs the trial balance over a ledger small enough to add up by hand and compares the printed
// bands in full. A test first writes the chart, then the balances or movement lines, then the
// period and any further criterion, and only then runs the report, because the run works from what
// is already stored in the ledger and in the shared report state. The bands come back in the run's
// result, while the text lines and the export are read from the files it wrote. Negative amounts
// stand for credit balances, so a balanced ledger sums to 0.
class TrialBalance : public SmallLedger {
 protected:
  // A chart of four levels (codes of 1, 2, 4 and 6 characters) under "1 Activo" and "2 Pasivo".
  void chart() {
    // Accounts written without a list of ancestors print as "Cuenta resumen"; those with a list
    // print as "Cuenta" and pass their figures to each account listed.
    account("1", "Activo");
    account("11", "Disponible");
    account("1105", "Caja");
    account("110505", "Caja general", {"1105", "11", "1"});
    account("110510", "Caja menor", {"1105", "11", "1"});
    account("13", "Deudores");
    // A posting account at the third level, where the cash branch still has a summary account. It
    // therefore stays visible when the report is limited to codes of 4 characters.
    account("1305", "Clientes", {"13", "1"});
    account("2", "Pasivo");
    // There is no account "22" in this chart, so the suppliers roll up straight into "2".
    account("2205", "Proveedores", {"2"});
    // Level number first, then code length: a "Nivel" criterion of 3 admits codes of up to 4
    // characters, not of up to 3.
    level(1, 1);
    level(2, 2);
    level(3, 4);
    level(4, 6);
  }
  // A balanced year: cash opens at 5,000 against the suppliers, receives 1,200 and pays 300;
  // customers are charged 800; the petty cash holds amounts under half a unit.
  void year() {
    chart();
    // Closes at 5,000 + 1,200 - 300 = 5,900. With 800 from the customers and -6,700 from the
    // suppliers, the ledger closes at 0 when the petty cash is left aside.
    balance("110505", "01", 5000, 1200, 300);
    // Each figure, and the closing of 0.30 + 0.20 - 0.40 = 0.10, is below 0.5, so the row counts
    // as zero. It still shows in the accounts above it, which is where the cents in 5,000.30 come
    // from.
    balance("110510", "01", 0.30, 0.20, 0.40);
    balance("1305", "02", 0, 800, 0);
    // The only suppliers' row is in month 02, after the period begins, and the report still takes
    // its -5,000 as the period's opening balance.
    balance("2205", "02", -5000, 300, 2000);
    period("202501", "202512");
  }
};

// Summary accounts print with what they roll up, yet only posting accounts count in the grand
// total: the debits are 1,200 + 800 + 300, not doubled by "1", "11", "1105", "13" and "2".
TEST_F(TrialBalance, PrintsEveryAccountAndTotalsThePostingAccountsOnly) {
  year();
  const ReportRun r = run();
  // "1" gathers three posting accounts: debits 1,200 + 0.20 + 800 = 2,000.20 and credits 300 +
  // 0.40. "110510" has no line of its own and is missing from the grand total too, which is why
  // that shows 2,300.00 without cents.
  EXPECT_EQ(r.bands.text(),
            "page 1\n"
            "Cuenta resumen: 1 Activo | 5,000.30 | 2,000.20 | 300.40 | 6,700.10\n"
            "Cuenta resumen: 11 Disponible | 5,000.30 | 1,200.20 | 300.40 | 5,900.10\n"
            "Cuenta resumen: 1105 Caja | 5,000.30 | 1,200.20 | 300.40 | 5,900.10\n"
            "Cuenta: 110505 Caja general | 5,000.00 | 1,200.00 | 300.00 | 5,900.00\n"
            "Cuenta resumen: 13 Deudores | 0.00 | 800.00 | 0.00 | 800.00\n"
            "Cuenta: 1305 Clientes | 0.00 | 800.00 | 0.00 | 800.00\n"
            "Cuenta resumen: 2 Pasivo | (5,000.00) | 300.00 | 2,000.00 | (6,700.00)\n"
            "Cuenta: 2205 Proveedores | (5,000.00) | 300.00 | 2,000.00 | (6,700.00)\n"
            "Total General: 0.00 | 2,300.00 | 2,300.00 | 0.00\n");
  // The text file holds the same rows as the bands but writes negatives with a minus sign instead
  // of parentheses, and pads each amount to 18 characters. The five leading bars are the voucher
  // columns, which stay blank in this report.
  EXPECT_EQ(textLines(),
            (std::vector<std::string>{
                "Comprobante|Docto|Fecha|Ref1|Ref2|Detalle|Saldo Inicial|Débitos|Créditos|"
                "Saldo Final|",
                "|||||1 Activo|          5,000.30|          2,000.20|            300.40|"
                "          6,700.10|",
                "|||||11 Disponible|          5,000.30|          1,200.20|            300.40|"
                "          5,900.10|",
                "|||||1105 Caja|          5,000.30|          1,200.20|            300.40|"
                "          5,900.10|",
                "|||||110505 Caja general|          5,000.00|          1,200.00|"
                "            300.00|          5,900.00|",
                "|||||13 Deudores|              0.00|            800.00|              0.00|"
                "            800.00|",
                "|||||1305 Clientes|              0.00|            800.00|              0.00|"
                "            800.00|",
                "|||||2 Pasivo|         -5,000.00|            300.00|          2,000.00|"
                "         -6,700.00|",
                "|||||2205 Proveedores|         -5,000.00|            300.00|          2,000.00|"
                "         -6,700.00|",
                "|||||Total General ...|              0.00|          2,300.00|          2,300.00|"
                "              0.00|",
            }));
  EXPECT_EQ(r.outcome.pages, 1);
  EXPECT_EQ(r.outcome.textFile, textBase() + ".syt");
  EXPECT_TRUE(rpt.ui.messages.empty());
  // The report leaves no working set behind.
  EXPECT_EQ(rpt.state.QSAC.records(), 0u);
  // Both sets live in the report state, which outlasts the run, so rows left here would still be
  // present when the next report starts.
  EXPECT_EQ(rpt.state.QREF.records(), 0u);
}

// Printing the petty cash also brings it into the grand total: debits become 2,300.20 and credits
// 2,300.40. These share the whole part 2,300, so both columns show the larger, 2,300.40, and the
// closing shows 0.00.
TEST_F(TrialBalance, RowsUnderHalfAUnitPrintOnlyWithZeros) {
  year();
  rpt.state.GLO.IMP_CEROS = 1;
  EXPECT_EQ(run().bands.text(),
            "page 1\n"
            "Cuenta resumen: 1 Activo | 5,000.30 | 2,000.20 | 300.40 | 6,700.10\n"
            "Cuenta resumen: 11 Disponible | 5,000.30 | 1,200.20 | 300.40 | 5,900.10\n"
            "Cuenta resumen: 1105 Caja | 5,000.30 | 1,200.20 | 300.40 | 5,900.10\n"
            "Cuenta: 110505 Caja general | 5,000.00 | 1,200.00 | 300.00 | 5,900.00\n"
            "Cuenta: 110510 Caja menor | 0.30 | 0.20 | 0.40 | 0.10\n"
            "Cuenta resumen: 13 Deudores | 0.00 | 800.00 | 0.00 | 800.00\n"
            "Cuenta: 1305 Clientes | 0.00 | 800.00 | 0.00 | 800.00\n"
            "Cuenta resumen: 2 Pasivo | (5,000.00) | 300.00 | 2,000.00 | (6,700.00)\n"
            "Cuenta: 2205 Proveedores | (5,000.00) | 300.00 | 2,000.00 | (6,700.00)\n"
            "Total General: 0.00 | 2,300.40 | 2,300.40 | 0.00\n");
}

// A ledger whose every row rounds to zero prints its page header alone: no band, no total.
TEST_F(TrialBalance, LedgerOfZerosPrintsThePageHeaderOnly) {
  chart();
  balance("110510", "01", 0.30, 0.20, 0.40);
  // Just inside the limit from the negative side, so the zero test has to look at the size of the
  // amount and not its sign. The summary account "1" also stays below half a unit, with an opening
  // of 0.30 - 0.49 = -0.19.
  balance("1305", "03", -0.49, 0, 0);
  period("202501", "202512");
  const ReportRun r = run();
  EXPECT_EQ(r.bands.text(), "");
  EXPECT_EQ(r.outcome.pages, 1);
  // The one line is the column heading, which is written even when no row follows it.
  EXPECT_EQ(textLines().size(), 1u);
}

// The level only decides which lines print. At level 1 no posting account is visible, yet the
// total still shows 2,300.00, so it cannot be built from the visible lines.
TEST_F(TrialBalance, LevelHidesDeeperAccountsWhileTheTotalsCountThem) {
  const struct {
    const char* name;
    const char* level;
    std::string bands;
    // Only the case with an unknown level gives a text here; the others keep the default.
    std::string message = "";
  } cases[] = {
      {"level 3, codes of up to 4 characters", "3",
       "page 1\n"
       "Cuenta resumen: 1 Activo | 5,000.30 | 2,000.20 | 300.40 | 6,700.10\n"
       "Cuenta resumen: 11 Disponible | 5,000.30 | 1,200.20 | 300.40 | 5,900.10\n"
       "Cuenta resumen: 1105 Caja | 5,000.30 | 1,200.20 | 300.40 | 5,900.10\n"
       "Cuenta resumen: 13 Deudores | 0.00 | 800.00 | 0.00 | 800.00\n"
       "Cuenta: 1305 Clientes | 0.00 | 800.00 | 0.00 | 800.00\n"
       "Cuenta resumen: 2 Pasivo | (5,000.00) | 300.00 | 2,000.00 | (6,700.00)\n"
       "Cuenta: 2205 Proveedores | (5,000.00) | 300.00 | 2,000.00 | (6,700.00)\n"
       "Total General: 0.00 | 2,300.00 | 2,300.00 | 0.00\n"},
      {"level 1, the classes alone", "1",
       "page 1\n"
       "Cuenta resumen: 1 Activo | 5,000.30 | 2,000.20 | 300.40 | 6,700.10\n"
       "Cuenta resumen: 2 Pasivo | (5,000.00) | 300.00 | 2,000.00 | (6,700.00)\n"
       "Total General: 0.00 | 2,300.00 | 2,300.00 | 0.00\n"},
      // NVL holds no level 9: no account line can print, and the user is told why.
      {"a level the chart does not have", "9",
       "page 1\n"
       "Total General: 0.00 | 2,300.00 | 2,300.00 | 0.00\n",
       "El Nivel \"9\" no existe en los niveles de cuentas: no se imprime ninguna cuenta"},
  };
  year();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases run on one fixture and one ledger, so the criteria of the previous case are freed
    // before the period and the level are set again. Otherwise an earlier level could still limit
    // this run.
    rpt.state.QCL.free();
    period("202501", "202512");
    criterion(2, "Nivel", "NIVEL", c.level, c.level);
    // Cleared before the run so that the check below sees the messages of this case alone.
    rpt.ui.messages.clear();
    EXPECT_EQ(run().bands.text(), c.bands);
    expectRevise(c.message);
  }
}

// The first argument is the criterion's state: 0 here, where the criteria that take effect pass 2.
// The bounds are those of the level 1 case above, so finding a 6-character account proves that
// they were ignored.
TEST_F(TrialBalance, InactiveLevelCriterionLimitsNothing) {
  year();
  criterion(0, "Nivel", "NIVEL", "1", "1");
  EXPECT_NE(run().bands.text().find("Cuenta: 110505 Caja general"), std::string::npos);
}

TEST_F(TrialBalance, GrandTotalShowsDifferencesUnderOneUnitAsNone) {
  const struct {
    const char* name;
    double cashOpening, cashDebits, cashCredits, supplierCredits;
    bool onlyCash;
    const char* total;
  } cases[] = {
      {"debits and credits within one unit print as equal", 0, 1000.90, 0, 1000.20, false,
       "Total General: 0.00 | 1,000.90 | 1,000.90 | 0.00\n"},
      {"1000.004 and 1000.001 print as equal", 0, 1000.004, 0, 1000.001, false,
       "Total General: 0.00 | 1,000.00 | 1,000.00 | 0.00\n"},
      {"whole units apart print as they are", 0, 1001.20, 0, 1000.90, false,
       "Total General: 0.00 | 1,001.20 | 1,000.90 | 0.30\n"},
      // Only the cash account: what the period brought in, it paid out, so it closes as it
      // opened, and the total says so rather than showing 0.
      {"a part of the ledger keeps its opening", 5000, 1000, 1000, 0, true,
       "Total General: 5,000.00 | 1,000.00 | 1,000.00 | 5,000.00\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has its own balances for the same accounts and month, so the ledger is emptied
    // first and the chart has to be written again.
    freshLedger();
    chart();
    balance("110505", "01", c.cashOpening, c.cashDebits, c.cashCredits);
    // The opposite opening keeps the whole ledger at 0, so a total that opens at 5,000 can only
    // come from leaving the suppliers out.
    balance("2205", "01", -c.cashOpening, 0, c.supplierCredits);
    period("202501", "202512");
    // Limits the report to one account, whose movements cancel out: 5,000 + 1,000 - 1,000 = 5,000.
    if (c.onlyCash) criterion(2, "Cuenta", "CUENTA", "110505", "110505");
    const std::string bands = run().bands.text();
    // The text is cut from the last total to its end, so the comparison also fails if anything
    // prints after the total. The assertion comes first because substr throws when given npos.
    const auto total = bands.rfind("Total General: ");
    ASSERT_NE(total, std::string::npos) << bands;
    EXPECT_EQ(bands.substr(total), c.total) << bands;
  }
}

// With the cost centre as reference dimension the rows group by cost centre: the rows without one
// (a blank key) print without a header, each cost centre's header prints once, before its first
// account. The export carries the header's figures on that first account only.
TEST_F(TrialBalance, ReferenceHeaderPrintsOncePerKeyAndNotForABlankKey) {
  chart();
  balance("1305", "02", 0, 800, 0);
  balance("2205", "02", 0, 0, 800);
  // Written before the cash row of the same cost centre but printed after it: within a key, the
  // lines follow account order and not the order of entry.
  balance("1305", "03", 0, 50, 0, "01");
  balance("110505", "03", 0, 0, 50, "01");
  balance("2205", "04", 0, 70, 0, "02");
  balance("110505", "04", 0, 0, 70, "02");
  describe("01", "Administración");
  describe("02", "Ventas");
  period("202501", "202512");
  // The final true makes the criterion the grouping dimension as well as a range; the other
  // criteria in these tests omit it and only filter.
  criterion(2, "Ccosto", "CCOSTO", "", "ZZ", true);
  rpt.front.chooseExport = true;
  // Summary accounts are rolled up separately for each key, so "1 Activo" prints three times with
  // different figures. The total adds the posting accounts over all keys, 800 + 50 + 70 = 920, and
  // does not count the header amounts again.
  EXPECT_EQ(run().bands.text(),
            "page 1\n"
            "Cuenta resumen: 1 Activo | 0.00 | 800.00 | 0.00 | 800.00\n"
            "Cuenta resumen: 13 Deudores | 0.00 | 800.00 | 0.00 | 800.00\n"
            "Cuenta: 1305 Clientes | 0.00 | 800.00 | 0.00 | 800.00\n"
            "Cuenta resumen: 2 Pasivo | 0.00 | 0.00 | 800.00 | (800.00)\n"
            "Cuenta: 2205 Proveedores | 0.00 | 0.00 | 800.00 | (800.00)\n"
            "Referencia: Ccosto: 01 Administración | 0.00 | 50.00 | 50.00 | 0.00\n"
            "Cuenta resumen: 1 Activo | 0.00 | 50.00 | 50.00 | 0.00\n"
            "Cuenta resumen: 11 Disponible | 0.00 | 0.00 | 50.00 | (50.00)\n"
            "Cuenta resumen: 1105 Caja | 0.00 | 0.00 | 50.00 | (50.00)\n"
            "Cuenta: 110505 Caja general | 0.00 | 0.00 | 50.00 | (50.00)\n"
            "Cuenta resumen: 13 Deudores | 0.00 | 50.00 | 0.00 | 50.00\n"
            "Cuenta: 1305 Clientes | 0.00 | 50.00 | 0.00 | 50.00\n"
            "Referencia: Ccosto: 02 Ventas | 0.00 | 70.00 | 70.00 | 0.00\n"
            "Cuenta resumen: 1 Activo | 0.00 | 0.00 | 70.00 | (70.00)\n"
            "Cuenta resumen: 11 Disponible | 0.00 | 0.00 | 70.00 | (70.00)\n"
            "Cuenta resumen: 1105 Caja | 0.00 | 0.00 | 70.00 | (70.00)\n"
            "Cuenta: 110505 Caja general | 0.00 | 0.00 | 70.00 | (70.00)\n"
            "Cuenta resumen: 2 Pasivo | 0.00 | 70.00 | 0.00 | 70.00\n"
            "Cuenta: 2205 Proveedores | 0.00 | 70.00 | 0.00 | 70.00\n"
            "Total General: 0.00 | 920.00 | 920.00 | 0.00\n");
  const std::vector<std::string> lines = textLines();
  // One heading, 5 lines for the blank key, 7 for each of the two cost centres with its header,
  // and the total: 1 + 5 + 7 + 7 + 1 = 21. This places the two headers at indexes 6 and 13.
  ASSERT_EQ(lines.size(), 21u);
  EXPECT_EQ(lines[6],
            "|||||Ccosto: 01 Administración|              0.00|             50.00|"
            "             50.00|              0.00|");
  EXPECT_EQ(lines[13],
            "|||||Ccosto: 02 Ventas|              0.00|             70.00|             70.00|"
            "              0.00|");
  // The export is stored in Latin-1 and converted here to match the UTF-8 literals. Its amounts
  // have no thousands separators, and negatives carry a minus sign.
  EXPECT_EQ(utf8FromLatin1(readBytes(dir / "exportado.csv")),
            "Clasificador;Saldo Inicial;Debitos;Creditos;Saldo Final;Cuenta;Descripción;"
            "Saldo Inicial;Debitos;Creditos;Saldo Final\r\n"
            ";0.00;0.00;0.00;0.00;1;Activo;0.00;800.00;0.00;800.00\r\n"
            ";0.00;0.00;0.00;0.00;13;Deudores;0.00;800.00;0.00;800.00\r\n"
            ";0.00;0.00;0.00;0.00;1305;Clientes;0.00;800.00;0.00;800.00\r\n"
            ";0.00;0.00;0.00;0.00;2;Pasivo;0.00;0.00;800.00;-800.00\r\n"
            ";0.00;0.00;0.00;0.00;2205;Proveedores;0.00;0.00;800.00;-800.00\r\n"
            "Ccosto: 01 Administración;0.00;50.00;50.00;0.00;1;Activo;0.00;50.00;50.00;0.00\r\n"
            ";0.00;0.00;0.00;0.00;11;Disponible;0.00;0.00;50.00;-50.00\r\n"
            ";0.00;0.00;0.00;0.00;1105;Caja;0.00;0.00;50.00;-50.00\r\n"
            ";0.00;0.00;0.00;0.00;110505;Caja general;0.00;0.00;50.00;-50.00\r\n"
            ";0.00;0.00;0.00;0.00;13;Deudores;0.00;50.00;0.00;50.00\r\n"
            ";0.00;0.00;0.00;0.00;1305;Clientes;0.00;50.00;0.00;50.00\r\n"
            "Ccosto: 02 Ventas;0.00;70.00;70.00;0.00;1;Activo;0.00;0.00;70.00;-70.00\r\n"
            ";0.00;0.00;0.00;0.00;11;Disponible;0.00;0.00;70.00;-70.00\r\n"
            ";0.00;0.00;0.00;0.00;1105;Caja;0.00;0.00;70.00;-70.00\r\n"
            ";0.00;0.00;0.00;0.00;110505;Caja general;0.00;0.00;70.00;-70.00\r\n"
            ";0.00;0.00;0.00;0.00;2;Pasivo;0.00;70.00;0.00;70.00\r\n"
            ";0.00;0.00;0.00;0.00;2205;Proveedores;0.00;70.00;0.00;70.00\r\n"
            ";;;;;;Total General ...;0.00;920.00;920.00;0.00\r\n");
}

// With the hidden "Reporte" box ticked the opening balances still come from the monthly
// balances, but the period's debits and credits are those of the movement lines, detail accounts
// only; the closing month 13 lies outside the period.
TEST_F(TrialBalance, VariantBuildTakesThePeriodsMovementsFromTheLines) {
  chart();
  // The 999s must not reach the report. Being equal, they would leave the closing balance
  // unchanged, so only the debit and credit columns can reveal them: 1,200.00 and 300.00 are
  // expected.
  balance("110505", "01", 5000, 999, 999);
  balance("1305", "01", 0, 0, 0);
  balance("2205", "01", -5000, 0, 0);
  movement("110505", "02", 1200, "DB");
  movement("2205", "02", 1200, "CR");
  movement("1305", "03", 300, "DB");
  movement("110505", "03", 300, "CR");
  // 202513 sorts after the period's end, 202512. If this line were counted, the cash credits would
  // be 377 and the closing 5,823.
  movement("110505", "13", 77, "CR");
  period("202501", "202512");
  rpt.state.GLO.RPT = 1;
  EXPECT_EQ(run().bands.text(),
            "page 1\n"
            "Cuenta resumen: 1 Activo | 5,000.00 | 1,500.00 | 300.00 | 6,200.00\n"
            "Cuenta resumen: 11 Disponible | 5,000.00 | 1,200.00 | 300.00 | 5,900.00\n"
            "Cuenta resumen: 1105 Caja | 5,000.00 | 1,200.00 | 300.00 | 5,900.00\n"
            "Cuenta: 110505 Caja general | 5,000.00 | 1,200.00 | 300.00 | 5,900.00\n"
            "Cuenta resumen: 13 Deudores | 0.00 | 300.00 | 0.00 | 300.00\n"
            "Cuenta: 1305 Clientes | 0.00 | 300.00 | 0.00 | 300.00\n"
            "Cuenta resumen: 2 Pasivo | (5,000.00) | 0.00 | 1,200.00 | (6,200.00)\n"
            "Cuenta: 2205 Proveedores | (5,000.00) | 0.00 | 1,200.00 | (6,200.00)\n"
            "Total General: 0.00 | 1,500.00 | 1,500.00 | 0.00\n");
}

}  // namespace
}  // namespace brnx6::testing
