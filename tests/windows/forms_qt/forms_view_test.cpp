// The desktop views of the criterion form, the lookups, the selectors and the browser, offscreen on
// the demo company: the keyboard path (type, Enter, Esc) through the form and into a selector,
// the rights on the form's controls, and the snapshot of every window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <functional>

#include "support/mnemonics.h"
#include "windows/forms_qt/desktop_forms.h"
#include "windows/forms_qt/form_dialog.h"
#include "windows/forms_support.h"
#include "windows/selectors.h"

namespace brnx6 {
namespace {

void ensureApplication() {
  if (QApplication::instance() != nullptr) return;
  // QApplication keeps references to argc and argv for as long as it lives, so both must be static
  // and not locals of this call.
  static int argc = 1;
  static char name[] = "test_forms_qt";
  static char* argv[] = {name, nullptr};
  // Never destroyed: tearing it down at exit runs after Qt's per-thread caches are gone.
  static QApplication* const app = new QApplication(argc, argv);
  (void)app;
}

// Runs `act` on the modal window shown next, once the event loop has it on the screen.
void whenShown(std::function<void(QWidget*)> act) {
  // This must be called before the step that opens the window, because that step blocks until the
  // window closes; the zero-delay timer then fires from the window's own event loop. The callback
  // is copied into the timer, but whatever it captures by reference has to live until it has run.
  QTimer::singleShot(0, [act] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) {
      ADD_FAILURE() << "no window is shown";
      return;
    }
    act(modal);
  });
}

template <class W>
W* control(QWidget* window, const char* name) {
  // The search goes through all descendants and matches both the class and the object name, so a
  // control of another class counts as missing.
  W* w = window->findChild<W*>(name);
  if (w == nullptr) ADD_FAILURE() << "no control " << name << " in " << str(window->windowTitle());
  return w;
}

class FormsOnTheDesktop : public testing::FormsTest {
 protected:
  void SetUp() override {
    ensureApplication();
    FormsTest::SetUp();
    // A skip or fatal failure in the base SetUp does not stop this one by itself. Returning here
    // leaves desktop null, which TearDown's reset accepts.
    if (IsSkipped() || HasFatalFailure()) return;
    desktop = std::make_unique<DesktopForms>(state, shell());
  }
  void TearDown() override {
    // The views were built on the base fixture's state and shell, so they go before the base tears
    // those down.
    desktop.reset();
    FormsTest::TearDown();
  }
  FormContext& qt() { return desktop->context(); }

  std::unique_ptr<DesktopForms> desktop;
};

TEST_P(FormsOnTheDesktop, AnUnknownAccountTypedIntoDesdeIsPickedFromTheChartByKeyboard) {
  edit("Cuenta");
  QString lookupTitle, desdeAfter;
  // The calls nest: this runs inside FrmClaMCH, and the inner callback runs inside the Enter key
  // click further down. Capturing the locals by reference works because FrmClaMCH does not return
  // until the form is closed.
  whenShown([&](QWidget* form) {
    auto* desde = control<QLineEdit>(form, "?QCL:DESDE");
    desde->setFocus();
    QTest::keyClicks(desde, "110599");
    whenShown([&](QWidget* lookup) {
      lookupTitle = lookup->windowTitle();
      auto* search = control<QLineEdit>(lookup, "search");
      EXPECT_EQ(lookup->focusWidget(), search) << "the search line takes the typing";
      QTest::keyClicks(search, "del pac");
      QTest::keyClick(search, Qt::Key_Return);
    });
    // The lookup opens and closes within this key click, since 110599 matches no account; the next
    // line therefore already reads the account that was picked.
    QTest::keyClick(desde, Qt::Key_Return);
    desdeAfter = desde->text();
    control<QPushButton>(form, "?Button2")->click();
  });
  FrmClaMCH(qt());
  EXPECT_EQ(lookupTitle, "Plan de Cuentas");
  EXPECT_EQ(desdeAfter, "11100502");
  ASSERT_TRUE(state.QCL.get(1));
  EXPECT_EQ(state.QCL->DESDE, "11100502");
  // Nothing was typed into "Hasta": it takes the picked value along with "Desde", giving a range
  // of one account.
  EXPECT_EQ(state.QCL->HASTA, "11100502");
  EXPECT_EQ(state.flags.response, SharedFlags::kCompleted);
}

