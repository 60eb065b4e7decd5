// The desktop view of the daily movements browser "Movimientos Diarios"
// (windows/movements_browser.h): the voucher tabs with their locators and the document search
// above the voucher list, the balance indicator, the line tabs and the line list with the
// account of the current line below, and the buttons.
#pragma once

#include "windows/forms_qt/form_dialog.h"
#include "windows/movements_browser.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTableWidget;

namespace brnx6 {

class MovementsBrowserView : public FormDialog {
 public:
  MovementsBrowserView(MovementsBrowser& logic, QWidget* parent = nullptr);

 protected:
  void refresh() override;
  bool logicDone() const override { return logic_.done(); }
  void cancelLogic() override { logic_.salir(); }

 private:
  void select();

  MovementsBrowser& logic_;
  QLabel* fcierre_;
  QLabel* tipo_;
  QTabWidget* voucherTabs_;
  QLineEdit* comprobante_;
  QLineEdit* lote_;
  QDateEdit* fecha_;
  QComboBox* buscarPor_;
  QLineEdit* documento_;
  QTableWidget* vouchers_;
  QLabel* detalle_;
  QLabel* descuadre_;
  QLabel* vrDescuadre_;
  QTabWidget* lineTabs_;
  QLineEdit* cuenta_;
  QLineEdit* asiento_;
  QTableWidget* lines_;
  QLabel* nomCuenta_;
  QLabel* indicadores_;
  QLabel* asientos_;
};

}  // namespace brnx6
