/*
 * Holds two build entry points and the step that recomputes a build's debits and credits. The
 * entry points only hand runBuild the state and a Variant, so their differences lie in how that
 * value is acted on. The step works in three passes over the build's shared sets: it clears the
 * totals in QSAC, posts each QMCH row to the QSAC row with the same CUENTA and RMPTO, then
 * rebuilds QSAC from its detail rows.
 */
#include "engine/variants.h"

#include <vector>

#include "engine/dispatcher.h"
#include "engine/rows.h"
#include "runtime/money.h"

namespace brnx6 {

void CrearQSAC_COPY(LibraryState& state) {
  runBuild(state, Variant::Copy);
}

void CrearQSAC_NEW(LibraryState& state) {
  runBuild(state, Variant::New);
}

void rebuildFromMovements(Build& b) {
  auto& s = b.S;
  // Cleared before posting because movements are added on top; figures left here would count
  // twice. SALDOINICIAL is not touched.
  for (std::size_t pos = 1; pos <= s.QSAC.records(); ++pos) {
    s.QSAC.get(pos);
    s.QSAC->DEBITOS = 0;
    s.QSAC->CREDITOS = 0;
    s.QSAC.put();
  }
  const std::size_t movements = s.QMCH.records();
  for (std::size_t pos = 1; pos <= movements; ++pos) {
    s.QMCH.get(pos);
    const QMCHRow& m = s.QMCH.buffer();
    const bool debit = isDebit(m.TIPO);
    auto& q = s.QSAC;
    q->CUENTA = m.CUENTA.str();
    q->RMPTO = m.RMPTO.str();
    // The key is put in the buffer first because the search reads it there. With no match the row
    // starts from clear(), so nothing of the previous row leaks in. A debit of 100 then a credit
    // of 30 on one key give one row: the first adds it, the second finds it.
    if (!q.find<&QSACRow::CUENTA, &QSACRow::RMPTO>()) {
      q.clear();
      q->CUENTA = m.CUENTA.str();
      q->ANO = m.ANO.str();
      q->MES = m.MES.str();
      copyDimensions(q.buffer(), m);
      q->NOMCUENTA = m.NOMCUENTA.str();
      q->RMPTO = m.RMPTO.str();
      (debit ? q->DEBITOS : q->CREDITOS) = m.VALOR;
      q->TIPO_CUE = "D";
      q.add();
      continue;
    }
    addMoney(debit ? q->DEBITOS : q->CREDITOS, m.VALOR);
    q->TIPO_CUE = "D";
    q.put();
  }
  // Only detail accounts stay: summary rows come from the roll-up alone.
  std::vector<QSACRow> kept;
  // Rows are copied out before free() empties the set, then added back in their old order. A
  // lower-case "d" also counts as detail.
  for (std::size_t pos = 1; pos <= s.QSAC.records(); ++pos) {
    s.QSAC.get(pos);
    if (upper(s.QSAC->TIPO_CUE) == "D") kept.push_back(s.QSAC.buffer());
  }
  s.QSAC.free();
  for (const QSACRow& row : kept) {
    s.QSAC.buffer() = row;
    s.QSAC.add();
  }
}

}  // namespace brnx6