TEST_P(FormsOnTheDesktop, TabWalksTheCriterionFormThroughEveryControl) {
  edit("Cuenta");
  std::vector<std::string> walked;
  whenShown([&](QWidget* form) {
    control<QSpinBox>(form, "?QCL:CNS")->setFocus();
    // The form has seven stops, and the eighth turn shows that Tab comes round to the first again.
    // Each name is noted before the key moves the focus on.
    for (int i = 0; i < 8; ++i) {
      walked.push_back(str(form->focusWidget()->objectName()));
      QTest::keyClick(form->focusWidget(), Qt::Key_Tab);
    }
    QTest::keyClick(form, Qt::Key_Escape);
  });
  FrmClaMCH(qt());
  EXPECT_EQ(walked, (std::vector<std::string>{"?QCL:CNS", "?QCL:DESDE", "?Button3", "?QCL:HASTA",
                                              "?Button4", "?Button2", "?Cancel", "?QCL:CNS"}));
}

// "Consecutivos del Comprobante": its header names the highlighted consecutive's year and the
// host's year and month; the entry stands wholly inside its tab's pane; the window grows from its
// designed size with its list, and comes back at a stored size, never below the designed one.
TEST_P(FormsOnTheDesktop, TheConsecutivesSelectorShowsItsYearsAndGrowsWithItsList) {
  state.GLO.ANO = "2025";
  state.GLO.MES = "03";
  state.GLO.COMPROBANTE = "TS";
  whenShown([&](QWidget* window) {
    EXPECT_EQ(control<QLabel>(window, "?GLO:ANO")->text(), "2025");
    EXPECT_EQ(control<QLabel>(window, "?GLO:MES")->text(), "03");
    for (const char* name : {"?PROMPT:CONSECUTIVO", "?LOC:CONSECUTIVO"}) {
      QWidget* w = control<QWidget>(window, name);
      // A widget's geometry is given in its parent's coordinates and the parent's rect starts at
      // 0,0, so the two can be compared directly.
      EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry()))
          << name << " is clipped by its pane";
    }
    // The cast gives access to the setGeometry and geometry that work with WindowGeometry, the
    // form in which a window's place is stored.
    auto* dialog = dynamic_cast<FormDialog*>(window);
    ASSERT_NE(dialog, nullptr);
    auto* list = control<QTableWidget>(window, "?BROWSE:1");
    auto* salir = control<QPushButton>(window, "?Close");
    // The sizes and positions are taken before any resizing, as the later checks measure growth
    // against them.
    const QSize designed = window->size();
    const QRect listBefore = list->geometry();
    const QPoint salirBefore = salir->pos();
    EXPECT_EQ(window->minimumSize(), designed);

    const WindowGeometry stored{40, 30, designed.width() + 100, designed.height() + 60};
    dialog->setGeometry(stored);
    // The resize reaches the children through events, so these must be processed before anything
    // is measured.
    QApplication::processEvents();
    EXPECT_EQ(window->size(), QSize(stored.width, stored.height));
    // The list keeps its top left corner and takes the whole growth, 100 wide and 60 high, while
    // the button moves by the same amount, so the margins between them and the window's edge stay
    // constant.
    EXPECT_EQ(list->geometry(), listBefore.adjusted(0, 0, 100, 60));
    EXPECT_EQ(salir->pos(), salirBefore + QPoint(100, 60));
    const WindowGeometry back = dialog->geometry();
    EXPECT_EQ(back.width, stored.width);
    EXPECT_EQ(back.height, stored.height);

    // A size of 10 by 10 lies below the minimum and is raised to the designed size.
    dialog->setGeometry({40, 30, 10, 10});
    QApplication::processEvents();
    EXPECT_EQ(window->size(), designed) << "never below its designed size";
    QTest::keyClick(window, Qt::Key_Escape);
  });
  SlcCBTN(qt());
  EXPECT_EQ(state.flags.response, SharedFlags::kCancelled);
}

