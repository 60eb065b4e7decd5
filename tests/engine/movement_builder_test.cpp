// The movement set on both engines: one row per line with its break key, the voucher and document
// totals, the withholding sets, the supply form, and the sides of a line.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine_fixture.h"

namespace brnx6::testing {
namespace {

// Checks what the build leaves in the working sets when the input is a handful of stored
// accounting lines. A test stores lines with movement(), calls build() with a report's name, and
// then reads the sets through rowsOf(), movementRows() or referenceRow(). The sets and the
// criteria live in the shared state, so criteria added in SetUp hold for each build of a test
// until the test frees them. SetUp leaves a break key on the cost centre and a period of January
// and February 2024, which is why the lines below carry a ccosto and fall in those months.
class MovementSet : public EngineBuild {
 protected:
  void SetUp() override {
    EngineBuild::SetUp();
    // A skip or a fatal failure in the base SetUp returns only from that function, so without this
    // check the company would be loaded on an engine that is not ready.
    if (IsSkipped() || HasFatalFailure()) return;
    smallCompany();
    costCentreKey(1);
    period(2, "202401", "202402");
  }
};

// Compares a whole row rather than single columns: a column that expected does not set must come
// back with its default value.
TEST_P(MovementSet, EveryLineBecomesOneRowWithItsBreakKey) {
  movement({.cuenta = "110505",
            .ano = "2024",
            .mes = "02",
            .comprobante = "FV",
            .documento = "17",
            .fecha = "20240209",
            .valor = 1234.5,
            .tercero = "900200",
            .ccosto = "02",
            .area = "VEN",
            .detalle = "Venta de contado"});
  build("Mov. Contable");
  const auto lines = movementRows();
  ASSERT_EQ(lines.size(), 1u);
  QMCHRow expected;
  expected.CUENTA = "110505";
  expected.ANO = "2024";
  expected.MES = "02";
  expected.COMPROBANTE = "FV";
  expected.DOCUMENTO = "17";
  expected.FECHACTABLE = dateFromYMD(2024, 2, 9);
  // The day is the two-digit end of the date, so 20240209 gives "09" with its leading zero.
  expected.DIA = "09";
  expected.VALOR = 1234.5;
  // The movement above names no side and is still expected as a debit.
  expected.TIPO = "DB";
  expected.IDTERCERO = "900200";
  expected.CCOSTO = "02";
  expected.AREA = "VEN";
  expected.DETALLE = "Venta de contado";
  // The break key is the line's cost centre, since that is the key criterion SetUp adds.
  expected.RMPTO = "02";
  // The line's voucher consecutive and entry, which order lines equal in the report's order.
  EXPECT_TRUE(lines[0].MCPCNS.str().starts_with("V")) << lines[0].MCPCNS.str();
  EXPECT_FALSE(lines[0].NROASIENTO.empty());
  // The test gave neither value, so both are taken from the row itself. The comparison below then
  // says nothing about them, and the two checks above are what covers them.
  expected.MCPCNS = lines[0].MCPCNS.str();
  expected.NROASIENTO = lines[0].NROASIENTO.str();
  EXPECT_EQ(lines[0], expected);
  // The same build also totals each break key, and with one line the debits of key 02 are that
  // line's amount.
  const QREFRow ref = referenceRow("02");
  EXPECT_EQ(ref.TABLA, "MCH");
  EXPECT_EQ(ref.DEBITOS, 1234.5);
  EXPECT_EQ(ref.DSC_RMPTO, "Ccosto: 02 Ventas");
  EXPECT_EQ(ref.ANO, "2024");
  EXPECT_EQ(ref.MES, "02");
}

// Four lines of one voucher and one key differ only in amount and side. The comparison is exact:
// lower-case "db" goes to the credits, as does the unknown side "X".
TEST_P(MovementSet, AnySideButDbIsACredit) {
  movement({.cuenta = "110505",
            .ano = "2024",
            .mes = "01",
            .comprobante = "NC",
            .documento = "1",
            .fecha = "20240102",
            .valor = 10,
            .tipo = "DB",
            .ccosto = "01"});
  movement({.cuenta = "110505",
            .ano = "2024",
            .mes = "01",
            .comprobante = "NC",
            .documento = "1",
            .fecha = "20240102",
            .valor = 3,
            .tipo = "CR",
            .ccosto = "01"});
  movement({.cuenta = "110505",
            .ano = "2024",
            .mes = "01",
            .comprobante = "NC",
            .documento = "1",
            .fecha = "20240102",
            .valor = 2,
            .tipo = "db",
            .ccosto = "01"});
  movement({.cuenta = "110505",
            .ano = "2024",
            .mes = "01",
            .comprobante = "NC",
            .documento = "1",
            .fecha = "20240102",
            .valor = -1,
            .tipo = "X",
            .ccosto = "01"});
  build("Mov. por Comprobante");
  const QREFRow ref = referenceRow("01");
  // Only the first line is a debit. Had "db" been matched without regard to case, this would be
  // 12.
  EXPECT_EQ(ref.DEBITOS, 10);
  // The negative line lowers the credits instead of moving to the debits, so the total is 4.
  EXPECT_EQ(ref.CREDITOS, 3 + 2 - 1) << "amounts keep their sign";
}

// FV 1 balances within itself and FV 3 lies in another cost centre, so a total that mixes
// documents, keys or sides changes at least one of the figures below.
TEST_P(MovementSet, VoucherAndDocumentTotalsArePerBreakKey) {
  const struct {
    const char* comprobante;
    const char* documento;
    const char* ccosto;
    double valor;
    const char* tipo;
  } lines[] = {{"FV", "1", "01", 100, "DB"},
               {"FV", "1", "01", 100, "CR"},
               {"FV", "2", "01", 40, "DB"},
               {"FV", "3", "02", 7, "DB"},
               {"CE", "1", "01", 5, "CR"}};
  for (const auto& l : lines) {
    movement({.cuenta = "110505",
              .ano = "2024",
              .mes = "01",
              .comprobante = l.comprobante,
              .documento = l.documento,
              .fecha = "20240115",
              .valor = l.valor,
              .tipo = l.tipo,
              .ccosto = l.ccosto});
  }
  build("Mov. por Comprobante/Docto");

  // Each row becomes one string, so a mismatch prints the whole row and the list can be compared
  // at once.
  std::vector<std::string> vouchers;
  for (const auto& r : rowsOf(state.QCBT)) {
    vouchers.push_back(r.COMPROBANTE.str() + "/" + r.RMPTO.str() + " " + plainNumber(r.DEBITOS) +
                       " " + plainNumber(r.CREDITOS) + " " + r.DESCRIPCION.str() + " " +
                       r.ESTADO.str());
  }
  ASSERT_EQ(vouchers.size(), 3u);
  // Checked before the sort below, because only the build's own order can show that CE comes
  // before FV.
  EXPECT_EQ(vouchers[0], "CE/01 0 5 Comprobante de egreso 0") << "ordered by voucher type";
  // The order of the two FV rows is not part of the test, so the list is sorted before it is
  // compared in full. FV/01 has debits of 100 + 40 = 140 and credits of 100.
  std::sort(vouchers.begin(), vouchers.end());
  EXPECT_EQ(vouchers, (std::vector<std::string>{"CE/01 0 5 Comprobante de egreso 0",
                                                "FV/01 140 100 Factura de venta 0",
                                                "FV/02 7 0 Factura de venta 0"}));
  std::vector<std::string> documents;
  for (const auto& r : rowsOf(state.QDOC)) {
    documents.push_back(r.COMPROBANTE.str() + "/" + r.DOCUMENTO.str() + "/" + r.RMPTO.str() + " " +
                        plainNumber(r.DEBITOS) + " " + plainNumber(r.CREDITOS));
  }
  // No sort here: the document set must already come in this order.
  EXPECT_EQ(documents, (std::vector<std::string>{"CE/1/01 0 5", "FV/1/01 100 100", "FV/2/01 40 0",
                                                 "FV/3/02 7 0"}));
  // Ordered by key, then voucher type, number and date (the period spans two months).
  const auto rows = movementRows();
  ASSERT_EQ(rows.size(), 5u);
  // The CE line was stored last, so finding it first shows that the rows do not keep the order of
  // storing.
  EXPECT_EQ(rows[0].COMPROBANTE, "CE");
  EXPECT_EQ(rows[4].RMPTO, "02");

  // Both sets are emptied so that the counts below can come only from the second build. The form
  // without documents must fill the voucher types and leave QDOC empty.
  state.QCBT.free();
  state.QDOC.free();
  build("Mov. por Comprobante");
  EXPECT_EQ(state.QCBT.records(), 3u);
  EXPECT_EQ(state.QDOC.records(), 0u);
}

TEST_P(MovementSet, WithholdingsTotalPerAccountAndThirdParty) {
  const struct {
    const char* cuenta;
    const char* tercero;
    double valor;
    // Lines are credits unless they say otherwise; only the last one overrides this.
    const char* tipo = "CR";
  } lines[] = {{"2365", "800100", 40},
               {"2365", "800100", 60},
               {"2365", "900200", 5},
               {"2365", "", 8},
               // On the debit side its base adds like any other: the base column's sum.
               {"2365", "800100", 10, "DB"}};
  for (const auto& l : lines) {
    // The base is the amount times 25, which agrees with the 4 percent rate: 40 is withheld on
    // 1000.
    movement({.cuenta = l.cuenta,
              .ano = "2024",
              .mes = "01",
              .comprobante = "CE",
              .documento = "1",
              .fecha = "20240120",
              .valor = l.valor,
              .tipo = l.tipo,
              .tercero = l.tercero,
              .ccosto = "01",
              .cptoreten = "RF01",
              .porcentaje = 4,
              .base = l.valor * 25});
  }
  // The chart's summary accounts, as the parameter window loads them, stay apart from the
  // withholding totals.
  state.QCUE.free();
  state.QCUE->CUENTA = "23";
  state.QCUE->NOMCUENTA = "Pasivos";
  state.QCUE.add();
  build("Retenciones por Cuenta");
  ASSERT_EQ(state.QCUE.records(), 1u);
  state.QCUE.get(1);
  EXPECT_EQ(state.QCUE->NOMCUENTA, "Pasivos");
  ASSERT_EQ(state.QCUERET.records(), 1u);
  state.QCUERET.get(1);
  EXPECT_EQ(state.QCUERET->NOMCUENTA, "Retencion en la fuente");
  // 40 + 60 + 5 + 8 = 113; the debit of 10 stays out of the credits.
  EXPECT_EQ(state.QCUERET->CREDITOS, 113) << "the line without a third party counts";
  // The credit lines give 113 * 25 = 2825 and the debit line adds 10 * 25 = 250, so the base is
  // 3075.
  EXPECT_EQ(state.QCUERET->VALORBASE, 113 * 25 + 250);
  EXPECT_EQ(state.QCUERET->RMPTO, "01");
  std::vector<std::string> parties;
  for (const auto& r : rowsOf(state.QPRO))
    parties.push_back(r.CUENTA.str() + "/" + r.IDTERCERO.str() + " " + plainNumber(r.CREDITOS) +
                      " " + plainNumber(r.VALORBASE) + " " + r.RAZONSOCIAL.str());
  // For 800100 the credits are 40 + 60 = 100, while the base is 1000 + 1500 + 250 = 2750 because
  // the debit line counts there. The line without a third party keeps a row of its own, with a
  // blank name.
  EXPECT_EQ(parties,
            (std::vector<std::string>{"2365/ 8 200 ", "2365/800100 100 2750 Proveedor Uno SA",
                                      "2365/900200 5 125 Cliente Dos Ltda"}));
  const auto rows = movementRows();
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0].CPTORETEN, "RF01");
  EXPECT_EQ(rows[0].PORCENTAJE, 4);

