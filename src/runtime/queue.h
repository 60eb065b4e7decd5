// In-memory queues: ordered tables of records of one layout, worked through a record buffer.
//
// A queue type is a row struct whose fields are texts with widths, numbers and DIM(12) arrays,
// and which lists its fields once:
//
//   struct QREFRow {
//     CString<5> ANO;
//     CString<121> RMPTO;
//     double DEBITOS = 0;
//     static const FieldList<QREFRow>& fields();   // { field<&QREFRow::ANO>("ANO"), ... }
//   };
//   Queue<QREFRow> QREF;
//   QREF.clear(); QREF->RMPTO = "01,ADM"; QREF.add();
//   if (QREF.find<&QREFRow::RMPTO>()) { QREF->DEBITOS += 10; QREF.put(); }
//
// Rows are kept encoded, one compact run of bytes each: a bit per field tells which fields hold a
// value, and only those are written, so that an empty text or a zero number costs one bit,
// because the movement set carries about seventy fields of which a builder fills a fifth, and a
// large company has a million movement lines. The runs lie one after the other in
// large blocks of the queue's own (an arena), not in an allocation each.
//
// Finding by key costs O(1) on average: each key used in a find gets a hash index, built on its
// first use and kept right across appends and replaces; a sort or a free drops the indexes, and
// the next find rebuilds them. The index answers the first row in the current order whose key
// fields equal the buffer's, as the builders expect after a sort.
#pragma once

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "runtime/dates.h"
#include "runtime/dim.h"
#include "runtime/text.h"

namespace brnx6 {

namespace queue_detail {

// How a field is laid out in an encoded row, so that reading past it needs no call of its codec.
// Custom: only the field's own skip function knows.
enum class Wire : std::uint8_t { Custom, Text, Real, Varint, TwoVarints, RealDim };

class Writer {
 public:
  void reset() { buf_.clear(); }
  void byte(std::uint8_t b) { buf_.push_back(static_cast<char>(b)); }
  void varint(std::uint64_t v) {
    while (v >= 0x80) {
      byte(static_cast<std::uint8_t>(v | 0x80));
      v >>= 7;
    }
    byte(static_cast<std::uint8_t>(v));
  }
  void signedVarint(std::int64_t v) {
    varint((static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63));
  }
  void raw(const void* p, std::size_t n) { buf_.append(static_cast<const char*>(p), n); }
  void real(double v) {
    if (v == 0) {  // also folds -0.0 into 0
      byte(0);
      return;
    }
    byte(1);
    raw(&v, sizeof v);
  }
  const std::string& bytes() const { return buf_; }
  std::size_t size() const { return buf_.size(); }
  // Drops what was written after the first n bytes.
  void truncate(std::size_t n) { buf_.resize(n); }
  // Sets bits in a byte already written.
  void mark(std::size_t at, std::uint8_t bits) {
    buf_[at] = static_cast<char>(static_cast<std::uint8_t>(buf_[at]) | bits);
  }
  // The bytes written from `from` on.
  std::string_view since(std::size_t from) const { return std::string_view(buf_).substr(from); }

 private:
  std::string buf_;
};

class Reader {
 public:
  explicit Reader(const std::uint8_t* p) : p_(p) {}
  std::uint8_t byte() { return *p_++; }
  std::uint64_t varint() {
    std::uint64_t v = 0;
    int shift = 0;
    for (;;) {
      const std::uint8_t b = byte();
      v |= static_cast<std::uint64_t>(b & 0x7F) << shift;
      if (!(b & 0x80)) return v;
      shift += 7;
    }
  }
  std::int64_t signedVarint() {
    const std::uint64_t u = varint();
    return static_cast<std::int64_t>((u >> 1) ^ (~(u & 1) + 1));
  }
  std::string_view text() {
    const auto n = static_cast<std::size_t>(varint());
    std::string_view s(reinterpret_cast<const char*>(p_), n);
    p_ += n;
    return s;
  }
  double real() {
    if (byte() == 0) return 0;
    double v;
    std::memcpy(&v, p_, sizeof v);
    p_ += sizeof v;
    return v;
  }
  const std::uint8_t* position() const { return p_; }

  // Reads past one field of a known layout.
  void skip(Wire wire) {
    switch (wire) {
      case Wire::Text:
        p_ += varint();
        return;
      case Wire::Real:
        if (byte() != 0) p_ += sizeof(double);
        return;
      case Wire::Varint:
        varint();
        return;
      case Wire::TwoVarints:
        varint();
        varint();
        return;
      case Wire::RealDim:
        p_ += sizeof(double) * static_cast<std::size_t>(std::popcount(varint()));
        return;
      case Wire::Custom:
        return;
    }
  }

