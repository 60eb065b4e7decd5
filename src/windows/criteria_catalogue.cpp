/*
 * Keeps the criteria a report offers and narrows a set of criteria to one line of a report. The
 * catalogue works on two lists: the queue QCL, which holds what is offered now, and LQCL_, which
 * also keeps rows that the current report leaves out. rebuild fills both on its first call and
 * then removes, restores or adds rows by report name, while saveEdited copies an edited row over
 * its saved counterpart. narrowToLine changes a queue in place; criteriaRows and restoreCriteria
 * copy a queue's rows out and back.
 */
#include "windows/criteria_catalogue.h"

#include <algorithm>
#include <array>
#include <optional>

#include "runtime/text.h"
#include "windows/queue_rows.h"

namespace brnx6 {

namespace {

// The reports that offer every criterion of the base catalogue but the year, and get back the
// values saved for the movement-level criteria.
constexpr std::array<std::string_view, 7> kMovementReports = {
    "MOV. CONTABLE",      "MOV. POR COMPROBANTE",   "MOV. POR COMPROBANTE/DOCTO",
    "SALDOS POR TERCERO", "RETENCIONES POR CUENTA", "RETENCIONES POR TERCERO",
    "AUXILIARES"};

// Compared with the result of nameKey, so an entry must be written in the form nameKey gives.
constexpr std::array<std::string_view, 8> kMovementLevelColumns = {
    "COMPROBANTE", "DOCUMENTO",   "FECHACTABLE", "CPTORETEN",
    "REFERENCIA1", "REFERENCIA2", "TP_INFORME",  "PRESUPUESTO"};

// Expects a name already passed through nameKey, as rebuild does, and matches it whole.
bool restoresSaved(const std::string& name) {
  return std::find(kMovementReports.begin(), kMovementReports.end(), name) !=
         kMovementReports.end();
}

bool contains(const std::string& name, std::string_view part) {
  return name.find(part) != std::string::npos;
}

}  // namespace

// The operator "||" gives "ANO || MES". The expression serves as the column name of the period
// criterion.
std::string periodColumn(std::string_view concatOperator) {
  return "ANO " + std::string(trim(concatOperator)) + " MES";
}

// The flag marks the ten reference dimensions, which addRow turns into PROMPT "1".
std::vector<CatalogueEntry> baseCatalogue(std::string_view period) {
  return {
      {"Ccosto", "CCOSTO", true},
      {"Proyecto", "PROYECTO", true},
      {"Ubicacion", "UBICACION", true},
      {"Area", "AREA", true},
      {"Depto", "DPTO", true},
      {"Sucursal", "SUCURSAL", true},
      {"Seccion", "SECCION", true},
      {"Producto", "PRODUCTO", true},
      {"Grupo", "GRUPO", true},
      {"SubGrupo", "SUBGRUPO", true},
      {"Tercero", "IDTERCERO"},
      {"Fecha", "FECHACTABLE"},
      {"Cuenta", "CUENTA"},
      {"Comprobante", "COMPROBANTE"},
      {"Documento", "DOCUMENTO"},
      {"Periodo", std::string(period)},
      {"Retencion", "CPTORETEN"},
      {"Tipo de Informe", "TP_INFORME"},
      {"Nivel", "NIVEL"},
      {"Referencia1", "REFERENCIA1"},
      {"Referencia2", "REFERENCIA2"},
      {"Año", "ANO"},
  };
}

bool isMovementLevelColumn(std::string_view campo) {
  const std::string key = nameKey(campo);
  return std::find(kMovementLevelColumns.begin(), kMovementLevelColumns.end(), key) !=
         kMovementLevelColumns.end();
}

CriteriaCatalogue::CriteriaCatalogue(Queue<QCLRow>& QCL, Queue<QGDTRRow>& QGDTR)
    : QCL_(QCL), QGDTR_(QGDTR) {}

// Adds the row to both lists: to QCL at its place by column, to LQCL_ at the end. IND_CIA comes
// from the first dimension definition whose INDICE matches the criterion, and keeps its initial
// value when none does.
void CriteriaCatalogue::addRow(std::string_view clasifica, std::string_view campo,
                               bool referenceDimension) {
  QCLRow row;
  row.CLASIFICA = clasifica;
  row.CAMPO = campo;
  row.CLASIFICA1 = clasifica;
  row.PROMPT = referenceDimension ? "1" : "";
  for (const QGDTRRow& definition : rowsOf(QGDTR_)) {
    if (sameName(definition.INDICE, row.CLASIFICA)) {
      row.IND_CIA = static_cast<std::uint8_t>(definition.IND_CIA);
      break;
    }
  }

  std::vector<QCLRow> rows = rowsOf(QCL_);
  const std::string key = nameKey(row.CAMPO);
  // The place is before the first greater key, so a row with an equal key goes after those already
  // there. With CCOSTO, PROYECTO and UBICACION present, AREA goes to the front.
  const auto at = std::find_if(rows.begin(), rows.end(),
                               [&](const QCLRow& r) { return nameKey(r.CAMPO) > key; });
  rows.insert(at, row);
  setRows(QCL_, rows);
  LQCL_.push_back(row);
}

void CriteriaCatalogue::rebuild(std::string_view reportName) {
  // The base catalogue is laid down once, while nothing is saved. LQCL_ never loses a row here,
  // which is what lets a column dropped for one report return for another.
  if (LQCL_.empty()) {
    for (const CatalogueEntry& e : baseCatalogue(periodColumn_)) {
      addRow(e.CLASIFICA, e.CAMPO, e.referenceDimension);
    }
  }
  const std::string name = nameKey(reportName);
  // The predicate holds a view of the column name, not a copy, so the text must outlive it.
  const auto ofColumn = [](std::string_view campo) {
    return [campo](const QCLRow& r) { return sameName(r.CAMPO, campo); };
  };

  std::vector<QCLRow> rows = rowsOf(QCL_);
  if (restoresSaved(name)) {
    // Every saved criterion comes back with its saved values; of two saved rows of one column
    // the later one wins.
    for (const QCLRow& saved : LQCL_) {
      const auto it = std::find_if(rows.begin(), rows.end(), ofColumn(saved.CAMPO));
      if (it != rows.end()) {
        *it = saved;
      } else {
        rows.push_back(saved);
      }
    }
  } else {
    std::erase_if(rows, [](const QCLRow& r) { return isMovementLevelColumn(r.CAMPO); });
  }
  // Both columns leave for every report, even when just restored, and return below only by report
  // name, as new rows without earlier bounds.
  std::erase_if(rows, ofColumn("PRESUPUESTO"));
  std::erase_if(rows, ofColumn("ANO"));
  setRows(QCL_, rows);

  // Looks at the local rows, not at QCL, so it does not see what addRow adds below. Each test asks
  // about a different column, so none depends on an earlier addition.
  const auto has = [&](std::string_view campo) {
    return std::any_of(rows.begin(), rows.end(), ofColumn(campo));
  };
  if ((contains(name, "ESTADO") || contains(name, "PYG")) && !has("TP_INFORME")) {
    addRow("Tipo de Informe", "TP_INFORME", false);
  }
  if (contains(name, "PRESUPUESTO") && !has("PRESUPUESTO")) {
    addRow("Presupuesto", "PRESUPUESTO", false);
  }
  // This name also contains "PRESUPUESTO", so the report gets both the budget and the year.
  if (name == "PRESUPUESTO COMPARATIVO ANUAL" && !has("ANO")) addRow("Año", "ANO", false);
  QCL_.sort<&QCLRow::CNS>();
}

// The answer tells whether QCL has the column, not whether a saved copy was updated. On success
// the queue's buffer stays on the row found; otherwise its former content is put back.
bool CriteriaCatalogue::saveEdited(std::string_view campo) {
  const std::string wanted(campo);
  const QCLRow kept = QCL_.buffer();
  // Positions start at 1. Without a match the loop ends one past the last record, which the test
  // below recognises, also for an empty queue.
  std::size_t pos = 1;
  while (QCL_.get(pos) && !sameName(QCL_->CAMPO, wanted)) ++pos;
  if (pos > QCL_.records()) {
    QCL_.buffer() = kept;
    return false;
  }
  const auto copy = std::find_if(LQCL_.begin(), LQCL_.end(),
                                 [&](const QCLRow& r) { return sameName(r.CAMPO, wanted); });
  if (copy != LQCL_.end()) *copy = QCL_.buffer();
  return true;
}

std::vector<QCLRow> offeredCriteria(std::string_view reportName, std::string_view concatOperator) {
  Queue<QCLRow> QCL;
  Queue<QGDTRRow> QGDTR;
  CriteriaCatalogue catalogue(QCL, QGDTR);
  // Must precede rebuild, whose first call copies the period expression into the rows.
  catalogue.setPeriodColumn(periodColumn(concatOperator));
  catalogue.rebuild(reportName);
  return rowsOf(QCL);
}

namespace {

// Codes compare as text: the account followed by nines reaches every code under it.
constexpr std::size_t kCodeWidth = 20;

// Sets the bounds of the criterion `name` and makes it count: a row the user left unchosen (no
// priority) gets the lowest, after every chosen one; a criterion the queue lacks is added there.
void setCriterion(Queue<QCLRow>& QCL, std::string_view name, std::string_view column,
                  const std::string& from, const std::string& to) {
  // The lowest priority is the greatest number: with 1 and 2 in use, the next criterion gets 3.
  std::int32_t lowest = 0;
  for (std::size_t i = 1; i <= QCL.records(); ++i) {
    QCL.get(i);
    lowest = std::max(lowest, QCL->CNS);
  }
  for (std::size_t i = 1; i <= QCL.records(); ++i) {
    QCL.get(i);
    // Rows are matched by CLASIFICA; the column serves only a row that has to be added. A row
    // already chosen keeps its priority and gets new bounds. Sorting moves rows, so the loop must
    // end after the first match.
    if (rtrim(QCL->CLASIFICA.str()) != name) continue;
    QCL->DESDE = from;
    QCL->HASTA = to;
    if (QCL->CNS <= 0) QCL->CNS = lowest + 1;
    QCL.put();
    QCL.sort<&QCLRow::CNS>();
    return;
  }
  QCL.clear();
  QCL->CNS = lowest + 1;
  QCL->CLASIFICA = std::string(name);
  QCL->CAMPO = std::string(column);
  QCL->DESDE = from;
  QCL->HASTA = to;
  QCL.add();
  QCL.sort<&QCLRow::CNS>();
}

}  // namespace

void narrowToLine(Queue<QCLRow>& QCL, const LineMeaning& line) {
  // The ledger reads movement lines, which belong to no budget; a comparison of years reads
  // their months from January of the first to the closing month of the last.
  std::vector<QCLRow> rows = rowsOf(QCL);
  const auto ofColumn = [](std::string_view campo) {
    return [campo](const QCLRow& r) { return sameName(r.CAMPO, campo); };
  };
  std::erase_if(rows, ofColumn("PRESUPUESTO"));
  const auto years = std::find_if(rows.begin(), rows.end(), ofColumn("ANO"));
  std::optional<QCLRow> yearRange;
  if (years != rows.end()) {
    // Copied before the erase, which invalidates the iterator. An unchosen year sets no period,
    // but its row goes all the same.
    if (years->CNS > 0) yearRange = *years;
    rows.erase(years);
  }
  setRows(QCL, rows);
  if (yearRange) {
    const std::string first(rtrim(yearRange->DESDE.str())), last(rtrim(yearRange->HASTA.str()));
    // Years 2023 to 2024 become the period "202301" to "202413".
    setCriterion(QCL, "Periodo", periodColumn("||"), first + "01", last + "13");
  }

  // Account "1105" gets an upper bound of "1105" and sixteen nines, so "110505" falls inside. A
  // code of 20 characters or more is its own upper bound.
  std::string last = line.account;
  if (last.size() < kCodeWidth) last.append(kCodeWidth - last.size(), '9');
  setCriterion(QCL, "Cuenta", "CUENTA", line.account, last);
  // A line without a party leaves the third-party criterion as the user set it.
  if (!line.party.empty()) setCriterion(QCL, "Tercero", "IDTERCERO", line.party, line.party);
}

// Reading goes through the queue's buffer, which is left on the last row.
std::vector<QCLRow> criteriaRows(Queue<QCLRow>& QCL) {
  std::vector<QCLRow> rows;
  for (std::size_t i = 1; i <= QCL.records(); ++i) {
    QCL.get(i);
    rows.push_back(QCL.buffer());
  }
  return rows;
}

// Replaces the whole content. Rows are added in the order given, so a list from criteriaRows
// returns in its former order without sorting.
void restoreCriteria(Queue<QCLRow>& QCL, const std::vector<QCLRow>& rows) {
  QCL.free();
  for (const QCLRow& row : rows) {
    QCL.buffer() = row;
    QCL.add();
  }
}

}  // namespace brnx6
