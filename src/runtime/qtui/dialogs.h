// The dialogs behind the desktop seam's help text, calendar and rights definition. Each is a
// plain QDialog whose widgets carry object names, so that tests can drive them.
#pragma once

#include <QDialog>
#include <string>
#include <string_view>

#include "runtime/dates.h"
#include "runtime/ui.h"

class QCalendarWidget;
class QCheckBox;
class QLineEdit;
class QTableWidget;

namespace brnx6 {

// A read-only help text ("helpText") with a "Cerrar" button.
class HelpDialog : public QDialog {
 public:
  HelpDialog(std::string_view caption, std::string_view text, QWidget* parent = nullptr);
};

// A month calendar ("calendar") opened on a day; "Aceptar" or a double click takes the day.
class CalendarDialog : public QDialog {
 public:
  explicit CalendarDialog(Date start, QWidget* parent = nullptr);
  Date chosen() const;

 private:
  QCalendarWidget* calendar_;
};

// The per-control rights of one procedure: the flag "perControl", a table "rights" of group,
// control, "No Ejecutar" and "Ver", a group name "newGroup" with the button "addGroup" that adds
// a row per control for it, "removeRows" for the selected rows, and "save". A definition that is
// not editable is shown with everything disabled and no "save".
class RightsDialog : public QDialog {
 public:
  explicit RightsDialog(const RightsDefinition& definition, QWidget* parent = nullptr);

  // The definition as the dialog holds it now.
  RightsDefinition edited() const;

  // Adds a row per control of the procedure for `group`, skipping controls it already has.
  void addGroup(const std::string& group);

 private:
  void addRow(const ControlRight& right);

  RightsDefinition definition_;
  QCheckBox* perControl_;
  QTableWidget* table_;
  QLineEdit* newGroup_;
};

}  // namespace brnx6