  // Nothing is freed between the two builds, so the exact figures below also show that the first
  // build's totals are not added to again.
  build("Retenciones por Tercero");
  EXPECT_EQ(movementRows().size(), 5u) << "lines without a third party are read too";
  parties.clear();
  for (const auto& r : rowsOf(state.QPRO))
    parties.push_back(r.IDTERCERO.str() + " " + plainNumber(r.CREDITOS) + " " +
                      plainNumber(r.VALORBASE));
  EXPECT_EQ(parties, (std::vector<std::string>{" 8 200", "800100 100 2750", "900200 5 125"}));
  std::vector<std::string> accounts;
  // In this report QCUERET splits the account by third party, three rows where the report by
  // account had one.
  for (const auto& r : rowsOf(state.QCUERET))
    accounts.push_back(r.CUENTA.str() + "/" + r.IDTERCERO.str() + " " + plainNumber(r.CREDITOS) +
                       " " + plainNumber(r.VALORBASE));
  std::sort(accounts.begin(), accounts.end());
  EXPECT_EQ(accounts,
            (std::vector<std::string>{"2365/ 8 200", "2365/800100 100 2750", "2365/900200 5 125"}));
}

// The two lines differ in mnjConvenio, lot, document and amount. Only the one marked "F" belongs
// to the supply report, although both name the same agreement.
TEST_P(MovementSet, SupplyMovementsReadOnlyAgreementLinesAndKeepTheirLot) {
  movement({.cuenta = "110505",
            .ano = "2024",
            .mes = "01",
            .comprobante = "FV",
            .documento = "1",
            .fecha = "20240103",
            .valor = 9,
            .ccosto = "01",
            .mnjConvenio = "F",
            .lote = "LOTE-7",
            .convenio = "CONV1"});
  movement({.cuenta = "110505",
            .ano = "2024",
            .mes = "01",
            .comprobante = "FV",
            .documento = "2",
            .fecha = "20240103",
            .valor = 1,
            .ccosto = "01",
            .mnjConvenio = "N",
            .lote = "LOTE-8",
            .convenio = "CONV1"});
  build("Mov. de Suministros");
  auto rows = movementRows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].LOTE_SUMINISTRO, "LOTE-7");
  EXPECT_EQ(rows[0].CONVENIO, "CONV1");
  // The same stored lines under the general report: both are read now, and the lot column stays
  // blank.
  build("Mov. Contable");
  rows = movementRows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].LOTE_SUMINISTRO, "") << "only the supply report keeps the lot";
}

