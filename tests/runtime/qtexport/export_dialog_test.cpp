/*
 * Builds the export dialog without showing it and works its child widgets by object name, checking
 * that choice() pairs the selected format with a path whose extension follows that format.
 */
#include "runtime/qtexport/export_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace brnx6 {
namespace {

// Widgets need a QApplication, which keeps references to argc and argv, so both are static and
// outlive the call.
QApplication& app() {
  static int argc = 1;
  static char name[] = "test_qtexport";
  static char* argv[] = {name, nullptr};
  static QApplication a(argc, argv);
  return a;
}

ExportRequest request() {
  ExportRequest r;
  r.title = "Detalle Movimiento Contable";
  r.formats = {"HTML", "EXCEL", "WORD", "ASCII", "XML", "PRT"};
  r.suggestedPath = "/tmp/Brnx6_SlcMCP";
  return r;
}

TEST(ExportDialog, OffersTheFormatsAndSuggestsTheCallersFile) {
  app();
  ExportDialog dialog(request());
  auto* format = dialog.findChild<QComboBox*>("format");
  ASSERT_NE(format, nullptr);
  ASSERT_EQ(format->count(), 6);
  EXPECT_EQ(format->itemData(1).toString(), "EXCEL");
  EXPECT_EQ(dialog.choice(), (ExportChoice{"HTML", "/tmp/Brnx6_SlcMCP.html"}));
}

TEST(ExportDialog, TheFileFollowsTheFormatAndThePrinterNeedsNone) {
  app();
  ExportDialog dialog(request());
  auto* file = dialog.findChild<QLineEdit*>("file");
  auto* accept = dialog.findChild<QPushButton*>("accept");

  dialog.selectFormat("EXCEL");
  EXPECT_EQ(file->text(), "/tmp/Brnx6_SlcMCP.xlsx");
  file->setText("/tmp/saldos");
  EXPECT_EQ(dialog.choice(), (ExportChoice{"EXCEL", "/tmp/saldos.xlsx"}));

  // Without a file name there is no choice and accept is disabled. PRT takes no file, so selecting
  // it enables accept again although the field is still empty.
  file->clear();
  EXPECT_FALSE(dialog.choice().has_value());
  EXPECT_FALSE(accept->isEnabled());

  dialog.selectFormat("PRT");
  EXPECT_FALSE(file->isEnabled());
  EXPECT_TRUE(accept->isEnabled());
  EXPECT_EQ(dialog.choice(), (ExportChoice{"PRT", ""}));
}

}  // namespace
}  // namespace brnx6