 private:
  const std::uint8_t* p_;
};

// One value of a sort key, pointing into an encoded row.
struct SortPart {
  const char* text = nullptr;  // null for a number
  std::uint32_t length = 0;
  double number = 0;
};

inline int compareParts(const SortPart& a, const SortPart& b) {
  if (a.text || b.text) {
    const std::string_view x(a.text ? a.text : "", a.length), y(b.text ? b.text : "", b.length);
    const int c = x.compare(y);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
  }
  return a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
}

// Appends a sort key part whose bytes compare as compareParts() orders the values: a text as its
// bytes, each NUL written as 00 01, and 00 00 at its end (so a shorter text sorts first); a
// number as the 8 bytes of its ordered bit pattern, 0 and -0 alike. A descending part has every
// byte inverted, which reverses its order because no part is the beginning of another.
inline void appendSortKey(std::string& out, const SortPart& p, bool descending) {
  const std::size_t start = out.size();
  if (p.text) {
    std::string_view rest(p.text, p.length);
    for (auto nul = rest.find('\0'); nul != std::string_view::npos; nul = rest.find('\0')) {
      out.append(rest.data(), nul + 1);
      out += '\x01';
      rest.remove_prefix(nul + 1);
    }
    out.append(rest);
    out.append(2, '\0');
  } else {
    const double v = p.number == 0 ? 0.0 : p.number;
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    bits = (bits >> 63) ? ~bits : bits | (std::uint64_t{1} << 63);
    char bytes[8];
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<char>(bits >> (56 - 8 * i));
    out.append(bytes, sizeof bytes);
  }
  if (descending)
    for (std::size_t i = start; i < out.size(); ++i) out[i] = static_cast<char>(~out[i]);
}

// The memory of a queue's rows: blocks that grow from 64 KiB to 4 MiB as the queue grows, handed
// out front to back and given back all at once.
class RowArena {
 public:
  RowArena() = default;
  RowArena(RowArena&& other) noexcept { *this = std::move(other); }
  RowArena& operator=(RowArena&& other) noexcept {
    blocks_ = std::move(other.blocks_);
    next_ = std::exchange(other.next_, nullptr);
    left_ = std::exchange(other.left_, 0);
    blockSize_ = std::exchange(other.blockSize_, kFirstBlock);
    other.blocks_.clear();
    return *this;
  }

  std::uint8_t* allocate(std::size_t n) {
    if (n > left_) {
      const std::size_t size = std::max(n, blockSize_);
      blockSize_ = std::min(blockSize_ * 2, kLargestBlock);
      blocks_.push_back(std::make_unique_for_overwrite<std::uint8_t[]>(size));
      next_ = blocks_.back().get();
      left_ = size;
    }
    std::uint8_t* p = next_;
    next_ += n;
    left_ -= n;
    return p;
  }

  void clear() {
    blocks_.clear();
    blocks_.shrink_to_fit();
    next_ = nullptr;
    left_ = 0;
    blockSize_ = kFirstBlock;
  }

