/*
 * Lets the user type a criterion's priority and range in a small modal dialog. The constructor
 * copies the row into the controls, and nothing flows back until applyTo() is called. The hook at
 * the end joins this to the queue: it opens the dialog on QCL's record buffer and, only on
 * acceptance, applies the entries and puts the row back.
 */
#include "windows/qt/plain_criterion_editor.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "engine/library_state.h"
#include "runtime/qt_text.h"
#include "runtime/qtui/dialog_units.h"

namespace brnx6 {
namespace {

// A bound as the criterion holds it: up to 20 characters.
QLineEdit* bound(const char* name, const char* tip, std::string_view value) {
  auto* edit = new QLineEdit(qs(value));
  edit->setObjectName(name);
  edit->setToolTip(QString::fromUtf8(tip));
  // Also cuts a longer initial value to its first 20 characters.
  edit->setMaxLength(20);
  return edit;
}

}  // namespace

PlainCriterionEditor::PlainCriterionEditor(const QCLRow& row, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Asignar Clasificacion"));
  setFont(windowFont());

  auto* name = new QLabel(qs(row.CLASIFICA.str()));
  name->setObjectName("?QCL:CLASIFICA");
  auto* column = new QLabel(qs(row.CAMPO.str()));
  column->setObjectName("?QCL:CAMPO");

  cns_ = new QSpinBox;
  cns_->setObjectName("?QCL:CNS");
  cns_->setToolTip(QStringLiteral("Prioridad"));
  cns_->setRange(0, 999);  // the list shows it in three digits
  // A priority outside the range is shown at the nearest limit, 1200 as 999 and -5 as 0, and
  // accepting then stores that limit.
  cns_->setValue(std::clamp(row.CNS, 0, 999));
  desde_ = bound("?QCL:DESDE", "Desde", row.DESDE.str());
  hasta_ = bound("?QCL:HASTA", "Hasta", row.HASTA.str());

  auto* fields = new QFormLayout;
  fields->addRow(QStringLiteral("Clasificacion :"), name);
  fields->addRow(QString(), column);
  fields->addRow(QStringLiteral("Prioridad"), cns_);
  fields->addRow(QStringLiteral("Desde"), desde_);
  fields->addRow(QStringLiteral("Hasta"), hasta_);

  auto* buttons = new QDialogButtonBox;
  QPushButton* accept = buttons->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
  accept->setObjectName("?Button2");
  QPushButton* cancel =
      buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
  cancel->setObjectName("?Cancel");
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  // The controls were created without a parent; adding them to the dialog's layout makes the
  // dialog own them.
  layout->addLayout(fields);
  layout->addWidget(buttons);
}

void PlainCriterionEditor::applyTo(QCLRow& row) const {
  // Only the priority pair and the range are written, so the row's other fields keep their values.
  row.CNS = cns_->value();
  row.CNS1 = row.CNS;
  row.DESDE = str(desde_->text());
  row.HASTA = str(hasta_->text());
}

CriterionForm plainCriterionEditor(QWidget* parent) {
  // The function keeps the bare `parent` pointer, so that widget must still exist whenever the
  // hook runs.
  return [parent](LibraryState& state) {
    PlainCriterionEditor editor(state.QCL.buffer(), parent);
    // Cancelling returns before the buffer is touched. Otherwise put() relies on QCL still being
    // positioned on the row that was loaded into the buffer.
    if (editor.exec() != QDialog::Accepted) return;
    editor.applyTo(state.QCL.buffer());
    state.QCL.put();
  };
}

}  // namespace brnx6
