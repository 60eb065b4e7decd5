/*
 * Three modal windows built in code: a read-only help text, a calendar that picks a date, and a
 * grid for editing the rights of user groups over a procedure's controls. Each returns its outcome
 * through the usual accept and reject of QDialog, and the caller reads the calendar's or the
 * grid's result afterwards. In the rights window the table is the working copy: rows are added and
 * removed there, and edited() turns them back into a definition, leaving the original untouched.
 */
#include "runtime/qtui/dialogs.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <set>

#include "runtime/qt_text.h"

namespace brnx6 {
namespace {

// The values are the table's column numbers, so their order must match the header labels and the
// column count set in RightsDialog.
enum Column { kGroup, kControl, kNoEjec, kVer };

// A choice of values, holding the current one even when it is not among them.
QComboBox* choice(const QStringList& values, const std::string& current, bool enabled) {
  auto* box = new QComboBox;
  box->addItems(values);
  // An unlisted value is appended rather than replaced, so opening and saving the rights does not
  // alter it.
  if (!values.contains(qs(current))) box->addItem(qs(current));
  box->setCurrentText(qs(current));
  box->setEnabled(enabled);
  return box;
}

}  // namespace

// Widgets are created without a parent here and in the other dialogs; adding them to the dialog's
// layout gives them one, and with it their owner.
HelpDialog::HelpDialog(std::string_view caption, std::string_view text, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(qs(caption));
  auto* view = new QPlainTextEdit(qs(text));
  view->setObjectName("helpText");
  view->setReadOnly(true);
  auto* buttons = new QDialogButtonBox;
  buttons->addButton("Cerrar", QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(view);
  layout->addWidget(buttons);
  resize(560, 420);
}

CalendarDialog::CalendarDialog(Date start, QWidget* parent) : QDialog(parent) {
  setWindowTitle("Calendario");
  calendar_ = new QCalendarWidget;
  calendar_->setObjectName("calendar");
  const YearMonthDay ymd = ymdOf(start);
  // A start date whose year does not come out positive, as for an unset date, opens the calendar
  // on today.
  const QDate day = ymd.year > 0 ? QDate(ymd.year, ymd.month, ymd.day) : QDate::currentDate();
  calendar_->setSelectedDate(day);
  // Double-clicking a day or pressing Enter on it accepts at once, without the button.
  connect(calendar_, &QCalendarWidget::activated, this, &QDialog::accept);
  auto* buttons = new QDialogButtonBox;
  buttons->addButton("Aceptar", QDialogButtonBox::AcceptRole)->setObjectName("accept");
  buttons->addButton("Cancelar", QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(calendar_);
  layout->addWidget(buttons);
}

// Gives the selected day whether or not the dialog was accepted, so the caller has to check the
// result of exec() first.
Date CalendarDialog::chosen() const {
  const QDate d = calendar_->selectedDate();
  return dateFromYMD(d.year(), d.month(), d.day());
}

RightsDialog::RightsDialog(const RightsDefinition& definition, QWidget* parent)
    : QDialog(parent), definition_(definition) {
  setWindowTitle(qs(definition.caption));
  const bool editable = definition.editable;

  auto* procedure = new QLabel(qs("Procedimiento: " + definition.procedure));
  perControl_ = new QCheckBox("Aplicar derechos por control a este procedimiento");
  perControl_->setObjectName("perControl");
  perControl_->setChecked(definition.perControl);
  perControl_->setEnabled(editable);

  table_ = new QTableWidget(0, 4);
  table_->setObjectName("rights");
  table_->setHorizontalHeaderLabels({"Grupo", "Control", "No Ejecutar", "Ver"});
  table_->horizontalHeader()->setStretchLastSection(true);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Group and control cells cannot be typed over; the two combo boxes are cell widgets, which this
  // setting does not affect.
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // addRow() uses table_ and definition_, so both must be set before this loop.
  for (const ControlRight& r : definition.rights) addRow(r);

  auto* legend = new QLabel(
      "No Ejecutar 1: el control se deshabilita cuando Ver es D y se oculta en otro caso.\n"
      "No Ejecutar 2: el control se deshabilita cuando el procedimiento se abre para modificar.");

  newGroup_ = new QLineEdit;
  newGroup_->setObjectName("newGroup");
  newGroup_->setMaxLength(4);
  newGroup_->setPlaceholderText("Grupo");
  auto* add = new QPushButton("Agregar grupo");
  add->setObjectName("addGroup");
  auto* remove = new QPushButton("Quitar filas");
  remove->setObjectName("removeRows");
  // The casts give the list one element type, which the loop needs to deduce it.
  for (QWidget* w : {static_cast<QWidget*>(newGroup_), static_cast<QWidget*>(add),
                     static_cast<QWidget*>(remove)}) {
    w->setEnabled(editable);
  }
  connect(add, &QPushButton::clicked, this, [this] {
    const QString group = newGroup_->text().trimmed();
    if (group.isEmpty()) return;
    addGroup(str(group));
    newGroup_->clear();
  });
  connect(remove, &QPushButton::clicked, this, [this] {
    // Rows are collected first and removed from the highest down, because each removal shifts the
    // rows below it. For rows 1 and 3, removing 1 first would move the other to 2 and the wrong
    // row would go.
    std::set<int, std::greater<>> rows;
    for (const QModelIndex& i : table_->selectionModel()->selectedRows()) rows.insert(i.row());
    for (int row : rows) table_->removeRow(row);
  });
  auto* edits = new QHBoxLayout;
  edits->addWidget(newGroup_);
  edits->addWidget(add);
  edits->addStretch();
  edits->addWidget(remove);

  auto* buttons = new QDialogButtonBox;
  // A read-only window gets no button with the accept role, only one that rejects.
  if (editable) {
    buttons->addButton("Guardar", QDialogButtonBox::AcceptRole)->setObjectName("save");
    buttons->addButton("Cancelar", QDialogButtonBox::RejectRole);
  } else {
    buttons->addButton("Cerrar", QDialogButtonBox::RejectRole);
  }
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(procedure);
  layout->addWidget(perControl_);
  layout->addWidget(table_);
  layout->addWidget(legend);
  layout->addLayout(edits);
  layout->addWidget(buttons);
  resize(620, 440);
}

// Appends one row at the end. The table takes ownership of the items and the combo boxes, and
// frees them when the row is removed.
void RightsDialog::addRow(const ControlRight& right) {
  const int row = table_->rowCount();
  table_->insertRow(row);
  table_->setItem(row, kGroup, new QTableWidgetItem(qs(right.group)));
  table_->setItem(row, kControl, new QTableWidgetItem(qs(right.control)));
  table_->setCellWidget(row, kNoEjec, choice({"", "1", "2"}, right.noEjec, definition_.editable));
  table_->setCellWidget(row, kVer, choice({"", "D", "X"}, right.ver, definition_.editable));
}

// Adds one row with empty rights for each control the group does not have yet. Groups are compared
// without regard to case, controls exactly: with controls A and B and a row for "VEN" on A, adding
// "ven" creates only the row for B. Reading the table through edited() counts rows added or
// removed since the window opened.
void RightsDialog::addGroup(const std::string& group) {
  const RightsDefinition now = edited();
  for (const std::string& control : definition_.controls) {
    const bool present = std::any_of(now.rights.begin(), now.rights.end(), [&](const auto& r) {
      return r.control == control &&
             QString::compare(qs(r.group), qs(group), Qt::CaseInsensitive) == 0;
    });
    if (!present) addRow({group, control, "", ""});
  }
}

// Copies the original for the fields the window does not edit, then rebuilds the rights in table
// order. The casts and item reads rely on each row having been made by addRow(), so a row inserted
// any other way would break them.
RightsDefinition RightsDialog::edited() const {
  RightsDefinition d = definition_;
  d.perControl = perControl_->isChecked();
  d.rights.clear();
  for (int row = 0; row < table_->rowCount(); ++row) {
    const auto* noEjec = static_cast<QComboBox*>(table_->cellWidget(row, kNoEjec));
    const auto* ver = static_cast<QComboBox*>(table_->cellWidget(row, kVer));
    d.rights.push_back({str(table_->item(row, kGroup)->text()),
                        str(table_->item(row, kControl)->text()), str(noEjec->currentText()),
                        str(ver->currentText())});
  }
  return d;
}

}  // namespace brnx6
