// Whole-queue access for the window's small queues (the criteria, the caches it looks names up
// in): every row in order as values, and a queue refilled from values. Both leave the queue's
// record buffer as it was, so a caller's buffer survives a look at the rows.
#pragma once

#include <vector>

#include "runtime/queue.h"

namespace brnx6 {

template <class Row>
std::vector<Row> rowsOf(Queue<Row>& queue) {
  const Row kept = queue.buffer();
  std::vector<Row> rows;
  rows.reserve(queue.records());
  for (std::size_t pos = 1; queue.get(pos); ++pos) rows.push_back(queue.buffer());
  queue.buffer() = kept;
  return rows;
}

template <class Row>
void setRows(Queue<Row>& queue, const std::vector<Row>& rows) {
  const Row kept = queue.buffer();
  queue.free();
  for (const Row& row : rows) {
    queue.buffer() = row;
    queue.add();
  }
  queue.buffer() = kept;
}

}  // namespace brnx6
