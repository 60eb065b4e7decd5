// The totals sets of a build (QSAC, QREF, QPRO, QCBT ...) receive one update per row read, and a
// statement may return a million rows for a few thousand totals. While a statement is read, an
// accumulator keeps the rows it has found or created decoded, found by their key fields through a
// hash map, and writes them to their queue when the statement ends: the queue then holds exactly
// what finding, replacing and appending every row in it would have left, in the same order, at a
// fraction of the cost of encoding a whole row for every update.
//
// Rows not yet held are looked up in the queue itself, so rows left by an earlier statement of the
// build are found and updated. Between statements, and whenever a builder reads a set through
// its queue, the accumulator must be flushed first.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/queue.h"

namespace brnx6 {

template <class Row>
class Accumulator {
 public:
  explicit Accumulator(Queue<Row>& queue) : q_(queue) {}
  Accumulator(const Accumulator&) = delete;
  Accumulator& operator=(const Accumulator&) = delete;

  // The row whose fields M... equal those in the queue's buffer, or null (the buffer then keeps
  // its values, as after a failed find). `position` receives the row's place in the queue, which
  // a row created during the statement will take when it is written.
  template <auto... M>
  Row* find(std::size_t& position) {
    keyOf<M...>(q_.buffer());
    if (const auto it = index_.find(key_); it != index_.end()) {
      position = entries_[it->second].position;
      return &entries_[it->second].row;
    }
    if (!q_.template find<M...>()) return nullptr;
    position = q_.pointer();
    return &hold(position, false);
  }

  // Appends the queue's buffer as a new row, found by its fields M... from now on.
  template <auto... M>
  Row& add(std::size_t& position) {
    keyOf<M...>(q_.buffer());
    position = q_.records() + added_ + 1;
    ++added_;
    return hold(position, true);
  }

  // Writes every row held to the queue, replacing the rows found there and appending the new ones
  // in the order they were created, and forgets them.
  void flush() {
    for (const Entry& e : entries_) {
      if (e.created) continue;
      q_.get(e.position);
      q_.buffer() = e.row;
      q_.put();
    }
    for (const Entry& e : entries_) {
      if (!e.created) continue;
      q_.buffer() = e.row;
      q_.add();
    }
    entries_.clear();
    index_.clear();
    added_ = 0;
  }

 private:
  struct Entry {
    Row row;
    std::size_t position;
    bool created;
  };

  Row& hold(std::size_t position, bool created) {
    index_.emplace(key_, static_cast<std::uint32_t>(entries_.size()));
    entries_.push_back({q_.buffer(), position, created});
    return entries_.back().row;
  }

  // The key fields as one text: each value's length, then its characters.
  template <auto... M>
  void keyOf(const Row& r) {
    key_.clear();
    (appendPart((r.*M).str()), ...);
  }
  void appendPart(const std::string& v) {
    const auto n = static_cast<std::uint32_t>(v.size());
    key_.append(reinterpret_cast<const char*>(&n), sizeof n);
    key_ += v;
  }

  Queue<Row>& q_;
  std::vector<Entry> entries_;
  std::unordered_map<std::string, std::uint32_t> index_;
  std::string key_;
  std::size_t added_ = 0;
};

}  // namespace brnx6
