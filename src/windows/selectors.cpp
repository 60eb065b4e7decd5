/*
 * Loads the lists of three selection windows by SQL, keeps a highlighted position in each and, on
 * a choice, stores that row where the caller reads it. opening() has to come first, because it
 * fills the rows and sets the highlight to row 0, or to kNoRow for an empty list. Each select()
 * writes its answer into GLO or a record before calling finish, so the answer is in place when the
 * window ends. The free functions at the end build a window object, pair it with its view and pass
 * both to runWindow.
 */
#include "windows/selectors.h"

#include "shell/sqlutil.h"

namespace brnx6 {

namespace {

// The first row whose text begins with `wanted`, else the first that contains it, both compared
// upper-cased without trailing blanks; kNoRow when none does.
template <class Rows, class Text>
std::size_t rowFor(const Rows& rows, std::string_view wanted, Text text) {
  // An empty key is a prefix of every text and would match row 0, so the caller tests for a blank
  // value first.
  const std::string key = upper(rtrim(wanted));
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (upper(rtrim(text(rows[i]))).rfind(key, 0) == 0) return i;
  // Runs only after no prefix matched, so a later prefix match beats an earlier containing one:
  // "24" against {"2024", "24"} gives row 1.
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (upper(rtrim(text(rows[i]))).find(key) != std::string::npos) return i;
  return kNoRow;
}

}  // namespace

// The year selector.

void YearSelector::opening() {
  SqlConnection& db = ctx_.db();
  years_.clear();
  const std::string sql =
      "SELECT DISTINCT ANO FROM CPC WHERE CPC.COMPANIA = " + FNSQLFMT(db, ctx_.company()) +
      " ORDER BY CPC.ANO";
  for (const auto& row : queryRows(ctx_, sql)) years_.push_back(row.empty() ? "" : row[0]);
  highlighted_ = years_.empty() ? kNoRow : 0;
  // A year that matches no row leaves the highlight on the first one set above.
  const std::string_view ano = rtrim(ctx_.state.GLO.ANO.str());
  if (!ano.empty()) {
    const std::size_t found = rowFor(years_, ano, [](const std::string& y) { return y; });
    if (found != kNoRow) highlighted_ = found;
  }
}

void YearSelector::highlight(std::size_t row) {
  if (row < years_.size()) highlighted_ = row;
}

void YearSelector::select() {
  // kNoRow is the largest size_t, so this one comparison also covers the empty list.
  if (highlighted_ >= years_.size()) return;
  ctx_.state.GLO.ANO = rtrim(years_[highlighted_]);
  finish(SharedFlags::kCompleted);
}

// The report definition selector.

void DefinitionSelector::opening() {
  SqlConnection& db = ctx_.db();
  const std::string company = FNSQLFMT(db, ctx_.company());
  definitions_.clear();
  indicators_.clear();
  // Only the definitions that have indicators for the company can build a statement.
  const std::string filter = "INFORME IN(SELECT INFORME FROM IDF WHERE INFORME > " +
                             FNSQLFMT(db, " ") + " AND COMPANIA = " + company + ")";
  for (const auto& r :
       queryRows(ctx_, "SELECT INFORME, TITULO FROM IFC WHERE " + filter + " ORDER BY INFORME")) {
    definitions_.push_back({r.at(0), r.at(1)});
  }
  // Read without the filter above, so an indicator may name an INFORME that is not among the
  // definitions.
  for (const auto& r :
       queryRows(ctx_, "SELECT INDICE, DESCRIPCION, INFORME FROM IDF WHERE COMPANIA = " + company +
                           " ORDER BY INDICE")) {
    indicators_.push_back({r.at(0), r.at(1), r.at(2)});
  }
  highlighted_ = definitions_.empty() ? kNoRow : 0;
  indicator_ = indicators_.empty() ? kNoRow : 0;
  // The caller may have primed the definition to open on.
  const std::string primed(rtrim(ctx_.records.IFC.get("INFORME")));
  // Opens on the first definition at or after the primed one: "B2" among A1, B1, C1 highlights C1.
  // A value beyond the last keeps row 0. Blanks padding a stored INFORME do no harm, as the longer
  // text compares greater.
  if (!primed.empty()) {
    for (std::size_t i = 0; i < definitions_.size(); ++i) {
      if (definitions_[i].INFORME >= primed) {
        highlighted_ = i;
        break;
      }
    }
  }
}

void DefinitionSelector::highlight(std::size_t row) {
  if (row < definitions_.size()) highlighted_ = row;
}

void DefinitionSelector::highlightIndicator(std::size_t row) {
  if (row >= indicators_.size()) return;
  indicator_ = row;
  // No match leaves the definition highlight where it was; the indicator highlight has moved by
  // then. The link runs one way: highlight() does not touch the indicator.
  for (std::size_t i = 0; i < definitions_.size(); ++i) {
    if (definitions_[i].INFORME == indicators_[row].INFORME) highlighted_ = i;
  }
}

void DefinitionSelector::select() {
  if (highlighted_ >= definitions_.size()) return;
  const Definition& d = definitions_[highlighted_];
  ctx_.records.IFC.assign({"INFORME", "TITULO"}, {d.INFORME, d.TITULO});
  finish(SharedFlags::kCompleted);
}

// The voucher consecutives selector.

const std::vector<std::string>& ConsecutiveSelector::columns() {
  // The order is a contract: read() picks its fields by position from this list, and select()
  // pairs the same list with the stored values.
  static const std::vector<std::string> names = {"COMPANIA",  "COMPROBANTE", "ANO",   "CONSECUTIVO",
                                                 "DOCUMENTO", "USUARIO",     "FECHA", "ESTADO"};
  return names;
}

std::string ConsecutiveSelector::yearValue() const {
  const Globals& GLO = ctx_.state.GLO;
  // With GLO.ANO "2024" and GLO.MES "03", a type whose PERIODOCTBLE is filled gives "202403", one
  // with it blank "2024". The CBT record must therefore already hold the listed type.
  std::string year(rtrim(GLO.ANO.str()));
  if (!trim(ctx_.records.CBT.get("PERIODOCTBLE")).empty()) year += rtrim(GLO.MES.str());
  return year;
}

std::string ConsecutiveSelector::baseFilter() const {
  SqlConnection& db = *ctx_.state.accounting;
  // Built anew on each call from GLO and the CBT record, so a later read follows their current
  // values.
  return "ANO = " + FNSQLFMT(db, yearValue()) + " AND COMPROBANTE = " + FNSQLFMT(db, comprobante_) +
         " AND COMPANIA = " + FNSQLFMT(db, ctx_.company());
}

std::vector<ConsecutiveSelector::Consecutive> ConsecutiveSelector::read(const std::string& filter) {
  std::vector<Consecutive> rows;
  for (auto& r : queryRows(ctx_, "SELECT " + columnList(columns()) + " FROM CBTN WHERE " + filter +
                                     " ORDER BY CONSECUTIVO")) {
    // Pads a short row with empty texts, so the fixed positions below stay within bounds.
    r.resize(columns().size());
    Consecutive c;
    c.ANO = r[2];
    c.CONSECUTIVO = toLong(r[3]);
    c.DOCUMENTO = r[4];
    c.USUARIO = r[5];
    // A date that cannot be parsed becomes 0 instead of dropping the row.
    c.FECHA = parseDbDate(r[6]).value_or(0);
    c.ESTADO = r[7];
    // Moved last, because the fields above are still copied out of r.
    c.values = std::move(r);
    rows.push_back(std::move(c));
  }
  return rows;
}

void ConsecutiveSelector::opening() {
  comprobante_ = rtrim(ctx_.state.GLO.COMPROBANTE.str());
  // The per-month numbering is that of the voucher type whose consecutives are listed: a record
  // left on another type is read again for this one.
  Record& CBT = ctx_.records.CBT;
  if (rtrim(CBT.get("COMPROBANTE")) != comprobante_) {
    SqlConnection& db = ctx_.db();
    // Emptied before the read, so the former type's PERIODOCTBLE does not linger and decide the
    // year value.
    CBT.clear();
    const std::vector<std::string> cols = {"COMPANIA", "COMPROBANTE", "DESCRIPCION",
                                           "PERIODOCTBLE"};
    readRecord(ctx_, CBT, cols,
               "SELECT " + columnList(cols) + " FROM CBT WHERE " +
                   keyCondition(db, {{"COMPANIA", ctx_.company()}, {"COMPROBANTE", comprobante_}}));
  }
  descripcion_ = CBT.get("DESCRIPCION");
  // Has to follow the CBT read above, since baseFilter() takes the year value from that record.
  rows_ = read(baseFilter());
  highlighted_ = rows_.empty() ? kNoRow : 0;
}

void ConsecutiveSelector::highlight(std::size_t row) {
  if (row < rows_.size()) highlighted_ = row;
}

bool ConsecutiveSelector::takeConsecutivo(std::string_view text) {
  SqlConnection& db = ctx_.db();
  // Passing the text through a number leaves a plain decimal literal, without the blanks typed
  // around it.
  const std::string number = std::to_string(toLong(trim(text)));
  const auto found = read("CONSECUTIVO = " + FNSQLFMT(db, number) + " AND " + baseFilter());
  // The full list is read again whether or not the number was found, so the position set below
  // refers to current rows.
  rows_ = read(baseFilter());
  // The new list may be shorter than the old one; a highlight past its end falls back to the first
  // row.
  if (highlighted_ >= rows_.size()) highlighted_ = rows_.empty() ? kNoRow : 0;
  if (found.empty()) return false;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    // Compared as numbers, so differences in how the column's text is written do not matter.
    if (rows_[i].CONSECUTIVO == found.front().CONSECUTIVO) highlighted_ = i;
  }
  return true;
}

void ConsecutiveSelector::select() {
  if (highlighted_ >= rows_.size()) return;
  // Stores the complete row as read, including COMPANIA and COMPROBANTE, which have no field of
  // their own in Consecutive.
  ctx_.records.CBTN.assign(columns(), rows_[highlighted_].values);
  finish(SharedFlags::kCompleted);
}

// The procedures.

void SlcCPCano(FormContext& ctx) {
  // Lives on this stack frame, and the view is made from it, so it must last until runWindow
  // returns.
  YearSelector selector(ctx);
  runWindow(selector, ctx.views.yearSelector(selector));
}

void SlcIDF(FormContext& ctx) {
  DefinitionSelector selector(ctx);
  runWindow(selector, ctx.views.definitionSelector(selector));
}

void SlcCBTN(FormContext& ctx) {
  ConsecutiveSelector selector(ctx);
  runWindow(selector, ctx.views.consecutiveSelector(selector));
}

void FrameMCH(FormContext& ctx) {
  // FrameWindow does not override opening(): there is no list to load and no answer to store.
  FrameWindow frame(ctx);
  runWindow(frame, ctx.views.frame(frame));
}

}  // namespace brnx6
