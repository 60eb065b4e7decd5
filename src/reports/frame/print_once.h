// The header-once rule of the ledgers: a totals set holds one row per account, third party,
// voucher or the like and break key, and the row's header prints before the first line under it,
// once for the whole report.
#pragma once

#include "runtime/queue.h"

namespace brnx6 {

// When the set holds the row that its buffer keys by `Keys` and that row's header has not printed
// yet (its ESTADO is not "1"), `print` prints the header from the row and the row is marked
// printed. Returns whether it printed.
template <auto... Keys, class Row, class Print>
bool printOnce(Queue<Row>& totals, Print print) {
  if (!totals.template find<Keys...>() || totals->ESTADO == "1") return false;
  print(totals.buffer());
  totals->ESTADO = "1";
  totals.put();
  return true;
}

}  // namespace brnx6
