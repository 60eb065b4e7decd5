// The small ledger of the movement listings: cash and sales accounts under their classes, and three
// voucher types.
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
};

}  // namespace brnx6::testing
