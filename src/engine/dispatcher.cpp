#include "engine/dispatcher.h"

#include "engine/balance_builder.h"
#include "engine/budget_builder.h"
#include "engine/movement_builder.h"
#include "engine/movement_sums.h"
#include "engine/post_processing.h"
#include "engine/runner.h"
#include "engine/statements.h"
#include "engine/trace.h"
#include "engine/variants.h"
#include "runtime/money.h"
#include "shell/sqlutil.h"

namespace brnx6 {

namespace {

bool readDebugSwitch(Build& b) {
  return tracingSwitchedOn(b.db);
}

// The start of a build: nothing of the previous one survives in the sets a build fills. The
// variants leave the budget set alone.
void reset(Build& b) {
  auto& s = b.S;
  if (b.isMain()) {
    s.resetWorkingSets();
    return;
  }
  Queue<QPGMDRow> kept;
  std::swap(kept, s.QPGMD);
  s.resetWorkingSets();
  std::swap(kept, s.QPGMD);
}

// The roll-up map, loaded on the first build that finds it empty and kept until the parameter
// window empties it.
void loadRollUpMap(Build& b) {
  auto& s = b.S;
  if (s.QCUZ.records() > 0) return;
  composeRollUpMap(b);
  if (!b.db.execute(b.statement)) {
    Message m;
    m.text = std::string(rtrim(b.db.lastError()));
    b.ui.message(m);
    return;
  }
  while (b.WQBS.fetch(b.db)) {
    b.step();
    s.QCUZ.clear();
    s.QCUZ->COMPANIA = b.WQBS.C(1).str();
    s.QCUZ->CUENTA = b.WQBS.C(2).str();
    s.QCUZ->CUENTAAFECTA = b.WQBS.C(3).str();
    if (b.isMain()) s.QCUZ->TIPO_CUE = b.WQBS.C(4).str();
    s.QCUZ.add();
  }
  if (!b.db.lastError().empty()) {
    Message m;
    m.text = std::string(rtrim(b.db.lastError()));
    b.ui.message(m);
  }
}

void setFlags(Build& b) {
  b.monthlyComparison = 0;
  b.budgetMode = 0;
  if (!b.isMain()) return;
  if (b.report == ReportKind::PresupuestoComparativoMes) b.monthlyComparison = 1;
  if (b.report == ReportKind::PresupuestoAcumulado) b.budgetMode = 1;
  if (b.report == ReportKind::PresupuestoComparativoAnual) b.budgetMode = 2;
}

// CrearQSAC_NEW follows each balance statement with the movements of the same third party class.
void balancesOfClass(Build& b, bool withThirdParty) {
  runBalances(b, withThirdParty);
  if (b.variant == Variant::New) runMovementsOfClass(b, withThirdParty);
}

// CrearQSAC_NEW reads movements between the two classes; the others read both at once.
void bothBalances(Build& b) {
  if (b.variant != Variant::New) {
    runBothBalances(b);
    return;
  }
  balancesOfClass(b, false);
  balancesOfClass(b, true);
}

// The movements of the detailed ledgers, after their balances. CrearQSAC_NEW has read them
// already with the balances; reading them again would list every line twice and double the
// debits and credits it rebuilds from them.
void detailMovements(Build& b) {
  if (b.S.GLO.TIP_INF == "1" || b.variant == Variant::New) return;
  runMovements(b);
}

void runStatements(Build& b) {
  switch (b.report) {
    case ReportKind::Auxiliares:
      bothBalances(b);
      detailMovements(b);
      break;
    case ReportKind::AuxiliarAcumulado:
      bothBalances(b);
      detailMovements(b);
      break;
    case ReportKind::BalanceDePrueba:
    case ReportKind::BalanceGeneral:
    case ReportKind::MayorYBalances:
      bothBalances(b);
      break;
    case ReportKind::MovSuministros:
      if (b.isMain()) runMovements(b);
      break;
    case ReportKind::MovContable:
      runMovements(b);
      break;
    case ReportKind::MovComprobante:
    case ReportKind::MovComprobanteDocto:
      if (sumsMovements(b)) {
        runMovementSums(b);
      } else {
        runMovements(b);
      }
      break;
    case ReportKind::SaldosPorTercero:
      balancesOfClass(b, true);
      detailMovements(b);
      break;
    case ReportKind::RetencionesPorCuenta:
    case ReportKind::RetencionesPorTercero:
      runWithholdings(b);
      break;
    case ReportKind::PresupuestoMensual:
    case ReportKind::PresupuestoComparativoMes:
    case ReportKind::PresupuestoAcumulado:
    case ReportKind::PresupuestoComparativoAnual:
    case ReportKind::PresupuestoBalance:
      if (!b.isMain()) break;
      runBudget(b);
      if (b.S.QPGMD.records() == 0) break;
      b.S.openingsLeftOut = runMonthBalances(b);
      if (!b.S.openingsLeftOut) bothBalances(b);
      break;
    case ReportKind::Other:
      break;
  }
}

// GLO:DCS_PPTO: the code of the budget of an active "Presupuesto" criterion, " - " and its name
// from PGGR; a budget that does not exist gives " - ".
void describeBudget(Build& b) {
  auto& s = b.S;
  s.GLO.DCS_PPTO.clear();
  const QCLRow saved = s.QCL.buffer();
  bool found = false;
  QCLRow criterion;
  for (std::size_t pos = 1; pos <= s.QCL.records() && !found; ++pos) {
    s.QCL.get(pos);
    if (!sameName(s.QCL->CAMPO, "PRESUPUESTO")) continue;
    criterion = s.QCL.buffer();
    found = true;
  }
  s.QCL.buffer() = saved;
  if (!found || criterion.CNS <= 0) return;
  std::string code, name;
  const std::string statement =
      "SELECT PRESUPUESTO,NOMBRE FROM PGGR WHERE COMPANIA = " + b.lit(s.GLO.CIAUSR) +
      " AND PRESUPUESTO = " + b.lit(criterion.DESDE);
  if (b.db.execute(statement) && b.db.next()) {
    code = rtrim(b.db.column(1));
    name = rtrim(b.db.column(2));
  }
  b.db.finish();
  s.GLO.DCS_PPTO = code + " - " + name;
}

void finalSorts(Build& b) {
  auto& s = b.S;
  s.movementOrder = "QMCH:RMPTO," + s.movementOrder.str();
  s.balanceOrder = "QSAC:RMPTO," + s.balanceOrder.str();
  s.QMCH.sort(s.movementOrder);
  s.QSAC.sort(s.balanceOrder);
  s.QCBT.sort<&QCBTRow::COMPROBANTE>();
  s.QCUERET.sort<&QCUERow::CUENTA>();
  s.QDOC.sort<&QDOCRow::COMPROBANTE, &QDOCRow::DOCUMENTO>();
  s.QPRO.sort<&QPRORow::IDTERCERO, &QPRORow::RAZONSOCIAL>();
  s.QPRO2.sort<&QPRO2Row::IDTERCERO, &QPRO2Row::RAZONSOCIAL>();
  if (b.isMain())
    s.QPGMD.sort<&QPGMDRow::RMPTO, &QPGMDRow::CUENTA, &QPGMDRow::ANO, &QPGMDRow::MES>();
}

}  // namespace

namespace {

void runBuild(LibraryState& state, Variant variant, bool monthMovementsOnly) {
  Build b(state, variant);
  b.monthMovementsOnly = monthMovementsOnly;
  auto& s = b.S;
  if (b.isMain()) b.debug = readDebugSwitch(b);
  reset(b);
  s.openingsLeftOut = false;
  loadRollUpMap(b);
  setFlags(b);
  runStatements(b);
  if (b.isMain()) describeBudget(b);

  std::string order = s.balanceOrder.str();
  if (!order.empty()) order += ",";
  order += b.report == ReportKind::SaldosPorTercero
               ? "QSAC:IDTERCERO,QSAC:CUENTA,QSAC:ANO,QSAC:MES"
               : "QSAC:CUENTA,QSAC:IDTERCERO,QSAC:ANO,QSAC:MES";
  s.balanceOrder = order;

  s.QSAC2.free();
  if (variant == Variant::New) rebuildFromMovements(b);
  postProcess(b);
  s.QSAC2.free();
  finalSorts(b);
}

}  // namespace

void runBuild(LibraryState& state, Variant variant) {
  runBuild(state, variant, false);
}

void CrearQSAC(LibraryState& state) {
  runBuild(state, Variant::Main, false);
}

void buildForMonthMovements(LibraryState& state) {
  runBuild(state, Variant::Main, true);
}

double budgetOpeningOf(LibraryState& state, const QSACRow& row) {
  Build b(state, Variant::Main);
  if (!(row.TIPO_CUE == "S")) return openingOfAccount(b, row.CUENTA.str());
  double opening = 0;
  for (const std::string& account : detailAccountsRolledInto(b, rtrim(row.CUENTA.str())))
    addMoney(opening, openingOfAccount(b, account));
  return opening;
}

void describeChosenBudget(LibraryState& state) {
  Build b(state, Variant::Main);
  describeBudget(b);
}

}  // namespace brnx6
