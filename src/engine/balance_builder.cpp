#include "engine/balance_builder.h"

#include "engine/classification.h"
#include "engine/rows.h"
#include "engine/runner.h"
#include "engine/statements.h"
#include "runtime/money.h"

namespace brnx6 {

namespace {

// The figures of one balance row, read once.
struct BalanceRow {
  double opening = 0;  // C4
  double debits = 0;   // C5
  double credits = 0;  // C6
  long m = 0;          // month slot
  int y = 1;           // year slot
  // A row summed by the database brings its month arrays in cells, from column firstCell on.
  const std::vector<MonthCell>* cells = nullptr;
  int firstCell = 0;
  // Read by account and month without the openings: the month balances are not known then.
  bool withoutOpenings = false;
  double closing() const { return moneyValue(opening + debits - credits); }
};

// Adds the row's opening when it is the first of its combination for the set's row, and its
// debits and credits.
template <class Row>
void addToExisting(Build& b, OpeningSet set, std::size_t position, Row& row, const BalanceRow& r) {
  if (b.firstOfCombination(set, position)) addMoney(row.SALDOINICIAL, r.opening);
  addMoney(row.DEBITOS, r.debits);
  addMoney(row.CREDITOS, r.credits);
}

void referenceTotals(Build& b, const BalanceRow& r) {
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
    q->SALDOINICIAL = r.opening;
    q->DEBITOS = r.debits;
    q->CREDITOS = r.credits;
    q->ESTADO = "0";
    q->TABLA = "SAC";
    row = &b.ref.add<&QREFRow::RMPTO>(pos);
    b.firstOfCombination(OpeningSet::QREF, pos);
  } else {
    addToExisting(b, OpeningSet::QREF, pos, *row, r);
  }
  if (b.debug) {
    b.trace.append(std::string(found ? "Crear_QREF_SAC PUT(QREF) QREF:RMPTO = "
                                     : "Crear_QREF_SAC ADD(QREF) QREF:RMPTO = ") +
                   row->RMPTO.str() + " REF:DSC_RMPTO = " + s.REF.DSC_RMPTO.str() +
                   " QREF:DEBITOS = " + plainNumber(row->DEBITOS) + " QREF:CREDITOS = " +
                   plainNumber(row->CREDITOS) + " DEBITO = " + std::string(w.text(5)) +
                   " CREDITO = " + std::string(w.text(6)) + " QREF:TABLA = " + row->TABLA.str());
  }
}

// QPRO2 (per third party and key) and QPRO (per account, third party and key).
void thirdPartySets(Build& b, const BalanceRow& r) {
  auto& s = b.S;
  const SqlRow& w = b.fetched;
  if (w.empty(9)) return;
  std::size_t pos = 0;
  if (b.report == ReportKind::SaldosPorTercero) {
    auto& q = s.QPRO2;
    q->IDTERCERO = w.text(9);
    q->RMPTO.assignStored(s.REF.RMPTO.str());
    if (QPRO2Row* row = b.pro2.find<&QPRO2Row::IDTERCERO, &QPRO2Row::RMPTO>(pos)) {
      addToExisting(b, OpeningSet::QPRO2, pos, *row, r);
    } else {
      q.clear();
      q->CUENTA = w.text(1);
      q->ANO = w.text(2);
      q->MES = w.text(3);
      q->IDTERCERO = w.text(9);
      q->RAZONSOCIAL = w.text(20);
      q->RMPTO.assignStored(s.REF.RMPTO.str());
      q->SALDOINICIAL = r.opening;
      q->DEBITOS = r.debits;
      q->CREDITOS = r.credits;
      q->ESTADO = "0";
      b.pro2.add<&QPRO2Row::IDTERCERO, &QPRO2Row::RMPTO>(pos);
      b.firstOfCombination(OpeningSet::QPRO2, pos);
    }
  }
  if (b.report == ReportKind::Auxiliares && s.GLO.TIP_INF == "1") return;
  auto& q = s.QPRO;
  q->CUENTA = w.text(1);
  q->IDTERCERO = w.text(9);
  q->RMPTO.assignStored(s.REF.RMPTO.str());
  if (QPRORow* row = b.pro.find<&QPRORow::CUENTA, &QPRORow::IDTERCERO, &QPRORow::RMPTO>(pos)) {
    addToExisting(b, OpeningSet::QPRO, pos, *row, r);
    return;
  }
  q.clear();
  q->CUENTA = w.text(1);
  q->NOMCUENTA = w.text(18);
  q->ANO = w.text(2);
  q->MES = w.text(3);
  q->IDTERCERO = w.text(9);
  q->RAZONSOCIAL = w.text(20);
  q->RMPTO.assignStored(s.REF.RMPTO.str());
  q->SALDOINICIAL = r.opening;
  q->DEBITOS = r.debits;
  q->CREDITOS = r.credits;
  q->ESTADO = "0";
  b.pro.add<&QPRORow::CUENTA, &QPRORow::IDTERCERO, &QPRORow::RMPTO>(pos);
  b.firstOfCombination(OpeningSet::QPRO, pos);
}

// QSACI ("Auxiliar Acumulado"): the account's balance per code of its classification index.
// CrearQSAC_NEW keys it by the code alone, kept in INDICE.
void indexedSet(Build& b, const BalanceRow& r) {
  auto& s = b.S;
  const SqlRow& w = b.fetched;
  const std::string indice = indexOfAccount(b, w.text(1));
  if (indice.empty()) return;
  const int dimension = indexDimension(indice);
  const std::string_view code = dimension < 0 ? std::string_view() : w.text(7 + dimension);
  const bool byCode = b.variant == Variant::New;
  auto& q = s.QSACI;
  q->CUENTA = w.text(1);
  q->RMPTO.assignStored(s.REF.RMPTO.str());
  std::size_t pos = 0;
  QSACIRow* row;
  if (byCode) {
    q->INDICE = code;
    row = b.saci.find<&QSACIRow::CUENTA, &QSACIRow::RMPTO, &QSACIRow::INDICE>(pos);
  } else {
    q->INDICE = indice;
    q->COD_INDICE = code;
    row =
        b.saci.find<&QSACIRow::CUENTA, &QSACIRow::RMPTO, &QSACIRow::INDICE, &QSACIRow::COD_INDICE>(
            pos);
  }
  if (row != nullptr) {
    addToExisting(b, OpeningSet::QSACI, pos, *row, r);
    return;
  }
  const std::string name = indexCodeName(b, indice, code, byCode ? "" : "No Definido");
  q.clear();
  q->SACCNS = "0";
  q->CUENTA = w.text(1);
  q->ANO = w.text(2);
  q->MES = w.text(3);
  q->SALDOINICIAL = r.opening;
  q->DEBITOS = r.debits;
  q->CREDITOS = r.credits;
  setDimensions(q.buffer(), w, 7);
  q->TIPO_CUE = firstLetter(w.text(19));
  q->RMPTO.assignStored(s.REF.RMPTO.str());
  q->NOMCUENTA = name;
  if (byCode) {
    q->INDICE = code;
    b.saci.add<&QSACIRow::CUENTA, &QSACIRow::RMPTO, &QSACIRow::INDICE>(pos);
  } else {
    q->INDICE = indice;
    q->COD_INDICE = code;
    b.saci.add<&QSACIRow::CUENTA, &QSACIRow::RMPTO, &QSACIRow::INDICE, &QSACIRow::COD_INDICE>(pos);
  }
  b.firstOfCombination(OpeningSet::QSACI, pos);
}

// The month arrays of a balance row: closing balance, debits and credits of each month (or
// compared period), the second year's apart in an annual comparison. The budget reports set the
// month's debits less credits against the month's budget, so the closing month 13 adds its
// movement to December like the budget does; "Presupuesto Acumulado" takes only the months
// inside its period, as its budget does.
void monthArrays(const Build& b, QSACRow& row, const BalanceRow& r) {
  const SqlRow& w = b.fetched;
  if (r.cells != nullptr) {
    int c = r.firstCell;
    for (const MonthCell& cell : *r.cells) {
      const double opening = w.number(c), debits = w.number(c + 1), credits = w.number(c + 2);
      c += 3;
      addToSlot(cell.secondYear ? row.VR_SALDO2 : row.VR_SALDO, cell.slot,
                opening + debits - credits);
      addMovementToSlot(cell.secondYear ? row.VR_DEBITO2 : row.VR_DEBITO, cell.slot, debits);
      addMovementToSlot(cell.secondYear ? row.VR_CREDITO2 : row.VR_CREDITO, cell.slot, credits);
    }
    return;
  }
  if (b.budgetMode == 1 && b.outsideThePeriod(w.text(2), w.text(3))) return;
  const bool secondYear = b.budgetMode == 2 && r.y == 2;
  if (!r.withoutOpenings) addToSlot(secondYear ? row.VR_SALDO2 : row.VR_SALDO, r.m, r.closing());
  addMovementToSlot(secondYear ? row.VR_DEBITO2 : row.VR_DEBITO, r.m, r.debits);
  addMovementToSlot(secondYear ? row.VR_CREDITO2 : row.VR_CREDITO, r.m, r.credits);
}

void balanceSet(Build& b, const BalanceRow& r) {
  auto& s = b.S;
  const SqlRow& w = b.fetched;
  auto& q = s.QSAC;
  // The arrays are the main dispatcher's; the variants leave them 0.
  const bool arrays = b.isMain();
  q->CUENTA = w.text(1);
  q->RMPTO.assignStored(s.REF.RMPTO.str());
  std::size_t pos = 0;
  QSACRow* row = b.sac.find<&QSACRow::CUENTA, &QSACRow::RMPTO>(pos);
  if (row == nullptr) {
    q.clear();
    q->SACCNS = "0";
    q->CUENTA = w.text(1);
    q->ANO = w.text(2);
    q->MES = w.text(3);
    q->SALDOINICIAL = r.opening;
    q->DEBITOS = r.debits;
    q->CREDITOS = r.credits;
    setDimensions(q.buffer(), w, 7);
    q->NOMCUENTA = w.text(18);
    q->TIPO_CUE = firstLetter(w.text(19));
    q->RMPTO.assignStored(s.REF.RMPTO.str());
    if (arrays) monthArrays(b, q.buffer(), r);
    b.sac.add<&QSACRow::CUENTA, &QSACRow::RMPTO>(pos);
    b.firstOfCombination(OpeningSet::QSAC, pos);
    return;
  }
  if (b.firstOfCombination(OpeningSet::QSAC, pos)) {
    addMoney(row->SALDOINICIAL, r.opening);
    if (b.debug) {
      b.trace.append("PUT(QSAC) QSAC:CUENTA = " + row->CUENTA.str() +
                     " SAC:ANO = " + std::string(w.text(2)) +
                     " SAC:MES = " + std::string(w.text(3)) + " QSAC:RMPTO = " + row->RMPTO.str() +
                     " QSAC:SALDOINICIAL = " + plainNumber(row->SALDOINICIAL) + " QSAC:DEBITOS = " +
                     plainNumber(row->DEBITOS) + " QSAC:CREDITOS = " + plainNumber(row->CREDITOS) +
                     " WQBS:C4 = " + std::string(w.text(4)));
    }
  }
  addMoney(row->DEBITOS, r.debits);
  addMoney(row->CREDITOS, r.credits);
  if (arrays) monthArrays(b, *row, r);
}

void balanceStep(Build& b, const std::vector<MonthCell>* cells, int firstCell,
                 bool withoutOpenings = false) {
  auto& s = b.S;
  const SqlRow& w = b.fetched;
  b.newBalanceRow();
  loadBreakKeyRecord(s.REF, w, 7);
  b.keys.build(s);

  BalanceRow r;
  r.opening = w.number(4);
  r.debits = w.number(5);
  r.credits = w.number(6);
  r.m =
      b.monthlyComparison == 1 ? (b.startPeriod(w.text(2), w.text(3)) ? 1 : 2) : toLong(w.text(3));
  if (b.budgetMode == 2) r.y = w.text(2) == s.GLO.ANO_I ? 1 : 2;
  r.cells = cells;
  r.firstCell = firstCell;
  r.withoutOpenings = withoutOpenings;

  referenceTotals(b, r);
  thirdPartySets(b, r);
  if (b.report == ReportKind::AuxiliarAcumulado) indexedSet(b, r);
  balanceSet(b, r);
}

}  // namespace

