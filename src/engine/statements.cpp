#include "engine/statements.h"

#include "engine/build.h"
#include "engine/movement_builder.h"
#include "runtime/dates.h"
#include "runtime/money.h"

namespace brnx6 {

namespace {

// Columns of the movement and withholding tables that balances do not have.
bool notABalanceColumn(std::string_view campo, bool budgetToo) {
  static constexpr std::string_view kColumns[] = {"COMPROBANTE", "DOCUMENTO",   "FECHACTABLE",
                                                  "CPTORETEN",   "REFERENCIA1", "REFERENCIA2"};
  for (auto c : kColumns)
    if (campo == c) return true;
  return budgetToo && campo == "PRESUPUESTO";
}

// Characters `from` (0-based) to `from + count` of a text, by characters.
std::string chars(std::string_view s, std::size_t from, std::size_t count) {
  const std::string_view head = utf8Prefix(s, from);
  return std::string(utf8Prefix(s.substr(head.size()), count));
}

// A bound of a "Fecha" criterion, a day serial written in digits, as the eight-digit date the
// statements compare with.
std::string dateBound(std::string_view serial) {
  return dbDate(static_cast<Date>(toLong(serial)));
}

// Every piece of the clause goes onto the statement without the statement's trailing blanks.
void append(Build& b, std::string_view piece) {
  b.statement.resize(rtrim(b.statement).size());
  b.statement += piece;
}

void setPeriod(Build& b, const QCLRow& row) {
  b.S.GLO.ANO_I = chars(row.DESDE, 0, 4);
  b.S.GLO.MES_I = chars(row.DESDE, 4, 2);
  b.S.GLO.ANO_F = chars(row.HASTA, 0, 4);
  b.S.GLO.MES_F = chars(row.HASTA, 4, 2);
}

void toYearCriterion(Build& b, QCLRow& row) {
  row.CAMPO = "ANO";
  row.DESDE = b.S.GLO.ANO_I.str();
  row.HASTA = b.S.GLO.ANO_F.str();
}

void appendRange(Build& b, std::string_view columnPrefix, const QCLRow& row) {
  std::string c;
  c += " AND ";
  c += columnPrefix;
  c += row.CAMPO;
  c += " >= ";
  c += b.lit(row.DESDE);
  c += " AND ";
  c += columnPrefix;
  c += row.CAMPO;
  c += " <= ";
  c += b.lit(row.HASTA);
  append(b, c);
}

bool sixDigits(std::string_view s) {
  if (s.size() != 6) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

bool comparesTwoPeriods(const Build& b) {
  return b.monthlyComparison == 1 || b.budgetMode == 2;
}

void appendComparison(Build& b, std::string_view columnPrefix, const QCLRow& row) {
  if (comparesTwoPeriods(b)) {
    // The two bounds are the two periods (or years) compared, not a range.
    std::string c;
    c += " AND ";
    c += columnPrefix;
    c += row.CAMPO;
    c += " IN(";
    c += b.lit(row.DESDE);
    c += ",";
    c += b.lit(row.HASTA);
    c += ")";
    append(b, c);
    return;
  }
  appendRange(b, columnPrefix, row);
}

// A period runs from its first (year, month) to its last in order, the closing month 13 of a
// year standing after its month 12: 202501..202512 is the year before its closing, 202501..202513
// includes it, 202506..202606 crosses it. The test is written on the year and month columns
// themselves, so that the engine walks only the period's part of the period index (company, year,
// month) instead of every line of the company. Bounds that are not a year and month in six digits
// (or a state that asks for it) keep the criterion's own test on year and month joined as text,
// which orders the months the same way because they are always two digits.
void appendPeriod(Build& b, const QCLRow& row, bool comparison) {
  const std::string_view desde = rtrim(row.DESDE.str()), hasta = rtrim(row.HASTA.str());
  if (!b.S.periodOnIndex || b.prefix.empty() || !sixDigits(desde) || !sixDigits(hasta)) {
    if (comparison) {
      appendComparison(b, "", row);
    } else {
      appendRange(b, "", row);
    }
    return;
  }
  const std::string ano = b.prefix + "ANO", mes = b.prefix + "MES";
  const std::string y1 = b.lit(desde.substr(0, 4)), m1 = b.lit(desde.substr(4));
  const std::string y2 = b.lit(hasta.substr(0, 4)), m2 = b.lit(hasta.substr(4));
  std::string c;
  if (comparison) {
    // The two bounds are the two periods compared.
    c = " AND " + ano + " IN(" + y1 + "," + y2 + ") AND ((" + ano + " = " + y1 + " AND " + mes +
        " = " + m1 + ") OR (" + ano + " = " + y2 + " AND " + mes + " = " + m2 + "))";
  } else if (desde.substr(0, 4) == hasta.substr(0, 4)) {
    c = " AND " + ano + " = " + y1 + " AND " + mes + " >= " + m1 + " AND " + mes + " <= " + m2;
  } else {
    c = " AND " + ano + " >= " + y1 + " AND " + ano + " <= " + y2 + " AND (" + ano + " > " + y1 +
        " OR " + mes + " >= " + m1 + ") AND (" + ano + " < " + y2 + " OR " + mes + " <= " + m2 +
        ")";
  }
  append(b, c);
}

void appendFullCriteria(Build& b) {
  auto& qcl = b.S.QCL;
  const std::size_t n = qcl.records();
  for (std::size_t i = 1; i <= n; ++i) {
    qcl.get(i);
    QCLRow& row = qcl.buffer();
    if (row.CNS <= 0) continue;
    std::string columnPrefix = b.prefix;
    const std::string campo = nameKey(row.CAMPO);
    if (b.prefix == "SAC." && notABalanceColumn(campo, true)) continue;
    if (b.prefix == "PGMD." && campo == "CCOSTO") row.CAMPO = "CCOSTO";
    if (campo == "TP_INFORME") continue;
    const std::string clasifica = nameKey(row.CLASIFICA);
    if (clasifica == "PERIODO") columnPrefix.clear();
    if (clasifica == "FECHA") {
      if (b.prefix != "MCH.") continue;
      row.DESDE = dateBound(row.DESDE);
      row.HASTA = dateBound(row.HASTA);
    }
    if (clasifica == "NIVEL") continue;
    if (clasifica == "PERIODO") {
      setPeriod(b, row);
      if (b.prefix == "PGMD." && (b.budgetMode == 1 || b.budgetMode == 2)) toYearCriterion(b, row);
      // "Presupuesto Acumulado" reads the balances of the whole period: what was executed from
      // its first month to its last is set against the budget of the same months. The yearly
      // comparison reads its two whole years.
      if (b.prefix == "SAC." && b.budgetMode == 2) toYearCriterion(b, row);
    }
    if (nameKey(row.CAMPO) == "ANO") {
      b.S.GLO.ANO_I = row.DESDE.str();
      b.S.GLO.ANO_F = row.HASTA.str();
    }
    if (clasifica == "PERIODO" && nameKey(row.CAMPO) != "ANO") {
      appendPeriod(b, row, comparesTwoPeriods(b));
    } else {
      appendComparison(b, columnPrefix, row);
    }
  }
}

// The clause of the variants: ranges only, no budget conversions, and the period bounds settled
// after the period condition; with the income statement's differences.
void appendReducedCriteria(Build& b, CriteriaClause clause) {
  const bool income = clause == CriteriaClause::IncomeStatement;
  auto& qcl = b.S.QCL;
  const std::size_t n = qcl.records();
  for (std::size_t i = 1; i <= n; ++i) {
    qcl.get(i);
    QCLRow& row = qcl.buffer();
    if (row.CNS <= 0) continue;
    std::string columnPrefix = b.prefix;
    const std::string campo = nameKey(row.CAMPO);
    // A movement column means nothing to budget lines either, and would name a column PGMD
    // does not have.
    if ((b.prefix == "SAC." || income) && notABalanceColumn(campo, false)) continue;
    if (income && b.prefix == "SAC." && campo == "PRESUPUESTO") continue;
    if (income && b.prefix == "PGMD." && campo == "CENTROCOSTO") row.CAMPO = "CCOSTO";
    if (campo == "TP_INFORME") continue;
    const std::string clasifica = nameKey(row.CLASIFICA);
    if (clasifica == "PERIODO") columnPrefix.clear();
    if (clasifica == "FECHA") {
      if (b.prefix != "MCH.") continue;
      row.DESDE = dateBound(row.DESDE);
      row.HASTA = dateBound(row.HASTA);
    }
    if (clasifica == "NIVEL") continue;
    if (clasifica == "PERIODO") {
      setPeriod(b, row);
      appendPeriod(b, row, false);
    } else {
      appendRange(b, columnPrefix, row);
    }
  }
}

void start(Build& b, std::string_view head, std::string_view prefix) {
  b.statement.assign(head);
  b.prefix.assign(prefix);
}

std::string company(const Build& b) {
  return b.lit(b.S.GLO.CIAUSR);
}

}  // namespace

void appendCriteria(Build& b) {
  appendCriteria(b, b.isMain() ? CriteriaClause::Full : CriteriaClause::Reduced);
}

void appendCriteria(Build& b, CriteriaClause clause) {
  b.S.QCL.sort<&QCLRow::CNS>();
  if (clause == CriteriaClause::Full) {
    appendFullCriteria(b);
  } else {
    appendReducedCriteria(b, clause);
  }
}

// Each statement ends its ordering with the stored key of its rows (the consecutive of a balance
// or budget line, the voucher and entry of a movement line), compared byte by byte on both
// engines: the builders' sorts keep rows of equal keys in the order they came, so ties in a
// report's final order fall the same way on every run and every engine.
void appendOrdering(Build& b, std::string_view columns) {
  b.statement.resize(rtrim(b.statement).size());
  b.statement += " ORDER BY ";
  b.statement += columns;
}

void composeBalances(Build& b, bool withThirdParty) {
  start(b, withThirdParty ? heads::kBalancesWithThirdParty : heads::kBalances, "SAC.");
  b.statement += company(b);
  // The variant CrearQSAC_NEW reads the balances of summary accounts too.
  if (b.variant != Variant::New) {
    b.statement += " AND ";
    b.statement += " CUE.TIPO = ";
    b.statement += b.lit("Detalle");
  }
  b.statement += " AND ";
  b.statement += withThirdParty ? " SAC.IDTERCERO <> " : " SAC.IDTERCERO = ";
  b.statement += b.lit(" ");
  appendCriteria(b);
  appendOrdering(b, "SAC.ANO,SAC.MES,SAC.CUENTA,SAC.SACCNS");
}

namespace {

constexpr std::string_view kDimensionColumns[] = {"UBICACION", "CCOSTO",   "IDTERCERO", "AREA",
                                                  "DPTO",      "GRUPO",    "SUBGRUPO",  "PRODUCTO",
                                                  "SECCION",   "SUCURSAL", "PROYECTO"};

// "P.UBICACION,P.CCOSTO,...,P.PROYECTO".
std::string dimensionList(std::string_view prefix) {
  std::string list;
  for (std::string_view c : kDimensionColumns) {
    if (!list.empty()) list += ",";
    list += prefix;
    list += c;
  }
  return list;
}

// The cells the budget reports set against their budget: the months 01 to 13 (the closing month
// goes into December's debits and credits like the budget does), only those inside the period for
// "Presupuesto Acumulado", each month of each year apart for the yearly comparison; and for the
// month comparison its first period and the other.
std::vector<MonthCell> monthCells(const Build& b) {
  const auto& g = b.S.GLO;
  const std::string yearMonth = "(SAC.ANO || SAC.MES)";
  std::vector<MonthCell> cells;
  if (b.monthlyComparison == 1) {
    const std::string first = yearMonth + " = " + b.lit(g.ANO_I.str() + g.MES_I.str());
    cells.push_back({1, false, first});
    cells.push_back({2, false, "NOT " + first});
    return cells;
  }
  const int years = b.budgetMode == 2 ? 2 : 1;
  for (int year = 1; year <= years; ++year) {
    for (long m = 1; m <= 13; ++m) {
      const char mes[3] = {static_cast<char>('0' + m / 10), static_cast<char>('0' + m % 10), 0};
      std::string c = "SAC.MES = " + b.lit(mes);
      if (b.budgetMode == 2)
        c += (year == 1 ? " AND SAC.ANO = " : " AND SAC.ANO <> ") + b.lit(g.ANO_I);
      if (b.budgetMode == 1) {
        c += " AND " + yearMonth + " >= " + b.lit(g.ANO_I.str() + g.MES_I.str()) + " AND " +
             yearMonth + " <= " + b.lit(g.ANO_F.str() + g.MES_F.str());
      }
      cells.push_back({m, year == 2, std::move(c)});
    }
  }
  return cells;
}

// The movement lines with only the columns the report uses, neither joined nor ordered: the
// account and voucher type of each line are checked against the company's chart and voucher
// types read once (Build::accounts, Build::voucherTypes), and the build's sort orders the lines
// down to their voucher consecutive and entry. The ten reference dimensions are read only when a
// criterion makes a break key of them; no movement report prints them, and the withholding
// columns only the withholding reports, which have a statement of their own.
void composeLeanMovements(Build& b) {
  const bool supplies = b.isMain() && b.report == ReportKind::MovSuministros;
  BreakKeyBuilder key;
  key.prepare(b.S);
  MovementColumns c;
  std::string columns =
      " SELECT MCH.CUENTA,MCH.ANO,MCH.MES,MCH.COMPROBANTE,MCH.DOCUMENTO,MCH.FECHACTABLE,"
      "MCH.REFERENCIA1,MCH.REFERENCIA2,MCH.VALOR,MCH.TIPO,MCH.DETALLE,MCH.MCPCNS,MCH.NROASIENTO";
  c.DETALLE = 11;
  c.MCPCNS = 12;
  c.NROASIENTO = 13;
  c.PORCENTAJE = c.VALORBASE = c.CPTORETEN = c.DESCRIPCION = 0;
  int next = 14;
  if (key.empty()) {
    columns += ",MCH.IDTERCERO";
    c.dimensions = 0;
    c.IDTERCERO = next++;
  } else {
    columns +=
        ",MCH.UBICACION,MCH.CCOSTO,MCH.IDTERCERO,MCH.AREA,MCH.DPTO,MCH.GRUPO,MCH.SUBGRUPO,"
        "MCH.PRODUCTO,MCH.SECCION,MCH.SUCURSAL,MCH.PROYECTO";
    c.dimensions = next;
    c.IDTERCERO = next + 2;
    next += 11;
  }
  c.LOTE_SUMINISTRO = c.CONVENIO = 0;
  if (supplies) {
    columns += ",MCH.LOTE_SUMINISTRO,MCH.CONVENIO";
    c.LOTE_SUMINISTRO = next++;
    c.CONVENIO = next++;
  }
  start(b, columns + " FROM MCH WHERE MCH.COMPANIA = ", "MCH.");
  b.statement += company(b);
  if (supplies) {
    b.statement += " AND MCH.MNJ_CONVENIO = ";
    b.statement += b.lit("F");
  }
  // "Saldos por Tercero" lists the lines of each third party; a line without one adds only to
  // the totals of its break key, and with no break key there are none to print.
  if (b.report == ReportKind::SaldosPorTercero && key.empty()) {
    b.statement += " AND MCH.IDTERCERO <> ";
    b.statement += b.lit(" ");
  }
  b.columns = c;
  b.checksLines = true;
  appendCriteria(b);
  appendMovementOrder(b);
}

}  // namespace

// The database groups the balance rows by combination, whose first month in the period gives the
// opening balance (a combination without movement in January starts later); the account's name
// and type and the third party's name are joined to the few grouped rows rather than to every
// balance row. SQLite takes the first row's columns beside MIN(); PostgreSQL, which has none,
// takes the smallest of the rows' year, month, opening and consecutive as one array of texts, in
// the same pass (finding the first row again by its key took a second hash of every row, and
// ordered aggregates sort every group).
namespace {

// The balance rows of a class within the report's criteria, as conditions to follow "WHERE".
std::string balanceConditions(Build& b, BalanceClass which) {
  start(b, "", "SAC.");
  b.statement += " SAC.COMPANIA = ";
  b.statement += company(b);
  if (which != BalanceClass::Both) {
    b.statement +=
        which == BalanceClass::WithThirdParty ? " AND SAC.IDTERCERO <> " : " AND SAC.IDTERCERO = ";
    b.statement += b.lit(" ");
  }
  appendCriteria(b);
  return std::move(b.statement);
}

}  // namespace

// Read from the whole table in its own order, or in the order of the balance key (account, year,
// then month and dimensions), which the index gives without sorting: SQLite then reads the
// table's rows where they lie, faster than in the order of the period's index. Ordering by the
// month too would sort each account's rows again.
void composeCombinationRows(Build& b, BalanceClass which, bool wholeTable) {
  const std::string conditions = balanceConditions(b, which);
  b.statement =
      "SELECT SAC.CUENTA, SAC.ANO, SAC.MES, SAC.SALDOINICIAL, SAC.DEBITOS, SAC.CREDITOS, " +
      dimensionList("SAC.") +
      ", SAC.SACCNS, (SAC.SALDOINICIAL > 1e308 OR SAC.DEBITOS > 1e308 OR "
      "SAC.CREDITOS > 1e308) FROM SAC ";
  b.statement += wholeTable
                     ? "NOT INDEXED WHERE" + conditions
                     : "INDEXED BY SACLLAVE WHERE" + conditions + " ORDER BY SAC.CUENTA, SAC.ANO";
}

std::string composeShareOfThePeriod(Build& b) {
  auto& qcl = b.S.QCL;
  for (std::size_t i = 1; i <= qcl.records(); ++i) {
    qcl.get(i);
    const QCLRow& row = qcl.buffer();
    if (row.CNS <= 0) continue;
    // As appendFullCriteria: what does not narrow the balance rows.
    const std::string campo = nameKey(row.CAMPO), clasifica = nameKey(row.CLASIFICA);
    if (notABalanceColumn(campo, true) || campo == "TP_INFORME" || clasifica == "NIVEL") continue;
    if (clasifica != "PERIODO") return {};
  }
  const auto& g = b.S.GLO;
  return "SELECT (SELECT COUNT(*) FROM SAC WHERE SAC.COMPANIA = " + company(b) +
         " AND SAC.ANO >= " + b.lit(g.ANO_I) + " AND SAC.ANO <= " + b.lit(g.ANO_F) +
         "), (SELECT MAX(rowid) FROM SAC)";
}

std::vector<MonthCell> composeSummedBalances(Build& b, BalanceClass which, bool monthArrays) {
  const std::string conditions = balanceConditions(b, which);
  std::vector<MonthCell> cells;
  if (monthArrays) cells = monthCells(b);

  const bool postgres = b.db.engine() == SqlEngine::PostgreSQL;
  const std::string dimensions = dimensionList("SAC.");
  std::string inner = "SELECT SAC.CUENTA, ";
  inner += postgres ? "MIN(ARRAY[SAC.ANO::TEXT, SAC.MES::TEXT, SAC.SALDOINICIAL::TEXT, "
                      "SAC.SACCNS::TEXT] COLLATE \"C\") AS PRIMERO, "
                    : "MIN(SAC.ANO || SAC.MES) AS PRIMERO, SAC.ANO, SAC.MES, SAC.SALDOINICIAL, "
                      "SAC.SACCNS, ";
  // Constant in each group, compared as the row statements compare it.
  inner += "SAC.IDTERCERO <> " + b.lit(" ") + " AS CONTERCERO, ";
  // A combination's few months, summed as stored: the program adds the combinations in cents.
  inner += "SUM(SAC.DEBITOS) AS DEBITOS, SUM(SAC.CREDITOS) AS CREDITOS, " + dimensions;
  // A text or a blob compares above every number (an infinity too, which then only sends the read
  // to the row statements).
  if (!postgres) {
    inner += ", SUM(SAC.SALDOINICIAL > 1e308 OR SAC.DEBITOS > 1e308 OR SAC.CREDITOS > 1e308)";
    inner += " AS TEXTOS";
  }
  std::string cellColumns;
  for (std::size_t k = 0; k < cells.size(); ++k) {
    const std::string n = std::to_string(k);
    for (const char* column : {"SALDOINICIAL", "DEBITOS", "CREDITOS"}) {
      inner += ", SUM(CASE WHEN " + cells[k].condition + " THEN SAC." + column + " ELSE 0 END) AS ";
      const std::string name = std::string(1, column[0]) + n;
      inner += name;
      cellColumns += ", G." + name;
    }
  }
  inner += " FROM SAC WHERE" + conditions + " GROUP BY SAC.CUENTA," + dimensions;

  const bool thirdParties = which != BalanceClass::WithoutThirdParty;
  std::string& s = b.statement;
  // The first row's year, month, opening and consecutive.
  const std::string ano = postgres ? "G.PRIMERO[1]" : "G.ANO";
  const std::string mes = postgres ? "G.PRIMERO[2]" : "G.MES";
  const std::string saccns = postgres ? "G.PRIMERO[4]" : "G.SACCNS";
  s = "SELECT G.CUENTA, " + ano + ", " + mes + ", ";
  s += postgres ? "CAST(G.PRIMERO[3] AS NUMERIC), " : "G.SALDOINICIAL, ";
  s += "G.DEBITOS, G.CREDITOS, " + dimensionList("G.") + ", CUE.NOMCUENTA, CUE.TIPO, ";
  s += thirdParties ? "PRO.RAZONSOCIAL" : "NULL";
  s += postgres ? ", 0" : ", G.TEXTOS";
  s += cellColumns;
  s += " FROM (" + inner + ") G";
  s += " JOIN CUE ON CUE.COMPANIA = " + company(b) + " AND CUE.CUENTA = G.CUENTA";
  // A balance row with a third party is read only when the third party exists.
  if (which == BalanceClass::WithThirdParty) s += " JOIN PRO ON PRO.IDTERCERO = G.IDTERCERO";
  if (which == BalanceClass::Both)
    s += " LEFT JOIN PRO ON G.CONTERCERO AND PRO.IDTERCERO = G.IDTERCERO";
  s += " WHERE 1 = 1";
  // The variant CrearQSAC_NEW reads the balances of summary accounts too.
  if (b.variant != Variant::New) s += " AND CUE.TIPO = " + b.lit("Detalle");
  if (which == BalanceClass::Both) s += " AND (NOT G.CONTERCERO OR PRO.IDTERCERO IS NOT NULL)";
  // The combinations with an amount stored as text come first, so that the first row read tells.
  s += postgres ? " ORDER BY G.CONTERCERO, " : " ORDER BY G.TEXTOS = 0, G.CONTERCERO, ";
  s += ano + ", " + mes + ", G.CUENTA, " + saccns;
  return cells;
}

namespace {

// The rows of the period a budget report sets against its budget: the company's, within the
// criteria, a third party's only when the third party exists (as the summed statement joins them).
std::string budgetBalanceConditions(Build& b) {
  start(b, "", "SAC.");
  b.statement += " SAC.COMPANIA = ";
  b.statement += company(b);
  appendCriteria(b);
  std::string conditions = std::move(b.statement);
  // The third parties are looked up once, not once a row.
  conditions += " AND (SAC.IDTERCERO = " + b.lit(" ") +
                " OR SAC.IDTERCERO IN (SELECT PRO.IDTERCERO FROM PRO))";
  return conditions;
}

}  // namespace

void composeMonthBalances(Build& b, bool wholeTable) {
  const std::string conditions = budgetBalanceConditions(b);
  const bool postgres = b.db.engine() == SqlEngine::PostgreSQL;
  std::string& s = b.statement;
  s = "SELECT G.CUENTA, G.ANO, G.MES, 0, G.DEBITOS, G.CREDITOS";
  for (std::size_t k = 0; k < std::size(kDimensionColumns); ++k) s += ", ''";
  s += ", CUE.NOMCUENTA, CUE.TIPO, NULL, G.TEXTOS FROM (SELECT SAC.CUENTA, SAC.ANO, SAC.MES, " +
       sqlMoneySum("SAC.DEBITOS") + " AS DEBITOS, " + sqlMoneySum("SAC.CREDITOS") +
       " AS CREDITOS, ";
  // As in the summed statement: a month holding an amount stored as text comes first and sends
  // the read to the row statements.
  s += postgres ? "0"
                : "SUM(SAC.SALDOINICIAL > 1e308 OR SAC.DEBITOS > 1e308 OR SAC.CREDITOS > 1e308)";
  s += " AS TEXTOS FROM SAC";
  if (wholeTable) s += " NOT INDEXED";
  s += " WHERE" + conditions + " GROUP BY SAC.CUENTA, SAC.ANO, SAC.MES) G";
  // The account's type is the account's, so it is joined once a month rather than once a row.
  s += " JOIN CUE ON CUE.COMPANIA = " + company(b) + " AND CUE.CUENTA = G.CUENTA";
  s += " WHERE CUE.TIPO = " + b.lit("Detalle") + " ORDER BY ";
  if (!postgres) s += "G.TEXTOS = 0, ";
  s += "G.CUENTA, G.ANO, G.MES";
}

void composeOpeningOfAccount(Build& b, std::string_view account) {
  const std::string conditions = budgetBalanceConditions(b) + " AND SAC.CUENTA = " + b.lit(account);
  const std::string dimensions = dimensionList("SAC.");
  std::string& s = b.statement;
  s = "SELECT " + sqlMoneySum("SAC.SALDOINICIAL") + " FROM SAC JOIN (SELECT SAC.CUENTA, " +
      dimensions + ", MIN(SAC.ANO || SAC.MES) AS PRIMERO FROM SAC WHERE" + conditions +
      " GROUP BY SAC.CUENTA, " + dimensions + ") F ON F.CUENTA = SAC.CUENTA";
  for (std::string_view c : kDimensionColumns) {
    s += " AND F.";
    s += c;
    s += " = SAC.";
    s += c;
  }
  s += " AND SAC.ANO || SAC.MES = F.PRIMERO WHERE" + conditions;
}

void composeMovements(Build& b) {
  b.columns = MovementColumns{};
  b.checksLines = false;
  if (readsLeanMovements(b)) {
    composeLeanMovements(b);
    return;
  }
  if (b.isMain() && b.report == ReportKind::MovSuministros) {
    start(b, heads::kSupplyMovements, "MCH.");
    b.statement += b.lit("F");
    b.statement += " AND ";
    b.statement += " MCH.COMPANIA = ";
    b.statement += company(b);
  } else {
    start(b, heads::kMovements, "MCH.");
    b.statement += company(b);
  }
  appendCriteria(b);
  appendMovementOrder(b);
  appendOrdering(b, "MCH.ANO,MCH.MES,MCH.CUENTA,MCH.MCPCNS,MCH.NROASIENTO");
}

std::string composeLineCount(Build& b) {
  const std::string statement = std::move(b.statement);
  start(b, " SELECT COUNT(*) FROM MCH WHERE MCH.COMPANIA = ", "MCH.");
  b.statement += company(b);
  appendCriteria(b);
  std::string count = std::move(b.statement);
  b.statement = statement;
  return count;
}

void scanWholeTable(Build& b) {
  constexpr std::string_view table = " FROM MCH";
  const std::size_t at = b.statement.find(std::string(table) + " WHERE ");
  if (at != std::string::npos) b.statement.insert(at + table.size(), " NOT INDEXED");
}

void composeMovementsOfClass(Build& b, bool withThirdParty) {
  b.columns = MovementColumns{};
  b.checksLines = false;
  start(b, withThirdParty ? heads::kMovementsWithThirdParty : heads::kMovements, "MCH.");
  b.statement += company(b);
  b.statement += " AND ";
  b.statement += withThirdParty ? " MCH.IDTERCERO <> " : " MCH.IDTERCERO = ";
  b.statement += b.lit(" ");
  appendCriteria(b);
  appendMovementOrder(b);
  appendOrdering(b, "MCH.ANO,MCH.MES,MCH.CUENTA,MCH.MCPCNS,MCH.NROASIENTO");
}

// Both withholding reports read the same lines, those without a third party too: "Retenciones
// por Tercero" lists them under "Sin tercero" as "Retenciones por Cuenta" does, so that the two
// books total alike.
void composeWithholdings(Build& b) {
  b.columns = MovementColumns{};
  b.checksLines = false;
  start(b, heads::kWithholdings, "MCH.");
  b.statement += company(b);
  appendCriteria(b);
  appendMovementOrder(b);
  appendOrdering(b, "MCH.ANO,MCH.MES,MCH.CUENTA,MCH.MCPCNS,MCH.NROASIENTO");
}

void composeBudget(Build& b) {
  start(b, heads::kBudget, "PGMD.");
  b.statement += company(b);
  appendCriteria(b);
  appendOrdering(b, "PGMD.ANO,PGMD.MES,PGMD.CUENTA,PGMD.CNSPGMD");
}

void composeRollUpMap(Build& b) {
  if (b.isMain()) {
    start(b, heads::kRollUpMap, "");
  } else {
    start(b, heads::kRollUpMapOfVariants, "");
  }
  b.statement += company(b);
}

}  // namespace brnx6
