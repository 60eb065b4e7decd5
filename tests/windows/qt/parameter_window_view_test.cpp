// The window "Saldos y Movimientos Contables" as the user works it: its controls bound to the
// parameter window's logic on the demo company, offscreen.
#include "windows/qt/parameter_window_view.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <map>
#include <optional>

#include "shell/preferences.h"
#include "support/mnemonics.h"
#include "window_fixture.h"

namespace brnx6 {
namespace {

// A priority as the list shows it, in three positions.
std::string threeDigits(int n) {
  // Pads on the left to width three: 5 becomes "  5" and 14 becomes " 14". The test for fewer than
  // three digits comes before the subtraction because the sizes are unsigned: with four digits, 3
  // - 4 would wrap to a huge count of blanks.
  const std::string digits = std::to_string(n);
  return std::string(digits.size() < 3 ? 3 - digits.size() : 0, ' ') + digits;
}

// Each test drives the real view and logic over the demo database and looks at three places: the
// widgets, the shared `state`, and what the recorders `runs` and `ui` collected. Nothing is open
// until openWindow() is called, so a test can first prepare `state` or sign on as another user.
class View : public testing::DemoWindow {
 protected:
  // A window whose reports record their runs; `report` runs inside each.
  void openWindow() {
    // The view was built on a reference to the logic, so it has to go first. Called twice in one
    // test, this makes the second window a later visit on the same `state` and INI file.
    view.reset();
    logic.reset();
    logic = std::make_unique<ParameterWindow>(state, context(), recordingDispatch());
    view = std::make_unique<ParameterWindowView>(*logic, state);
    // A failed ASSERT here leaves only this helper; the calling test goes on.
    ASSERT_TRUE(view->start());
  }

  // Takes the procedure names from a default table and replaces each entry with a recorder, so
  // that no real report is produced. An entry in `runs` is the procedure and the report name, such
  // as "RptSACp Balance de Prueba".
  DispatchTable recordingDispatch() {
    DispatchTable table;
    const DispatchTable names;
    for (const DispatchEntry& e : names.entries()) {
      // The name is copied into the lambda because `names` is gone when this function returns. The
      // captured `this` ties the table to the life of the fixture.
      table.assign(e.procedure, [this, procedure = std::string(e.procedure)](LibraryState& s) {
        runs.push_back(procedure + " " + s.GLO.TP_GENERA.str());
        // `report` is looked up when the run happens, so a test may set or clear it after the
        // window is open.
        if (report) report();
      });
    }
    return table;
  }

  template <class W>
  W& find(const char* name) {
    // Controls are found by their Qt object name and by type together; a name that belongs to
    // another type of widget counts as not found.
    W* w = view->findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name;
    return *w;
  }
  QTreeWidget& list() { return find<QTreeWidget>("?LIST2"); }
  QComboBox& reports() { return find<QComboBox>("?GLO:TP_GENERA"); }
  QPushButton& button(const char* name) { return find<QPushButton>(name); }

  // The "Clasificación" column, top to bottom.
  std::vector<std::string> names() {
    std::vector<std::string> out;
    for (int r = 0; r < list().topLevelItemCount(); ++r)
      out.push_back(testing::rowTexts(list(), r)[1]);
    return out;
  }
  // The position is worked out afresh from the list on each call, since a change of report can
  // refill it. The result is -1 when the criterion is not among the rows, which tests also use to
  // show that a criterion has gone.
  int rowOf(const std::string& clasifica) {
    const auto all = names();
    for (std::size_t i = 0; i < all.size(); ++i)
      if (all[i] == clasifica) return static_cast<int>(i);
    return -1;
  }
  void highlight(const std::string& clasifica) {
    ASSERT_GE(rowOf(clasifica), 0) << clasifica;
    list().setCurrentItem(list().topLevelItem(rowOf(clasifica)));
  }

  // The criterion form as the user fills it in and accepts it.
  void formSets(int cns, const char* desde, const char* hasta) {
    // This only installs the form; it runs when "?Button2" or a row opens it, and it stays
    // installed until another one replaces it. It changes the current QCL record, and put() writes
    // that record back.
    logic->setCriterionForm([=](LibraryState& s) {
      s.QCL->CNS = cns;
      s.QCL->DESDE = desde;
      s.QCL->HASTA = hasta;
      s.QCL.put();
    });
  }

