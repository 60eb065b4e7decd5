/*
 * Describes the rows of the three export lists to the queues, as lists of named fields. Two of
 * them name their members directly, while the data row's list is generated, one entry per element
 * of its array of texts. Each list is built on the first call of its fields() and shared by later
 * calls.
 */
#include "shell/export_lists.h"

#include <array>
#include <string>
#include <utility>

namespace brnx6 {
namespace {

using ColumnText = CString<256>;
using ColumnCodec = queue_detail::Codec<ColumnText>;

// The entry of column C<I + 1>: a field of the row's DIM of texts, named as the product names it.
template <std::size_t I>
Field<QDATRow> dataColumn(std::string_view name) {
  Field<QDATRow> f;
  f.name = name;
  const QDATRow& probe = queue_detail::probe<QDATRow>();
  // The offset is measured on a probe row, as the distance in bytes from its start to the element.
  f.offset = static_cast<std::size_t>(reinterpret_cast<const char*>(&probe.C[I + 1]) -
                                      reinterpret_cast<const char*>(&probe));
  f.sortable = ColumnCodec::kSortable;
  // A text as any other, so that the queue reads and writes it directly.
  f.wire = ColumnCodec::kWire;
  f.encode = [](const QDATRow& r, queue_detail::Writer& w) { ColumnCodec::encode(r.C[I + 1], w); };
  f.decode = [](queue_detail::Reader& rd, QDATRow& r) { ColumnCodec::decode(rd, r.C[I + 1]); };
  f.skip = [](queue_detail::Reader& rd) { ColumnCodec::skip(rd); };
  f.part = [](queue_detail::Reader& rd) { return ColumnCodec::part(rd); };
  f.reset = [](QDATRow& r) { ColumnCodec::reset(r.C[I + 1]); };
  return f;
}

// Static, so that the string views handed to dataColumn stay valid after the field list is built.
const std::array<std::string, QDATRow::kColumns>& columnNames() {
  static const auto names = [] {
    std::array<std::string, QDATRow::kColumns> n;
    for (std::size_t i = 0; i < n.size(); ++i) n[i] = "C" + std::to_string(i + 1);
    return n;
  }();
  return names;
}

template <std::size_t... I>
FieldList<QDATRow> dataColumns(std::index_sequence<I...>) {
  // A braced list is evaluated left to right, so the fields come out in column order, C1 first.
  return {dataColumn<I>(columnNames()[I])...};
}

}  // namespace

const FieldList<QHLRow>& QHLRow::fields() {
  static const FieldList<QHLRow> f = {
      field<&QHLRow::ID>("ID"),
      field<&QHLRow::NOMBRE>("NOMBRE"),
      field<&QHLRow::LONGITUD>("LONGITUD"),
      field<&QHLRow::PICT>("PICT"),
  };
  return f;
}

const FieldList<QDATRow>& QDATRow::fields() {
  static const FieldList<QDATRow> f = dataColumns(std::make_index_sequence<kColumns>{});
  return f;
}

const FieldList<QFIELDPARRow>& QFIELDPARRow::fields() {
  static const FieldList<QFIELDPARRow> f = {field<&QFIELDPARRow::FIELDPAR>("FIELDPAR")};
  return f;
}

}  // namespace brnx6