void balanceRowStep(Build& b) {
  balanceStep(b, nullptr, 0);
}

// The database sums the balance rows of each combination of account and dimensions, a tenth of
// the rows the report would otherwise read and add up. The sets come out as from every row: a
// key's row still takes its first row's year, month and dimensions, and each combination's opening
// counts once. Only the budget reports print the month arrays, so only they ask for the months.
// False, with nothing read, where the rows are read one by one instead: while tracing, whose trace
// shows every balance row as it is added; when the summed statement would be longer than the
// engine sends or the database refuses it (the row statements then show what was wrong); and when
// an amount is not stored as a number, which the row statements refuse as a failed read.
bool runSummedBalances(Build& b, BalanceClass which) {
  if (b.debug) return false;
  const bool arrays = b.isMain() && isBudgetReport(b.report);
  const std::vector<MonthCell> cells = composeSummedBalances(b, which, arrays);
  if (utf8Length(b.statement) > kStatementChars) return false;
  b.keys.prepare(b.S);
  bool first = true, faithful = true;
  const bool accepted = runStatementIfAccepted(b, Runner::Balances, [&](Build& build) {
    if (first) {
      first = false;
      faithful = build.fetched.number(kAmountsNotNumbersColumn) == 0;
    }
    if (faithful) balanceStep(build, &cells, kFirstMonthCellColumn);
  });
  return accepted && faithful;
}