 private:
  static constexpr std::size_t kFirstBlock = std::size_t{64} << 10;
  static constexpr std::size_t kLargestBlock = std::size_t{4} << 20;
  std::vector<std::unique_ptr<std::uint8_t[]>> blocks_;
  std::uint8_t* next_ = nullptr;
  std::size_t left_ = 0;
  std::size_t blockSize_ = kFirstBlock;
};

template <class T, class = void>
struct Codec;

template <std::size_t M>
struct Codec<BoundedText<M>> {
  // The queue reaches the text of a field directly (Queue::textAt), which needs the field to be
  // nothing but its std::string.
  static_assert(std::is_standard_layout_v<BoundedText<M>> &&
                sizeof(BoundedText<M>) == sizeof(std::string));
  static constexpr bool kSortable = true;
  static constexpr Wire kWire = Wire::Text;
  static void encode(const BoundedText<M>& v, Writer& w) {
    w.varint(v.str().size());
    w.raw(v.str().data(), v.str().size());
  }
  static void decode(Reader& r, BoundedText<M>& v) { v.assignStored(r.text()); }
  static void skip(Reader& r) { r.text(); }
  static SortPart part(Reader& r) {
    const auto s = r.text();
    return {s.data(), static_cast<std::uint32_t>(s.size()), 0};
  }
  static void reset(BoundedText<M>& v) { v.clear(); }
};

template <>
struct Codec<double> {
  static constexpr bool kSortable = true;
  static constexpr Wire kWire = Wire::Real;
  static void encode(double v, Writer& w) { w.real(v); }
  static void decode(Reader& r, double& v) { v = r.real(); }
  static void skip(Reader& r) { r.real(); }
  static SortPart part(Reader& r) { return {nullptr, 0, r.real()}; }
  static void reset(double& v) { v = 0; }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_integral_v<T>>> {
  static constexpr bool kSortable = true;
  static constexpr Wire kWire = Wire::Varint;
  static void encode(T v, Writer& w) { w.signedVarint(static_cast<std::int64_t>(v)); }
  static void decode(Reader& r, T& v) { v = static_cast<T>(r.signedVarint()); }
  static void skip(Reader& r) { r.varint(); }
  static SortPart part(Reader& r) { return {nullptr, 0, static_cast<double>(r.signedVarint())}; }
  static void reset(T& v) { v = 0; }
};

template <>
struct Codec<DateTime> {
  static constexpr bool kSortable = true;
  static constexpr Wire kWire = Wire::TwoVarints;
  static void encode(const DateTime& v, Writer& w) {
    w.signedVarint(v.date);
    w.signedVarint(v.time);
  }
  static void decode(Reader& r, DateTime& v) {
    v.date = static_cast<Date>(r.signedVarint());
    v.time = static_cast<Time>(r.signedVarint());
  }
  static void skip(Reader& r) {
    r.varint();
    r.varint();
  }
  static SortPart part(Reader& r) {
    const double d = static_cast<double>(r.signedVarint());
    const double t = static_cast<double>(r.signedVarint());
    return {nullptr, 0, d * 1e8 + t};  // a time is below 8640002
  }
  static void reset(DateTime& v) { v = {}; }
};

// DIM(12) of reals: a mask of the elements that are not 0, then those elements.
template <std::size_t N>
struct Codec<Dim<double, N>> {
  static_assert(N <= 64);
  static constexpr bool kSortable = false;
  static constexpr Wire kWire = Wire::RealDim;
  static void encode(const Dim<double, N>& v, Writer& w) {
    std::uint64_t mask = 0;
    for (std::size_t i = 1; i <= N; ++i)
      if (v[i] != 0) mask |= std::uint64_t{1} << (i - 1);
    w.varint(mask);
    for (std::size_t i = 1; i <= N; ++i)
      if (v[i] != 0) w.raw(&v[i], sizeof(double));
  }
  static void decode(Reader& r, Dim<double, N>& v) {
    const std::uint64_t mask = r.varint();
    for (std::size_t i = 1; i <= N; ++i) {
      if (mask & (std::uint64_t{1} << (i - 1))) {
        std::memcpy(&v[i], r.position(), sizeof(double));
        skipBytes(r, sizeof(double));
      } else {
        v[i] = 0;
      }
    }
  }
  static void skip(Reader& r) {
    const std::uint64_t mask = r.varint();
    for (std::size_t i = 0; i < N; ++i)
      if (mask & (std::uint64_t{1} << i)) skipBytes(r, sizeof(double));
  }
  static SortPart part(Reader& r) {
    skip(r);
    return {};
  }
  static void reset(Dim<double, N>& v) { v.clear(); }

 private:
  static void skipBytes(Reader& r, std::size_t n) {
    for (std::size_t k = 0; k < n; ++k) r.byte();
  }
};

template <class>
struct MemberTraits;
template <class C, class T>
struct MemberTraits<T C::*> {
  using Class = C;
  using Type = T;
};

template <class Row>
const Row& probe() {
  static const Row row{};
  return row;
}

template <auto M>
std::size_t memberOffset() {
  using Row = typename MemberTraits<decltype(M)>::Class;
  const Row& r = probe<Row>();
  return static_cast<std::size_t>(reinterpret_cast<const char*>(&(r.*M)) -
                                  reinterpret_cast<const char*>(&r));
}

}  // namespace queue_detail

// One field of a row layout: its name and how it is stored.
template <class Row>
struct Field {
  std::string_view name;
  std::size_t offset = 0;  // of the member in Row; identifies the field for keys given as members
  bool sortable = true;
  queue_detail::Wire wire = queue_detail::Wire::Custom;  // how skip() reads past it
  void (*encode)(const Row&, queue_detail::Writer&) = nullptr;
  void (*decode)(queue_detail::Reader&, Row&) = nullptr;
  void (*skip)(queue_detail::Reader&) = nullptr;
  queue_detail::SortPart (*part)(queue_detail::Reader&) = nullptr;
  void (*reset)(Row&) = nullptr;
};

template <class Row>
using FieldList = std::vector<Field<Row>>;

// The entry of member M in its row's field list: field<&QSACRow::CUENTA>("CUENTA").
template <auto M>
Field<typename queue_detail::MemberTraits<decltype(M)>::Class> field(std::string_view name) {
  using Row = typename queue_detail::MemberTraits<decltype(M)>::Class;
  using T = typename queue_detail::MemberTraits<decltype(M)>::Type;
  using C = queue_detail::Codec<T>;
  Field<Row> f;
  f.name = name;
  f.offset = queue_detail::memberOffset<M>();
  f.sortable = C::kSortable;
  f.wire = C::kWire;
  f.encode = [](const Row& r, queue_detail::Writer& w) { C::encode(r.*M, w); };
  f.decode = [](queue_detail::Reader& rd, Row& r) { C::decode(rd, r.*M); };
  f.skip = [](queue_detail::Reader& rd) { C::skip(rd); };
  f.part = [](queue_detail::Reader& rd) { return C::part(rd); };
  f.reset = [](Row& r) { C::reset(r.*M); };
  return f;
}

template <class Row>
class Queue {
 public:
  Queue() { reset(); }
  Queue(const Queue&) = delete;
  Queue& operator=(const Queue&) = delete;
  Queue(Queue&&) noexcept = default;
  Queue& operator=(Queue&&) noexcept = default;