  // The criterion form as the user gives the criterion a priority alone; `seen` takes its name.
  void formGivesPriority(int cns, std::string& seen) {
    // `seen` is held by reference and filled only when the form runs, so the caller's string has
    // to outlive the clicks. Tests clear it first where a name left from an earlier edit could
    // pass for a new one.
    logic->setCriterionForm([cns, &seen](LibraryState& s) {
      seen = s.QCL->CLASIFICA.str();
      s.QCL->CNS = cns;
      s.QCL.put();
    });
  }

  // Declared before `view` so that it is destroyed after it: members are destroyed in reverse
  // order, and the view refers to the logic.
  std::unique_ptr<ParameterWindow> logic;
  std::unique_ptr<ParameterWindowView> view;
  std::vector<std::string> runs;
  // Empty by default, in which case a run is only recorded.
  std::function<void()> report;
};

TEST_F(View, TheWindowStandsInDialogUnitsOfItsFont) {
  openWindow();
  const DialogUnits units(windowFont());
  EXPECT_EQ(windowFont().family().toStdString(), pageFamily("Arial"));
  // An 8-point font: its average letter a few pixels wide, its height about twice that.
  EXPECT_GE(units.baseWidth(), 4);
  EXPECT_LE(units.baseWidth(), 8);
  EXPECT_GE(units.baseHeight(), 10);
  EXPECT_LE(units.baseHeight(), 16);
  // Four horizontal units make one base width and eight vertical units one base height. With a
  // base of 6 by 12 pixels, x(4) is 6 and y(8) is 12.
  EXPECT_EQ(units.x(4), units.baseWidth());
  EXPECT_EQ(units.y(8), units.baseHeight());

  EXPECT_EQ(view->windowTitle().toStdString(), "Saldos y Movimientos Contables");
  EXPECT_EQ(view->size(), units.size(335, 221));
  // geometry() is relative to the parent widget, so these numbers hold only while each control's
  // parent has its origin at the window's corner. Putting the list inside a tab page with an
  // offset would break the comparison even if it looked right on screen.
  const std::map<std::string, QRect> layout = {
      {"?GLO:TP_GENERA", units.rect(84, 6, 123, 9)}, {"?GLO:TIP_INF", units.rect(265, 6, 61, 9)},
      {"?SHEET1", units.rect(2, 7, 329, 191)},       {"?LIST2", units.rect(8, 24, 317, 159)},
      {"?Button2", units.rect(2, 200, 111, 20)},     {"?Button3", units.rect(171, 200, 77, 20)},
      {"?Cancel", units.rect(271, 200, 54, 20)},
  };
  for (const auto& [name, rect] : layout) {
    EXPECT_EQ(find<QWidget>(name.c_str()).geometry(), rect) << name;
  }
  EXPECT_EQ(find<QLabel>("?GLO:TP_GENERA:PROMPT").pos(), units.point(44, 6));
  EXPECT_EQ(find<QLabel>("?STRING1").pos(), units.point(210, 6));
  // Each report kind shows whole beside the drop-down's arrow.
  QComboBox& kind = find<QComboBox>("?GLO:TIP_INF");
  QStyleOptionComboBox option;
  // initFrom() copies the control's rectangle, font metrics and state, from which the style works
  // out the edit field left over beside the arrow.
  option.initFrom(&kind);
  const QRect field = kind.style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                   QStyle::SC_ComboBoxEditField, &kind);
  for (int i = 0; i < kind.count(); ++i) {
    EXPECT_LE(kind.fontMetrics().horizontalAdvance(kind.itemText(i)), field.width())
        << kind.itemText(i).toStdString();
  }
  EXPECT_EQ(find<QCheckBox>("?GLO:IMP_CEROS").pos(), units.point(8, 185));