bool runMonthBalances(Build& b) {
  if (b.debug || !b.isMain() || !b.monthMovementsOnly) return false;
  switch (b.report) {
    case ReportKind::PresupuestoMensual:
    case ReportKind::PresupuestoComparativoMes:
    case ReportKind::PresupuestoAcumulado:
    case ReportKind::PresupuestoComparativoAnual:
      break;
    default:
      return false;
  }
  // A break key prints its reference totals, opening included, in every form.
  b.keys.prepare(b.S);
  if (!b.keys.empty()) return false;
  composeMonthBalances(b);
  bool first = true, faithful = true;
  const bool accepted = runStatementIfAccepted(b, Runner::Balances, [&](Build& build) {
    if (first) {
      first = false;
      faithful = build.fetched.number(kAmountsNotNumbersColumn) == 0;
    }
    if (faithful) balanceStep(build, nullptr, 0, true);
  });
  if (accepted && faithful) return true;
  // Nothing of a read cut short stays for the statements that read the rows instead.
  b.S.QSAC.free();
  b.S.QREF.free();
  b.S.QPRO.free();
  b.S.QPRO2.free();
  b.S.QSACI.free();
  return false;
}

double openingOfAccount(Build& b, std::string_view account) {
  composeOpeningOfAccount(b, account);
  const std::string statement = std::move(b.statement);
  double opening = 0;
  readEach(b, statement, [&](Build& build) { opening = build.fetched.number(1); });
  return opening;
}

void runBothBalances(Build& b) {
  if (runSummedBalances(b, BalanceClass::Both)) return;
  runBalances(b, false);
  runBalances(b, true);
}

void runBalances(Build& b, bool withThirdParty) {
  if (runSummedBalances(
          b, withThirdParty ? BalanceClass::WithThirdParty : BalanceClass::WithoutThirdParty))
    return;
  composeBalances(b, withThirdParty);
  b.keys.prepare(b.S);
  runStatement(b, Runner::Balances, balanceRowStep);
}

}  // namespace brnx6
