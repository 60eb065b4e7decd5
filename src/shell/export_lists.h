// The three lists a caller hands to the export operation WINEXPEXCEL (shell/export.h): the column
// list QHL, the data list QDAT and the option list Q:FIELDPAR. Each window or report that offers
// an export keeps its own three queues for the whole call.
#pragma once

#include <cstddef>
#include <cstdint>

#include "runtime/dim.h"
#include "runtime/queue.h"
#include "runtime/text.h"

namespace brnx6 {

// One exported column: its identifier, which is also the number of the data list's column that
// holds its values (ID 3 takes C3), the name shown above it, a length and the picture of its
// values ("@n(21.2)", "@s60", "@d6."; the at sign is optional).
struct QHLRow {
  std::int16_t ID = 0;
  String<100> NOMBRE;
  std::int16_t LONGITUD = 0;
  String<50> PICT;
  static const FieldList<QHLRow>& fields();
};

// One exported line: up to 140 texts, C1 to C140 (QDAT->C[1] is C1). Numbers go in as plain
// decimal text, dates as serial day numbers. The fields are named "C1" ... "C140" for finds and
// sorts by name.
struct QDATRow {
  static constexpr std::size_t kColumns = 140;
  Dim<CString<256>, kColumns> C;
  static const FieldList<QDATRow>& fields();
};

// One option row of an export: CSTRING(200) in the reports and up to 300 characters in the daily
// movements browser, so the row holds the wider of the two. What each row means is told in
// shell/export.h.
struct QFIELDPARRow {
  CString<301> FIELDPAR;
  static const FieldList<QFIELDPARRow>& fields();
};

}  // namespace brnx6