  EXPECT_EQ(button("?Button2").text().toStdString(), "Indicar Clasificacion");
  EXPECT_EQ(button("?Button3").text().toStdString(), "Informe");
  EXPECT_EQ(button("?Cancel").text().toStdString(), "Salir");
  EXPECT_EQ(find<QCheckBox>("?GLO:IMP_CEROS").text().toStdString(), " Imprimir Saldos en Cero");
  // isHidden() rather than isVisible(): the window has not been shown yet, so isVisible() would be
  // false for every control.
  EXPECT_TRUE(find<QCheckBox>("?GLO:RPT").isHidden()) << "the layout never shows \"Reporte\"";
  EXPECT_EQ(find<QTabWidget>("?SHEET1").tabText(0).toStdString(), "Criterios");

  QTreeWidgetItem* header = list().headerItem();
  std::vector<std::string> headings;
  for (int c = 0; c < header->columnCount(); ++c) headings.push_back(header->text(c).toStdString());
  EXPECT_EQ(headings,
            (std::vector<std::string>{"Prioridad", "Clasificación", "Desde", "Hasta", "Campo"}));
  EXPECT_EQ(list().columnWidth(0), units.x(33));
  EXPECT_EQ(list().columnWidth(1), units.x(63));

  QComboBox& type = find<QComboBox>("?GLO:TIP_INF");
  ASSERT_EQ(type.count(), 2);
  EXPECT_EQ(type.itemText(0).toStdString(), "1 -Resumido");
  EXPECT_EQ(type.itemText(1).toStdString(), "2 -Detallado");
  EXPECT_EQ(type.toolTip().toStdString(), "Tipo de Informe");
}

TEST_F(View, TheWindowGrowsWithItsListAndNotBelowItsDesignedSize) {
  openWindow();
  const DialogUnits units(windowFont());
  const QSize designed = units.size(335, 221);
  EXPECT_EQ(view->minimumSize(), designed);
  // A hidden widget gets its resize events only when shown, so the window is shown and the events
  // processed before positions are read.
  view->show();
  view->resize(designed + QSize(200, 300));
  QApplication::processEvents();
  // The list takes all the extra space, 200 pixels in width and 300 in height. The buttons keep
  // their size: "?Button2" only moves down, and "?Cancel" keeps its distance from the right edge.
  EXPECT_EQ(list().geometry(), units.rect(8, 24, 317, 159).adjusted(0, 0, 200, 300));
  EXPECT_EQ(button("?Button2").pos(), units.point(2, 200) + QPoint(0, 300));
  EXPECT_EQ(button("?Cancel").geometry().right(), units.rect(271, 200, 54, 20).right() + 200);
  // Qt holds a resize to the minimum size, so asking for 100 by 100 gives the designed size back.
  view->resize(100, 100);
  QApplication::processEvents();
  EXPECT_EQ(view->size(), designed);
}

TEST_F(View, TheListShowsTheLogicsCriteriaAndFollowsTheReport) {
  openWindow();
  std::vector<std::string> items;
  for (int i = 0; i < reports().count(); ++i) items.push_back(reports().itemText(i).toStdString());
  EXPECT_EQ(items, std::vector<std::string>(reportList().begin(), reportList().end()));
  EXPECT_EQ(reports().currentText().toStdString(), "") << "a visit starts without a report";

  // Row for row what the logic holds, in the columns' pictures.
  auto matchesLogic = [&] {
    const std::vector<QCLRow> rows = logic->criteria();
    ASSERT_EQ(list().topLevelItemCount(), static_cast<int>(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r) {
      EXPECT_EQ(testing::rowTexts(list(), static_cast<int>(r)),
                (std::vector<std::string>{threeDigits(rows[r].CNS), rows[r].CLASIFICA.str(),
                                          rows[r].DESDE.str(), rows[r].HASTA.str(),
                                          rows[r].CAMPO.str()}));
    }
  };
  EXPECT_EQ(list().topLevelItemCount(), 14);
  matchesLogic();

  testing::pick(reports(), "Mov. Contable");
  EXPECT_EQ(state.GLO.TP_GENERA, "Mov. Contable");
  EXPECT_EQ(list().topLevelItemCount(), 21);
  // A value is entered under the movement report, then two reports without this criterion or with
  // other rows are chosen, to show below that the value outlives the row's absence from the list.
  highlight("Comprobante");
  formSets(2, "CE", "CE");
  button("?Button2").click();
  EXPECT_EQ(testing::rowTexts(list(), rowOf("Comprobante"))[2], "CE");

  testing::pick(reports(), "Balance General");
  EXPECT_EQ(list().topLevelItemCount(), 14);
  EXPECT_EQ(rowOf("Comprobante"), -1);

  testing::pick(reports(), "Presupuesto Comparativo Anual");
  EXPECT_GE(rowOf("Presupuesto"), 0);
  EXPECT_GE(rowOf("Año"), 0);
  // Two more than the 14 rows of "Balance General", whereas the movement report has 21.
  EXPECT_EQ(list().topLevelItemCount(), 16);

  testing::pick(reports(), "Mov. Contable");
  ASSERT_GE(rowOf("Comprobante"), 0);
  EXPECT_EQ(testing::rowTexts(list(), rowOf("Comprobante")),
            (std::vector<std::string>{"  2", "Comprobante", "CE", "CE", "COMPROBANTE"}))
      << "the value entered before comes back with the movement report";
  matchesLogic();
}

TEST_F(View, ReportKindAndZerosReachTheReportParameters) {
  // Set before the window opens, because the drop-down takes its first choice from the state at
  // that point. The state holds just the leading digit of the item, "2" for "2 -Detallado".
  state.GLO.TIP_INF = "2";
  openWindow();
  QComboBox& type = find<QComboBox>("?GLO:TIP_INF");
  EXPECT_EQ(type.currentText().toStdString(), "2 -Detallado") << "kept from the last visit";
  // setCurrentIndex() sends the same change signal as a pick by the user, so the view's handler
  // runs and writes "1" to the state.
  type.setCurrentIndex(type.findText("1 -Resumido"));
  EXPECT_EQ(state.GLO.TIP_INF, "1");

  QCheckBox& zeros = find<QCheckBox>("?GLO:IMP_CEROS");
  EXPECT_FALSE(zeros.isChecked());
  zeros.setChecked(true);
  EXPECT_EQ(state.GLO.IMP_CEROS, 1);
  zeros.setChecked(false);
  EXPECT_EQ(state.GLO.IMP_CEROS, 0);
}

TEST_F(View, IndicarClasificacionEditsTheHighlightedRowAndKeepsItsPlace) {
  openWindow();
  highlight("Cuenta");
  std::string seen;
  logic->setCriterionForm([&](LibraryState& s) {
    seen = s.QCL->CLASIFICA.str();
    s.QCL->CNS = 5;
    s.QCL->DESDE = "1105";
    s.QCL->HASTA = "1110";
    s.QCL.put();
  });
  // The order on screen before the edit. The view keeps it while the logic re-sorts its rows, and
  // the checks below hold the two orders against each other.
  const std::vector<std::string> shown = names();
  const int before = rowOf("Cuenta");
  button("?Button2").click();
  EXPECT_EQ(seen, "Cuenta") << "the form gets the highlighted row";
  EXPECT_EQ(names(), shown) << "no line moves under the user";
  EXPECT_EQ(list().currentIndex().row(), before) << "the highlight stays on the line edited";
  EXPECT_EQ(testing::rowTexts(list(), before)[0], threeDigits(5));
  EXPECT_EQ(testing::rowTexts(list(), before)[2], "1105");
  const std::vector<QCLRow> sorted = logic->criteria();
  ASSERT_FALSE(sorted.empty());
  EXPECT_EQ(sorted.back().CLASIFICA.str(), "Cuenta") << "the logic sorts by priority";
  // highlighted() counts from 1 in the logic's order, while currentIndex().row() counts from 0 in
  // the order on screen. With 14 rows and "Cuenta" sorted last, it gives 14 wherever the line
  // stands in the list.
  EXPECT_EQ(view->highlighted(), sorted.size()) << "the line maps to the logic's row";

  // Each later edit lands on the line the user points at, wherever the logic keeps its row.
  for (const char* next : {"Tercero", "Cuenta"}) {
    SCOPED_TRACE(next);
    highlight(next);
    const int at = rowOf(next);
    seen.clear();
    formGivesPriority(2, seen);
    button("?Button2").click();
    EXPECT_EQ(seen, next);
    EXPECT_EQ(names(), shown);
    EXPECT_EQ(testing::rowTexts(list(), at)[0], threeDigits(2));
  }
  // Scrolled down a longer list, the line edited stays where it stood on the screen.
  view->show();
  // The movement report has enough rows to need a scroll bar, and only a shown window has the real
  // sizes that scrolling depends on.
  testing::pick(reports(), "Mov. Contable");
  list().scrollToBottom();
  const int scrolled = list().verticalScrollBar()->value();
  ASSERT_GT(scrolled, 0) << "the list needs no scrolling";
  QTreeWidgetItem* top = list().itemAt(QPoint(4, 4));  // the top line in sight
  ASSERT_NE(top, nullptr);
  list().setCurrentItem(top);
  // Selecting a line can itself scroll the list. Ruling that out here means that any later shift
  // comes from the edit.
  ASSERT_EQ(list().verticalScrollBar()->value(), scrolled);
  // Name and rectangle are saved before the click, and the current item is fetched again
  // afterwards, because the edit may refill the list and `top` may then point to a deleted item.
  const std::string topName = top->text(1).toStdString();
  const QRect where = list().visualItemRect(top);
  formGivesPriority(0, seen);
  button("?Button2").click();
  EXPECT_EQ(seen, topName);
  EXPECT_EQ(list().verticalScrollBar()->value(), scrolled);
  ASSERT_NE(list().currentItem(), nullptr);
  EXPECT_EQ(list().currentItem()->text(1).toStdString(), topName);
  EXPECT_EQ(list().visualItemRect(list().currentItem()), where);

  // Another report shows its criteria in the order it takes them.
  testing::pick(reports(), "Balance de Prueba");
  std::vector<std::string> byPriority;
  for (const QCLRow& row : logic->criteria()) byPriority.push_back(row.CLASIFICA.str());
  EXPECT_EQ(names(), byPriority);
  // The edited priorities have changed the logic's order, so this shows that the order kept on
  // screen was dropped with the change of report.
  EXPECT_NE(names(), shown);

  // Reads the name without calling put(), so that opening the form by key or mouse changes no
  // criterion.
  logic->setCriterionForm([&](LibraryState& s) { seen = s.QCL->CLASIFICA.str(); });
  highlight("Cuenta");

  // Enter on the highlighted criterion, and a double-click, open its form as the button does.
  seen.clear();
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  list().setFocus();
  QApplication::sendEvent(&list(), &enter);
  EXPECT_EQ(seen, "Cuenta");
  seen.clear();
  view->show();
  highlight("Tercero");
  const QRect cell = list().visualItemRect(list().currentItem());
  ASSERT_FALSE(cell.isEmpty());
  const QPointF at = cell.center();
  const QPointF global = list().viewport()->mapToGlobal(at);
  // Qt reports a double-click as press, release, double-click, release. A release lists no button
  // as held, since the button that caused it is already up. The events go to the viewport, where
  // an item view takes its mouse input.
  for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                  QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
    QMouseEvent e(type, at, global, Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                  Qt::NoModifier);
    QApplication::sendEvent(list().viewport(), &e);
  }
  EXPECT_EQ(seen, "Tercero");

  // The logic's checks speak through the window: "Documento" wants a single period first.
  testing::pick(reports(), "Mov. Contable");
  highlight("Periodo");
  // From 202501 to 202502 is two periods, which is what makes the check for "Documento" refuse
  // below.
  formSets(1, "202501", "202502");
  button("?Button2").click();
  highlight("Documento");
  seen.clear();
  // Installed only after the "Periodo" edit, so that `seen` can be set by nothing but the form of
  // "Documento".
  logic->setCriterionForm([&](LibraryState&) { seen = "opened"; });
  button("?Button2").click();
  EXPECT_TRUE(seen.empty());
  ASSERT_FALSE(ui.messages.empty());
  EXPECT_EQ(ui.messages.back().text, "Debe seleccionar un solo periodo contable");
  EXPECT_EQ(ui.messages.back().caption, "Revise");
}

TEST_F(View, InformeChecksThenRunsTheChosenReportOnce) {
  openWindow();
  testing::pick(reports(), "Balance de Prueba");
  // No period has been set yet, so the check stops the report before it reaches the dispatch
  // table.
  button("?Button3").click();
  EXPECT_TRUE(runs.empty());
  EXPECT_EQ(messageTexts(), std::vector<std::string>{"Debe seleccionar el periodo"});

  highlight("Periodo");
  formSets(1, "202501", "202512");
  button("?Button2").click();

  // While the report runs it lets the user interface handle events; the window takes no second
  // report, no other report name and no "Salir" until it returns.
  std::size_t rowsDuringReport = 0;
  // Runs inside the click on "?Button3" below, before that click returns. The row count taken here
  // stays 14; had the movement report been accepted, it would be 21.
  report = [&] {
    button("?Button3").click();
    testing::pick(reports(), "Mov. Contable");
    button("?Cancel").click();
    rowsDuringReport = static_cast<std::size_t>(list().topLevelItemCount());
  };
  button("?Button3").click();
  EXPECT_EQ(runs, std::vector<std::string>{"RptSACp Balance de Prueba"});
  EXPECT_EQ(state.GLO.TP_GENERA, "Balance de Prueba");
  EXPECT_EQ(reports().currentText().toStdString(), "Balance de Prueba");
  EXPECT_EQ(rowsDuringReport, 14u);
  EXPECT_TRUE(logic->isOpen()) << "the window stays open for further reports";
  EXPECT_EQ(state.flags.response, SharedFlags::kCompleted);

  // Without this the second run would repeat the nested clicks. That second run shows that the
  // window accepts reports again once the first has returned.
  report = nullptr;
  button("?Button3").click();
  EXPECT_EQ(runs.size(), 2u);
}

TEST_F(View, SalirEndsTheVisitAndTheNextOpensWhereItWasLeft) {
  openWindow();
  // Moves the window to a chosen place without changing its size, so that the stored position can
  // be recognized.
  view->QWidget::setGeometry(QRect(QPoint(40, 60), view->size()));
  testing::pick(reports(), "Mov. Contable");
  button("?Cancel").click();
  EXPECT_FALSE(logic->isOpen());
  EXPECT_EQ(view->result(), QDialog::Rejected);
  EXPECT_EQ(state.flags.response, SharedFlags::kCancelled);
  EXPECT_EQ(state.QCL.records(), 0u);
  EXPECT_TRUE(state.GLO.TP_GENERA.empty());
  // Read only after "Salir", since the position is written when the visit ends. The file is named
  // after the test, so the second openWindow() finds the same one.
  const IniFile ini(iniFile());
  const std::optional<WindowGeometry> stored = fetchWindowGeometry(ini, "Brnx6:WinClaMCH");
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(stored->x, 40);
  EXPECT_EQ(stored->y, 60);

  openWindow();
  EXPECT_EQ(view->pos(), QPoint(40, 60));
  EXPECT_EQ(list().topLevelItemCount(), 14);
  EXPECT_EQ(reports().currentText().toStdString(), "");

  // The window's close box and Esc are "Salir" too.
  static_cast<QDialog&>(*view).reject();
  EXPECT_FALSE(logic->isOpen());
}

TEST_F(View, ControlRightsDisableAndHideTheButtonsByTheirNames) {
  // Signing on comes before opening, because the rights are applied as the window starts. For
  // group CONS the demo data gives "?Button3" the mark 'D', which disables it, and "?Button2" the
  // mark 'X', which hides it; "?Cancel" has no entry and stays enabled.
  signOnAs("CONSULTA", "CONS");
  openWindow();
  EXPECT_FALSE(button("?Button3").isEnabled());
  EXPECT_TRUE(button("?Button2").isHidden());
  EXPECT_TRUE(button("?Cancel").isEnabled());

  highlight("Periodo");
  formSets(1, "202501", "202512");
  testing::pick(reports(), "Balance de Prueba");
  // click() on a disabled button does nothing in Qt, so the handler is never reached.
  button("?Button3").click();
  EXPECT_TRUE(runs.empty()) << "a disabled \"Informe\" runs nothing";

  bool opened = false;
  logic->setCriterionForm([&](LibraryState&) { opened = true; });
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(&list(), &enter);
  EXPECT_FALSE(opened) << "Enter on a row presses no hidden \"Indicar Clasificacion\"";
}

// Enter presses the button that has the focus, and no other: once the focus has passed over a
// button, Enter in the report list still presses nothing.
TEST_F(View, EnterPressesTheFocusedButtonAlone) {
  openWindow();
  view->show();
  // Keyboard focus needs an active window, and offscreen no user activates it.
  QApplication::setActiveWindow(view.get());
  highlight("Cuenta");
  std::vector<std::string> opened;
  logic->setCriterionForm([&](LibraryState& s) { opened.push_back(s.QCL->CLASIFICA.str()); });
  const auto enterOn = [&](QWidget& w) {
    w.setFocus();
    // Makes sure the focus really moved; otherwise the key would be sent to a control that does
    // not have it.
    ASSERT_EQ(view->focusWidget(), &w) << w.objectName().toStdString();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&w, &enter);
  };
  enterOn(button("?Button2"));
  EXPECT_EQ(opened, std::vector<std::string>{"Cuenta"});
  // In a QDialog an auto-default button becomes the default one when it gets the focus, and Enter
  // elsewhere then presses it. That is why these controls are tried after "?Button2" had the
  // focus.
  enterOn(reports());
  enterOn(find<QCheckBox>("?GLO:IMP_CEROS"));
  EXPECT_EQ(opened.size(), 1u) << "Enter away from a button presses none";
  EXPECT_FALSE(find<QCheckBox>("?GLO:IMP_CEROS").isChecked()) << "nor ticks a box";
  testing::pick(reports(), "Balance de Prueba");
  enterOn(button("?Button3"));
  EXPECT_EQ(messageTexts(), std::vector<std::string>{"Debe seleccionar el periodo"})
      << "\"Informe\" checks its criteria when Enter presses it";
  EXPECT_TRUE(logic->isOpen());
  // Comes last because it ends the visit.
  enterOn(button("?Cancel"));
  EXPECT_FALSE(logic->isOpen());
}

