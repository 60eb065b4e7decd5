// The desktop's export chooser: a small dialog with the formats the export offers ("format"), the
// file to write ("file") with a "..." button ("browse") that opens the save dialog, and
// "Aceptar" / "Cancelar". Changing the format changes the file's extension; the printer needs no
// file. The widgets carry object names, so that tests can drive the dialog.
#pragma once

#include <QDialog>
#include <optional>

#include "runtime/export_chooser.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace brnx6 {

class ExportDialog : public QDialog {
 public:
  explicit ExportDialog(const ExportRequest& request, QWidget* parent = nullptr);

  // The format and file as the dialog holds them now; nothing while they are not complete.
  std::optional<ExportChoice> choice() const;

  void selectFormat(const std::string& format);

 private:
  void formatChanged();
  void browse();
  void update();

  ExportRequest request_;
  QComboBox* format_;
  QLineEdit* file_;
  QPushButton* browse_;
  QPushButton* accept_;
};

// Asks with the dialog above, over `parent`.
class QtExportChooser : public ExportChooser {
 public:
  explicit QtExportChooser(QWidget* parent = nullptr) : parent_(parent) {}
  std::optional<ExportChoice> choose(const ExportRequest& request) override;

 private:
  QWidget* parent_;
};

}  // namespace brnx6
