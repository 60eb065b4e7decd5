// Helpers the builders share to fill rows: the eleven dimension columns as every statement
// returns them (location, cost centre, third party, area, department, group, subgroup, product,
// section, branch, project, in that order from its first column), the break-key work record, the
// month slots of the arrays and the amounts by side.
#pragma once

#include <string_view>

#include "engine/working_sets.h"
#include "runtime/dim.h"
#include "runtime/sql/connection.h"
#include "runtime/text.h"

namespace brnx6 {

// Row.UBICACION ... Row.PROYECTO from the columns first .. first + 10 of the result buffer.
template <class Row>
void setDimensions(Row& r, const ResultBuffer& w, int first) {
  r.UBICACION = w.C(first).str();
  r.CCOSTO = w.C(first + 1).str();
  r.IDTERCERO = w.C(first + 2).str();
  r.AREA = w.C(first + 3).str();
  r.DPTO = w.C(first + 4).str();
  r.GRUPO = w.C(first + 5).str();
  r.SUBGRUPO = w.C(first + 6).str();
  r.PRODUCTO = w.C(first + 7).str();
  r.SECCION = w.C(first + 8).str();
  r.SUCURSAL = w.C(first + 9).str();
  r.PROYECTO = w.C(first + 10).str();
}

// The eleven dimension fields of one row copied onto another.
template <class To, class From>
void copyDimensions(To& to, const From& from) {
  to.UBICACION = from.UBICACION.str();
  to.CCOSTO = from.CCOSTO.str();
  to.IDTERCERO = from.IDTERCERO.str();
  to.AREA = from.AREA.str();
  to.DPTO = from.DPTO.str();
  to.GRUPO = from.GRUPO.str();
  to.SUBGRUPO = from.SUBGRUPO.str();
  to.PRODUCTO = from.PRODUCTO.str();
  to.SECCION = from.SECCION.str();
  to.SUCURSAL = from.SUCURSAL.str();
  to.PROYECTO = from.PROYECTO.str();
}

// The work record of the break key from the ten reference dimensions among the columns first ..
// first + 10 (the third party, at first + 2, is not one), cut to the record's widths; the key and
// its description are cleared.
inline void loadBreakKeyRecord(REFRow& ref, const ResultBuffer& w, int first) {
  ref.UBICACION = w.C(first).str();
  ref.CCOSTO = w.C(first + 1).str();
  ref.AREA = w.C(first + 3).str();
  ref.DPTO = w.C(first + 4).str();
  ref.GRUPO = w.C(first + 5).str();
  ref.SUBGRUPO = w.C(first + 6).str();
  ref.PRODUCTO = w.C(first + 7).str();
  ref.SECCION = w.C(first + 8).str();
  ref.SUCURSAL = w.C(first + 9).str();
  ref.PROYECTO = w.C(first + 10).str();
  ref.RMPTO.clear();
  ref.DSC_RMPTO.clear();
  ref.VER_DTS.clear();
}

// Adds v to element m of an array. Rows of a month outside 1 to 12 (the year-end closing month
// 13, read when it is the whole period) have no element: their amounts count in the totals only.
inline void addToSlot(Dim12& a, long m, double v) {
  if (m >= 1 && m <= 12) a[static_cast<std::size_t>(m)] += v;
}

// A movement line is a debit when its side is exactly "DB"; any other side is a credit.
inline bool isDebit(std::string_view tipo) {
  return rtrim(tipo) == "DB";
}

// The first letter of a text ("D" for "Detalle").
inline std::string_view firstLetter(std::string_view s) {
  return utf8Prefix(s, 1);
}

}  // namespace brnx6