  // The record buffer.
  Row* operator->() { return &buffer_; }
  const Row* operator->() const { return &buffer_; }
  Row& buffer() { return buffer_; }
  const Row& buffer() const { return buffer_; }

  // Empties the buffer: texts empty, numbers 0.
  void clear() { reset(); }

  // Appends the buffer as a new last row; it becomes the row last read.
  void add() {
    const auto pos = static_cast<std::uint32_t>(rows_.size());
    encodeBuffer();
    const std::string& bytes = writer_.bytes();
    std::uint8_t* row = arena_.allocate(bytes.size());
    std::memcpy(row, bytes.data(), bytes.size());
    rows_.push_back(row);
    sizes_.push_back(static_cast<std::uint32_t>(bytes.size()));
    current_ = rows_.size();
    sortedBy_.clear();
    for (auto& ix : indexes_)
      if (ix->valid) ix->link(pos, hashOf(row, *ix));
  }

  // Reads row `pos` (1-based) into the buffer. Out of range: false, buffer untouched.
  bool get(std::size_t pos) {
    if (pos < 1 || pos > rows_.size()) return false;
    prefetchAfter(pos);
    decodeRow(rows_[pos - 1]);
    current_ = pos;
    return true;
  }

  // Reads row `pos` (1-based) into `row`, the buffer and the row last read left as they are: on
  // any number of threads at once while nothing changes the queue. Out of range: false.
  bool read(std::size_t pos, Row& row) const {
    if (pos < 1 || pos > rows_.size()) return false;
    prefetchAfter(pos);
    decodeRow(rows_[pos - 1], row);
    return true;
  }

  // Replaces the row last read (or added) with the buffer. False when no row was read.
  bool put() {
    if (current_ < 1 || current_ > rows_.size()) {
      assert(!"put() without a row read");
      return false;
    }
    const auto pos = static_cast<std::uint32_t>(current_ - 1);
    encodeBuffer();
    const std::string fresh = writer_.bytes();
    sortedBy_.clear();
    const auto* freshRow = reinterpret_cast<const std::uint8_t*>(fresh.data());
    for (auto& ix : indexes_) {
      if (!ix->valid) continue;
      const std::uint64_t before = hashOf(rows_[pos], *ix);
      const std::uint64_t after = hashOf(freshRow, *ix);
      if (before != after) {
        ix->unlink(pos, before);
        ix->link(pos, after);
      }
    }
    // A row that grows moves to the end of the arena; its old bytes stay unused until the queue
    // is freed.
    if (fresh.size() > sizes_[pos]) rows_[pos] = arena_.allocate(fresh.size());
    std::memcpy(rows_[pos], fresh.data(), fresh.size());
    sizes_[pos] = static_cast<std::uint32_t>(fresh.size());
    return true;
  }

  // Reads into the buffer the first row, in the current order, whose fields M... equal the
  // buffer's. Not found: false, and the buffer keeps its values.
  template <auto... M>
  bool find() {
    static const std::vector<std::uint16_t> key = resolve({queue_detail::memberOffset<M>()...});
    return findBy(key);
  }

  // The same with the key fields named ("CUENTA", "RMPTO").
  bool find(std::initializer_list<std::string_view> names) { return findBy(resolve(names)); }

  // Sorts ascending by fields M..., stable: rows with equal keys keep their order.
  template <auto... M>
  void sort() {
    static const std::vector<std::uint16_t> order =
        fieldIndexes({queue_detail::memberOffset<M>()...});
    sortBy(order, std::vector<bool>(order.size(), false));
  }

  // Sorts by a list of field names separated by commas; a name may carry the queue's prefix
  // ("QSAC:CUENTA") and a leading "+" (ascending, the default) or "-" (descending).
  void sort(std::string_view fieldList) {
    std::vector<std::uint16_t> order;
    std::vector<bool> descending;
    std::size_t start = 0;
    while (start <= fieldList.size()) {
      auto end = fieldList.find(',', start);
      if (end == std::string_view::npos) end = fieldList.size();
      std::string_view name = trim(fieldList.substr(start, end - start));
      start = end + 1;
      if (name.empty()) continue;
      bool desc = false;
      if (name.front() == '+' || name.front() == '-') {
        desc = name.front() == '-';
        name = trim(name.substr(1));
      }
      if (const auto colon = name.find(':'); colon != std::string_view::npos)
        name = name.substr(colon + 1);
      order.push_back(indexOf(name));
      descending.push_back(desc);
    }
    sortBy(order, descending);
  }

