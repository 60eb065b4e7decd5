#include "engine/movement_sums.h"

#include <algorithm>

#include "engine/movement_builder.h"
#include "engine/rows.h"
#include "engine/runner.h"
#include "engine/statements.h"
#include "runtime/dates.h"
#include "runtime/money.h"

namespace brnx6 {

namespace {

// The eleven dimension columns, in the order every statement returns them.
constexpr std::string_view kDimensionColumns[] = {"UBICACION", "CCOSTO",   "IDTERCERO", "AREA",
                                                  "DPTO",      "GRUPO",    "SUBGRUPO",  "PRODUCTO",
                                                  "SECCION",   "SUCURSAL", "PROYECTO"};
constexpr int kFirstDimension = 7;

bool perVoucher(const Build& b) {
  return b.report == ReportKind::MovComprobanteDocto;
}

bool inKey(const std::vector<std::string_view>& key, std::string_view column) {
  for (std::string_view c : key)
    if (c == column) return true;
  return false;
}

// The totals of a voucher type under the row's break key.
void voucherTypeSums(Build& b, double debits, double credits) {
  auto& s = b.S;
  const SqlRow& w = b.fetched;
  auto& q = s.QCBT;
  q->COMPROBANTE = w.text(2);
  q->RMPTO.assignStored(s.REF.RMPTO.str());
  std::size_t pos = 0;
  QCBTRow* row = b.cbt.find<&QCBTRow::COMPROBANTE, &QCBTRow::RMPTO>(pos);
  if (row == nullptr) {
    q.clear();
    q->COMPROBANTE = w.text(2);
    q->RMPTO.assignStored(s.REF.RMPTO.str());
    q->DESCRIPCION = w.text(4);
    q->ESTADO = "0";
    row = &b.cbt.add<&QCBTRow::COMPROBANTE, &QCBTRow::RMPTO>(pos);
  }
  addMoney(row->DEBITOS, debits);
  addMoney(row->CREDITOS, credits);
}

// The totals of a voucher (type and number) under the row's break key.
void voucherSums(Build& b, double debits, double credits) {
  auto& s = b.S;
  const SqlRow& w = b.fetched;
  auto& q = s.QDOC;
  q->COMPROBANTE = w.text(2);
  q->DOCUMENTO = w.text(3);
  q->RMPTO.assignStored(s.REF.RMPTO.str());
  std::size_t pos = 0;
  QDOCRow* row = b.doc.find<&QDOCRow::COMPROBANTE, &QDOCRow::DOCUMENTO, &QDOCRow::RMPTO>(pos);
  if (row == nullptr) {
    q.clear();
    q->COMPROBANTE = w.text(2);
    q->DOCUMENTO = w.text(3);
    q->RMPTO.assignStored(s.REF.RMPTO.str());
    q->ESTADO = "0";
    row = &b.doc.add<&QDOCRow::COMPROBANTE, &QDOCRow::DOCUMENTO, &QDOCRow::RMPTO>(pos);
  }
  addMoney(row->DEBITOS, debits);
  addMoney(row->CREDITOS, credits);
}

// The totals of the row's break key. A key's row carries the year and month of its first line,
// the earliest period among its groups.
void referenceSums(Build& b, double debits, double credits) {
  auto& s = b.S;
  const std::string_view period = b.fetched.text(1);
  const std::string_view ano = period.substr(0, 4),
                         mes = period.substr(std::min<std::size_t>(4, period.size()));
  auto& q = s.QREF;
  q->RMPTO.assignStored(s.REF.RMPTO.str());
  std::size_t pos = 0;
  QREFRow* row = b.ref.find<&QREFRow::RMPTO>(pos);
  if (row == nullptr) {
    q.clear();
    q->ANO = ano;
    q->MES = mes;
    q->RMPTO.assignStored(s.REF.RMPTO.str());
    q->DSC_RMPTO.assignStored(s.REF.DSC_RMPTO.str());
    q->ESTADO = "0";
    q->TABLA = "MCH";
    row = &b.ref.add<&QREFRow::RMPTO>(pos);
  } else if (row->TABLA == "SAC") {
    return;  // the balances of the key already hold its movements
  } else if (period < row->ANO.str() + row->MES.str()) {
    row->ANO = ano;
    row->MES = mes;
  }
  addMoney(row->DEBITOS, debits);
  addMoney(row->CREDITOS, credits);
}

void sumsRowStep(Build& b) {
  auto& s = b.S;
  const SqlRow& w = b.fetched;
  loadBreakKeyRecord(s.REF, w, kFirstDimension);
  b.keys.build(s);
  const double debits = w.number(5), credits = w.number(6);
  voucherTypeSums(b, debits, credits);
  if (perVoucher(b)) voucherSums(b, debits, credits);
  referenceSums(b, debits, credits);
}

// The movement record as the line by line build leaves it: the period's last line, read like
// every other (columns of the movement statement), with its day and break key.
void lastLineRowStep(Build& b) {
  auto& s = b.S;
  const SqlRow& w = b.fetched;
  auto& q = s.QMCH;
  q.clear();
  q->CUENTA = w.text(1);
  q->ANO = w.text(2);
  q->MES = w.text(3);
  q->COMPROBANTE = w.text(4);
  q->DOCUMENTO = w.text(5);
  q->FECHACTABLE = parseDbDate(w.text(6)).value_or(0);
  q->REFERENCIA1 = w.text(7);
  q->REFERENCIA2 = w.text(8);
  q->VALOR = w.number(9);
  q->TIPO = w.text(10);
  q->PORCENTAJE = w.number(11);
  q->VALORBASE = w.number(12);
  q->CPTORETEN = w.text(13);
  setDimensions(q.buffer(), w, 14);
  q->DETALLE = w.text(25);
  if (q->FECHACTABLE != 0) {
    const int d = ymdOf(q->FECHACTABLE).day;
    const char day[2] = {static_cast<char>('0' + d / 10), static_cast<char>('0' + d % 10)};
    q->DIA = std::string_view(day, 2);
  }
  loadBreakKeyRecord(s.REF, w, 14);
  b.keys.build(s);
  q->RMPTO.assignStored(s.REF.RMPTO.str());
}

// The movement statement of the period's last line: the lines in reverse order, the first one.
void composeLastLine(Build& b) {
  b.statement.assign(heads::kMovements);
  b.prefix = "MCH.";
  b.statement += b.lit(b.S.GLO.CIAUSR);
  appendCriteria(b);
  appendOrdering(b,
                 "MCH.ANO DESC,MCH.MES DESC,MCH.CUENTA DESC,MCH.MCPCNS DESC,MCH.NROASIENTO DESC");
  b.statement += " LIMIT 1";
}

}  // namespace

bool sumsMovements(const Build& b) {
  if (!b.isMain() || b.debug || !(b.S.GLO.TIP_INF == "1")) return false;
  return b.report == ReportKind::MovComprobante || b.report == ReportKind::MovComprobanteDocto;
}

// The debits and credits of the report's groups, in one statement. The lines are summed on the
// movement table alone: joining every line to the chart of accounts and the voucher types costs
// more than the sums themselves. The sums are joined to the voucher types instead, which leaves
// out the lines of a voucher type the company lacks, as the movement statement does; and so are
// those of an account it lacks, either way below.
//
// In a single pass the lines are summed per voucher type (or voucher) and break key at once,
// each line's account tested against the chart's accounts (a subquery: the chart holds an
// account once). On PostgreSQL the summary per voucher type sums in two passes instead, which
// it does faster: per period, account and type (and break key), and only those few rows are
// joined to the accounts and summed again. Per voucher there are nearly as many such rows as
// lines, and there a single pass is the faster on both engines.
//
// A line whose type is not "DB" is a credit, one without a type too. PostgreSQL keeps amounts as
// exact decimals with two places, so its plain sums are exact to the cent; SQLite keeps doubles,
// whose sum drifts, so there every amount counts as whole cents, summed as integers and divided
// back into money at the end.
void composeMovementSums(Build& b) {
  const bool exactDecimals = b.db.engine() == SqlEngine::PostgreSQL;
  const bool twoPasses = exactDecimals && !perVoucher(b);
  const std::string company = b.lit(b.S.GLO.CIAUSR);
  b.prefix = "MCH.";
  b.statement.assign(" FROM MCH WHERE ");
  if (!twoPasses) {
    b.statement +=
        "MCH.CUENTA IN (SELECT CUE.CUENTA FROM CUE WHERE CUE.COMPANIA = " + company + ") AND ";
  }
  b.statement += "MCH.COMPANIA = " + company;
  appendCriteria(b);
  const std::string lines = std::string(rtrim(b.statement));
  // The criteria are in their final order now, and so is the break key.
  b.keys.prepare(b.S);
  const std::vector<std::string_view> key = b.keys.columns();

  std::string inner = twoPasses ? "MCH.ANO,MCH.MES,MCH.CUENTA,MCH.COMPROBANTE" : "MCH.COMPROBANTE";
  std::string groups = "M.COMPROBANTE";
  if (perVoucher(b)) {
    inner += ",MCH.DOCUMENTO";
    groups += ",M.DOCUMENTO";
  }
  groups += ",CBT.DESCRIPCION";
  std::string dimensions;
  for (std::string_view column : kDimensionColumns) {
    dimensions += ",";
    if (inKey(key, column)) {
      inner += ",MCH." + std::string(column);
      dimensions += "M." + std::string(column);
      groups += ",M." + std::string(column);
    } else {
      dimensions += "''";
    }
  }
  const std::string debit = "MCH.TIPO = " + b.lit("DB");
  const std::string credit =
      "MCH.TIPO " + std::string(exactDecimals ? "IS DISTINCT FROM " : "IS NOT ") + b.lit("DB");
  const std::string amount = exactDecimals ? "MCH.VALOR" : "CAST(ROUND(MCH.VALOR * 100) AS BIGINT)";
  const std::string money = exactDecimals ? "" : " / 100.0";
  const std::string concat(b.db.concatOperator());
  const std::string sums = "SUM(" + amount + ") FILTER (WHERE " + debit + ") AS DEBITOS,SUM(" +
                           amount + ") FILTER (WHERE " + credit + ") AS CREDITOS";
  const std::string voucher = perVoucher(b) ? "M.DOCUMENTO" : "''";
  if (twoPasses) {
    b.statement = "SELECT MIN(M.ANO " + concat + " M.MES),M.COMPROBANTE," + voucher +
                  ",CBT.DESCRIPCION,COALESCE(SUM(M.DEBITOS),0)" + money +
                  ",COALESCE(SUM(M.CREDITOS),0)" + money + dimensions + " FROM (SELECT " + inner +
                  "," + sums + lines + " GROUP BY " + inner +
                  ") M,CUE,CBT WHERE CUE.COMPANIA = " + company +
                  " AND CUE.CUENTA = M.CUENTA AND CBT.COMPANIA = " + company +
                  " AND CBT.COMPROBANTE = M.COMPROBANTE GROUP BY " + groups;
  } else {
    b.statement =
        "SELECT M.PERIODO,M.COMPROBANTE," + voucher + ",CBT.DESCRIPCION,COALESCE(M.DEBITOS,0)" +
        money + ",COALESCE(M.CREDITOS,0)" + money + dimensions + " FROM (SELECT MIN(MCH.ANO " +
        concat + " MCH.MES) AS PERIODO," + inner + "," + sums + lines + " GROUP BY " + inner +
        ") M,CBT WHERE CBT.COMPANIA = " + company + " AND CBT.COMPROBANTE = M.COMPROBANTE";
  }
  appendOrdering(b, groups);
}

void runMovementSums(Build& b) {
  composeMovementSums(b);
  appendMovementOrder(b);
  runStatement(b, Runner::Movements, sumsRowStep);
  if (!b.db.lastError().empty()) return;  // shown already; the last line would fail alike
  composeLastLine(b);
  runStatement(b, Runner::Movements, lastLineRowStep);
}

}  // namespace brnx6
