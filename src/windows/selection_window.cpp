/*
 * Serves nine lookup windows from one class and one table of descriptions. open() reads the rows
 * into all_ once, and rows_ holds the indexes of those now shown, so searching narrows the list
 * without another query. The caller and the window share a Record: its key columns choose the
 * first highlight, and select() replaces its contents with the chosen row. The outcome goes back
 * through the shared response flag.
 */
#include "windows/selection_window.h"

#include <array>

#include "shell/sqlutil.h"

namespace brnx6 {

namespace {

// Each entry gives the procedure, caption, table, its record in Records, the company and dimension
// filters, the key columns and then all columns read. A column with an empty heading is read and
// handed to the caller but neither shown nor searched. Key columns must also stand in the column
// list, because their values are found there by name.
const std::array<LookupTable, 9>& lookupTables() {
  static const std::array<LookupTable, 9> tables = {{
      {"BRWRET",
       "Conceptos de Retención",
       "RET",
       &Records::RET,
       false,
       false,
       {"CPTORETEN"},
       {{"CPTORETEN", "Concepto", 8},
        {"NOMCONCEPTO", "Nombre", 40},
        {"PORCENTAJE", "Porcentaje", 10, true},
        {"BASEMINIMA", "", 0, true},
        {"CUENTA", "Cuenta", 12}}},
      {"SLCCBTS",
       "Tipos de Comprobante",
       "CBT",
       &Records::CBT,
       true,
       false,
       {"COMPROBANTE"},
       {{"COMPANIA", ""},
        {"COMPROBANTE", "Comprobante", 12},
        {"DESCRIPCION", "Descripción", 40},
        {"PERIODOCTBLE", ""},
        {"PREFIJO", ""}}},
      {"SLCCUE",
       "Plan de Cuentas",
       "CUE",
       &Records::CUE,
       true,
       false,
       {"CUENTA"},
       {{"COMPANIA", ""},
        {"CUENTA", "Cuenta", 12},
        {"NOMCUENTA", "Nombre", 40},
        {"TIPO", "Tipo", 8},
        {"INDREFEREN", "", 0, true},
        {"INDRETENCION", "", 0, true},
        {"CPTORETEN", ""}}},
      {"SLCCPCG",
       "Periodos Contables",
       "CPC",
       &Records::CPC,
       true,
       false,
       {"ANO", "MES"},
       {{"COMPANIA", ""},
        {"ANO", "Año", 6},
        {"MES", "Mes", 4},
        {"DESCRIPCION", "Descripción", 24},
        {"ESTADO", "Estado", 6}}},
      {"SLCPGGR",
       "Presupuestos",
       "PGGR",
       &Records::PGGR,
       true,
       false,
       {"PRESUPUESTO"},
       {{"COMPANIA", ""},
        {"PRESUPUESTO", "Presupuesto", 14},
        {"NOMBRE", "Nombre", 40},
        {"ESTADO", ""}}},
      {"SLCPRO",
       "Terceros",
       "PRO",
       &Records::PRO,
       false,
       false,
       {"IDTERCERO"},
       {{"IDTERCERO", "Tercero", 14},
        {"RAZONSOCIAL", "Razón Social", 40},
        {"CIUDAD", "Ciudad", 16}}},
      {"SLCNVL",
       "Niveles de Cuenta",
       "NVL",
       &Records::NVL,
       false,
       false,
       {"NIVEL"},
       {{"NIVEL", "Nivel", 6, true},
        {"LONGITUD", "Longitud", 8, true},
        {"DESCRIPCION", "Descripción", 24}}},
      {"SLCDTX",
       "Códigos de ",
       "DTX",
       &Records::DTX,
       true,
       true,
       {"CODIGO"},
       {{"COMPANIA", ""},
        {"INDICE", ""},
        {"CODIGO", "Código", 14},
        {"DESCRIPCION", "Descripción", 40}}},
      {"SLCDTS",
       "Códigos de ",
       "DTS",
       &Records::DTS,
       false,
       true,
       {"CODIGO"},
       {{"INDICE", ""}, {"CODIGO", "Código", 14}, {"DESCRIPCION", "Descripción", 40}}},
  }};
  return tables;
}

bool isNumeric(const LookupTable& table, std::string_view column) {
  for (const LookupColumn& c : table.columns)
    if (c.name == column) return c.numeric;
  // A column that is not listed counts as text.
  return false;
}

// -1, 0 or 1 as a row's key value compares with the primed one.
int compareKey(std::string_view value, std::string_view primed, bool numeric) {
  // Numeric keys are compared as numbers because texts would sort "10" before "9". For the others,
  // trailing blanks are dropped so that padding does not make equal keys differ.
  if (numeric) {
    const double a = toReal(value), b = toReal(primed);
    return a < b ? -1 : (a > b ? 1 : 0);
  }
  const int c = rtrim(value).compare(rtrim(primed));
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace

// The result points into the static table and stays valid for the whole run; an unknown name gives
// null.
const LookupTable* lookupTable(std::string_view procedure) {
  for (const LookupTable& t : lookupTables())
    if (sameName(t.procedure, procedure)) return &t;
  return nullptr;
}

SelectionWindow::SelectionWindow(FormContext& ctx, const LookupTable& table)
    : ctx_(ctx), table_(table) {
  // Keeps the order of table.columns, so one index serves the descriptions, the SELECT list and
  // the values of a row.
  for (const LookupColumn& c : table.columns) columns_.emplace_back(c.name);
}

std::string SelectionWindow::caption() const {
  if (!table_.dimension) return std::string(table_.caption);
  // A dimension table's caption ends in an open phrase that the current GLO.INDICE completes.
  return std::string(table_.caption) + std::string(rtrim(ctx_.state.GLO.INDICE.str()));
}

std::string SelectionWindow::statement() const {
  // For SLCCPCG this gives SELECT COMPANIA, ANO, MES, DESCRIPCION, ESTADO FROM CPC, a WHERE on
  // COMPANIA, and ORDER BY ANO, MES. position() depends on that key order.
  SqlConnection& db = *ctx_.state.accounting;
  std::vector<KeyValue> where;
  if (table_.company) where.push_back({"COMPANIA", ctx_.company()});
  if (table_.dimension) where.push_back({"INDICE", std::string(rtrim(ctx_.state.GLO.INDICE))});
  std::string sql = "SELECT " + columnList(columns_) + " FROM " + std::string(table_.table);
  if (!where.empty()) sql += " WHERE " + keyCondition(db, where);
  sql += " ORDER BY ";
  for (std::size_t i = 0; i < table_.key.size(); ++i) {
    if (i > 0) sql += ", ";
    sql += std::string(table_.key[i]);
  }
  return sql;
}

bool SelectionWindow::open(ShellWindow* /*window*/) {
  SharedFlags& flags = ctx_.flags();
  // Cleared so that a result left by an earlier window cannot be taken for this one's.
  flags.request = SharedFlags::kNone;
  flags.response = SharedFlags::kNone;
  done_ = false;
  search_.clear();
  all_ = queryRows(ctx_, statement());
  rows_.clear();
  // With no search yet, each row is shown at its own index; position() needs this list filled.
  for (std::size_t i = 0; i < all_.size(); ++i) rows_.push_back(i);
  position();
  open_ = true;
  return true;
}

void SelectionWindow::position() {
  highlighted_ = rows_.empty() ? kNone : 0;
  const Record& record = ctx_.records.*table_.record;
  bool primed = false;
  // One key column that is not blank is enough to count as primed; otherwise the first row stays
  // highlighted.
  for (std::string_view k : table_.key) primed = primed || !trim(record.get(k)).empty();
  if (!primed) return;
  // Stops at the first row whose key is not below the primed one. With rows 1100, 1105 and 1110,
  // the key 1105 highlights the second row and 1107 the third.
  for (std::size_t shown = 0; shown < rows_.size(); ++shown) {
    int c = 0;
    for (std::string_view k : table_.key) {
      c = compareKey(value(shown, k), record.get(k), isNumeric(table_, k));
      // A later key column counts only when the earlier ones are equal: for ANO and MES, the month
      // decides only within the same year.
      if (c != 0) break;
    }
    if (c >= 0) {
      highlighted_ = shown;
      return;
    }
  }
  highlighted_ = rows_.size() - 1;
}

std::vector<LookupColumn> SelectionWindow::shownColumns() const {
  std::vector<LookupColumn> shown;
  for (const LookupColumn& c : table_.columns)
    if (!c.heading.empty()) shown.push_back(c);
  return shown;
}

std::vector<std::string> SelectionWindow::shownRow(std::size_t r) const {
  // Here and in value() and highlight(), `r` is a position in the filtered list, not in all_.
  std::vector<std::string> out;
  if (r >= rows_.size()) return out;
  const std::vector<std::string>& values = row(r);
  for (std::size_t i = 0; i < table_.columns.size(); ++i) {
    // A row with fewer values than columns shows blanks, so the cells stay under their headings.
    if (!table_.columns[i].heading.empty()) out.push_back(i < values.size() ? values[i] : "");
  }
  return out;
}

std::string SelectionWindow::value(std::size_t r, std::string_view column) const {
  if (r >= rows_.size()) return {};
  const std::vector<std::string>& values = row(r);
  for (std::size_t i = 0; i < columns_.size(); ++i)
    if (columns_[i] == column) return i < values.size() ? values[i] : std::string();
  return {};
}

void SelectionWindow::highlight(std::size_t r) {
  // A position outside the shown rows is ignored and the highlight stays where it was.
  if (r < rows_.size()) highlighted_ = r;
}

void SelectionWindow::search(std::string_view text) {
  search_.assign(text);
  // Blanks around the text and letter case do not count: " caj " finds "CAJA". A blank text shows
  // every row again.
  const std::string wanted = upper(trim(text));
  rows_.clear();
  for (std::size_t i = 0; i < all_.size(); ++i) {
    bool match = wanted.empty();
    for (std::size_t c = 0; c < table_.columns.size() && !match; ++c) {
      // Hidden columns are skipped, so a row never matches on something the user cannot see.
      if (table_.columns[c].heading.empty() || c >= all_[i].size()) continue;
      match = upper(all_[i][c]).find(wanted) != std::string::npos;
    }
    if (match) rows_.push_back(i);
  }
  // The highlight goes to the first match, not back to the primed key.
  highlighted_ = rows_.empty() ? kNone : 0;
}

void SelectionWindow::select() {
  // With nothing highlighted, the call has no effect and the window stays open. Otherwise the
  // whole row, hidden columns included, replaces the record's contents.
  if (highlighted_ >= rows_.size()) return;
  (ctx_.records.*table_.record).assign(columns_, row(highlighted_));
  ctx_.flags().response = SharedFlags::kCompleted;
  done_ = true;
}

void SelectionWindow::cancel() {
  // The record is left alone, so the caller still finds the key it primed.
  ctx_.flags().response = SharedFlags::kCancelled;
  done_ = true;
}

void runLookup(FormContext& ctx, const LookupTable& table) {
  SelectionWindow window(ctx, table);
  // Returns when the window has ended; the caller then reads the response flag and the record.
  runWindow(window, ctx.views.lookup(window));
}

void BRWRET(FormContext& ctx) {
  // The result is dereferenced unchecked, here and in the procedures below, so each name must
  // match an entry in lookupTables().
  runLookup(ctx, *lookupTable("BRWRET"));
}
void SLCCBTS(FormContext& ctx) {
  runLookup(ctx, *lookupTable("SLCCBTS"));
}
void SLCCUE(FormContext& ctx) {
  runLookup(ctx, *lookupTable("SLCCUE"));
}
void SLCCPCG(FormContext& ctx) {
  runLookup(ctx, *lookupTable("SLCCPCG"));
}
void SLCPGGR(FormContext& ctx) {
  runLookup(ctx, *lookupTable("SLCPGGR"));
}
void SLCPRO(FormContext& ctx) {
  runLookup(ctx, *lookupTable("SLCPRO"));
}
void SLCNVL(FormContext& ctx) {
  runLookup(ctx, *lookupTable("SLCNVL"));
}
// This lookup and SLCDTS filter on GLO.INDICE, so the caller must set it first.
void SLCDTX(FormContext& ctx) {
  runLookup(ctx, *lookupTable("SLCDTX"));
}
void SLCDTS(FormContext& ctx) {
  runLookup(ctx, *lookupTable("SLCDTS"));
}

}  // namespace brnx6
