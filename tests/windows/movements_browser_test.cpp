// The daily movements browser on the demo company and the vouchers of type "TS": the base filter,
// the tabs, the document search, the balance indicator, the lines, the export and the choice.
#include "windows/movements_browser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "runtime/picture.h"
#include "windows/forms_support.h"

namespace brnx6 {
namespace {

using testing::FormsTest;

// The verdict goes by the two totals as rounded to two decimals, not by their raw difference.
// 1000.004 and 1000.001 both show as 1000.00 and balance, while 0.005 rounds up to 0.01 against
// 0.00 and does not.
TEST(BalanceIndicatorAtTwoDecimals, ComparesTheTotalsAsTheyShow) {
  struct Case {
    const char* name;
    double debit;
    double credit;
    const char* text;
    const char* shownDifference;
  };
  // The shown difference is debit minus credit, so 450 against 500 gives -50.00. A balanced pair
  // expects a blank text rather than 0.00.
  const Case cases[] = {
      {"apart_by_less_than_half_a_cent", 1000.004, 1000.001, "Movimiento Cuadrado", ""},
      {"apart_by_fifty", 500, 450, "Movimiento Descuadrado", "50.00"},
      {"credit_above_debit", 450, 500, "Movimiento Descuadrado", "-50.00"},
      {"half_a_cent_rounds_apart", 0.005, 0, "Movimiento Descuadrado", "0.01"},
      {"nothing_either_side", 0, 0, "Movimiento Cuadrado", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const BalanceIndicator b = balanceIndicator(c.debit, c.credit);
    EXPECT_EQ(b.DESCUADRE, c.text);
    // The trailing b of the picture leaves a zero blank, and trim takes off the padding, so a
    // balanced pair compares equal to an empty string.
    EXPECT_EQ(trim(formatPicture("n18.2b", b.VR_DESCUADRE)), c.shownDifference);
  }
}

class Browser : public FormsTest {
 protected:
  // Opens the browser on the type and period with `act` as the user's doing.
  void browse(const char* type, const char* period, std::function<void(MovementsBrowser&)> act) {
    dto.COMPROBANTE = type;
    dto.PERIODO = period;
    // The act has to be queued before SlcMCP runs: the scripted view takes it from the front of
    // the queue when the window is shown, and a window that finds the queue empty closes without
    // doing anything.
    views.browsers.push_back(std::move(act));
    // Set again for each opening, because a test may browse twice on the same state.
    state.flags.request = SharedFlags::kSelect;
    SlcMCP(*ctx, dto);
  }
  // Keeps the order of the list, so comparing the result checks the sorting as well as the
  // content.
  static std::vector<std::string> documents(const MovementsBrowser& b) {
    std::vector<std::string> out;
    for (const auto& v : b.vouchers()) out.push_back(v.DOCUMENTO);
    return out;
  }
  using Docs = std::vector<std::string>;
  DTOGroup dto;
};

// Two of the five TS rows must stay out: TS-4 belongs to company 02 and TS-5 to August 2025.
TEST_P(Browser, ListsTheVouchersOfTheTypeAndPeriodOfTheCompany) {
  browse("TS", "202507", [](MovementsBrowser& b) {
    EXPECT_EQ(documents(b), (Docs{"D001", "D002", "D003"}));
    EXPECT_EQ(b.typeDescription(), "Pruebas");
    // Year and month are separate text columns, joined in SQL to match the period: '2025' || '07'
    // gives '202507'.
    EXPECT_EQ(b.filter(), "COMPANIA = '01' AND COMPROBANTE = 'TS' AND ANO || MES = '202507'");
    const auto& first = b.vouchers().front();
    // The column holds the text 20250715; the row carries it as a date value.
    EXPECT_EQ(first.FECHACTABLE, dateFromYMD(2025, 7, 15));
    EXPECT_EQ(first.REFERENCIA1, "A12");
    EXPECT_EQ(first.LOTE, "L2");
  });
  EXPECT_TRUE(ui.messages.empty());
}

// From the host's menu the browser opens with no voucher type, and with no period when the host
// gives none: the vouchers of every type of the period, the host's by default, which the locator
// finds by their type.
TEST_P(Browser, OpenedAloneItOffersEveryVoucherTypeOfThePeriod) {
  browse("", "202507", [](MovementsBrowser& b) {
    EXPECT_EQ(b.filter(), "COMPANIA = '01' AND ANO || MES = '202507'");
    const Docs all = documents(b);
    // The demo company may have vouchers of other types in the same period, so this looks for the
    // three documents instead of comparing the whole list.
    for (const char* d : {"D001", "D002", "D003"})
      EXPECT_NE(std::find(all.begin(), all.end(), d), all.end()) << d;
    // The locator ignores case: the small letters find the type TS.
    b.locate("ts");
    ASSERT_LT(b.highlighted(), b.vouchers().size());
    EXPECT_EQ(b.vouchers()[b.highlighted()].COMPROBANTE, "TS");
  });
  // With an empty period in the request, the year and month come from the host's globals and give
  // the same 202507.
  state.GLO.ANO = "2025";
  state.GLO.MES = "07";
  browse("", "", [](MovementsBrowser& b) {
    EXPECT_EQ(b.filter(), "COMPANIA = '01' AND ANO || MES = '202507'");
    EXPECT_FALSE(b.vouchers().empty());
  });
  EXPECT_TRUE(ui.messages.empty());
}

TEST_P(Browser, TheTabsChooseTheOrderAndTheLocatorFindsTheVoucher) {
  browse("TS", "202507", [](MovementsBrowser& b) {
    b.highlight(2);
    b.chooseVoucherTab(MovementsBrowser::VoucherTab::Lote);
    // Lot order: D002 is in L1, D001 in L2 and D003 in L3.
    EXPECT_EQ(documents(b), (Docs{"D002", "D001", "D003"}));
    EXPECT_EQ(b.vouchers()[b.highlighted()].DOCUMENTO, "D003") << "the voucher stays current";
    b.locate("l2");
    EXPECT_EQ(b.vouchers()[b.highlighted()].LOTE, "L2");
    b.chooseVoucherTab(MovementsBrowser::VoucherTab::Fecha);
    EXPECT_EQ(documents(b), (Docs{"D002", "D003", "D001"}));
    // No voucher is dated 4 July, so the locator stops at the next date in the order 3, 10, 15
    // July, which is D003 of the 10th.
    b.locateDate(dateFromYMD(2025, 7, 4));
    EXPECT_EQ(b.vouchers()[b.highlighted()].DOCUMENTO, "D003");
    b.chooseVoucherTab(MovementsBrowser::VoucherTab::Documento);
    EXPECT_EQ(documents(b), (Docs{"D001", "D002", "D003"}));
  });
}

TEST_P(Browser, SearchingByAReferenceFindsItAnywhereAndRefrescarBringsAllBack) {
  browse("TS", "202507", [](MovementsBrowser& b) {
    // The digit chooses the column searched: '1' the document, '2' the first reference, '3' the
    // second. Each search starts again from the base filter; were they to add up, D002 could not
    // appear after a search that left D001 and D003.
    b.setSearchBy('2');
    b.searchDocument("12");
    EXPECT_EQ(documents(b), (Docs{"D001", "D003"})) << "A12 and 1234, not company 02's 12";
    b.setSearchBy('3');
    b.searchDocument("12");
    EXPECT_EQ(documents(b), (Docs{"D002"}));
    b.setSearchBy('1');
    b.searchDocument("00");
    EXPECT_EQ(documents(b).size(), 3u);
    b.searchDocument("it's");
    EXPECT_TRUE(b.vouchers().empty()) << "a quote stays inside the literal";
    // Refreshing drops the search condition but keeps the type and period, so the same three
    // vouchers return.
    b.refresh();
    EXPECT_EQ(documents(b), (Docs{"D001", "D002", "D003"}));
  });
  EXPECT_TRUE(ui.messages.empty());
}

TEST_P(Browser, TheBalanceIndicatorFollowsTheHighlightedVoucher) {
  browse("TS", "202507", [](MovementsBrowser& b) {
    EXPECT_EQ(b.balance().DESCUADRE, "Movimiento Cuadrado");
    // Exactly zero, not the raw 0.003 between 1000.004 and 1000.001: the difference is taken from
    // the rounded totals.
    EXPECT_EQ(b.balance().VR_DESCUADRE, 0);
    // Positions count from 0, so this is D002, with 500 debit against 450 credit.
    b.highlight(1);
    EXPECT_EQ(b.balance().DESCUADRE, "Movimiento Descuadrado");
    EXPECT_DOUBLE_EQ(b.balance().VR_DESCUADRE, 50);
  });
}

TEST_P(Browser, TheLinesAreThoseOfTheHighlightedVoucherWithTheirAccounts) {
  browse("TS", "202507", [](MovementsBrowser& b) {
    // The window opens on D001, which has no rows in MCH; highlighting D002 is what brings its two
    // lines in.
    EXPECT_TRUE(b.lines().empty());
    b.highlight(1);
    ASSERT_EQ(b.lines().size(), 2u);
    // By account: the unknown account "0000" first, with an empty name.
    EXPECT_EQ(b.lines()[0].cells[0], "0000");
    EXPECT_EQ(b.lines()[0].cells[1], "");
    EXPECT_EQ(b.lines()[1].cells[0], "11100501");
    EXPECT_EQ(b.lines()[1].cells[1], "Banco Andino cuenta corriente");
    // Cell 14 is the cheque number, counting from 0 along the column headings that the export test
    // lists.
    EXPECT_EQ(b.lines()[1].cells[14], "CH-9");
    b.chooseLineTab(MovementsBrowser::LineTab::Asiento);
    EXPECT_EQ(b.lines()[0].NROASIENTO, "0001");
    // On this tab the locator searches by entry number. Entry 0002 is at position 1 and belongs to
    // account 0000, so the account name that follows the current line turns empty.
    b.locateLine("0002");
    EXPECT_EQ(b.currentLine(), 1u);
    EXPECT_EQ(b.NOMCUENTA(), "");
    b.locateLine("0001");
    EXPECT_EQ(b.NOMCUENTA(), "Banco Andino cuenta corriente");
  });
}

TEST_P(Browser, SeleccionarHandsTheVoucherAndItsLineToTheCaller) {
  browse("TS", "202507", [](MovementsBrowser& b) {
    b.highlight(1);
    // The tab is changed before the line is highlighted because a position refers to the order on
    // show: by entry, position 1 is 0002, while by account it would be 0001.
    b.chooseLineTab(MovementsBrowser::LineTab::Asiento);
    b.highlightLine(1);
    b.select();
  });
  EXPECT_EQ(state.flags.response, SharedFlags::kCompleted);
  EXPECT_EQ(ctx->records.MCP.get("MCPCNS"), "TS-2");
  EXPECT_EQ(ctx->records.MCH.get("NROASIENTO"), "0002");
  EXPECT_EQ(ctx->records.MCH.get("DOCUMENTO"), "D002");
  EXPECT_EQ(ctx->records.MCH.get("IDTERCERO"), "900123456");

  // A second opening on the same context shows that leaving without a choice replaces the
  // completed response of the first.
  browse("TS", "202507", [](MovementsBrowser& b) { b.salir(); });
  EXPECT_EQ(state.flags.response, SharedFlags::kCancelled);
}

TEST_P(Browser, ExportsTheLinesUnderTheProceduresName) {
  const std::string file = (folder() / "lineas.csv").string();
  HeadlessExportChooser chooser(file);
  Exporter exporter(ui, chooser);
  // The context holds a plain pointer, so the exporter has to live until the browser has finished.
  ctx->exporter = &exporter;
  ExportOutcome outcome;
  browse("TS", "202507", [&](MovementsBrowser& b) {
    b.highlight(1);
    outcome = b.exportLines();
  });
  ASSERT_EQ(outcome.result, ExportOutcome::Result::Written) << outcome.error;
  ASSERT_EQ(chooser.requests.size(), 1u);
  const ExportRequest& asked = chooser.requests.front();
  EXPECT_EQ(asked.title, "Detalle Movimiento Contable");
  // The printer is offered where the host can print; this export was given none.
  EXPECT_EQ(asked.formats, (std::vector<std::string>{"HTML", "EXCEL", "WORD", "ASCII", "XML"}));
  // The suggestion has no extension and lies in the current folder, whatever path the chooser then
  // answers with.
  EXPECT_EQ(asked.suggestedPath, (std::filesystem::current_path() / "Brnx6_SlcMCP").string());

  // Read as binary so that the CR LF line ends and the single byte F3 in the heading are compared
  // exactly as written.
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(),
            "Cuenta;Nombre;Valor;Tipo;Tercero;CCosto;Ubicaci\xF3n;Sucursal;Area;Departamento;"
            "Grupo;SubGrupo;Producto;Seccion;Cheque;Comprobante;Documento;Ref 1;Ref 2\r\n"
            "0000;;450.00;CR;900123456;;;;;;;;;;;TS;D002;B7;12X\r\n"
            "11100501;Banco Andino cuenta corriente;500.00;DB;;;;;;;;;;;CH-9;TS;D002;B7;12X\r\n");
}

TEST_P(Browser, WithoutAnExportTheButtonDoesNothing) {
  ExportOutcome outcome;
  // Preset to another result, so that Cancelled can come only from the call itself.
  outcome.result = ExportOutcome::Result::Written;
  browse("TS", "202507", [&](MovementsBrowser& b) { outcome = b.exportLines(); });
  EXPECT_EQ(outcome.result, ExportOutcome::Result::Cancelled);
}

// Runs each Browser test once per engine; the parameter decides which demo company the fixture
// opens.
INSTANTIATE_TEST_SUITE_P(Engines, Browser, testing::bothEngines(), testing::engineName);

// A filter the database refuses is shown with the statement, and the window stays open with an
// empty list instead of one without any restriction.
TEST(BrowserOnABrokenDatabase, ARefusedFilterIsShownAndTheListStaysEmpty) {
  std::string why;
  auto database = testing::TestDatabase::create(SqlEngine::SQLite, why);
  // CBT has the columns for the type's description, but MCP lacks COMPROBANTE, ANO and MES, so the
  // voucher query is the one refused.
  ASSERT_TRUE(
      database->admin().run("CREATE TABLE CBT (COMPANIA TEXT, COMPROBANTE TEXT, DESCRIPCION TEXT);"
                            "CREATE TABLE MCP (COMPANIA TEXT);"));
  auto db = openDatabase(database->uri());
  HeadlessUi ui;
  LibraryState state;
  state.accounting = db.get();
  state.ui = &ui;
  state.GLO.CIAUSR = "01";
  Library library(ui, database->folder() / "brnx6.INI");
  testing::ScriptedViews views;
  // This database has no rights tables: a rights layer that lets the user run the browser.
  struct Allowing : Utility {
    using Utility::Utility;
    bool O_VERIFI(std::string_view, std::string_view, std::string_view) override { return true; }
    std::string LEERSPR(std::string_view, std::string_view) override { return "0"; }
  } allowing(state.ZUL, ui);
  FormContext allowed(state, {library, allowing, state.ZUL, state.flags}, views);
  bool stillOpen = false;
  // Starts at a value the list cannot give here, so the zero checked later proves that the act
  // ran.
  std::size_t vouchers = 99;
  views.browsers.push_back([&](MovementsBrowser& b) {
    stillOpen = b.isOpen() && !b.done();
    vouchers = b.vouchers().size();
  });
  DTOGroup dto;
  dto.COMPROBANTE = "CE";
  dto.PERIODO = "202501";
  SlcMCP(allowed, dto);
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(vouchers, 0u);
  // One refused statement gives one message; the clipboard also receives the statement, so the
  // user can paste it elsewhere.
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_NE(ui.messages[0].text.find("COMPROBANTE = 'CE' AND ANO || MES = '202501'"),
            std::string::npos)
      << ui.messages[0].text;
  EXPECT_NE(ui.clipboard.find("FROM MCP WHERE COMPANIA = '01'"), std::string::npos);
}

}  // namespace
}  // namespace brnx6
