// Helpers the builders share to fill rows: the eleven dimension columns as every statement
// returns them (location, cost centre, third party, area, department, group, subgroup, product,
// section, branch, project, in that order from its first column), the break-key work record, the
// month slots of the arrays and the amounts by side.
#pragma once

#include <string_view>

#include "engine/working_sets.h"
#include "runtime/dim.h"
#include "runtime/money.h"
#include "runtime/sql/connection.h"
#include "runtime/text.h"

namespace brnx6 {

// Row.UBICACION ... Row.PROYECTO from the columns first .. first + 10 of the result buffer.
template <class Row>
void setDimensions(Row& r, const SqlRow& w, int first) {
  r.UBICACION = w.text(first);
  r.CCOSTO = w.text(first + 1);
  r.IDTERCERO = w.text(first + 2);
  r.AREA = w.text(first + 3);
  r.DPTO = w.text(first + 4);
  r.GRUPO = w.text(first + 5);
  r.SUBGRUPO = w.text(first + 6);
  r.PRODUCTO = w.text(first + 7);
  r.SECCION = w.text(first + 8);
  r.SUCURSAL = w.text(first + 9);
  r.PROYECTO = w.text(first + 10);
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
inline void loadBreakKeyRecord(REFRow& ref, const SqlRow& w, int first) {
  ref.UBICACION = w.text(first);
  ref.CCOSTO = w.text(first + 1);
  ref.AREA = w.text(first + 3);
  ref.DPTO = w.text(first + 4);
  ref.GRUPO = w.text(first + 5);
  ref.SUBGRUPO = w.text(first + 6);
  ref.PRODUCTO = w.text(first + 7);
  ref.SECCION = w.text(first + 8);
  ref.SUCURSAL = w.text(first + 9);
  ref.PROYECTO = w.text(first + 10);
  ref.RMPTO.clear();
  ref.DSC_RMPTO.clear();
  ref.VER_DTS.clear();
}

// Adds v to element m of an array. Rows of a month outside 1 to 12 (the year-end closing month
// 13) have no element: their amounts count in the totals only.
inline void addToSlot(Dim12& a, long m, double v) {
  if (m >= 1 && m <= 12) addMoney(a[static_cast<std::size_t>(m)], v);
}

// Adds a movement (a budget, debits or credits) of month m to its month's element: the closing
// month 13 is the year's last movement and counts in December. Only for amounts that are added
// month by month; a closing balance of month 13 would repeat December's.
inline void addMovementToSlot(Dim12& a, long m, double v) {
  addToSlot(a, m == 13 ? 12 : m, v);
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
