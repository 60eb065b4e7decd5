// The criterion form FrmClaMCH on the demo company: typed values checked against their tables,
// the selectors opened when a value does not exist or on "...", the single-valued criteria, the
// order of the bounds, the layouts and rights, and what "Aceptar" and "Cancelar" leave in QCL.
#include "windows/criterion_form.h"

#include <gtest/gtest.h>

#include "windows/forms_support.h"

namespace brnx6 {
namespace {

using testing::FormsTest;
using Bound = CriterionFormWindow::Bound;

// Each test queues the user's actions in the views lists before the form runs, because the form
// call returns only when the windows it opened are done. Actions for windows of the same kind are
// used in the order queued. What the form left is read afterwards, from the buffer or from the
// stored row.
class CriterionForm : public FormsTest {
 protected:
  // Runs the form with `act` as the user's doing.
  void form(std::function<void(CriterionFormWindow&)> act) {
    // The action has to be queued before the call below, which is what runs it.
    views.forms.push_back(std::move(act));
    FrmClaMCH(*ctx);
  }
  // The lookup's row whose column holds `value`, highlighted and chosen.
  static std::function<void(SelectionWindow&)> pick(std::string column, std::string value) {
    // Column and value are captured by copy: the function is stored and runs later, when the
    // parameters of pick() no longer exist.
    return [column, value](SelectionWindow& w) {
      for (std::size_t r = 0; r < w.rowCount(); ++r) {
        if (w.value(r, column) == value) {
          w.highlight(r);
          w.select();
          return;
        }
      }
      // Reached when no row matched; the failure is recorded and nothing is chosen.
      ADD_FAILURE() << value << " is not listed";
    };
  }
  // Reads the record the form worked on without a get(), which would replace it with the stored
  // row.
  const QCLRow& buffer() const { return state.QCL.buffer(); }
};

TEST_P(CriterionForm, AnExistingAccountTypedIntoDesdeStaysAndFillsAnEmptyHasta) {
  edit("Cuenta");
  form([](CriterionFormWindow& f) { EXPECT_TRUE(f.takeTyped(Bound::Desde, "11050501")); });
  EXPECT_EQ(buffer().DESDE, "11050501");
  // An empty Hasta takes the value of Desde, so one typed value already makes a complete range.
  EXPECT_EQ(buffer().HASTA, "11050501");
  EXPECT_EQ(views.opened, std::vector<std::string>{"Brnx6:FrmClaMCH"}) << "no lookup was needed";
}

TEST_P(CriterionForm, AnUnknownAccountOpensTheChartOnItAndTakesTheAccountChosen) {
  edit("Cuenta", "", "13");
  std::string openedOn;
  views.lookups.push_back([&](SelectionWindow& w) {
    // Read before the search, which changes the rows and with them the highlighted one.
    openedOn = w.value(w.highlighted(), "CUENTA");
    w.search("banco del pacífico");
    ASSERT_EQ(w.rowCount(), 1u);
    w.select();
  });
  form([](CriterionFormWindow& f) { EXPECT_TRUE(f.takeTyped(Bound::Desde, "110599")); });
  EXPECT_EQ(views.opened, (std::vector<std::string>{"Brnx6:FrmClaMCH", "SLCCUE"}));
  EXPECT_EQ(openedOn, "1110") << "the first account after the typed code";
  EXPECT_EQ(buffer().DESDE, "11100502");
  // Account codes are ordered as text: "13" is above "11100502" because 3 is above 1 in the second
  // place, although the number is smaller. So Hasta need not be raised.
  EXPECT_EQ(buffer().HASTA, "13") << "a Hasta above Desde stays";
}

// A false result of takeTyped() means the entry keeps the focus. The typed value stays in the
// bound, but Hasta is not filled from it as it would be after an accepted value.
TEST_P(CriterionForm, ALookupLeftWithoutAChoiceSendsTheFocusBackAndSkipsTheOrdering) {
  edit("Cuenta");
  views.lookups.push_back([](SelectionWindow& w) { w.cancel(); });
  form([](CriterionFormWindow& f) { EXPECT_FALSE(f.takeTyped(Bound::Desde, "999")); });
  EXPECT_EQ(buffer().DESDE, "999");
  EXPECT_TRUE(buffer().HASTA.empty());
}

TEST_P(CriterionForm, CodesOfAnotherCompanyDoNotExistForTheSignedOnCompany) {
  // The company has to be signed on before the form runs, since both the check of the typed code
  // and the rows of the lookup depend on it.
  signOn("ADMIN", "ADMN", "02");
  edit("Comprobante");
  std::vector<std::string> listed;
  views.lookups.push_back([&](SelectionWindow& w) {
    for (std::size_t r = 0; r < w.rowCount(); ++r) listed.push_back(w.value(r, "COMPROBANTE"));
    w.cancel();
  });
  form([](CriterionFormWindow& f) { EXPECT_FALSE(f.takeTyped(Bound::Desde, "TS")); });
  EXPECT_EQ(views.opened.back(), "SLCCBTS");
  // Without this an empty lookup would satisfy the check that follows.
  EXPECT_FALSE(listed.empty());
  EXPECT_EQ(std::count(listed.begin(), listed.end(), "TS"), 0) << "TS is a type of company 01";
}

// Hasta is set to 2025 while Desde is 2026. The bound just chosen wins, so Desde comes down to
// 2025 rather than Hasta going back up.
TEST_P(CriterionForm, TheYearChosenAsHastaBelowDesdeLowersDesde) {
  edit("Año", "2026", "2026");
  views.years.push_back([](YearSelector& s) {
    EXPECT_EQ(s.years(), (std::vector<std::string>{"2025", "2026"}));
    EXPECT_EQ(s.years()[s.highlighted()], "2026") << "opened on the bound's year";
    s.highlight(0);
    s.select();
  });
  form([](CriterionFormWindow& f) { f.lookup(Bound::Hasta); });
  EXPECT_EQ(buffer().DESDE, "2025");
  EXPECT_EQ(buffer().HASTA, "2025");
}

TEST_P(CriterionForm, AYearSelectorLeftWithSalirKeepsTheBound) {
  edit("Año", "2026", "2026");
  views.years.push_back([](YearSelector& s) { s.salir(); });
  form([](CriterionFormWindow& f) { f.lookup(Bound::Desde); });
  EXPECT_EQ(buffer().DESDE, "2026");
}

// The value just typed is kept and the other bound gives way, and only when the order would be
// broken.
TEST_P(CriterionForm, TypedValuesKeepTheBoundsInOrder) {
  struct Case {
    const char* name;
    const char* clasifica;
    const char* desde;
    const char* hasta;
    Bound typed;
    const char* value;
    const char* wantDesde;
    const char* wantHasta;
  };
  // The level cases tell numbers from text: with 5 typed over 2 to 10, text order would put "5"
  // above "10" and raise Hasta to 5, whereas numeric order leaves 10. With 2 typed as Hasta of 3
  // to 5, Desde comes down to 2.
  const Case cases[] = {
      {"hasta_below_desde_lowers_desde", "Cuenta", "13", "13", Bound::Hasta, "11", "11", "11"},
      {"desde_above_hasta_raises_hasta", "Cuenta", "11", "11", Bound::Desde, "13", "13", "13"},
      {"levels_compare_as_numbers", "Nivel", "2", "10", Bound::Desde, "5", "5", "10"},
      {"levels_lower_desde_as_numbers", "Nivel", "3", "5", Bound::Hasta, "2", "2", "2"},
      {"free_text_is_taken_as_typed", "Referencia1", "", "", Bound::Desde, "ABC", "ABC", "ABC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts with a list holding just its own row and with no windows recorded, so the
    // count of one below is the form alone.
    state.QCL.free();
    views.opened.clear();
    edit(c.clasifica, c.desde, c.hasta);
    form([&](CriterionFormWindow& f) { EXPECT_TRUE(f.takeTyped(c.typed, c.value)); });
    EXPECT_EQ(buffer().DESDE, c.wantDesde);
    EXPECT_EQ(buffer().HASTA, c.wantHasta);
    EXPECT_EQ(views.opened.size(), 1u) << "each value exists";
  }
}

TEST_P(CriterionForm, ABudgetIsASingleValueWithoutHasta) {
  edit("Presupuesto");
  views.lookups.push_back(pick("PRESUPUESTO", "PPTOREV"));
  form([](CriterionFormWindow& f) {
    EXPECT_FALSE(f.visible("?QCL:HASTA"));
    EXPECT_FALSE(f.visible("?Button4"));
    EXPECT_FALSE(f.visible("?STRING5"));
    EXPECT_TRUE(f.visible("?Button3"));
    f.lookup(Bound::Desde);
    // Hasta is hidden but still filled, so that whoever reads the row finds a range of one value.
    EXPECT_EQ(f.row().HASTA, "PPTOREV");
    EXPECT_TRUE(f.takeTyped(Bound::Desde, "PPTO"));
  });
  EXPECT_EQ(views.opened, (std::vector<std::string>{"Brnx6:FrmClaMCH", "SLCPGGR"}));
  EXPECT_EQ(buffer().DESDE, "PPTO");
  // "PPTO" sorts before "PPTOREV", so the usual ordering would leave PPTOREV as Hasta and make a
  // range of two budgets. A single-valued criterion copies Desde each time instead.
  EXPECT_EQ(buffer().HASTA, "PPTO") << "Hasta follows Desde down as well";
}

TEST_P(CriterionForm, AnUnknownReportTypeOpensTheDefinitionSelector) {
  edit("Tipo de Informe");
  std::vector<std::string> offered;
  // The definitions offered are noted before the choice; index 1 is PYGRES, which then goes to
  // both bounds.
  views.definitions.push_back([&](DefinitionSelector& s) {
    for (const auto& d : s.definitions()) offered.push_back(d.INFORME);
    s.highlight(1);
    s.select();
  });
  form([](CriterionFormWindow& f) { EXPECT_TRUE(f.takeTyped(Bound::Desde, "XYZ")); });
  EXPECT_EQ(views.opened.back(), "Brnx6:SlcIDF");
  EXPECT_EQ(offered, (std::vector<std::string>{"PYG", "PYGRES"}));
  EXPECT_EQ(buffer().DESDE, "PYGRES");
  EXPECT_EQ(buffer().HASTA, "PYGRES");
}

TEST_P(CriterionForm, DocumentoBrowsesTheVouchersOfTheChosenTypeAndPeriod) {
  // The two extra rows narrow the browser: its vouchers are those of type TS in period 202507.
  // They also put the edited row at position 3.
  addRow("Comprobante", "TS", "TS");
  addRow("Periodo", "202507", "202507");
  edit("Documento");
  std::vector<std::string> listed;
  views.browsers.push_back([&](MovementsBrowser& b) {
    for (const auto& v : b.vouchers()) listed.push_back(v.DOCUMENTO);
    b.highlight(1);
    b.select();
  });
  form([](CriterionFormWindow& f) {
    f.lookup(Bound::Desde);
    EXPECT_TRUE(f.takeTyped(Bound::Hasta, "D003")) << "a voucher of the type and period";
  });
  EXPECT_EQ(listed, (std::vector<std::string>{"D001", "D002", "D003"}));
  // One browser only: it was opened by the button, and the typed D003 was found without it.
  EXPECT_EQ(views.opened, (std::vector<std::string>{"Brnx6:FrmClaMCH", "Brnx6:SlcMCP"}));
  EXPECT_EQ(buffer().DESDE, "D002");
  EXPECT_EQ(buffer().HASTA, "D003");
  // The form has to read the type and period from other rows of the same queue, so it must come
  // back to row 3 before the edit is written.
  EXPECT_EQ(state.QCL.pointer(), 3u) << "the row being edited is still the current one";
}

TEST_P(CriterionForm, ATypedDocumentOutsideTheTypeAndPeriodOpensTheBrowser) {
  addRow("Comprobante", "TS", "TS");
  addRow("Periodo", "202507", "202507");
  edit("Documento");
  // The browser is left without a choice, which is why takeTyped() reports false.
  views.browsers.push_back([](MovementsBrowser& b) { b.salir(); });
  form([](CriterionFormWindow& f) {
    EXPECT_FALSE(f.takeTyped(Bound::Desde, "D005")) << "D005 is of August";
  });
  EXPECT_EQ(views.opened.back(), "Brnx6:SlcMCP");
}

TEST_P(CriterionForm, ADateIsTypedAsTheUserWritesItAndKeptAsADaySerial) {
  edit("Fecha");
  const Date march15 = dateFromYMD(2025, 3, 15);
  const Date april2 = dateFromYMD(2025, 4, 2);
  // The day the calendar will answer when it is opened; it must be queued before the form runs.
  ui.dates.push_back(april2);
  form([&](CriterionFormWindow& f) {
    EXPECT_TRUE(f.takeTyped(Bound::Desde, "15.03.2025"));
    EXPECT_EQ(f.shown(Bound::Desde), "15.03.2025");
    // Hasta was empty, so it takes the serial of 15 March along with Desde. That is the day the
    // calendar opens on after the impossible 31.02.2025, and the one entry in calendarStarts shows
    // that the first date needed no calendar.
    EXPECT_EQ(f.row().HASTA, std::to_string(march15));
    // Not a real date: the calendar opens on the day the bound held.
    EXPECT_TRUE(f.takeTyped(Bound::Hasta, "31.02.2025"));
  });
  EXPECT_EQ(buffer().DESDE, std::to_string(march15));
  EXPECT_EQ(buffer().HASTA, std::to_string(april2));
  EXPECT_EQ(ui.calendarStarts, std::vector<Date>{march15});
}

TEST_P(CriterionForm, TheDateButtonTakesTheCalendarsDay) {
  edit("Fecha");
  ui.dates.push_back(dateFromYMD(2026, 1, 9));
  form([](CriterionFormWindow& f) { f.lookup(Bound::Desde); });
  // An empty bound opens the calendar with the day 0.
  EXPECT_EQ(ui.calendarStarts, std::vector<Date>{0});
  EXPECT_EQ(buffer().DESDE, std::to_string(dateFromYMD(2026, 1, 9)));
}

TEST_P(CriterionForm, APeriodIsChosenAsYearFollowedByMonth) {
  edit("Periodo", "202503", "202503");
  std::string openedOn;
  views.lookups.push_back([&](SelectionWindow& w) {
    openedOn = w.value(w.highlighted(), "ANO") + w.value(w.highlighted(), "MES");
    // Two rows below 202503 is 202505; the year and the month of the row are joined to form the
    // value.
    w.highlight(w.highlighted() + 2);
    w.select();
  });
  form([](CriterionFormWindow& f) { f.lookup(Bound::Hasta); });
  EXPECT_EQ(openedOn, "202503");
  EXPECT_EQ(buffer().HASTA, "202505");
}

TEST_P(CriterionForm, DimensionCodesOfTheCompanyComeFromTheDimensionNamed) {
  edit("Ccosto", "", "", 1);
  std::vector<std::string> listed;
  views.lookups.push_back([&](SelectionWindow& w) {
    for (std::size_t r = 0; r < w.rowCount(); ++r) listed.push_back(w.value(r, "CODIGO"));
    w.highlight(0);
    w.select();
  });
  // The typed code is not one of the signed-on company's, so the lookup opens and its first row,
  // 1010, replaces it.
  form([](CriterionFormWindow& f) { EXPECT_TRUE(f.takeTyped(Bound::Desde, "100")); });
  EXPECT_EQ(views.opened.back(), "SLCDTX") << "100 is a cost centre of company 02";
  // Names the dimension whose codes the lookup lists.
  EXPECT_EQ(state.GLO.INDICE, "Ccosto");
  ASSERT_FALSE(listed.empty());
  EXPECT_EQ(listed.front(), "1010");
  EXPECT_EQ(std::count(listed.begin(), listed.end(), "100"), 0);
  EXPECT_EQ(buffer().DESDE, "1010");
}

TEST_P(CriterionForm, TheVoucherTypeChosenForDesdeIsRememberedForTheConsecutives) {
  edit("Comprobante");
  views.lookups.push_back(pick("COMPROBANTE", "NM"));
  views.lookups.push_back(pick("COMPROBANTE", "CE"));
  // The lookups run in the order queued. NM goes to Desde and fills Hasta; CE then goes to Hasta
  // and, being lower, takes Desde down with it. The remembered type stays NM because that last
  // change of Desde did not come from its own button.
  form([](CriterionFormWindow& f) {
    f.lookup(Bound::Desde);
    f.lookup(Bound::Hasta);
  });
  EXPECT_EQ(buffer().DESDE, "CE") << "CE is below NM: Desde comes down to it";
  EXPECT_EQ(buffer().HASTA, "CE");
  EXPECT_EQ(state.GLO.COMPROBANTE, "NM") << "only the Desde button sets it";
}

// The rights act on single controls and in two ways: one button is disabled but still shown, the
// other is hidden, and the Desde entry keeps working.
TEST_P(CriterionForm, TheRightsOfTheUsersGroupOutweighTheLayout) {
  signOn("CONSULTA", "CONS", "01");
  edit("Cuenta");
  form([](CriterionFormWindow& f) {
    EXPECT_FALSE(f.enabled("?Button3"));
    EXPECT_TRUE(f.visible("?Button3"));
    EXPECT_FALSE(f.visible("?Button4")) << "hidden by the rights, shown by the layout";
    EXPECT_TRUE(f.enabled("?QCL:DESDE"));
  });
  EXPECT_EQ(views.opened.size(), 1u);
}

TEST_P(CriterionForm, LayoutsByCriterion) {
  struct Case {
    const char* clasifica;
    const char* tipInf;
    bool buttons;
    bool hasta;
    bool entries;
    const char* buttonText;
  };
  // Fecha Vencimiento appears twice because its layout also depends on TIP_INF: "9" takes Hasta
  // away and "1" leaves it. Fecha Emision is the case whose values come from the buttons alone,
  // with the entry disabled.
  const Case cases[] = {
      {"Referencia1", "", false, true, true, "..."},
      {"Nro Factura", "", false, true, true, "..."},
      {"Fecha Emision", "", true, true, false, "C"},
      {"Fecha Vencimiento", "9", true, false, true, "C"},
      {"Fecha Vencimiento", "1", true, true, true, "C"},
      {"Tipo de Informe", "", true, false, true, "..."},
      {"Tercero", "", true, true, true, "..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.clasifica) + " " + c.tipInf);
    state.GLO.TIP_INF = c.tipInf;
    edit(c.clasifica);
    form([&](CriterionFormWindow& f) {
      EXPECT_EQ(f.visible("?Button3"), c.buttons);
      // The second button belongs to Hasta, so it needs both a layout with buttons and one with
      // Hasta.
      EXPECT_EQ(f.visible("?Button4"), c.buttons && c.hasta);
      EXPECT_EQ(f.visible("?QCL:HASTA"), c.hasta);
      EXPECT_EQ(f.enabled("?QCL:DESDE"), c.entries);
      EXPECT_EQ(f.buttonText(), c.buttonText);
    });
  }
}

TEST_P(CriterionForm, AceptarWritesTheRowBackAndCancelarLeavesItAsItWas) {
  // Puts the edited row at position 2, so that a write to the wrong row would show.
  addRow("Ccosto", "", "");
  edit("Cuenta", "11", "13");
  form([](CriterionFormWindow& f) {
    f.setPriority(4);
    EXPECT_TRUE(f.takeTyped(Bound::Desde, "13"));
    f.cancelar();
  });
  EXPECT_EQ(state.flags.response, SharedFlags::kCancelled);
  // Fetches the stored row over the buffer, which still may hold what was typed. This shows that
  // nothing was written, and it also gives the second form below a fresh start from 11 to 13.
  ASSERT_TRUE(state.QCL.get(2));
  EXPECT_EQ(state.QCL->CNS, 0);
  EXPECT_EQ(state.QCL->DESDE, "11");

  form([](CriterionFormWindow& f) {
    f.setPriority(4);
    EXPECT_TRUE(f.takeTyped(Bound::Hasta, "14"));
    f.aceptar();
  });
  EXPECT_EQ(state.flags.response, SharedFlags::kCompleted);
  ASSERT_TRUE(state.QCL.get(2));
  EXPECT_EQ(state.QCL->CLASIFICA, "Cuenta");
  EXPECT_EQ(state.QCL->CNS, 4);
  // Accepting sets CNS and CNS1 together.
  EXPECT_EQ(state.QCL->CNS1, 4);
  EXPECT_EQ(state.QCL->HASTA, "14");
  ASSERT_TRUE(state.QCL.get(1));
  EXPECT_EQ(state.QCL->CLASIFICA, "Ccosto") << "the other row is untouched";
}

TEST_P(CriterionForm, AUserWithoutTheRightGetsNoForm) {
  signOn("NADIE", "CONS", "01");
  edit("Cuenta", "11", "13");
  form([](CriterionFormWindow& f) { f.aceptar(); });
  EXPECT_TRUE(views.opened.empty());
  // kNone differs from kCancelled: the form was refused, not opened and left.
  EXPECT_EQ(state.flags.response, SharedFlags::kNone);
}

// Runs every test above once per database engine; tests written with TEST_P do not run without
// such a line.
INSTANTIATE_TEST_SUITE_P(Engines, CriterionForm, testing::bothEngines(), testing::engineName);

}  // namespace
}  // namespace brnx6