  std::size_t records() const { return rows_.size(); }

  // Position of the row last read or added, 0 when none.
  std::size_t pointer() const { return current_; }

  // Removes every row; the buffer keeps its values.
  void free() {
    rows_.clear();
    rows_.shrink_to_fit();
    sizes_.clear();
    sizes_.shrink_to_fit();
    arena_.clear();
    indexes_.clear();
    sortedBy_.clear();
    current_ = 0;
  }

  static const FieldList<Row>& fields() { return Row::fields(); }

 private:
  static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

  // Rows with the same key hash, linked in position order.
  struct Index {
    std::vector<std::uint16_t> fields;  // ascending field numbers
    bool valid = false;
    struct Chain {
      std::uint32_t head, tail;
    };
    std::unordered_map<std::uint64_t, Chain> chains;
    std::vector<std::uint32_t> next;  // per row: next row of its chain

    void link(std::uint32_t pos, std::uint64_t h) {
      if (next.size() <= pos) next.resize(pos + 1, kNone);
      next[pos] = kNone;
      auto [it, fresh] = chains.try_emplace(h, Chain{pos, pos});
      if (fresh) return;
      Chain& c = it->second;
      if (pos > c.tail) {
        next[c.tail] = pos;
        c.tail = pos;
      } else if (pos < c.head) {
        next[pos] = c.head;
        c.head = pos;
      } else {
        std::uint32_t at = c.head;
        while (next[at] != kNone && next[at] < pos) at = next[at];
        next[pos] = next[at];
        next[at] = pos;
      }
    }
    void unlink(std::uint32_t pos, std::uint64_t h) {
      auto it = chains.find(h);
      if (it == chains.end()) return;
      Chain& c = it->second;
      if (c.head == pos) {
        if (c.tail == pos) {
          chains.erase(it);
          return;
        }
        c.head = next[pos];
        return;
      }
      std::uint32_t at = c.head;
      while (next[at] != kNone && next[at] != pos) at = next[at];
      if (next[at] != pos) return;
      next[at] = next[pos];
      if (c.tail == pos) c.tail = at;
    }
  };

  // Texts and reals, most fields of a row, are emptied, written and read here directly; every
  // other field through its codec. Calling seventy different codec functions for every row costs
  // more than the work they do.
  static std::string& textAt(Row& r, const Field<Row>& f) {
    return *reinterpret_cast<std::string*>(reinterpret_cast<char*>(&r) + f.offset);
  }
  static const std::string& textAt(const Row& r, const Field<Row>& f) {
    return *reinterpret_cast<const std::string*>(reinterpret_cast<const char*>(&r) + f.offset);
  }
  static double realAt(const Row& r, const Field<Row>& f) {
    double v;
    std::memcpy(&v, reinterpret_cast<const char*>(&r) + f.offset, sizeof v);
    return v;
  }
  static void setRealAt(Row& r, const Field<Row>& f, double v) {
    std::memcpy(reinterpret_cast<char*>(&r) + f.offset, &v, sizeof v);
  }

  void reset() {
    for (const auto& f : fields()) {
      if (f.wire == queue_detail::Wire::Text) {
        textAt(buffer_, f).clear();
      } else if (f.wire == queue_detail::Wire::Real) {
        setRealAt(buffer_, f, 0);
      } else {
        f.reset(buffer_);
      }
    }
  }

  // A row is stored as a bitmap of the fields that hold a value, one bit a field, followed by
  // the encodings of those fields in layout order. A field holds no value when its encoding is
  // that of its cleared value (an empty text, a zero number): such a field costs its bit alone,
  // and reads back cleared.
  static std::size_t maskBytes() {
    static const std::size_t n = (fields().size() + 7) / 8;
    return n;
  }
  static bool present(const std::uint8_t* block, std::size_t i) {
    return (block[i >> 3] >> (i & 7)) & 1u;
  }
  // The encoding of each field's cleared value: what an absent field stands for in keys and
  // sorts.
  static const std::vector<std::string>& clearedEncodings() {
    static const std::vector<std::string> encodings = [] {
      std::vector<std::string> e;
      for (const auto& f : fields()) {
        Row r{};
        f.reset(r);
        queue_detail::Writer w;
        f.encode(r, w);
        e.push_back(w.bytes());
      }
      return e;
    }();
    return encodings;
  }

  void encodeField(const Field<Row>& f) {
    if (f.wire == queue_detail::Wire::Text) {
      const std::string& t = textAt(buffer_, f);
      writer_.varint(t.size());
      writer_.raw(t.data(), t.size());
    } else if (f.wire == queue_detail::Wire::Real) {
      writer_.real(realAt(buffer_, f));
    } else {
      f.encode(buffer_, writer_);
    }
  }

