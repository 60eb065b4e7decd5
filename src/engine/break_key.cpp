#include "engine/break_key.h"

#include "engine/library_state.h"

namespace brnx6 {

namespace {

struct Dimension {
  const char* name;    // QCL:CLASIFICA, upper-cased
  const char* label;   // as written in the description
  const char* column;  // the column of the movement and balance tables
};

// The reference dimensions, in the order of the table the key is built from.
constexpr Dimension kDimensions[] = {
    {"UBICACION", "Ubicacion", "UBICACION"},
    {"CCOSTO", "Ccosto", "CCOSTO"},
    {"AREA", "Area", "AREA"},
    {"DEPTO", "Depto", "DPTO"},
    {"PRODUCTO", "Producto", "PRODUCTO"},
    {"GRUPO", "Grupo", "GRUPO"},
    {"SUBGRUPO", "SubGrupo", "SUBGRUPO"},
    {"SECCION", "Seccion", "SECCION"},
    {"SUCURSAL", "Sucursal", "SUCURSAL"},
    {"PROYECTO", "Proyecto", "PROYECTO"},
};

int dimensionNamed(std::string_view clasifica) {
  const std::string key = nameKey(clasifica);
  for (int i = 0; i < static_cast<int>(std::size(kDimensions)); ++i)
    if (key == kDimensions[i].name) return i;
  return -1;
}

std::string_view refCode(const REFRow& ref, int dimension) {
  switch (dimension) {
    case 0:
      return ref.UBICACION;
    case 1:
      return ref.CCOSTO;
    case 2:
      return ref.AREA;
    case 3:
      return ref.DPTO;
    case 4:
      return ref.PRODUCTO;
    case 5:
      return ref.GRUPO;
    case 6:
      return ref.SUBGRUPO;
    case 7:
      return ref.SECCION;
    case 8:
      return ref.SUCURSAL;
    case 9:
      return ref.PROYECTO;
    default:
      return {};
  }
}

// Whether a criterion row takes part in the break key.
bool isKeyCriterion(const QCLRow& row) {
  return row.CNS > 0 && row.PROMPT == "1";
}

// The description of a dimension code: from the per-company codes when the criterion says so,
// else from the shared codes; empty when the cache has no such code.
std::string describe(LibraryState& s, std::string_view indice, bool perCompany,
                     std::string_view code) {
  CString<81> description;
  if (perCompany) {
    // A company code wider than the cache's column can match no row of it.
    if (utf8Length(s.GLO.CIAUSR) > CString<21>::kWidth) return {};
    s.QGDTX->INDICE = indice;
    s.QGDTX->CODIGO = code;
    s.QGDTX->COMPANIA = s.GLO.CIAUSR.str();
    if (s.QGDTX.find<&QGDTXRow::INDICE, &QGDTXRow::CODIGO, &QGDTXRow::COMPANIA>())
      description = s.QGDTX->DESCRIPCION.str();
  } else {
    s.QGDTS->INDICE = indice;
    s.QGDTS->CODIGO = code;
    if (s.QGDTS.find<&QGDTSRow::INDICE, &QGDTSRow::CODIGO>())
      description = s.QGDTS->DESCRIPCION.str();
  }
  return description.str();
}

// Adds one part to the key and its description, each cut to its width as it is stored.
void appendPart(CString<121>& key, CString<161>& text, std::string_view label,
                std::string_view code, std::string_view description) {
  std::string d;
  if (!text.empty()) {
    d = text.str();
    d += ", ";
  }
  d += rtrim(label);
  d += ": ";
  d += rtrim(code);
  d += " ";
  d += rtrim(description);
  text = d;
  std::string k;
  if (!key.empty()) {
    k = key.str();
    k += ",";
  }
  k += code;
  key = k;
}

}  // namespace

void VerRefSAC(LibraryState& s) {
  s.REF.RMPTO.clear();
  s.REF.DSC_RMPTO.clear();
  const std::size_t n = s.QCL.records();
  for (std::size_t pos = 1; pos <= n; ++pos) {
    s.QCL.get(pos);
    const QCLRow& row = s.QCL.buffer();
    if (!isKeyCriterion(row)) continue;
    const int dimension = dimensionNamed(row.CLASIFICA);
    if (dimension < 0) continue;
    const std::string_view code = refCode(s.REF, dimension);
    if (code.empty()) continue;
    const std::string description = describe(s, rtrim(row.CLASIFICA), row.IND_CIA == 1, code);
    appendPart(s.REF.RMPTO, s.REF.DSC_RMPTO, kDimensions[dimension].label, code, description);
  }
}

void BreakKeyBuilder::prepare(LibraryState& s) {
  parts_.clear();
  memo_.clear();
  auto& qcl = s.QCL;
  const QCLRow saved = qcl.buffer();
  const std::size_t n = qcl.records();
  for (std::size_t pos = 1; pos <= n; ++pos) {
    qcl.get(pos);
    const QCLRow& row = qcl.buffer();
    if (!isKeyCriterion(row)) continue;
    const int dimension = dimensionNamed(row.CLASIFICA);
    if (dimension < 0) continue;
    parts_.push_back({dimension, std::string(rtrim(row.CLASIFICA)), row.IND_CIA == 1});
  }
  qcl.buffer() = saved;
}

std::vector<std::string_view> BreakKeyBuilder::columns() const {
  std::vector<std::string_view> names;
  for (const Part& p : parts_) names.emplace_back(kDimensions[p.dimension].column);
  return names;
}

void BreakKeyBuilder::build(LibraryState& s) {
  if (parts_.empty()) {
    s.REF.RMPTO.clear();
    s.REF.DSC_RMPTO.clear();
    return;
  }
  scratch_.clear();
  for (const Part& p : parts_) {
    scratch_ += refCode(s.REF, p.dimension);
    scratch_ += '\x1f';
  }
  auto it = memo_.find(scratch_);
  if (it == memo_.end()) {
    CString<121> key;
    CString<161> text;
    for (const Part& p : parts_) {
      const std::string_view code = refCode(s.REF, p.dimension);
      if (code.empty()) continue;
      appendPart(key, text, kDimensions[p.dimension].label, code,
                 describe(s, p.indice, p.perCompany, code));
    }
    it = memo_.emplace(scratch_, std::make_pair(key.str(), text.str())).first;
  }
  s.REF.RMPTO.assignStored(it->second.first);
  s.REF.DSC_RMPTO.assignStored(it->second.second);
}

}  // namespace brnx6
