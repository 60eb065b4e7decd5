#include "engine/movement_builder.h"

#include "engine/classification.h"
#include "engine/rows.h"
#include "engine/runner.h"
#include "engine/statements.h"
#include "runtime/money.h"

namespace brnx6 {

namespace {

// Adds a line's amount to the debits or the credits of a totals row.
template <class Row>
void addAmount(Row& row, bool debit, double amount) {
  if (debit) {
    addMoney(row.DEBITOS, amount);
  } else {
    addMoney(row.CREDITOS, amount);
  }
}

// A withholding line's base in the totals, as stored, whatever the line's side: a withholding
// suffered (an asset account) is on the debit side as naturally as one practised is on the credit
// side, so the total is the sum of the base column printed below the header.
template <class Row>
void addBase(Row& row, double base) {
  addMoney(row.VALORBASE, base);
}

void movementRow(Build& b) {
  auto& s = b.S;
  const SqlRow& w = b.fetched;
  auto& q = s.QMCH;
  q.clear();
  q->CUENTA = w.text(1);
  q->ANO = w.text(2);
  q->MES = w.text(3);
  q->COMPROBANTE = w.text(4);
  q->DOCUMENTO = w.text(5);
  q->FECHACTABLE = parseDbDate(w.text(6)).value_or(0);
  q->REFERENCIA1 = w.text(7);
  q->REFERENCIA2 = w.text(8);
  q->VALOR = w.number(9);
  q->TIPO = w.text(10);
  q->PORCENTAJE = w.number(11);
  q->VALORBASE = w.number(12);
  q->CPTORETEN = w.text(13);
  setDimensions(q.buffer(), w, 14);
  q->DETALLE = w.text(25);
  if (b.isMain() && b.report == ReportKind::MovSuministros) {
    q->LOTE_SUMINISTRO = w.text(26);
    q->CONVENIO = w.text(27);
  }
  if (b.report == ReportKind::RetencionesPorCuenta ||
      b.report == ReportKind::RetencionesPorTercero) {
    q->NOMCONCEPTO = w.text(27);
  }
  // A line without a readable date has no day either.
  if (q->FECHACTABLE != 0) {
    const int d = ymdOf(q->FECHACTABLE).day;
    const char day[2] = {static_cast<char>('0' + d / 10), static_cast<char>('0' + d % 10)};
    q->DIA = std::string_view(day, 2);
  }

  loadBreakKeyRecord(s.REF, w, 14);
  b.keys.build(s);
  q->RMPTO.assignStored(s.REF.RMPTO.str());

  if (b.report == ReportKind::AuxiliarAcumulado && b.variant != Variant::New) {
    const std::string indice = indexOfAccount(b, w.text(1));
    if (!indice.empty()) {
      const int dimension = indexDimension(indice);
      q->INDICE = indice;
      q->COD_INDICE = dimension < 0 ? std::string_view() : w.text(14 + dimension);
    }
  }
  q.add();
  b.noteMovementRow(q.buffer());
}

void voucherTotals(Build& b, bool debit, double amount) {
  auto& s = b.S;
  const SqlRow& w = b.fetched;
  auto& q = s.QCBT;
  q->COMPROBANTE = w.text(4);
  q->RMPTO.assignStored(s.REF.RMPTO.str());
  std::size_t pos = 0;
  if (QCBTRow* row = b.cbt.find<&QCBTRow::COMPROBANTE, &QCBTRow::RMPTO>(pos)) {
    addAmount(*row, debit, amount);
    return;
  }
  q.clear();
  q->COMPROBANTE = w.text(4);
  q->RMPTO.assignStored(s.REF.RMPTO.str());
  q->DESCRIPCION = w.text(26);
  q->ESTADO = "0";
  addAmount(q.buffer(), debit, amount);
  b.cbt.add<&QCBTRow::COMPROBANTE, &QCBTRow::RMPTO>(pos);
}

void documentTotals(Build& b, bool debit, double amount) {
  auto& s = b.S;
  const SqlRow& w = b.fetched;
  auto& q = s.QDOC;
  q->COMPROBANTE = w.text(4);
  q->DOCUMENTO = w.text(5);
  q->RMPTO.assignStored(s.REF.RMPTO.str());
  std::size_t pos = 0;
  if (QDOCRow* row = b.doc.find<&QDOCRow::COMPROBANTE, &QDOCRow::DOCUMENTO, &QDOCRow::RMPTO>(pos)) {
    addAmount(*row, debit, amount);
    return;
  }
  q.clear();
  q->COMPROBANTE = w.text(4);
  q->DOCUMENTO = w.text(5);
  q->RMPTO.assignStored(s.REF.RMPTO.str());
  q->ESTADO = "0";
  addAmount(q.buffer(), debit, amount);
  b.doc.add<&QDOCRow::COMPROBANTE, &QDOCRow::DOCUMENTO, &QDOCRow::RMPTO>(pos);
}

// The withholding account totals (QCUERET) per account and key ("Retenciones por Cuenta"), or per
// account, third party and key ("Retenciones por Tercero").
void accountTotals(Build& b, bool withThirdParty, bool debit, double amount) {
  auto& s = b.S;
  const SqlRow& w = b.fetched;
  auto& q = s.QCUERET;
  q->CUENTA = w.text(1);
  q->RMPTO.assignStored(s.REF.RMPTO.str());
  std::size_t pos = 0;
  QCUERow* row;
  if (withThirdParty) {
    q->IDTERCERO = w.text(16);
    row = b.cue.find<&QCUERow::CUENTA, &QCUERow::IDTERCERO, &QCUERow::RMPTO>(pos);
  } else {
    row = b.cue.find<&QCUERow::CUENTA, &QCUERow::RMPTO>(pos);
  }
  const double base = s.QMCH->VALORBASE;
  if (row != nullptr) {
    addAmount(*row, debit, amount);
    addBase(*row, base);
    row->ESTADO = "0";
    return;
  }
  q.clear();
  q->CUENTA = w.text(1);
  if (withThirdParty) q->IDTERCERO = w.text(16);
  q->NOMCUENTA = w.text(28);
  q->RMPTO.assignStored(s.REF.RMPTO.str());
  q->ESTADO = "0";
  addAmount(q.buffer(), debit, amount);
  addBase(q.buffer(), base);
  if (withThirdParty) {
    b.cue.add<&QCUERow::CUENTA, &QCUERow::IDTERCERO, &QCUERow::RMPTO>(pos);
  } else {
    b.cue.add<&QCUERow::CUENTA, &QCUERow::RMPTO>(pos);
  }
}

void referenceTotals(Build& b, bool debit, double amount) {
  auto& s = b.S;
  const SqlRow& w = b.fetched;
  auto& q = s.QREF;
  q->RMPTO.assignStored(s.REF.RMPTO.str());
  std::size_t pos = 0;
  QREFRow* row = b.ref.find<&QREFRow::RMPTO>(pos);
  const bool found = row != nullptr;
  if (!found) {
    q.clear();
    q->ANO = w.text(2);
    q->MES = w.text(3);
    q->RMPTO.assignStored(s.REF.RMPTO.str());
    q->DSC_RMPTO.assignStored(s.REF.DSC_RMPTO.str());
    q->ESTADO = "0";
    q->TABLA = "MCH";
    addAmount(q.buffer(), debit, amount);
    row = &b.ref.add<&QREFRow::RMPTO>(pos);
  } else if (row->TABLA == "SAC") {
    return;  // the balances of the key already hold its movements
  } else {
    addAmount(*row, debit, amount);
  }
  if (b.debug) {
    b.trace.append(std::string(found ? "Crear_QREF_MCH PUT(QREF) QREF:RMPTO = "
                                     : "Crear_QREF_MCH ADD(QREF) QREF:RMPTO = ") +
                   row->RMPTO.str() + " REF:DSC_RMPTO = " + s.REF.DSC_RMPTO.str() +
                   " QREF:DEBITOS = " + plainNumber(row->DEBITOS) + " QREF:CREDITOS = " +
                   plainNumber(row->CREDITOS) + " MCH:VALOR = " + std::string(w.text(9)) +
                   " MCH:TIPO = " + std::string(w.text(10)) + " QREF:TABLA = " + row->TABLA.str());
  }
}

// QPRO per account, third party and key ("Retenciones por Cuenta"), or per third party and key
// ("Retenciones por Tercero").
void thirdPartyTotals(Build& b, bool perAccount, bool debit, double amount) {
  auto& s = b.S;
  const SqlRow& w = b.fetched;
  auto& q = s.QPRO;
  q->IDTERCERO = w.text(16);
  q->RMPTO.assignStored(s.REF.RMPTO.str());
  std::size_t pos = 0;
  QPRORow* row;
  if (perAccount) {
    q->CUENTA = w.text(1);
    row = b.pro.find<&QPRORow::CUENTA, &QPRORow::IDTERCERO, &QPRORow::RMPTO>(pos);
  } else {
    row = b.pro.find<&QPRORow::IDTERCERO, &QPRORow::RMPTO>(pos);
  }
  const double base = s.QMCH->VALORBASE;
  if (row != nullptr) {
    addAmount(*row, debit, amount);
    addBase(*row, base);
    return;
  }
  q.clear();
  q->CUENTA = w.text(1);
  q->IDTERCERO = w.text(16);
  q->RAZONSOCIAL = w.text(26);
  q->RMPTO.assignStored(s.REF.RMPTO.str());
  q->ESTADO = "0";
  addAmount(q.buffer(), debit, amount);
  addBase(q.buffer(), base);
  if (perAccount) {
    b.pro.add<&QPRORow::CUENTA, &QPRORow::IDTERCERO, &QPRORow::RMPTO>(pos);
  } else {
    b.pro.add<&QPRORow::IDTERCERO, &QPRORow::RMPTO>(pos);
  }
}

struct MovementOrder {
  ReportKind reports[2];
  const char* multiPeriod;
  const char* singlePeriod;
};

constexpr MovementOrder kMovementOrders[] = {
    {{ReportKind::Auxiliares, ReportKind::RetencionesPorCuenta},
     "QMCH:CUENTA,QMCH:IDTERCERO,QMCH:FECHACTABLE,QMCH:COMPROBANTE,QMCH:DOCUMENTO",
     "QMCH:CUENTA,QMCH:IDTERCERO,QMCH:COMPROBANTE,QMCH:DOCUMENTO"},
    {{ReportKind::MovContable, ReportKind::MovSuministros},
     "QMCH:CUENTA,QMCH:FECHACTABLE,QMCH:COMPROBANTE,QMCH:DOCUMENTO",
     "QMCH:CUENTA,QMCH:COMPROBANTE,QMCH:DOCUMENTO"},
    {{ReportKind::BalanceDePrueba, ReportKind::MayorYBalances},
     "QMCH:CUENTA,QMCH:FECHACTABLE,QMCH:COMPROBANTE,QMCH:DOCUMENTO",
     "QMCH:CUENTA,QMCH:COMPROBANTE,QMCH:DOCUMENTO"},
    {{ReportKind::MovComprobante, ReportKind::MovComprobanteDocto},
     "QMCH:COMPROBANTE,QMCH:DOCUMENTO,QMCH:FECHACTABLE,QMCH:CUENTA",
     "QMCH:COMPROBANTE,QMCH:DOCUMENTO,QMCH:CUENTA"},
    {{ReportKind::SaldosPorTercero, ReportKind::RetencionesPorTercero},
     "QMCH:IDTERCERO,QMCH:FECHACTABLE,QMCH:CUENTA,QMCH:COMPROBANTE,QMCH:DOCUMENTO",
     "QMCH:IDTERCERO,QMCH:CUENTA,QMCH:COMPROBANTE,QMCH:DOCUMENTO"},
};

}  // namespace

void appendMovementOrder(Build& b) {
  for (const auto& o : kMovementOrders) {
    if (o.reports[0] != b.report && o.reports[1] != b.report) continue;
    // The variants have no supply report.
    if (!b.isMain() && b.report == ReportKind::MovSuministros) return;
    std::string order = b.S.movementOrder.str();
    if (!order.empty()) order += ",";
    order += b.multiPeriod() ? o.multiPeriod : o.singlePeriod;
    b.S.movementOrder = order;
    return;
  }
}

void movementRowStep(Build& b) {
  const SqlRow& w = b.fetched;
  movementRow(b);
  const bool debit = isDebit(w.text(10));
  const double amount = b.S.QMCH->VALOR;
  const ReportKind r = b.report;
  if (r == ReportKind::MovComprobante || r == ReportKind::MovComprobanteDocto)
    voucherTotals(b, debit, amount);
  if (r == ReportKind::MovComprobanteDocto) documentTotals(b, debit, amount);
  if (r == ReportKind::RetencionesPorCuenta) accountTotals(b, false, debit, amount);
  referenceTotals(b, debit, amount);
  if (!w.empty(9)) {
    if (r == ReportKind::RetencionesPorCuenta) thirdPartyTotals(b, true, debit, amount);
    if (r == ReportKind::RetencionesPorTercero) thirdPartyTotals(b, false, debit, amount);
  }
  if (r == ReportKind::RetencionesPorTercero) accountTotals(b, true, debit, amount);
}

void runMovements(Build& b) {
  composeMovements(b);
  b.keys.prepare(b.S);
  runStatement(b, Runner::Movements, movementRowStep);
}

void runMovementsOfClass(Build& b, bool withThirdParty) {
  composeMovementsOfClass(b, withThirdParty);
  b.keys.prepare(b.S);
  runStatement(b, Runner::Movements, movementRowStep);
}

void runWithholdings(Build& b) {
  composeWithholdings(b);
  b.keys.prepare(b.S);
  runStatement(b, Runner::Movements, movementRowStep);
}

}  // namespace brnx6
