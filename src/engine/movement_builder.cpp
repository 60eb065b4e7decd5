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
  const MovementColumns& c = b.columns;
  auto& q = s.QMCH;
  q.clear();
  q->CUENTA = w.text(c.CUENTA);
  q->ANO = w.text(c.ANO);
  q->MES = w.text(c.MES);
  q->COMPROBANTE = w.text(c.COMPROBANTE);
  q->DOCUMENTO = w.text(c.DOCUMENTO);
  q->FECHACTABLE = parseDbDate(w.text(c.FECHACTABLE)).value_or(0);
  q->REFERENCIA1 = w.text(c.REFERENCIA1);
  q->REFERENCIA2 = w.text(c.REFERENCIA2);
  q->VALOR = w.number(c.VALOR);
  q->TIPO = w.text(c.TIPO);
  if (c.PORCENTAJE != 0) q->PORCENTAJE = w.number(c.PORCENTAJE);
  if (c.VALORBASE != 0) q->VALORBASE = w.number(c.VALORBASE);
  if (c.CPTORETEN != 0) q->CPTORETEN = w.text(c.CPTORETEN);
  if (c.dimensions != 0) {
    setDimensions(q.buffer(), w, c.dimensions);
  } else {
    q->IDTERCERO = w.text(c.IDTERCERO);
  }
  q->DETALLE = w.text(c.DETALLE);
  if (c.MCPCNS != 0) q->MCPCNS = w.text(c.MCPCNS);
  if (c.NROASIENTO != 0) q->NROASIENTO = w.text(c.NROASIENTO);
  if (b.isMain() && b.report == ReportKind::MovSuministros) {
    q->LOTE_SUMINISTRO = w.text(c.LOTE_SUMINISTRO);
    q->CONVENIO = w.text(c.CONVENIO);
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

  // Without a criterion that makes a break key, every key is empty and the statement need not
  // read the dimensions it is made of.
  if (c.dimensions != 0) loadBreakKeyRecord(s.REF, w, c.dimensions);
  b.keys.build(s);
  q->RMPTO.assignStored(s.REF.RMPTO.str());

  if (b.report == ReportKind::AuxiliarAcumulado && b.variant != Variant::New) {
    const std::string indice = indexOfAccount(b, w.text(c.CUENTA));
    if (!indice.empty()) {
      const int dimension = indexDimension(indice);
      q->INDICE = indice;
      q->COD_INDICE = dimension < 0 ? std::string_view() : w.text(c.dimensions + dimension);
    }
  }
  q.add();
  b.noteMovementRow(q.buffer());
}

void voucherTotals(Build& b, bool debit, double amount) {
  auto& s = b.S;
  const SqlRow& w = b.fetched;
  const MovementColumns& c = b.columns;
  auto& q = s.QCBT;
  q->COMPROBANTE = w.text(c.COMPROBANTE);
  q->RMPTO.assignStored(s.REF.RMPTO.str());
  std::size_t pos = 0;
  if (QCBTRow* row = b.cbt.find<&QCBTRow::COMPROBANTE, &QCBTRow::RMPTO>(pos)) {
    addAmount(*row, debit, amount);
    return;
  }
  q.clear();
  q->COMPROBANTE = w.text(c.COMPROBANTE);
  q->RMPTO.assignStored(s.REF.RMPTO.str());
  if (c.DESCRIPCION != 0) {
    q->DESCRIPCION = w.text(c.DESCRIPCION);
  } else if (const auto type = b.voucherTypes.find(w.text(c.COMPROBANTE));
             type != b.voucherTypes.end()) {
    q->DESCRIPCION = type->second;
  }
  q->ESTADO = "0";
  addAmount(q.buffer(), debit, amount);
  b.cbt.add<&QCBTRow::COMPROBANTE, &QCBTRow::RMPTO>(pos);
}