// The movement listings and detailed ledgers read their lines unjoined and in no order, and the
// build's sort puts them in the order of the ordered, joined statement: lines equal in the
// report's order by year, month, voucher consecutive and entry. Written so that the table's own
// order is not that order, with lines of an account or a voucher type the company lacks.
TEST_P(MovementSet, TheLeanStatementBuildsTheSetsOfTheJoinedOrderedOne) {
  voucherType("ZZ", "Otra compania");  // of company "01" only, as every voucher type here
  // Date and document are the same on all lines, even those of month 01, so neither can settle the
  // order. The amounts are all different, so an amount alone identifies its line.
  const struct {
    const char* cuenta;
    const char* mes;
    const char* comprobante;
    const char* mcpcns;
    const char* asiento;
    double valor;
    const char* tercero;
  } lines[] = {{"110505", "02", "FV", "C-2", "1", 5, "900200"},
               {"110505", "02", "FV", "A-9", "2", 7, "900200"},
               {"110505", "02", "FV", "A-9", "1", 11, "900200"},
               {"110505", "01", "FV", "Z-1", "1", 13, "900200"},
               {"999999", "02", "FV", "B-1", "1", 17, "900200"},  // no such account
               {"110505", "02", "XX", "B-2", "1", 19, "900200"},  // no such voucher type
               {"1305", "02", "CE", "B-3", "1", 23, "800100"},
               {"1305", "01", "CE", "B-4", "1", 29, ""}};
  for (const auto& l : lines) {
    movement({.cuenta = l.cuenta,
              .ano = "2024",
              .mes = l.mes,
              .comprobante = l.comprobante,
              .documento = "17",
              .fecha = "20240209",
              .valor = l.valor,
              .tercero = l.tercero,
              .ccosto = "01",
              .mnjConvenio = "F",
              .lote = "L1",
              .mcpcns = l.mcpcns,
              .asiento = l.asiento});
  }
  // What the reports read of a line; the dimensions are no movement report's.
  const auto seen = [this] {
    // Rows are listed in the set's own order, so comparing two of these lists checks the sort as
    // well as the contents.
    std::vector<std::string> rows;
    for (const auto& r : rowsOf(state.QMCH)) {
      rows.push_back(r.RMPTO.str() + "|" + r.CUENTA.str() + "|" + r.IDTERCERO.str() + "|" +
                     r.ANO.str() + r.MES.str() + "|" + r.COMPROBANTE.str() + "|" +
                     r.DOCUMENTO.str() + "|" + std::to_string(r.FECHACTABLE) + "|" + r.DIA.str() +
                     "|" + plainNumber(r.VALOR) + "|" + r.TIPO.str() + "|" + r.DETALLE.str() + "|" +
                     r.REFERENCIA1.str() + "|" + r.LOTE_SUMINISTRO.str() + "|" + r.CONVENIO.str());
    }
    return rows;
  };
  for (bool key : {true, false}) {
    // Frees the period along with the break key, so the period is added again below in both
    // passes.
    state.QCL.free();
    if (key) costCentreKey(1);
    period(2, "202401", "202402");
    for (const char* report : {"Mov. Contable", "Mov. de Suministros", "Mov. por Comprobante",
                               "Mov. por Comprobante/Docto", "Auxiliares", "Saldos por Tercero"}) {
      SCOPED_TRACE(std::string(report) + (key ? " with a break key" : ""));
      // Without a break key, "Saldos por Tercero" reads only the lines of a third party, which
      // are all it lists: the others would add only to the blank key, whose header never prints.
      const bool partiesOnly = !key && std::string(report) == "Saldos por Tercero";
      state.leanMovements = false;
      build(report);
      auto joined = seen();
      // The line of account 1305 without a third party (key, account and party come first).
      if (partiesOnly)
        std::erase_if(joined, [](const std::string& r) { return r.starts_with("|1305||"); });
      // Copies are taken now because the second build fills the same sets.
      const auto references = rowsOf(state.QREF);
      const auto vouchers = rowsOf(state.QCBT);
      const auto documents = rowsOf(state.QDOC);
      state.leanMovements = true;
      build(report);
      EXPECT_EQ(seen(), joined);
      // Left out for that one case because the joined build still adds the line without a third
      // party to the blank key, and the lean one never reads it.
      if (!partiesOnly) EXPECT_EQ(rowsOf(state.QREF), references);
      EXPECT_EQ(rowsOf(state.QCBT), vouchers);
      EXPECT_EQ(rowsOf(state.QDOC), documents);
      EXPECT_TRUE(ui.messages.empty());
      if (std::string(report) == "Mov. Contable") {
        std::vector<double> amounts;
        for (const auto& r : movementRows()) amounts.push_back(r.VALOR);
        // A fixed list, so that both statements cannot be wrong alike. Account 110505 comes first:
        // 13 is its January line, then consecutive A-9 with entries 1 and 2 (11, 7), then C-2 (5).
        // Account 1305 follows with January's 29 before February's 23. The 17 and 19 are missing
        // because their account or voucher type does not exist.
        EXPECT_EQ(amounts, (std::vector<double>{13, 11, 7, 5, 29, 23}));
      }
    }
  }
}

// Runs each test above once per engine, with engineName supplying the suffix that tells the runs
// apart.
INSTANTIATE_TEST_SUITE_P(Engines, MovementSet, bothEngines(), engineName);

}  // namespace
}  // namespace brnx6::testing
