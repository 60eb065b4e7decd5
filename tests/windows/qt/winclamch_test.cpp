// WinClaMCH as a host calls it: one modal visit of the window with its criterion editor, the
// window drawn into a PNG, and a report started from it on the demo company.
#include "windows/qt/WinClaMCH.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QTreeWidget>
#include <set>

#include "reports/balance/RptSACp.h"
#include "reports/frame/desktop_front.h"
#include "reports/frame/frame.h"
#include "runtime/destination_chooser.h"
#include "runtime/export_chooser.h"
#include "runtime/report/preview.h"
#include "shell/export.h"
#include "shell/mail.h"
#include "window_fixture.h"
#include "windows/qt/plain_criterion_editor.h"

namespace brnx6 {
namespace {

using testing::rowTexts;
using testing::whenModal;

// WinClaMCH() returns when its window closes, so the tests that call it queue the user's steps
// with whenModal() beforehand. The steps run in the window's own event loop and finish with
// "?Cancel", which lets the call return.
class Procedure : public testing::DemoWindow {
 protected:
  static int rowOf(const QTreeWidget& list, const std::string& clasifica) {
    // Column 1 holds the criterion's name; -1 means that no row has it.
    for (int r = 0; r < list.topLevelItemCount(); ++r)
      if (rowTexts(list, r)[1] == clasifica) return r;
    return -1;
  }

  // Gives the criterion a priority and a range through the plain editor, as the user does.
  static void editWithPlainEditor(QWidget* window, const std::string& clasifica, int cns,
                                  const char* desde, const char* hasta) {
    auto* list = window->findChild<QTreeWidget*>("?LIST2");
    ASSERT_NE(list, nullptr);
    const int row = rowOf(*list, clasifica);
    ASSERT_GE(row, 0) << clasifica;
    list->setCurrentItem(list->topLevelItem(row));
    // Queued before the click below, which does not return until the editor is closed. The timer
    // fires in the editor's event loop, when the editor has become the active modal widget. Values
    // are captured by copy because the steps run later.
    whenModal([=](QWidget* editor) {
      editor->findChild<QSpinBox*>("?QCL:CNS")->setValue(cns);
      editor->findChild<QLineEdit*>("?QCL:DESDE")->setText(desde);
      editor->findChild<QLineEdit*>("?QCL:HASTA")->setText(hasta);
      // Both windows have a "?Button2": here it accepts the editor, while on the parameter window
      // it opens it.
      editor->findChild<QPushButton*>("?Button2")->click();
    });
    window->findChild<QPushButton*>("?Button2")->click();
  }
};

TEST_F(Procedure, AVisitEditsThroughThePlainEditorUntilSalir) {
  std::vector<std::string> shown;
  whenModal([&](QWidget* window) {
    EXPECT_EQ(window->windowTitle().toStdString(), "Saldos y Movimientos Contables");
    auto* list = window->findChild<QTreeWidget*>("?LIST2");
    auto* reports = window->findChild<QComboBox*>("?GLO:TP_GENERA");
    ASSERT_TRUE(list != nullptr && reports != nullptr);
    reports->setCurrentIndex(reports->findText("Balance de Prueba"));
    editWithPlainEditor(window, "Periodo", 1, "202501", "202512");

    // A cancelled editor leaves the row as it was.
    list->setCurrentItem(list->topLevelItem(rowOf(*list, "Cuenta")));
    // Nested in the same way as the accepted edit, but left with "?Cancel", so "9999" must not
    // reach the row.
    whenModal([](QWidget* editor) {
      editor->findChild<QLineEdit*>("?QCL:DESDE")->setText("9999");
      editor->findChild<QPushButton*>("?Cancel")->click();
    });
    window->findChild<QPushButton*>("?Button2")->click();

    // Copied while the window is still open, because the visit empties the criteria when it ends.
    shown = rowTexts(*list, rowOf(*list, "Periodo"));
    // Column 2 is "Desde".
    EXPECT_EQ(rowTexts(*list, rowOf(*list, "Cuenta"))[2], "");
    window->findChild<QPushButton*>("?Cancel")->click();
  });
  // With an empty CriterionForm the visit falls back on the plain editor.
  WinClaMCH(state, context(), DispatchTable(), CriterionForm{});

  EXPECT_EQ(shown, (std::vector<std::string>{"  1", "Periodo", "202501", "202512", "ANO || MES"}));
  // The accepted edit does not change how the visit ends: "Salir" reports a cancelled request.
  EXPECT_EQ(state.flags.response, SharedFlags::kCancelled);
  EXPECT_EQ(state.QCL.records(), 0u) << "the visit ended empty";
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(Procedure, ThePlainEditorCopiesThePriorityAsTheFormDoes) {
  QCLRow row;
  row.CLASIFICA = "Cuenta";
  row.CAMPO = "CUENTA";
  row.CNS = 2;
  row.DESDE = "11";
  PlainCriterionEditor editor(row);
  EXPECT_EQ(editor.windowTitle().toStdString(), "Asignar Clasificacion");
  EXPECT_EQ(editor.findChild<QSpinBox*>("?QCL:CNS")->value(), 2);
  EXPECT_EQ(editor.findChild<QLineEdit*>("?QCL:DESDE")->text().toStdString(), "11");
  EXPECT_EQ(editor.findChild<QLineEdit*>("?QCL:DESDE")->maxLength(), 20);
  editor.findChild<QSpinBox*>("?QCL:CNS")->setValue(4);
  // The text has 24 characters and the field takes 20, so it ends at "ve". Those 20 characters are
  // 22 bytes in UTF-8, as é and á take two each: the limit counts characters, not bytes.
  editor.findChild<QLineEdit*>("?QCL:HASTA")->setText("Débitos de más de veinte");
  editor.applyTo(row);
  EXPECT_EQ(row.CNS, 4);
  // The priority goes into both fields; CNS1 was not set above, so its 4 comes from applyTo().
  EXPECT_EQ(row.CNS1, 4);
  EXPECT_EQ(row.DESDE, "11");
  EXPECT_EQ(row.HASTA, "Débitos de más de ve") << "cut to the criterion's twenty characters";
}

TEST_F(Procedure, TheSnapshotDrawsTheOpenedWindowIntoAPng) {
  const auto png = folder() / "WinClaMCH.png";
  // A picture left by an earlier run would otherwise hide a failure to write one.
  std::filesystem::remove(png);
  std::string why;
  ASSERT_TRUE(snapshotWinClaMCH(state, context(), png, why)) << why;
  const QImage image(QString::fromStdString(png.string()));
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), DialogUnits(windowFont()).size(335, 221));
  std::set<QRgb> colours;
  // A pixel in every third row and column, about a ninth of them, is enough to count colours.
  for (int y = 0; y < image.height(); y += 3)
    for (int x = 0; x < image.width(); x += 3) colours.insert(image.pixel(x, y));
  // An empty window would give one colour or a few; text edges, frames and buttons bring more.
  EXPECT_GT(colours.size(), 8u) << "the controls and their texts are drawn";
  EXPECT_EQ(state.QCL.records(), 0u) << "the visit was closed";

