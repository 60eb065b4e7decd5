/*
 * Loads the vouchers of a company and period, then the lines of the highlighted voucher, and hands
 * the chosen pair to the caller through the shared records. baseFilter() builds the condition,
 * applyFilter() reads the vouchers with it, and highlight() works out the balance and calls
 * readLines(); refreshing, searching and changing the voucher tab go through applyFilter(). The
 * locators walk the loaded rows in memory, so they depend on the order the query gave them.
 * Several column lists are tied together by position.
 */
#include "windows/movements_browser.h"

#include <filesystem>
#include <system_error>

#include "runtime/money.h"
#include "runtime/picture.h"
#include "shell/sqlutil.h"
#include "windows/criteria_catalogue.h"

namespace brnx6 {

namespace {

// The largest size_t is never below a size, so one test of index < size() rejects both no row and
// a stale one.
constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// The voucher columns read, in this order.
const std::vector<std::string>& voucherColumns() {
  // applyFilter() reads these by position, such as r[4] for COMPROBANTE, and select() pairs the
  // same list with the stored values. Inserting a name in the middle shifts the indexes after it.
  static const std::vector<std::string> columns = {
      "COMPANIA",     "MCPCNS",      "ANO",         "MES",     "COMPROBANTE", "DOCUMENTO",
      "FECHACTABLE",  "REFERENCIA1", "REFERENCIA2", "DETALLE", "LOTE",        "TOTALDEBITO",
      "TOTALCREDITO", "NROASIENTOS", "USUARIO",     "ESTADO"};
  return columns;
}

// The line columns read after those of the list: the entry number, the rest of the line's
// record, and the account's flags.
const std::vector<std::string_view>& lineExtras() {
  // readLines() finds the first of these right after the list's columns and the last three by
  // counting back from the end, so both ends must keep their places.
  static const std::vector<std::string_view> extras = {
      "MCH.NROASIENTO", "MCH.COMPANIA",     "MCH.ANO",      "MCH.MES",
      "MCH.MCPCNS",     "MCH.FECHACTABLE",  "MCH.DETALLE",  "MCH.CPTORETEN",
      "CUE.INDREFEREN", "CUE.INDRETENCION", "CUE.CPTORETEN"};
  return extras;
}

// The MCH record's columns: the list's and the extras' columns of MCH, without the table.
const std::vector<std::string>& lineRecordColumns() {
  // Built once, on first use. The order must match Line::values, which readLines() fills by the
  // same prefix test over the same two lists; MCH.VALOR becomes VALOR here.
  static const std::vector<std::string> columns = [] {
    std::vector<std::string> out;
    const auto add = [&](std::string_view c) {
      if (c.rfind("MCH.", 0) == 0) out.emplace_back(c.substr(4));
    };
    for (const LineColumn& c : lineColumns()) add(c.column);
    for (std::string_view c : lineExtras()) add(c);
    return out;
  }();
  return columns;
}

// The first row whose field, upper-cased, is not before `text` upper-cased; the last row when
// every one is before it.
template <class Rows, class Text>
std::size_t locateIn(const Rows& rows, std::string_view text, Text field) {
  // The scan needs rows sorted by the field. With accounts 1105, 1110 and 2205, typing 111 stops
  // at 1110, typing 3 gives the last row, and an empty text gives the first.
  if (rows.empty()) return kNone;
  const std::string wanted = upper(rtrim(text));
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (upper(field(rows[i])) >= wanted) return i;
  return rows.size() - 1;
}

}  // namespace

BalanceIndicator balanceIndicator(double totalDebito, double totalCredito) {
  if (formatPicture("n21.2", totalDebito) == formatPicture("n21.2", totalCredito)) {
    return {"Movimiento Cuadrado", 0};
  }
  return {"Movimiento Descuadrado", moneyValue(totalDebito - totalCredito)};
}

const std::vector<LineColumn>& lineColumns() {
  static const std::vector<LineColumn> columns = {
      {"Cuenta", "@s16", 49, "MCH.CUENTA"},       {"Nombre", "@s60", 118, "CUE.NOMCUENTA"},
      {"Valor", "@n15.2", 63, "MCH.VALOR"},       {"Tipo", "@s2", 17, "MCH.TIPO"},
      {"Tercero", "@s20", 47, "MCH.IDTERCERO"},   {"CCosto", "@s20", 27, "MCH.CCOSTO"},
      {"Ubicación", "@s10", 44, "MCH.UBICACION"}, {"Sucursal", "@s4", 31, "MCH.SUCURSAL"},
      {"Area", "@s10", 45, "MCH.AREA"},           {"Departamento", "@s10", 50, "MCH.DPTO"},
      {"Grupo", "@s10", 45, "MCH.GRUPO"},         {"SubGrupo", "@s10", 43, "MCH.SUBGRUPO"},
      {"Producto", "@s10", 45, "MCH.PRODUCTO"},   {"Seccion", "@s4", 32, "MCH.SECCION"},
      {"Cheque", "@s15", 66, "MCH.N_CHEQUE"},     {"Comprobante", "@s20", 80, "MCH.COMPROBANTE"},
      {"Documento", "@s20", 80, "MCH.DOCUMENTO"}, {"Ref 1", "@s20", 80, "MCH.REFERENCIA1"},
      {"Ref 2", "@s20", 80, "MCH.REFERENCIA2"},
  };
  return columns;
}

MovementsBrowser::MovementsBrowser(FormContext& ctx, DTOGroup& dto)
    : FormProcedure(ctx, std::string(kProcedure)), parameter_(dto) {}

std::vector<std::string> MovementsBrowser::rightsControls() const {
  return {"?Help",           "?Button11",        "?Select",   "?MCH:CUENTA",    "?Exportar",
          "?MCH:NROASIENTO", "?MCP:COMPROBANTE", "?MCP:LOTE", "?loc:documento", "?Close"};
}

void MovementsBrowser::opening() {
  refresh();
  if (startAt_.empty()) return;
  for (std::size_t i = 0; i < vouchers_.size(); ++i) {
    if (rtrim(vouchers_[i].DOCUMENTO) == rtrim(startAt_)) {
      highlight(i);
      return;
    }
  }
}

std::string MovementsBrowser::baseFilter() {
  // DTO is taken afresh from the parameter at each call, so a period filled in below isn't carried
  // over to the next one. Year 2024 and month 03 give the period 202403.
  DTO = parameter_;
  SqlConnection& db = ctx_.db();
  // The period is year and month joined as text by the database's concatenation operator, taken
  // whole: half of "||" would compare a bitwise OR of the two numbers.
  std::string_view op = trim(ctx_.state.GLO.DRIVERPEGAR.str());
  if (op.empty()) op = db.concatOperator();
  // Opened alone (from the host's menu) the browser has no voucher type: it offers the vouchers
  // of every type, which the locator of "Por Comprobante" then finds by their type; without a
  // period, those of the host's period.
  if (rtrim(DTO.PERIODO.str()).empty()) {
    DTO.PERIODO =
        std::string(rtrim(ctx_.state.GLO.ANO.str())) + std::string(rtrim(ctx_.state.GLO.MES.str()));
  }
  std::string filter = "COMPANIA = " + FNSQLFMT(db, ctx_.company()) + " AND ";
  if (!rtrim(DTO.COMPROBANTE.str()).empty()) {
    filter += "COMPROBANTE = " + FNSQLFMT(db, rtrim(DTO.COMPROBANTE.str())) + " AND ";
  }
  return filter + periodColumn(op) + " = " + FNSQLFMT(db, rtrim(DTO.PERIODO.str()));
}

// baseFilter() comes first because it sets DTO, whose voucher type the description query uses.
// Rebuilding the filter also drops a document search.
void MovementsBrowser::refresh() {
  const std::string filter = baseFilter();
  SqlConnection& db = ctx_.db();
  typeDescription_.clear();
  const std::string type =
      "SELECT DESCRIPCION FROM CBT WHERE " +
      keyCondition(db, {{"COMPANIA", ctx_.company()}, {"COMPROBANTE", DTO.COMPROBANTE.str()}});
  for (const auto& row : queryRows(ctx_, type)) typeDescription_ = row.at(0);
  applyFilter(filter);
}

// The text may stand anywhere in the column: 45 becomes %45% and finds 1450. The condition is
// added to the base filter, and applyFilter() keeps the whole, so the search survives a change of
// tab.
void MovementsBrowser::searchDocument(std::string_view text) {
  std::string column = "DOCUMENTO LIKE ";
  if (searchBy_ == '2') column = "REFERENCIA1 LIKE ";
  if (searchBy_ == '3') column = "REFERENCIA2 LIKE ";
  applyFilter(baseFilter() + " AND " + column +
              FNSQLFMT(ctx_.db(), "%" + std::string(rtrim(text)) + "%"));
}

std::string MovementsBrowser::order() const {
  switch (tab_) {
    case VoucherTab::Lote:
      return "COMPANIA, ANO, MES, LOTE, MCPCNS";
    case VoucherTab::Fecha:
      return "COMPANIA, ANO, MES, FECHACTABLE, MCPCNS";
    default:
      return "COMPANIA, ANO, MES, COMPROBANTE, DOCUMENTO, MCPCNS";
  }
}

void MovementsBrowser::applyFilter(std::string filter) {
  filter_ = std::move(filter);
  vouchers_.clear();
  for (auto& r : queryRows(ctx_, "SELECT " + columnList(voucherColumns()) + " FROM MCP WHERE " +
                                     filter_ + " ORDER BY " + order())) {
    r.resize(voucherColumns().size());
    Voucher v;
    v.MCPCNS = r[1];
    v.ANO = r[2];
    v.MES = r[3];
    v.COMPROBANTE = r[4];
    v.DOCUMENTO = r[5];
    v.FECHACTABLE = parseDbDate(r[6]).value_or(0);
    v.REFERENCIA1 = r[7];
    v.REFERENCIA2 = r[8];
    v.DETALLE = r[9];
    v.LOTE = r[10];
    v.TOTALDEBITO = toReal(r[11]);
    v.TOTALCREDITO = toReal(r[12]);
    v.NROASIENTOS = toLong(r[13]);
    v.values = std::move(r);
    vouchers_.push_back(std::move(v));
  }
  // highlight(0) does nothing on an empty list, so the block after it must clear the balance and
  // lines of the earlier voucher.
  highlight(0);
  if (vouchers_.empty()) {
    highlighted_ = kNone;
    balance_ = {};
    lines_.clear();
    line_ = kNone;
  }
}

void MovementsBrowser::chooseVoucherTab(VoucherTab tab) {
  if (tab == tab_) return;
  // MCPCNS is copied because applyFilter() clears the vouchers and goes to the first row; the loop
  // then finds the same voucher at its new place.
  const std::string current = highlighted_ < vouchers_.size() ? vouchers_[highlighted_].MCPCNS : "";
  tab_ = tab;
  applyFilter(filter_);
  for (std::size_t i = 0; i < vouchers_.size(); ++i)
    if (vouchers_[i].MCPCNS == current) highlight(i);
}

void MovementsBrowser::highlight(std::size_t row) {
  if (row >= vouchers_.size()) return;
  highlighted_ = row;
  const Voucher& v = vouchers_[row];
  balance_ = balanceIndicator(v.TOTALDEBITO, v.TOTALCREDITO);
  readLines();
}

void MovementsBrowser::locate(std::string_view text) {
  const bool byLot = tab_ == VoucherTab::Lote;
  const std::size_t row = locateIn(
      vouchers_, text, [byLot](const Voucher& v) { return byLot ? v.LOTE : v.COMPROBANTE; });
  if (row != kNone) highlight(row);
}

void MovementsBrowser::locateDate(Date day) {
  for (std::size_t i = 0; i < vouchers_.size(); ++i) {
    if (vouchers_[i].FECHACTABLE >= day) {
      highlight(i);
      return;
    }
  }
  if (!vouchers_.empty()) highlight(vouchers_.size() - 1);
}

void MovementsBrowser::readLines() {
  lines_.clear();
  line_ = kNone;
  if (highlighted_ >= vouchers_.size()) return;
  SqlConnection& db = ctx_.db();
  std::vector<std::string> select;
  for (const LineColumn& c : lineColumns()) select.emplace_back(c.column);
  for (std::string_view c : lineExtras()) select.emplace_back(c);
  // The left join keeps a line whose account has no row in CUE; its name and flags then come back
  // without a value.
  const std::string sql =
      "SELECT " + columnList(select) +
      " FROM MCH LEFT JOIN CUE ON CUE.COMPANIA = MCH.COMPANIA AND CUE.CUENTA = MCH.CUENTA"
      " WHERE MCH.MCPCNS = " +
      FNSQLFMT(db, vouchers_[highlighted_].MCPCNS) +
      " AND MCH.COMPANIA = " + FNSQLFMT(db, ctx_.company()) + " ORDER BY MCH.MCPCNS, " +
      (lineTab_ == LineTab::Cuenta ? "MCH.CUENTA, MCH.NROASIENTO" : "MCH.NROASIENTO");
  // The list gives 19 columns and the extras 11, 30 in all: the cells are r[0] to r[18], the entry
  // number r[19], and the account's flags r[27] to r[29].
  const std::size_t listed = lineColumns().size();
  for (auto& r : queryRows(ctx_, sql)) {
    r.resize(select.size());
    Line line;
    line.cells.assign(r.begin(), r.begin() + static_cast<std::ptrdiff_t>(listed));
    line.NROASIENTO = r[listed];
    line.INDREFEREN = r[select.size() - 3];
    line.INDRETENCION = r[select.size() - 2];
    line.CPTORETEN = r[select.size() - 1];
    for (std::size_t i = 0; i < select.size(); ++i)
      if (select[i].rfind("MCH.", 0) == 0) line.values.push_back(r[i]);
    lines_.push_back(std::move(line));
  }
  line_ = lines_.empty() ? kNone : 0;
}

void MovementsBrowser::chooseLineTab(LineTab tab) {
  if (tab == lineTab_) return;
  lineTab_ = tab;
  readLines();
}

void MovementsBrowser::highlightLine(std::size_t row) {
  if (row < lines_.size()) line_ = row;
}

void MovementsBrowser::locateLine(std::string_view text) {
  const bool byAccount = lineTab_ == LineTab::Cuenta;
  const std::size_t row = locateIn(
      lines_, text, [byAccount](const Line& l) { return byAccount ? l.cells[0] : l.NROASIENTO; });
  if (row != kNone) line_ = row;
}

std::string MovementsBrowser::NOMCUENTA() const {
  return line_ < lines_.size() ? lines_[line_].cells[1] : std::string();
}

ExportOutcome MovementsBrowser::exportLines() {
  if (ctx_.exporter == nullptr) return {};
  // The working folder is remembered here and put back after the export, in case the exporter
  // changes it. Errors go to ec instead of being thrown, and an empty path means there is nothing
  // to restore.
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::current_path(ec);

  Queue<QFIELDPARRow> FIELDPAR;
  setExportOptions(FIELDPAR,
                   {"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,", ";", "Spanish", "", "1", "",
                    "1", std::string("HTML|") + "EXCEL|" + "WORD|" + "ASCII|" + "XML|" + "PRT|"});
  Queue<QHLRow> QHL;
  std::int16_t id = 0;
  for (const LineColumn& c : lineColumns()) {
    QHL.clear();
    QHL->ID = ++id;
    QHL->NOMBRE = c.heading;
    QHL->LONGITUD = static_cast<std::int16_t>(c.width / 2);
    QHL->PICT = c.picture;
    QHL.add();
  }
  Queue<QDATRow> QDAT;
  for (const Line& line : lines_) {
    QDAT.clear();
    // The export row counts its columns from 1, so cell 0 goes to C[1]. The cells go unformatted;
    // the picture travels in the column's header row.
    for (std::size_t i = 0; i < line.cells.size() && i < QDATRow::kColumns; ++i)
      QDAT->C[i + 1] = line.cells[i];
    QDAT.add();
  }
  // Set when the window opens and never changed: the finished file is not opened.
  const std::uint8_t openFlag = 0;
  ExportOutcome outcome =
      ctx_.exporter->WINEXPEXCEL(QHL, QDAT, FIELDPAR, 0, "Detalle Movimiento Contable", 0, openFlag,
                                 exportFileName(kProcedure));
  if (!folder.empty()) std::filesystem::current_path(folder, ec);
  return outcome;
}

// The chosen rows reach the caller through ctx_.records. MCH is cleared for a voucher without
// lines, so that an earlier line isn't taken for one of its own.
void MovementsBrowser::select() {
  if (highlighted_ >= vouchers_.size()) return;
  ctx_.records.MCP.assign(voucherColumns(), vouchers_[highlighted_].values);
  if (line_ < lines_.size()) {
    ctx_.records.MCH.assign(lineRecordColumns(), lines_[line_].values);
  } else {
    ctx_.records.MCH.clear();
  }
  finish(SharedFlags::kCompleted);
}

// The view holds a reference to the browser, so the browser must live until runWindow() returns.
void SlcMCP(FormContext& ctx, DTOGroup& DTO) {
  MovementsBrowser browser(ctx, DTO);
  runWindow(browser, ctx.views.movementsBrowser(browser));
}

}  // namespace brnx6