void documentTotals(Build& b, bool debit, double amount) {
  auto& s = b.S;
  const SqlRow& w = b.fetched;
  const MovementColumns& c = b.columns;
  auto& q = s.QDOC;
  q->COMPROBANTE = w.text(c.COMPROBANTE);
  q->DOCUMENTO = w.text(c.DOCUMENTO);
  q->RMPTO.assignStored(s.REF.RMPTO.str());
  std::size_t pos = 0;
  if (QDOCRow* row = b.doc.find<&QDOCRow::COMPROBANTE, &QDOCRow::DOCUMENTO, &QDOCRow::RMPTO>(pos)) {
    addAmount(*row, debit, amount);
    return;
  }
  q.clear();
  q->COMPROBANTE = w.text(c.COMPROBANTE);
  q->DOCUMENTO = w.text(c.DOCUMENTO);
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

void earliestPeriod(QREFRow& row, std::string_view ano, std::string_view mes) {
  const std::string_view rowAno = row.ANO.str();
  if (ano < rowAno || (ano == rowAno && mes < row.MES.str())) {
    row.ANO = ano;
    row.MES = mes;
  }
}

void referenceTotals(Build& b, bool debit, double amount) {
  auto& s = b.S;
  const SqlRow& w = b.fetched;
  const MovementColumns& c = b.columns;
  auto& q = s.QREF;
  q->RMPTO.assignStored(s.REF.RMPTO.str());
  std::size_t pos = 0;
  QREFRow* row = b.ref.find<&QREFRow::RMPTO>(pos);
  const bool found = row != nullptr;
  if (!found) {
    q.clear();
    q->ANO = w.text(c.ANO);
    q->MES = w.text(c.MES);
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
    // A key's period is that of its first line in the order of the ordered statement, which the
    // lean statement, read in no order, finds as the earliest year and month.
    if (b.checksLines) earliestPeriod(*row, s.QMCH->ANO.str(), s.QMCH->MES.str());
  }
  if (b.debug) {
    b.trace.append(std::string(found ? "Crear_QREF_MCH PUT(QREF) QREF:RMPTO = "
                                     : "Crear_QREF_MCH ADD(QREF) QREF:RMPTO = ") +
                   row->RMPTO.str() + " REF:DSC_RMPTO = " + s.REF.DSC_RMPTO.str() +
                   " QREF:DEBITOS = " + plainNumber(row->DEBITOS) + " QREF:CREDITOS = " +
                   plainNumber(row->CREDITOS) + " MCH:VALOR = " + std::string(w.text(c.VALOR)) +
                   " MCH:TIPO = " + std::string(w.text(c.TIPO)) +
                   " QREF:TABLA = " + row->TABLA.str());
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

// Two reports share each pair of orders. The single-period order leaves out FECHACTABLE, so within
// one month the lines follow the remaining fields, whatever their day.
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
    // "Saldos por Tercero" prints each third party's lines account by account, by date within
    // the account: the set is left in that order, and the report's own sort finds nothing to do.
    {{ReportKind::SaldosPorTercero, ReportKind::SaldosPorTercero},
     "QMCH:IDTERCERO,QMCH:CUENTA,QMCH:FECHACTABLE,QMCH:COMPROBANTE,QMCH:DOCUMENTO",
     "QMCH:IDTERCERO,QMCH:CUENTA,QMCH:FECHACTABLE,QMCH:COMPROBANTE,QMCH:DOCUMENTO"},
    {{ReportKind::RetencionesPorTercero, ReportKind::RetencionesPorTercero},
     "QMCH:IDTERCERO,QMCH:FECHACTABLE,QMCH:CUENTA,QMCH:COMPROBANTE,QMCH:DOCUMENTO",
     "QMCH:IDTERCERO,QMCH:CUENTA,QMCH:COMPROBANTE,QMCH:DOCUMENTO"},
};

// The report's own movement order; none for the reports that keep the lines in the order the
// statement returns them (and for the variants' supply report, which they do not build).
const MovementOrder* movementOrderOf(const Build& b) {
  if (!b.isMain() && b.report == ReportKind::MovSuministros) return nullptr;
  for (const auto& o : kMovementOrders)
    if (o.reports[0] == b.report || o.reports[1] == b.report) return &o;
  return nullptr;
}

// The lean statement leaves a line out when its account is not in the company's chart or its
// voucher type not among the company's voucher types, as the joined statement's join does.
bool knownAccountAndVoucherType(Build& b) {
  const SqlRow& w = b.fetched;
  return b.accounts.contains(w.text(b.columns.CUENTA)) &&
         b.voucherTypes.contains(w.text(b.columns.COMPROBANTE));
}

bool readAccountsAndVoucherTypes(Build& b) {
  b.accounts.clear();
  b.voucherTypes.clear();
  const std::string company = b.lit(b.S.GLO.CIAUSR);
  return readEach(b, "SELECT CUE.CUENTA FROM CUE WHERE CUE.COMPANIA = " + company,
                  [](Build& b) { b.accounts.emplace(b.fetched.text(1)); }) &&
         readEach(b,
                  "SELECT CBT.COMPROBANTE,CBT.DESCRIPCION FROM CBT WHERE CBT.COMPANIA = " + company,
                  [](Build& b) { b.voucherTypes.emplace(b.fetched.text(1), b.fetched.text(2)); });
}

// Only the period reaches the statement: no other criterion could lead SQLite to an index of its
// own (an account range, a voucher type), nor make the count below read the table.
bool onlyThePeriod(Build& b) {
  auto& qcl = b.S.QCL;
  const QCLRow saved = qcl.buffer();
  bool only = true;
  for (std::size_t pos = 1; pos <= qcl.records() && only; ++pos) {
    qcl.get(pos);
    if (qcl->CNS <= 0) continue;
    const std::string clasifica = nameKey(qcl->CLASIFICA);
    only = clasifica == "PERIODO" || clasifica == "NIVEL" || nameKey(qcl->CAMPO) == "TP_INFORME";
  }
  qcl.buffer() = saved;
  return only;
}

// A number a statement of one row and one column answers; -1 when it fails.
double countOf(Build& b, const std::string& statement) {
  if (b.debug) b.trace.append(statement);
  double n = -1;
  if (b.db.execute(statement) && b.db.next()) n = b.db.number(1);
  b.db.finish();
  return n;
}

// SQLite reads the lines of the period either through the period index, with a lookup in the
// table for each line, or by scanning the whole table, where a line costs about a quarter of a
// lookup (the demo company's year, 415,430 lines of a table of a million: "Mov. Contable" 1.00 s
// scanning, 1.17 s through the index). The table is scanned when the period holds a third of its
// lines or more, as a count over the index (a few hundredths of a second) and the table's last
// row number tell; a file that holds many years keeps the index.
void scanWhenCheaper(Build& b) {
  // The supply lines are those of one convention-handling mark, which an index of its own finds.
  if (b.db.engine() != SqlEngine::SQLite || b.report == ReportKind::MovSuministros ||
      !onlyThePeriod(b))
    return;
  const double lines = countOf(b, composeLineCount(b));
  const double table = countOf(b, "SELECT MAX(rowid) FROM MCH");
  if (lines > 0 && table > 0 && lines * 3 >= table) scanWholeTable(b);
}

}  // namespace

bool readsLeanMovements(const Build& b) {
  // The summary forms of the voucher reports print the voucher totals, not the lines, and the
  // line of their text file shows the line read last: they keep the ordered statement, whose
  // last line is the same on every engine.
  const bool voucherReport =
      b.report == ReportKind::MovComprobante || b.report == ReportKind::MovComprobanteDocto;
  if (voucherReport && b.S.GLO.TIP_INF == "1") return false;
  return b.S.leanMovements && movementOrderOf(b) != nullptr;
}

void appendMovementOrder(Build& b) {
  const MovementOrder* o = movementOrderOf(b);
  if (o == nullptr) return;
  std::string order = b.S.movementOrder.str();
  if (!order.empty()) order += ",";
  order += b.multiPeriod() ? o->multiPeriod : o->singlePeriod;
  // Lines equal in the report's order fall as the ordered statement returns them: by year,
  // month, account (in the report's order already), voucher consecutive and entry, which
  // together tell every line apart.
  if (b.checksLines) order += ",QMCH:ANO,QMCH:MES,QMCH:MCPCNS,QMCH:NROASIENTO";
  b.S.movementOrder = order;
}

void movementRowStep(Build& b) {
  const SqlRow& w = b.fetched;
  movementRow(b);
  const bool debit = isDebit(w.text(b.columns.TIPO));
  const double amount = b.S.QMCH->VALOR;
  const ReportKind r = b.report;
  if (r == ReportKind::MovComprobante || r == ReportKind::MovComprobanteDocto)
    voucherTotals(b, debit, amount);
  if (r == ReportKind::MovComprobanteDocto) documentTotals(b, debit, amount);
  if (r == ReportKind::RetencionesPorCuenta) accountTotals(b, false, debit, amount);
  referenceTotals(b, debit, amount);
  if (!w.empty(b.columns.VALOR)) {
    if (r == ReportKind::RetencionesPorCuenta) thirdPartyTotals(b, true, debit, amount);
    if (r == ReportKind::RetencionesPorTercero) thirdPartyTotals(b, false, debit, amount);
  }
  if (r == ReportKind::RetencionesPorTercero) accountTotals(b, true, debit, amount);
}

void runMovements(Build& b) {
  composeMovements(b);
  b.keys.prepare(b.S);
  if (b.checksLines && !readAccountsAndVoucherTypes(b)) return;
  if (b.checksLines) scanWhenCheaper(b);
  // The lean statement reads every line of the period.
  if (b.checksLines) b.db.expectManyRows();
  runStatement(b, Runner::Movements, movementRowStep,
               b.checksLines ? knownAccountAndVoucherType : nullptr);
}

// Nothing is emptied between calls, so the lines of both third party classes gather in the same
// QMCH and the same totals.
void runMovementsOfClass(Build& b, bool withThirdParty) {
  composeMovementsOfClass(b, withThirdParty);
  b.keys.prepare(b.S);
  runStatement(b, Runner::Movements, movementRowStep);
}

// Shares the row step with the other movements, so its statement must deliver the same first 25
// columns, with the third party's name in C26 and the account's name in C28.
void runWithholdings(Build& b) {
  composeWithholdings(b);
  b.keys.prepare(b.S);
  runStatement(b, Runner::Movements, movementRowStep);
}

}  // namespace brnx6