  // The refused visit returns false and leaves no file behind.
  signOnAs("VISITANTE", "CONS");
  const auto refused = folder() / "refused.png";
  EXPECT_FALSE(snapshotWinClaMCH(state, context(), refused, why));
  EXPECT_FALSE(std::filesystem::exists(refused));
}

// The road of one report: "Balance de Prueba" for the year 2025, started with "Informe" and sent
// to the screen, runs in the report frame and shows its pages in the desktop's preview.
TEST_F(Procedure, InformeOnBalanceDePruebaProducesItsPages) {
  state.GLO.EMPRESA = "Demo";
  HeadlessDestinationChooser destination(DestinationSettings{});
  DesktopFront front;
  HeadlessExportChooser exportChooser;
  Exporter exporter(ui, exportChooser);
  Mailer mailer(ui, MailSettings{});
  FrameServices services{context(), destination, front, mailer, exporter};
  ReportRun run;
  // Keeps the printed bands in `run`, where they can be read after the visit.
  run.keepBands = true;

  // -1 stands for no preview seen, which differs from a preview with 0 pages.
  int pages = -1;
  QTimer previews;
  // The moment at which the preview appears is not known in advance, so a repeating timer looks
  // through the top-level windows, notes the page count and closes the preview.
  QObject::connect(&previews, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      // The cast gives null for other windows, such as the parameter window itself.
      auto* preview = dynamic_cast<ReportPreview*>(w);
      if (preview == nullptr || !preview->isVisible()) continue;
      pages = preview->pageCount();
      preview->close();
    }
  });
  // Started before WinClaMCH(), which does not return until the visit is over.
  previews.start(20);
  whenModal([&](QWidget* window) {
    auto* reports = window->findChild<QComboBox*>("?GLO:TP_GENERA");
    reports->setCurrentIndex(reports->findText("Balance de Prueba"));
    // "Informe" refuses to run without a period, so it is given first.
    editWithPlainEditor(window, "Periodo", 1, "202501", "202512");
    window->findChild<QPushButton*>("?Button3")->click();
    window->findChild<QPushButton*>("?Cancel")->click();
  });
  WinClaMCH(state, context(), standardDispatch(services, &run), CriterionForm{});
  previews.stop();

  // No message means that no check stopped the report.
  EXPECT_EQ(messageTexts(), std::vector<std::string>{});
  EXPECT_GT(pages, 0) << "the report's pages reached the preview";
  ASSERT_FALSE(run.bands.entries.empty());
  // The grand total as the last band shows that the report ran to its end.
  EXPECT_EQ(run.bands.entries.back().band, "Total General");
  EXPECT_EQ(state.flags.response, SharedFlags::kCancelled) << "the visit ended with \"Salir\"";
}

}  // namespace
}  // namespace brnx6