// Enter presses the focused button and no other: an existing code typed into "Desde" is taken
// without a lookup opening or the form closing; on "..." Enter opens the lookup, on "Aceptar" it
// accepts the form.
TEST_P(FormsOnTheDesktop, EnterPressesTheFocusedButtonOfTheForm) {
  edit("Cuenta");
  bool openAfterTyping = false;
  std::string lookupTitle;
  whenShown([&](QWidget* form) {
    const auto enterOn = [](QWidget* w) {
      w->setFocus();
      QTest::keyClick(w, Qt::Key_Return);
    };
    auto* desde = control<QLineEdit>(form, "?QCL:DESDE");
    desde->setFocus();
    QTest::keyClicks(desde, "11");
    // Had Enter opened a lookup, it would be closed here, and noted.
    QTimer::singleShot(0, [&lookupTitle, form] {
      QWidget* over = QApplication::activeModalWidget();
      // With no lookup open, the active modal window is the form itself, and that is the expected
      // case. whenShown would not do here, because it would run its action on the form.
      if (over == nullptr || over == form) return;
      lookupTitle = "after typing: " + str(over->windowTitle());
      QTest::keyClick(over, Qt::Key_Escape);
    });
    QTest::keyClick(desde, Qt::Key_Return);
    // If Enter opened nothing, the timer above is still waiting. It has to run now, or it would
    // fire inside the lookup opened next and close it under the wrong note.
    QApplication::processEvents();
    openAfterTyping = form->isVisible();
    whenShown([&lookupTitle](QWidget* lookup) {
      // The title is appended, so a note left by an unwanted lookup stays in front and makes the
      // comparison with "Plan de Cuentas" fail.
      lookupTitle += str(lookup->windowTitle());
      QTest::keyClick(lookup, Qt::Key_Escape);
    });
    // This returns only after Esc has closed the lookup, so the form is active again when Enter
    // accepts it on the next line.
    enterOn(control<QPushButton>(form, "?Button4"));
    enterOn(control<QPushButton>(form, "?Button2"));
  });
  FrmClaMCH(qt());
  EXPECT_TRUE(openAfterTyping);
  EXPECT_EQ(lookupTitle, "Plan de Cuentas");
  EXPECT_EQ(state.flags.response, SharedFlags::kCompleted);
  ASSERT_TRUE(state.QCL.get(1));
  EXPECT_EQ(state.QCL->DESDE, "11");
}

// Each selector opens with the keyboard in its list, where Enter takes the highlighted row.
TEST_P(FormsOnTheDesktop, EachSelectorOpensInItsListWhereEnterTakesTheRow) {
  // The report selector opens on this record, which lets the check at the end tell the row above
  // it from the one it started on.
  qt().records.IFC["INFORME"] = "PYGRES";
  state.GLO.ANO = "2025";
  state.GLO.MES = "03";
  state.GLO.COMPROBANTE = "CE";
  struct Case {
    void (*procedure)(FormContext&);
    const char* list;
  };
  for (const Case& c :
       {Case{SlcCPCano, "?LIST1"}, Case{SlcIDF, "?LIST:2"}, Case{SlcCBTN, "?BROWSE:1"}}) {
    SCOPED_TRACE(c.list);
    // The response is set back before each case; otherwise the completed answer of the previous
    // selector would satisfy the check after this one.
    state.flags.response = SharedFlags::kCancelled;
    whenShown([&c](QWidget* window) {
      QWidget* focused = window->focusWidget();
      if (focused != control<QTableWidget>(window, c.list)) {
        ADD_FAILURE() << str(window->windowTitle()) << " opens with the keyboard on "
                      << (focused != nullptr ? focused->metaObject()->className() : "nothing");
        // The procedure blocks until its window closes, so a failing case must still close it or
        // the test would never end. The Esc further down serves the same purpose.
        QTest::keyClick(window, Qt::Key_Escape);
        return;
      }
      QTest::keyClick(focused, Qt::Key_Up);
      QTest::keyClick(focused, Qt::Key_Return);
      if (window->isVisible()) {
        ADD_FAILURE() << str(window->windowTitle()) << " takes no row on Enter";
        QTest::keyClick(window, Qt::Key_Escape);
      }
    });
    c.procedure(qt());
    EXPECT_EQ(state.flags.response, SharedFlags::kCompleted);
  }
  EXPECT_EQ(qt().records.IFC.get("INFORME"), "PYG") << "the row above the one it opened on";
}

