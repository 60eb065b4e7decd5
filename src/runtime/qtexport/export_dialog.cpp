/*
 * Asks the user for an export format and a target file, and returns nothing when the dialog is
 * cancelled. The widgets hold the state: each edit of format or file ends in update(), which asks
 * choice() whether the answer is complete and enables "Aceptar" accordingly. The chooser runs the
 * dialog modally and reads choice() once it is accepted.
 */
#include "runtime/qtexport/export_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "runtime/qt_owner.h"
#include "runtime/qt_text.h"

namespace brnx6 {
namespace {

// What the list shows for a format.
QString label(const std::string& format) {
  if (format == kExportHtml) return "HTML (.html)";
  if (format == kExportExcel) return "Excel (.xlsx)";
  if (format == kExportWord) return "Word (.rtf)";
  if (format == kExportAscii) return "ASCII (.txt)";
  if (format == kExportXml) return "XML (.xml)";
  if (format == kExportPrinter) return "Impresora";
  return qs(format);
}

}  // namespace

ExportDialog::ExportDialog(const ExportRequest& request, QWidget* parent)
    : QDialog(parent), request_(request) {
  setWindowTitle("Exportacion");
  format_ = new QComboBox(this);
  format_->setObjectName("format");
  // The visible label is only for reading; the format itself travels as the item's data, which the
  // other methods read back.
  for (const auto& f : request_.formats) format_->addItem(label(f), qs(f));
  file_ = new QLineEdit(this);
  file_->setObjectName("file");
  file_->setMinimumWidth(360);
  browse_ = new QPushButton("...", this);
  browse_->setObjectName("browse");

  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(file_);
  fileRow->addWidget(browse_);
  auto* form = new QFormLayout;
  if (!request_.title.empty()) form->addRow("Exportar:", new QLabel(qs(request_.title), this));
  form->addRow("Formato:", format_);
  form->addRow("Archivo:", fileRow);

  auto* buttons = new QDialogButtonBox(this);
  accept_ = buttons->addButton("Aceptar", QDialogButtonBox::AcceptRole);
  accept_->setObjectName("accept");
  buttons->addButton("Cancelar", QDialogButtonBox::RejectRole)->setObjectName("cancel");
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);

  // Connected only after the list is filled: adding the first item already changes the current
  // index, and update() needs file_, browse_ and accept_ to exist.
  connect(format_, &QComboBox::currentIndexChanged, this, [this] { formatChanged(); });
  connect(file_, &QLineEdit::textChanged, this, [this] { update(); });
  connect(browse_, &QPushButton::clicked, this, [this] { browse(); });
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  if (!request_.formats.empty())
    file_->setText(qs(withExportExtension(request_.suggestedPath, request_.formats.front())));
  // Needed even after setText(), which sends no signal when the text stays the same or no format
  // is offered.
  update();
}

// A format that is not offered gives index -1 and leaves the selection as it was.
void ExportDialog::selectFormat(const std::string& format) {
  const int i = format_->findData(qs(format));
  if (i >= 0) format_->setCurrentIndex(i);
}

// The printer leaves the typed name alone, so it is still there when the user goes back to a file
// format.
void ExportDialog::formatChanged() {
  const std::string format = format_->currentData().toString().toStdString();
  const std::string path = file_->text().trimmed().toStdString();
  if (!path.empty() && format != kExportPrinter)
    file_->setText(qs(withExportExtension(path, format)));
  update();
}

void ExportDialog::browse() {
  const std::string format = format_->currentData().toString().toStdString();
  const QString ext = qs(exportExtension(format));
  const QString chosen = QFileDialog::getSaveFileName(this, "Exportar a", file_->text(),
                                                      label(format) + " (*" + ext + ")");
  if (!chosen.isEmpty()) file_->setText(qs(withExportExtension(chosen.toStdString(), format)));
}

// Hides QWidget::update(), so a plain update() in this class sets the enabled states and requests
// no repaint.
void ExportDialog::update() {
  const bool printer = format_->currentData().toString().toStdString() == kExportPrinter;
  file_->setEnabled(!printer);
  browse_->setEnabled(!printer);
  accept_->setEnabled(choice().has_value());
}

// The index is negative when no format is offered. A printer choice carries an empty path; for a
// file the extension is applied again, because the user may have typed over it.
std::optional<ExportChoice> ExportDialog::choice() const {
  if (format_->currentIndex() < 0) return std::nullopt;
  ExportChoice c;
  c.format = format_->currentData().toString().toStdString();
  if (c.format == kExportPrinter) return c;
  c.path = file_->text().trimmed().toStdString();
  if (c.path.empty()) return std::nullopt;
  c.path = withExportExtension(c.path, c.format);
  return c;
}

std::optional<ExportChoice> QtExportChooser::choose(const ExportRequest& request) {
  ExportDialog dialog(request, ownerWindow(parent_));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.choice();
}

}  // namespace brnx6
