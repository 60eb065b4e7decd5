// The small ledger of the movement listings: cash and sales accounts under their classes, three
// voucher types, and the cost centre as the break key with its descriptions.
#pragma once

#include "reports/balance/ledger_support.h"

namespace brnx6::testing {

class MovementLedger : public LedgerReports {
 protected:
  void SetUp() override {
    LedgerReports::SetUp();
    account("1", "Activo");
    account("110505", "Caja general", {"1"});
    account("4", "Ingresos");
    account("4135", "Comercio al por mayor", {"4"});
    voucherType("CE", "Comprobante de egreso");
    voucherType("FV", "Factura de venta");
    voucherType("NC", "Nota contable");
  }
  // The cost centre as the break key, with the descriptions the parameter window caches.
  void byCostCentre() {
    criterion(2, "Ccosto", "CCOSTO", "", "ZZ", true);
    describe("01", "Administracion");
    describe("02", "Ventas");
  }
};

}  // namespace brnx6::testing