TEST_P(FormsOnTheDesktop, EscInTheLookupSendsTheFocusBackToTheEntry) {
  edit("Cuenta", "11", "13");
  bool focusBack = false;
  QString kept;
  whenShown([&](QWidget* form) {
    auto* hasta = control<QLineEdit>(form, "?QCL:HASTA");
    hasta->setFocus();
    // Selecting everything makes the typed digits replace 13 instead of being added to it.
    hasta->selectAll();
    QTest::keyClicks(hasta, "999999");
    whenShown([](QWidget* lookup) { QTest::keyClick(lookup, Qt::Key_Escape); });
    QTest::keyClick(hasta, Qt::Key_Return);
    // After Esc the entry has the focus again with its whole text selected, so new typing replaces
    // the refused value.
    focusBack = form->focusWidget() == hasta && hasta->selectedText() == "999999";
    kept = control<QLineEdit>(form, "?QCL:DESDE")->text();
    QTest::keyClick(form, Qt::Key_Escape);
  });
  FrmClaMCH(qt());
  EXPECT_TRUE(focusBack);
  EXPECT_EQ(kept, "11") << "the ordering waits for a value that exists";
  EXPECT_EQ(state.flags.response, SharedFlags::kCancelled);
  ASSERT_TRUE(state.QCL.get(1));
  EXPECT_EQ(state.QCL->HASTA, "13") << "Cancelar leaves the queue's row";
}

TEST_P(FormsOnTheDesktop, TheYearIsChosenWithTheArrowKeysAndEnter) {
  edit("Año", "2026", "2026");
  whenShown([&](QWidget* form) {
    whenShown([](QWidget* years) {
      auto* list = control<QTableWidget>(years, "?LIST1");
      // Rows count from 0: the list opens on row 1, the year 2026 already in the criterion, and
      // one step up reaches 2025.
      EXPECT_EQ(list->currentRow(), 1);
      QTest::keyClick(list, Qt::Key_Up);
      QTest::keyClick(list, Qt::Key_Return);
    });
    control<QPushButton>(form, "?Button4")->click();
    // The year was chosen for "Hasta", and 2025 lies below the 2026 in "Desde", so "Desde" is
    // brought down with it to keep the range in order.
    EXPECT_EQ(control<QLineEdit>(form, "?QCL:DESDE")->text(), "2025");
    control<QPushButton>(form, "?Button2")->click();
  });
  FrmClaMCH(qt());
  ASSERT_TRUE(state.QCL.get(1));
  EXPECT_EQ(state.QCL->DESDE, "2025");
  EXPECT_EQ(state.QCL->HASTA, "2025");
}

TEST_P(FormsOnTheDesktop, TheRightsOfTheGroupDisableAndHideTheLookupButtons) {
  // The sign-on comes before the form is opened, so that the controls are set up with this group's
  // rights.
  signOn("CONSULTA", "CONS", "01");
  edit("Cuenta");
  bool disabled = false, hidden = false, hastaShown = false;
  whenShown([&](QWidget* form) {
    disabled = !control<QPushButton>(form, "?Button3")->isEnabled();
    hidden = !control<QPushButton>(form, "?Button4")->isVisible();
    // isVisible is also false for a control whose window is not shown, so seeing the entry proves
    // that the button is hidden by itself.
    hastaShown = control<QLineEdit>(form, "?QCL:HASTA")->isVisible();
    QTest::keyClick(form, Qt::Key_Escape);
  });
  FrmClaMCH(qt());
  EXPECT_TRUE(disabled);
  EXPECT_TRUE(hidden);
  EXPECT_TRUE(hastaShown);
}

TEST_P(FormsOnTheDesktop, TheBrowserSearchesByReferenceAndEnterSelectsTheVoucher) {
  DTOGroup dto;
  dto.COMPROBANTE = "TS";
  dto.PERIODO = "202507";
  int listed = 0;
  QString balance;
  whenShown([&](QWidget* browser) {
    // The kind of search is switched before the text is typed; Enter then narrows the list to the
    // two vouchers counted below.
    control<QComboBox>(browser, "?LOC:TP_DOCTO")->setCurrentIndex(1);
    auto* documento = control<QLineEdit>(browser, "?loc:documento");
    QTest::keyClicks(documento, "12");
    QTest::keyClick(documento, Qt::Key_Return);
    auto* vouchers = control<QTableWidget>(browser, "?BROWSE:1");
    listed = vouchers->rowCount();
    vouchers->setFocus();
    // The balance text is read while the first highlighted voucher is current, before Down moves
    // on to D003.
    balance = control<QLabel>(browser, "?LOC:DESCUADRE")->text();
    QTest::keyClick(vouchers, Qt::Key_Down);
    QTest::keyClick(vouchers, Qt::Key_Return);
  });
  // The request must be set before the browser opens, as this run is meant to select a voucher and
  // hand it back.
  state.flags.request = SharedFlags::kSelect;
  SlcMCP(qt(), dto);
  EXPECT_EQ(listed, 2);
  EXPECT_EQ(balance, "Movimiento Cuadrado");
  EXPECT_EQ(state.flags.response, SharedFlags::kCompleted);
  EXPECT_EQ(qt().records.MCP.get("DOCUMENTO"), "D003");
}