  static void skipField(const Field<Row>& f, queue_detail::Reader& r) {
    if (f.wire == queue_detail::Wire::Custom) {
      f.skip(r);
    } else {
      r.skip(f.wire);
    }
  }

  // The buffer encoded into writer_: the bitmap, then the fields that hold a value.
  void encodeBuffer() {
    writer_.reset();
    const auto& fl = fields();
    const auto& cleared = clearedEncodings();
    for (std::size_t b = 0; b < maskBytes(); ++b) writer_.byte(0);
    for (std::size_t i = 0; i < fl.size(); ++i) {
      const Field<Row>& f = fl[i];
      if (f.wire == queue_detail::Wire::Text) {
        if (textAt(buffer_, f).empty()) continue;
      } else if (f.wire == queue_detail::Wire::Real) {
        if (realAt(buffer_, f) == 0) continue;
      }
      const std::size_t at = writer_.size();
      encodeField(f);
      if (writer_.since(at) == cleared[i]) {
        writer_.truncate(at);
        continue;
      }
      writer_.mark(i >> 3, static_cast<std::uint8_t>(1u << (i & 7)));
    }
  }

  void decodeRow(const std::uint8_t* block) { decodeRow(block, buffer_); }

  // After a sort the rows lie in the arena in the order they were added, not in the order they
  // are read: a walk through them would wait on memory at every row. Reading row `pos` asks for
  // the bytes of a row a few places further on, which are there by the time it is read.
  void prefetchAfter(std::size_t pos) const {
    constexpr std::size_t kAhead = 6;
    if (pos + kAhead > rows_.size()) return;
    const std::uint8_t* next = rows_[pos + kAhead - 1];
    __builtin_prefetch(next);
    __builtin_prefetch(next + 64);
  }

  // The row's fields by how they are cleared: a row read back first clears them all, kind by
  // kind with no other test, then reads the few that hold a value, found by their bits.
  struct FieldKinds {
    std::vector<std::size_t> texts, reals;  // member offsets
    std::vector<std::size_t> others;        // field numbers
  };
  static const FieldKinds& fieldKinds() {
    static const FieldKinds kinds = [] {
      FieldKinds k;
      const auto& fl = fields();
      for (std::size_t i = 0; i < fl.size(); ++i) {
        if (fl[i].wire == queue_detail::Wire::Text) {
          k.texts.push_back(fl[i].offset);
        } else if (fl[i].wire == queue_detail::Wire::Real) {
          k.reals.push_back(fl[i].offset);
        } else {
          k.others.push_back(i);
        }
      }
      return k;
    }();
    return kinds;
  }

  static void decodeRow(const std::uint8_t* block, Row& row) {
    const auto& fl = fields();
    const FieldKinds& kinds = fieldKinds();
    char* base = reinterpret_cast<char*>(&row);
    for (const std::size_t offset : kinds.texts)
      reinterpret_cast<std::string*>(base + offset)->clear();
    for (const std::size_t offset : kinds.reals) std::memset(base + offset, 0, sizeof(double));
    for (const std::size_t i : kinds.others) fl[i].reset(row);
    queue_detail::Reader r(block + maskBytes());
    for (std::size_t byte = 0; byte < maskBytes(); ++byte) {
      for (unsigned bits = block[byte]; bits != 0; bits &= bits - 1) {
        const Field<Row>& f = fl[byte * 8 + static_cast<std::size_t>(std::countr_zero(bits))];
        if (f.wire == queue_detail::Wire::Text) {
          textAt(row, f).assign(r.text());
        } else if (f.wire == queue_detail::Wire::Real) {
          setRealAt(row, f, r.real());
        } else {
          f.decode(r, row);
        }
      }
    }
  }

  // The encoded key fields of a stored row, in field order; an absent field as its cleared
  // value's encoding, as bufferKey() writes it.
  std::string_view storedKey(const std::uint8_t* block, const std::vector<std::uint16_t>& key) {
    keyScratch_.clear();
    queue_detail::Reader r(block + maskBytes());
    const auto& fl = fields();
    std::size_t k = 0;
    for (std::uint16_t i = 0; k < key.size(); ++i) {
      if (!present(block, i)) {
        if (key[k] == i) {
          keyScratch_.append(clearedEncodings()[i]);
          ++k;
        }
        continue;
      }
      const std::uint8_t* start = r.position();
      skipField(fl[i], r);
      if (key[k] == i) {
        keyScratch_.append(reinterpret_cast<const char*>(start),
                           static_cast<std::size_t>(r.position() - start));
        ++k;
      }
    }
    return keyScratch_;
  }

  std::string bufferKey(const std::vector<std::uint16_t>& key) {
    writer_.reset();
    const auto& fl = fields();
    for (auto i : key) encodeField(fl[i]);
    return writer_.bytes();
  }

