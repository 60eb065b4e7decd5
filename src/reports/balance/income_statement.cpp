#include "reports/balance/income_statement.h"

#include <cmath>
#include <stdexcept>

#include "engine/build.h"
#include "engine/runner.h"
#include "engine/statements.h"
#include "runtime/money.h"
#include "shell/sqlutil.h"

namespace brnx6 {

namespace {

SqlConnection& databaseOf(LibraryState& s) {
  // Called while the constructor initialises its members, so without a database no object comes
  // into being.
  if (s.accounting == nullptr) throw std::logic_error("an income statement needs the database");
  return *s.accounting;
}

std::string column(const SqlConnection& db, int n) {
  return std::string(rtrim(db.column(n)));
}

}  // namespace

StatementVariant StatementVariant::named(std::string_view reportName) {
  // Upper case makes the search independent of how the name is written; a name holding both words
  // sets both flags.
  const std::string name = upper(reportName);
  return {name.find("PRESUPUESTO") != std::string::npos,
          name.find("ACUMULADO") != std::string::npos};
}

IncomeStatement::IncomeStatement(LibraryState& state, StatementVariant variant, StatementForm form)
    : S(state), db_(databaseOf(state)), variant_(variant), form_(form) {
  // The criteria are the same for every term: the clause is composed once per table. The build
  // lends its literals and its clause; it runs no builder.
  Build b(state, Variant::Main);
  b.prefix = "PGMD.";
  if (variant_.budget && variant_.accumulated) {
    budgetOfTheFinalYear(b);
  } else {
    appendCriteria(b, CriteriaClause::IncomeStatement);
  }
  pgmdCriteria_ = b.statement;
  b.statement.clear();
  b.prefix = "SAC.";
  appendCriteria(b, CriteriaClause::IncomeStatement);
  sacCriteria_ = b.statement;
  if (!S.GLO.ANO_I.empty() || !S.GLO.MES_I.empty()) {
    firstYear_ = S.GLO.ANO_I.str();
    firstMonth_ = S.GLO.MES_I.str();
  }
}

// The accumulated figure executed is the balance at the end of the period: the year to its last
// month, since the closing of a year leaves the income and expense accounts at zero. Its budget
// covers the same months, January to the period's last month of the period's final year, also
// when the period starts in an earlier year.
void IncomeStatement::budgetOfTheFinalYear(Build& b) {
  Queue<QCLRow>& QCL = S.QCL;
  std::size_t at = 0;
  std::string desde;
  for (std::size_t pos = 1; QCL.get(pos); ++pos) {
    if (QCL->CNS > 0 && nameKey(QCL->CLASIFICA) == "PERIODO") {
      at = pos;
      desde = QCL->DESDE.str();
      QCL->DESDE = std::string(utf8Prefix(QCL->HASTA.str(), 4)) + "01";
      QCL.put();
      break;
    }
  }
  appendCriteria(b, CriteriaClause::IncomeStatement);
  if (at == 0) return;
  // The clause sorts the queue: the period's row is found again by its name.
  for (std::size_t pos = 1; QCL.get(pos); ++pos) {
    if (QCL->CNS > 0 && nameKey(QCL->CLASIFICA) == "PERIODO") {
      QCL->DESDE = desde;
      QCL.put();
      break;
    }
  }
}

std::string IncomeStatement::lit(std::string_view value) const {
  return FNSQLFMT(db_, value);
}

bool IncomeStatement::failed(const std::string& statement) {
  // Looks at the connection's last error, so it has to be called before another statement runs.
  // Callers do so after reading, which lets it report errors met while fetching as well.
  if (db_.lastError().empty()) return false;
  Build b(S, Variant::Main);
  reportStatementError(b, statement);
  return true;
}

long IncomeStatement::countIndicators(std::string_view report) {
  const std::string statement =
      " SELECT COUNT(*) FROM IDF WHERE  IDF.COMPANIA = " + lit(S.GLO.CIAUSR) + " AND " +
      " IDF.INFORME = " + lit(report);
  // A count is a one-value query too; a failed statement gives 0.
  return static_cast<long>(sum(statement));
}

std::vector<IncomeStatement::Definition> IncomeStatement::definitions(std::string_view report) {
  const std::string statement =
      " SELECT IDF.COMPANIA,IDF.INDICE,IDF.DESCRIPCION,IDF.REFERENCIA,IDF.SIGNO FROM IDF WHERE "
      " IDF.COMPANIA = " +
      lit(S.GLO.CIAUSR) + " AND " + " IDF.INFORME = " + lit(report) + " ORDER BY IDF.INDICE";
  // Read out in full first, since computing an indicator runs further statements on this
  // connection. After an error the rows read so far are still returned.
  std::vector<Definition> rows;
  if (db_.execute(statement)) {
    while (db_.next()) {
      rows.push_back(
          {column(db_, 1), column(db_, 2), column(db_, 3), column(db_, 4), column(db_, 5)});
    }
  }
  failed(statement);
  return rows;
}

std::vector<IncomeStatement::Term> IncomeStatement::terms(const Definition& indicator) {
  const std::string statement =
      " SELECT IDFH.COMPANIA,IDFH.IDENTIFICADOR,IDFH.CODIGO,IDFH.OPERADOR,IDFH.NATURALEZA,"
      "IDFH.PORCENTAJE FROM IDFH WHERE  IDFH.COMPANIA = " +
      lit(S.GLO.CIAUSR) + " AND " + " IDFH.INDICE = " + lit(indicator.indice) +
      " ORDER BY IDFH.CNS";
  std::vector<Term> rows;
  if (db_.execute(statement)) {
    while (db_.next()) {
      rows.push_back({column(db_, 1), column(db_, 2), column(db_, 3), column(db_, 4),
                      column(db_, 5), toReal(db_.column(6))});
    }
  }
  failed(statement);
  return rows;
}

double IncomeStatement::sum(const std::string& statement) {
  double value = 0;
  if (db_.execute(statement) && db_.next()) value = toReal(db_.column(1));
  // Just the first row is wanted, so the statement is finished here before the connection is used
  // again.
  db_.finish();
  failed(statement);
  return value;
}

// " AND " and the condition that `accountColumn` holds an account of the grouping.
std::string IncomeStatement::groupingAccounts(std::string_view accountColumn,
                                              std::string_view grouping) const {
  std::string s;
  // Opens with AND, so it can only follow a condition already in the WHERE clause.
  s += " AND ";
  s += " ";
  s += accountColumn;
  s += " IN(";
  s += " SELECT CUGH.REFERENCIA FROM CUGH WHERE ";
  s += " CUGH.COMPANIA = " + lit(S.GLO.CIAUSR);
  s += " AND ";
  s += " CUGH.AGRUPACION = " + lit(grouping);
  s += ")";
  return s;
}

// The figure of the balance rows read: the period's movements in the term's nature and, in the
// accumulated variants, each balance's opening: that of its first row in the period, which is its
// balance before the period (balances are kept for the months with movement only, and an
// account's later months open with what the earlier ones moved, which the sum already holds).
// A balance is an account with its third party and reference codes.
std::string IncomeStatement::movementSums(bool debitNature, std::string_view select) const {
  std::string s(select);
  const std::string movements = debitNature
                                    ? sqlMoneySum("DEBITOS") + " - " + sqlMoneySum("CREDITOS")
                                    : sqlMoneySum("CREDITOS") + " - " + sqlMoneySum("DEBITOS");
  if (!variant_.accumulated) return s + movements;
  std::string opening = sqlMoneySum("SALDOINICIAL");
  if (!firstMonth_.empty()) {
    std::string earlier =
        " SELECT 1 FROM SAC P WHERE P.COMPANIA = SAC.COMPANIA AND P.CUENTA = SAC.CUENTA";
    for (const char* c : {"UBICACION", "CCOSTO", "IDTERCERO", "AREA", "DPTO", "GRUPO", "SUBGRUPO",
                          "PRODUCTO", "SECCION", "SUCURSAL", "PROYECTO"}) {
      earlier += std::string(" AND P.") + c + " = SAC." + c;
    }
    const std::string y1 = lit(firstYear_), m1 = lit(firstMonth_);
    earlier += " AND (P.ANO < SAC.ANO OR (P.ANO = SAC.ANO AND P.MES < SAC.MES))";
    earlier += " AND (P.ANO > " + y1 + " OR (P.ANO = " + y1 + " AND P.MES >= " + m1 + "))";
    opening = sqlMoneySum("CASE WHEN NOT EXISTS(" + earlier + ") THEN SAC.SALDOINICIAL ELSE 0 END");
  }
  s += debitNature ? opening + " + " + movements : movements + " - " + opening;
  return s;
}

std::string IncomeStatement::executedStatement(std::string_view grouping, bool debitNature) const {
  std::string s = movementSums(debitNature, "SELECT ");
  s += " FROM SAC WHERE ";
  s += " SAC.COMPANIA = " + lit(S.GLO.CIAUSR);
  s += sacCriteria_;
  s += groupingAccounts("SAC.CUENTA", grouping);
  return s;
}

std::string IncomeStatement::accountStatement(std::string_view grouping, bool debitNature) const {
  // The amount comes third in the list, where accountLines reads it.
  std::string s = movementSums(debitNature, "SELECT SAC.CUENTA,CUE.NOMCUENTA,");
  s += " FROM SAC,CUE WHERE ";
  s += " SAC.COMPANIA = CUE.COMPANIA AND ";
  s += " SAC.CUENTA = CUE.CUENTA AND ";
  s += " SAC.COMPANIA = " + lit(S.GLO.CIAUSR);
  s += sacCriteria_;
  s += groupingAccounts("SAC.CUENTA", grouping);
  s += " GROUP BY SAC.CUENTA,CUE.NOMCUENTA ORDER BY SAC.CUENTA";
  return s;
}

// Budget lines are signed as balances are, debit-positive: a credit-nature term takes their
// negative, as it takes credits less debits.
std::string IncomeStatement::budgetStatement(std::string_view grouping, bool debitNature) const {
  std::string s = (debitNature ? " SELECT " : " SELECT -") + sqlMoneySum("PGMD.VALOR");
  s += " FROM PGMD WHERE  PGMD.COMPANIA = " + lit(S.GLO.CIAUSR);
  s += groupingAccounts("PGMD.CUENTA", grouping);
  s += pgmdCriteria_;
  return s;
}

double IncomeStatement::accountLines(const Definition& indicator, const Term& term) {
  const std::string statement = accountStatement(term.code, term.nature == "1");
  double total = 0;
  if (db_.execute(statement)) {
    while (db_.next()) {
      StatementAccount a;
      a.INDICE = indicator.indice;
      a.CUENTA = column(db_, 1);
      a.NOMCUENTA = column(db_, 2);
      a.value = toReal(db_.column(3));
      addMoney(total, a.value);
      accounts_.push_back(a);
    }
  }
  failed(statement);
  return total;
}

const StatementIndicator& IncomeStatement::compute(const Definition& indicator) {
  const bool detailed = form_ == StatementForm::Detailed;
  const bool budget = variant_.budget && !detailed;
  const std::vector<Term> list = terms(indicator);
  double executed = 0;
  double planned = 0;
  for (const Term& t : list) {
    double value = 0;
    double budgetValue = 0;
    if (t.kind == "A") {
      if (detailed) {
        value = accountLines(indicator, t);
      } else {
        value = sum(executedStatement(t.code, t.nature == "1"));
        if (budget) budgetValue = sum(budgetStatement(t.code, t.nature == "1"));
      }
    } else if (t.kind == "I") {
      for (const StatementIndicator& done : indicators_) {
        if (done.COMPANIA == t.compania && done.INDICE == t.code) {
          value = done.executed;
          budgetValue = done.budget;
        }
      }
    }
    if (t.op == "+") {
      addMoney(executed, value);
      addMoney(planned, budgetValue);
    } else if (t.op == "-") {
      subtractMoney(executed, value);
      subtractMoney(planned, budgetValue);
    } else if (t.op == "*") {
      executed = executed > 0 ? executed * t.percent / 100 : 0;
      planned = planned > 0 ? planned * t.percent / 100 : 0;
    }
  }
  if (!budget) planned = 0;
  if (list.size() <= 1) {
    if (indicator.signo == "+") {
      executed = std::fabs(executed);
      planned = std::fabs(planned);
    } else if (indicator.signo == "-") {
      executed = -std::fabs(executed);
      planned = -std::fabs(planned);
    }
  }
  StatementIndicator row;
  row.COMPANIA = indicator.compania;
  row.INDICE = indicator.indice;
  row.DESCRIPCION = indicator.descripcion;
  row.REFERENCIA = indicator.referencia;
  row.executed = executed;
  row.budget = planned;
  indicators_.push_back(row);
  return indicators_.back();
}

}  // namespace brnx6