// Every mnemonic of each window of the forms, on each page of their tabs, answers one control.
TEST_P(FormsOnTheDesktop, EachMnemonicOfAWindowPressesOneControl) {
  std::vector<std::string> shared;
  std::string seen;
  // One callback serves all the windows: it notes the title, gathers the shared mnemonics and
  // closes with Esc so that the blocked procedure returns.
  const auto look = [&](QWidget* window) {
    seen += str(window->windowTitle()) + ";";
    for (const std::string& s : testing::sharedMnemonics(*window))
      shared.push_back(str(window->windowTitle()) + " " + s);
    QTest::keyClick(window, Qt::Key_Escape);
  };
  edit("Cuenta");
  whenShown(look);
  FrmClaMCH(qt());
  DTOGroup dto;
  dto.COMPROBANTE = "TS";
  dto.PERIODO = "202507";
  whenShown(look);
  SlcMCP(qt(), dto);
  state.GLO.ANO = "2025";
  state.GLO.MES = "03";
  state.GLO.COMPROBANTE = "TS";
  whenShown(look);
  SlcCBTN(qt());
  // These three take the context alone and can share a loop; SlcMCP also needs its group, and
  // SlcCBTN the year, month and voucher type set above.
  for (void (*procedure)(FormContext&) : {SlcCPCano, SlcIDF, FrameMCH}) {
    whenShown(look);
    procedure(qt());
  }
  // The list of titles proves that each window was really looked at, in this order, so an empty
  // result below cannot come from a window that never opened.
  EXPECT_EQ(seen,
            "Asignar Clasificacion;Movimientos Diarios;Consecutivos del Comprobante;"
            "Selecionar Año;Consulta de Reporte;Caption;");
  EXPECT_TRUE(shared.empty()) << ::testing::PrintToString(shared);
}

TEST_P(FormsOnTheDesktop, EveryWindowOfTheFormsIsDrawnForASnapshot) {
  struct Case {
    const char* procedure;
    int width;  // in dialog units
    int height;
  };
  const Case cases[] = {{"FrmClaMCH", 255, 105}, {"SlcMCP", 368, 280},  {"SlcCPCano", 127, 155},
                        {"SlcIDF", 381, 156},    {"SlcCBTN", 266, 210}, {"FrameMCH", 280, 100}};
  const FormUnits units;
  // The row count is taken before the snapshots and compared afterwards, to notice criteria that a
  // drawn form left behind or removed.
  const std::size_t rows = state.QCL.records();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.procedure);
    const auto png = folder() / (std::string(c.procedure) + ".png");
    std::string why;
    ASSERT_TRUE(snapshotFormWindow(state, shell(), c.procedure, png, why)) << why;
    QImage image(qs(png.string()));
    ASSERT_FALSE(image.isNull());
    // The table gives sizes in dialog units, which FormUnits turns into the pixels of the image.
    EXPECT_EQ(image.width(), units.x(c.width));
    EXPECT_EQ(image.height(), units.y(c.height));
  }
  EXPECT_EQ(state.QCL.records(), rows) << "the snapshot leaves the criteria as they were";
  std::string why;
  // A name that is no window of the forms is refused, and the reason has to mention it.
  EXPECT_FALSE(snapshotFormWindow(state, shell(), "RptAux", folder() / "x.png", why));
  EXPECT_NE(why.find("RptAux"), std::string::npos);

  // A user without the right to the window gets a refusal, and no image file may be left in the
  // folder.
  signOn("NADIE", "CONS", "01");
  EXPECT_FALSE(snapshotFormWindow(state, shell(), "SlcIDF", folder() / "y.png", why));
  EXPECT_FALSE(std::filesystem::exists(folder() / "y.png"));
}

// The TEST_P bodies run once for each value listed here, so another engine is added to this list
// and not to the tests; engineName supplies the suffix of the test names.
INSTANTIATE_TEST_SUITE_P(Engines, FormsOnTheDesktop, ::testing::Values(SqlEngine::SQLite),
                         testing::engineName);

}  // namespace
}  // namespace brnx6