TEST_F(View, EachMnemonicOfTheWindowPressesOneControl) {
  openWindow();
  // Compared with an empty list rather than tested with empty(), so that a failure prints the
  // mnemonics that clash.
  EXPECT_EQ(testing::sharedMnemonics(*view), std::vector<std::string>{});
}

TEST_F(View, TheShellKeysAnswerOnTheWindow) {
  openWindow();
  auto* help = view->findChild<QShortcut*>("Alt+F11");
  auto* rights = view->findChild<QShortcut*>("Alt+F12");
  ASSERT_TRUE(help != nullptr && rights != nullptr);
  EXPECT_EQ(help->key(), QKeySequence(Qt::ALT | Qt::Key_F11));
  EXPECT_EQ(rights->key(), QKeySequence(Qt::ALT | Qt::Key_F12));

  // The signal is sent directly, which tests what the shortcut does without depending on which
  // window is active.
  emit help->activated();
  ASSERT_EQ(ui.helpShown.size(), 1u);
  EXPECT_FALSE(ui.helpShown[0].text.empty());

  // The answer has to be queued before the signal, because the question is asked and answered
  // within that call.
  ui.script.push_back(Answer::Cancel);
  emit rights->activated();
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text,
            "Define Seguridad en brnx6\n para el Procedimiento :\n ? Brnx6:WinClaMCH");
  EXPECT_TRUE(ui.rightsShown.empty()) << "answered with Cancel";
}

TEST_F(View, AUserWithoutTheRightGetsNoWindow) {
  signOnAs("VISITANTE", "CONS");
  // Built by hand because openWindow() asserts that start() succeeds, and here it must refuse. The
  // counts below show that a refused start fills neither the list nor the report names.
  logic = std::make_unique<ParameterWindow>(state, context(), recordingDispatch());
  view = std::make_unique<ParameterWindowView>(*logic, state);
  EXPECT_FALSE(view->start());
  EXPECT_FALSE(view->isVisible());
  EXPECT_EQ(list().topLevelItemCount(), 0);
  EXPECT_EQ(reports().count(), 0);
}

}  // namespace
}  // namespace brnx6
