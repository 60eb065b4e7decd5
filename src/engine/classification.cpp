/*
 * Finds by which dimension an account's lines are subtotalled and how a code of that dimension is
 * called. A row builder asks indexOfAccount for the index name, turns it into a column offset with
 * indexDimension, and a code's name comes from indexCodeName. Where the codes of an index are
 * described is worked out once per build and remembered in indexTables. The searches run through
 * the buffers of the shared queues and overwrite the rows held there, except in QCL, whose buffer
 * is restored.
 */
#include "engine/classification.h"

namespace brnx6 {

namespace {

struct IndexName {
  const char* name;  // upper-cased
  int dimension;
};

constexpr IndexName kIndexNames[] = {
    {"AREA", 3},     {"CCOSTO", 1},    {"DEPTO", 4},     {"GRUPO", 5},
    {"PRODUCTO", 7}, {"PROYECTO", 10}, {"SECCION", 8},   {"SUBGRUPO", 6},
    {"SUCURSAL", 9}, {"TERCERO", 2},   {"UBICACION", 0},
};

// Where the codes of an index are described. The criterion of that name tells (its IND_CIA);
// without one, the dimension's own definition in QGDTR does, and without that the codes are taken
// as shared by all companies.
const Build::IndexTable& indexTable(Build& b, std::string_view indice) {
  const std::string key = nameKey(indice);
  // The returned reference stays valid when other indexes are added later, because an
  // unordered_map does not move its elements.
  if (auto it = b.indexTables.find(key); it != b.indexTables.end()) return it->second;
  Build::IndexTable t;
  t.indice = std::string(rtrim(indice));
  bool found = false;
  auto& qcl = b.S.QCL;
  // get overwrites the buffer, so the current criterion is put back afterwards for any code that
  // is working on it.
  const QCLRow saved = qcl.buffer();
  for (std::size_t pos = 1; pos <= qcl.records() && !found; ++pos) {
    qcl.get(pos);
    if (nameKey(qcl->CLASIFICA) != key) continue;
    // The criterion's spelling replaces the account's, and the description caches are then
    // searched under it. With several criteria of the same name, the first one wins.
    t.indice = qcl->CLASIFICA.str();
    t.perCompany = qcl->IND_CIA == 1;
    found = true;
  }
  qcl.buffer() = saved;
  if (!found) {
    auto& dtr = b.S.QGDTR;
    for (std::size_t pos = 1; pos <= dtr.records() && !found; ++pos) {
      dtr.get(pos);
      if (nameKey(dtr->INDICE) != key) continue;
      // QGDTR supplies just the company flag; the index keeps the spelling the account gave it.
      t.perCompany = dtr->IND_CIA == 1;
      found = true;
    }
  }
  return b.indexTables.emplace(key, std::move(t)).first->second;
}

}  // namespace

std::string indexOfAccount(Build& b, std::string_view cuenta) {
  auto& qcui = b.S.QCUI;
  // A company code wider than the field yields no index, without a search.
  if (utf8Length(b.S.GLO.CIAUSR) > CString<21>::kWidth) return {};
  qcui->COMPANIA = b.S.GLO.CIAUSR.str();
  qcui->CUENTA = cuenta;
  qcui->PRIORIDAD = 1;
  if (!qcui.find<&QCUIRow::COMPANIA, &QCUIRow::CUENTA, &QCUIRow::PRIORIDAD>()) return {};
  return qcui->INDICE.str();
}

int indexDimension(std::string_view indice) {
  const std::string key = nameKey(indice);
  for (const auto& n : kIndexNames)
    if (key == n.name) return n.dimension;
  // Callers must test for -1 before adding the result to a column number.
  return -1;
}

std::string indexCodeName(Build& b, std::string_view indice, std::string_view code,
                          std::string_view fallback) {
  auto& s = b.S;
  if (nameKey(indice) == "TERCERO") {
    // The search below reads the queue, so a third party still pending in the accumulator would
    // otherwise come back without a name.
    b.pro.flush();  // the third parties of the rows read so far
    s.QPRO->IDTERCERO = code;
    return s.QPRO.find<&QPRORow::IDTERCERO>() ? s.QPRO->RAZONSOCIAL.str() : std::string();
  }
  const Build::IndexTable& t = indexTable(b, indice);
  // An overlong company code or a missing description both fall through to the fallback.
  if (t.perCompany) {
    if (utf8Length(s.GLO.CIAUSR) <= CString<21>::kWidth) {
      s.QGDTX->INDICE = t.indice;
      s.QGDTX->CODIGO = code;
      s.QGDTX->COMPANIA = s.GLO.CIAUSR.str();
      if (s.QGDTX.find<&QGDTXRow::INDICE, &QGDTXRow::CODIGO, &QGDTXRow::COMPANIA>())
        return s.QGDTX->DESCRIPCION.str();
    }
  } else {
    s.QGDTS->INDICE = t.indice;
    s.QGDTS->CODIGO = code;
    if (s.QGDTS.find<&QGDTSRow::INDICE, &QGDTSRow::CODIGO>()) return s.QGDTS->DESCRIPCION.str();
  }
  return std::string(fallback);
}

}  // namespace brnx6