  static std::uint64_t hashBytes(std::string_view s) { return std::hash<std::string_view>{}(s); }

  std::uint64_t hashOf(const std::uint8_t* block, const Index& ix) {
    return hashBytes(storedKey(block, ix.fields));
  }

  Index& indexFor(const std::vector<std::uint16_t>& key) {
    for (auto& ix : indexes_)
      if (ix->fields == key) return *ix;
    indexes_.push_back(std::make_unique<Index>());
    indexes_.back()->fields = key;
    return *indexes_.back();
  }

  bool findBy(const std::vector<std::uint16_t>& key) {
    Index& ix = indexFor(key);
    if (!ix.valid) {
      ix.chains.clear();
      ix.next.assign(rows_.size(), kNone);
      ix.chains.reserve(rows_.size());
      for (std::uint32_t pos = 0; pos < rows_.size(); ++pos) ix.link(pos, hashOf(rows_[pos], ix));
      ix.valid = true;
    }
    const std::string wanted = bufferKey(key);
    const auto it = ix.chains.find(hashBytes(wanted));
    if (it == ix.chains.end()) return false;
    for (std::uint32_t pos = it->second.head; pos != kNone; pos = ix.next[pos]) {
      if (storedKey(rows_[pos], key) == wanted) {
        decodeRow(rows_[pos]);
        current_ = pos + 1;
        return true;
      }
    }
    return false;
  }

  void sortBy(const std::vector<std::uint16_t>& order, const std::vector<bool>& descending) {
    // Rows already sorted by these fields and more, and not changed since, are in this order
    // too: a stable sort by the first fields of the order they stand in leaves them where they
    // are.
    if (order.size() <= sortedBy_.size() &&
        std::equal(order.begin(), order.end(), sortedBy_.begin()) &&
        std::equal(descending.begin(), descending.end(), sortedDescending_.begin())) {
      current_ = 0;
      return;
    }
    const std::size_t n = rows_.size(), k = order.size();
    const auto& fl = fields();
    std::uint16_t last = 0;
    for (auto i : order) {
      if (!fl[i].sortable) throw std::logic_error("queue: cannot sort by an array field");
      last = std::max(last, i);
    }
    // Each row's key as one text that compares byte by byte as its fields do one after the other,
    // followed by the row's position, so that a plain sort of these texts is the stable sort by
    // the fields with one comparison of bytes per pair of rows. A large queue is cut into pieces
    // that build their keys and sort on threads of their own, and the sorted pieces are merged.
    const std::size_t pieces = n < kParallelSortRows ? 1 : sortThreads();
    const std::size_t chunk = (n + pieces - 1) / std::max<std::size_t>(pieces, 1);
    struct Piece {
      std::string keys;
      std::vector<std::size_t> starts;  // of each row's key in `keys`, and the end
    };
    std::vector<Piece> piece(pieces);
    // For each field up to the last one sorted by, the places it takes in the order.
    std::vector<std::vector<std::size_t>> placesOf(last + 1u);
    for (std::size_t j = 0; j < k; ++j) placesOf[order[j]].push_back(j);
    const auto key = [&](std::uint32_t row) {
      const Piece& p = piece[row / chunk];
      const std::size_t local = row % chunk;
      return std::string_view(p.keys.data() + p.starts[local],
                              p.starts[local + 1] - p.starts[local]);
    };
    // Each row's first 16 key bytes travel with it, so that most comparisons are two integer
    // comparisons instead of a visit to the key far away in memory; a tie compares the keys.
    struct Entry {
      std::uint64_t high, low;
      std::uint32_t row;
    };
    const auto before = [&](const Entry& a, const Entry& b) {
      if (a.high != b.high) return a.high < b.high;
      if (a.low != b.low) return a.low < b.low;
      return key(a.row) < key(b.row);
    };
    std::vector<Entry> perm(n);
    inPieces(pieces, [&](std::size_t at) {
      const std::size_t first = at * chunk, end = std::min(n, first + chunk);
      if (first >= end) return;
      Piece& p = piece[at];
      p.starts.reserve(end - first + 1);
      std::vector<queue_detail::SortPart> parts(k);
      const auto& cleared = clearedEncodings();
      for (std::size_t row = first; row < end; ++row) {
        const std::uint8_t* block = rows_[row];
        queue_detail::Reader r(block + maskBytes());
        for (std::uint16_t i = 0; i <= last; ++i) {
          const bool has = present(block, i);
          for (const std::size_t j : placesOf[i]) {
            queue_detail::Reader copy(
                has ? r.position() : reinterpret_cast<const std::uint8_t*>(cleared[i].data()));
            parts[j] = fl[i].part(copy);
          }
          if (has) skipField(fl[i], r);
        }
        p.starts.push_back(p.keys.size());
        for (std::size_t j = 0; j < k; ++j)
          queue_detail::appendSortKey(p.keys, parts[j], descending[j]);
        const char position[4] = {static_cast<char>(row >> 24), static_cast<char>(row >> 16),
                                  static_cast<char>(row >> 8), static_cast<char>(row)};
        p.keys.append(position, sizeof position);
        if (row == first) p.keys.reserve(p.keys.size() * (end - first) * 5 / 4);
      }
      p.starts.push_back(p.keys.size());
      for (std::size_t row = first; row < end; ++row) {
        const auto i = static_cast<std::uint32_t>(row);
        const std::string_view kv = key(i);
        std::uint64_t words[2] = {0, 0};
        for (std::size_t b = 0; b < 16 && b < kv.size(); ++b) {
          words[b / 8] |= std::uint64_t{static_cast<unsigned char>(kv[b])} << (56 - 8 * (b % 8));
        }
        perm[row] = {words[0], words[1], i};
      }
      std::sort(perm.begin() + first, perm.begin() + end, before);
    });
    for (std::size_t width = chunk; width < n; width *= 2) {
      const std::size_t pairs = (n + 2 * width - 1) / (2 * width);
      inPieces(pairs, [&](std::size_t at) {
        const std::size_t first = at * 2 * width;
        const std::size_t middle = std::min(n, first + width), end = std::min(n, first + 2 * width);
        if (middle < end)
          std::inplace_merge(perm.begin() + first, perm.begin() + middle, perm.begin() + end,
                             before);
      });
    }
    // The keys are done with before the rows' new order is written out.
    std::vector<Piece>().swap(piece);
    std::vector<std::uint8_t*> sorted;
    std::vector<std::uint32_t> sizes;
    sorted.reserve(n);
    sizes.reserve(n);
    for (const Entry& e : perm) {
      sorted.push_back(rows_[e.row]);
      sizes.push_back(sizes_[e.row]);
    }
    rows_ = std::move(sorted);
    sizes_ = std::move(sizes);
    indexes_.clear();
    current_ = 0;
    sortedBy_ = order;
    sortedDescending_ = descending;
  }

