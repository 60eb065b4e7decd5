/*
 * Folds budget rows into QPGMD, one row per account and break key. The statement is composed
 * first, the key builder is then prepared from the criteria as composing left them, and the runner
 * hands each fetched row to the step, which adds to a matching row or appends one. The preparation
 * must stay between the other two.
 */
#include "engine/budget_builder.h"

#include "engine/rows.h"
#include "engine/runner.h"
#include "engine/statements.h"
#include "runtime/money.h"

namespace brnx6 {

void budgetRowStep(Build& b) {
  auto& s = b.S;
  const SqlRow& w = b.fetched;
  const double value = w.number(4);
  const long m =
      b.monthlyComparison == 1 ? (b.startPeriod(w.text(2), w.text(3)) ? 1 : 2) : toLong(w.text(3));
  // "Presupuesto Acumulado" fills the arrays only with the months inside the period; VALOR still
  // takes every row of the years read.
  const double v = b.budgetMode == 1 && b.outsideThePeriod(w.text(2), w.text(3)) ? 0 : value;
  // With ANO_I 2024 in mode 2, a row of 2025 goes to VR_RUBRO2 and one of 2024 to VR_RUBRO; the
  // other modes put every row in VR_RUBRO.
  const int y = b.budgetMode == 2 && !(w.text(2) == s.GLO.ANO_I) ? 2 : 1;
  const bool secondYear = b.budgetMode == 2 && y == 2;

  loadBreakKeyRecord(s.REF, w, 5);
  b.keys.build(s);

  auto& q = s.QPGMD;
  q->CUENTA = w.text(1);
  q->RMPTO.assignStored(s.REF.RMPTO.str());
  std::size_t pos = 0;
  if (QPGMDRow* row = b.pgmd.find<&QPGMDRow::CUENTA, &QPGMDRow::RMPTO>(pos)) {
    addMoney(row->VALOR, value);
    addMovementToSlot(secondYear ? row->VR_RUBRO2 : row->VR_RUBRO, m, v);
    return;
  }
  q.clear();
  q->CUENTA = w.text(1);
  q->ANO = w.text(2);
  q->MES = w.text(3);
  q->VALOR = value;
  setDimensions(q.buffer(), w, 5);
  q->NOMCUENTA = w.text(16);
  q->TIPO_CUE = firstLetter(w.text(17));
  q->RMPTO.assignStored(s.REF.RMPTO.str());
  addMovementToSlot(secondYear ? q->VR_RUBRO2 : q->VR_RUBRO, m, v);
  b.pgmd.add<&QPGMDRow::CUENTA, &QPGMDRow::RMPTO>(pos);
}

void runBudget(Build& b) {
  composeBudget(b);
  b.keys.prepare(b.S);
  runStatement(b, Runner::Budget, budgetRowStep);
}

}  // namespace brnx6