  // Queues of more rows than this sort on several threads.
  static constexpr std::size_t kParallelSortRows = 1u << 16;

  static std::size_t sortThreads() {
    return std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 8);
  }

  // Runs work(0) ... work(count - 1), each on a thread of its own but the first.
  template <class Work>
  static void inPieces(std::size_t count, const Work& work) {
    std::vector<std::thread> threads;
    threads.reserve(count > 0 ? count - 1 : 0);
    for (std::size_t at = 1; at < count; ++at) threads.emplace_back([&work, at] { work(at); });
    if (count > 0) work(0);
    for (std::thread& t : threads) t.join();
  }

  std::uint16_t indexOf(std::string_view name) const {
    const auto& fl = fields();
    for (std::size_t i = 0; i < fl.size(); ++i)
      if (sameName(fl[i].name, name)) return static_cast<std::uint16_t>(i);
    throw std::invalid_argument("queue has no field \"" + std::string(name) + "\"");
  }

  static std::vector<std::uint16_t> normalise(std::vector<std::uint16_t> key) {
    std::sort(key.begin(), key.end());
    key.erase(std::unique(key.begin(), key.end()), key.end());
    return key;
  }

  // The fields at these member offsets, in the order given: a sort order.
  std::vector<std::uint16_t> fieldIndexes(std::initializer_list<std::size_t> offsets) const {
    std::vector<std::uint16_t> key;
    const auto& fl = fields();
    for (auto off : offsets) {
      std::size_t i = 0;
      while (i < fl.size() && fl[i].offset != off) ++i;
      if (i == fl.size()) throw std::logic_error("queue key names a member not in fields()");
      key.push_back(static_cast<std::uint16_t>(i));
    }
    return key;
  }

  // A lookup key: the set of fields, in layout order.
  std::vector<std::uint16_t> resolve(std::initializer_list<std::size_t> offsets) const {
    return normalise(fieldIndexes(offsets));
  }

  std::vector<std::uint16_t> resolve(std::initializer_list<std::string_view> names) const {
    std::vector<std::uint16_t> key;
    for (auto name : names) key.push_back(indexOf(name));
    return normalise(std::move(key));
  }

  Row buffer_{};
  queue_detail::RowArena arena_;
  std::vector<std::uint8_t*> rows_;   // each row's bytes in the arena, in the queue's order
  std::vector<std::uint32_t> sizes_;  // and how many
  std::size_t current_ = 0;
  std::vector<std::unique_ptr<Index>> indexes_;
  // The fields (and which of them descending) of the last sort, while no row has been added or
  // replaced since; empty otherwise.
  std::vector<std::uint16_t> sortedBy_;
  std::vector<bool> sortedDescending_;
  queue_detail::Writer writer_;
  std::string keyScratch_;
};

}  // namespace brnx6
