/*
 * Plants one chosen inconsistency in the books of demo company "01", so that a check of them has
 * something known to find. seedFault opens a transaction, looks up a suitable row, alters it
 * through the Seeder and returns a FaultSpot telling where the damage is. Where a movement line
 * changes, the month balances are changed with it, so that the voucher or the account is what is
 * wrong and not the balances as well. A failing statement or a lookup without rows rolls the
 * transaction back and throws.
 */
#include "host/demo/faults.h"

#include <array>
#include <cstdio>
#include <stdexcept>

#include "runtime/text.h"

namespace brnx6::demo {

namespace {

// The order here is the order of LineRow::dims: line() reads the columns into it, and key() pairs
// them again by index. A column added here needs the array sizes raised too.
constexpr std::array<const char*, 11> kDimColumns = {
    "UBICACION", "CCOSTO",   "IDTERCERO", "AREA",     "DPTO",    "GRUPO",
    "SUBGRUPO",  "PRODUCTO", "SECCION",   "SUCURSAL", "PROYECTO"};

// A movement line as the faults need it: where it is, its amount and its balance key.
struct LineRow {
  std::string mcpcns, line, account, year, month;
  bool debit = false;
  std::string amount;  // as the database gives it
  std::array<std::string, 11> dims;
  // Six characters such as "202503", the same form as ANO || MES in the statements, so periods
  // compare correctly as text and the closing month "202513" sorts after "202512".
  std::string period() const { return year + month; }
};

class Seeder {
 public:
  explicit Seeder(WritableConnection& db) : db_(db) {}

  std::string lit(std::string_view v) const { return db_.literal(v); }

  // Any statement that fails ends the whole seeding through fail(), so callers need not test a
  // result.
  void run(const std::string& statement) {
    if (!db_.run(statement)) fail(statement);
  }

  [[noreturn]] void fail(const std::string& what) {
    // The error is read before the rollback, which is itself a statement and could replace it. The
    // rollback goes straight to db_.run, as run() would come back here if it failed too.
    const std::string error = db_.lastError();
    db_.run("ROLLBACK");
    throw std::runtime_error("cannot seed the fault: " + error + " (" + what.substr(0, 120) + ")");
  }

  // The first row of a statement, its columns as texts; throws when it has none.
  std::vector<std::string> first(const std::string& statement, const char* what) {
    if (!db_.execute(statement)) fail(statement);
    if (!db_.next()) {
      db_.run("ROLLBACK");
      throw std::runtime_error(std::string("cannot seed the fault: the demo company has no ") +
                               what);
    }
    std::vector<std::string> row;
    // The connection counts columns from 1 while the returned row counts from 0. Trailing blanks
    // go, so padded codes can be joined and compared as plain text.
    for (int i = 1; i <= db_.columnCount(); ++i) row.emplace_back(rtrim(db_.column(i)));
    db_.finish();
    return row;
  }

  // The condition is added to the company filter with AND, and the lowest voucher and line number
  // win, so the same data gives the same line.
  LineRow line(const std::string& condition, const char* what) {
    std::string select = "SELECT MCPCNS, NROASIENTO, CUENTA, ANO, MES, TIPO, VALOR";
    for (const char* d : kDimColumns) select += std::string(", ") + d;
    const std::vector<std::string> r = first(select + " FROM MCH WHERE COMPANIA = '01' AND " +
                                                 condition + " ORDER BY MCPCNS, NROASIENTO LIMIT 1",
                                             what);
    LineRow l{r[0], r[1], r[2], r[3], r[4], r[5] == "DB", r[6], {}};
    // The seven fixed columns of the SELECT come first, so dimension d is at 7 + d.
    for (std::size_t d = 0; d < kDimColumns.size(); ++d) l.dims[d] = r[7 + d];
    return l;
  }

  // The balance rows of an account with the line's dimensions; `table` is the alias the columns
  // are written with ("S."), or empty.
  std::string key(const LineRow& l, const std::string& account, const std::string& table = {}) {
    std::string c = table + "COMPANIA = '01' AND " + table + "CUENTA = " + lit(account);
    // Every dimension takes part, the empty ones too, since one account can have several balance
    // rows in a month that differ in a single dimension.
    for (std::size_t d = 0; d < kDimColumns.size(); ++d) {
      c += " AND " + table + kDimColumns[d] + " = " + lit(l.dims[d]);
    }
    return c;
  }

  // An amount as SQL with two decimals, in parentheses so that a negative one stays a single
  // operand: -100 gives "(-100.00)".
  static std::string number(double amount) {
    char text[48];
    std::snprintf(text, sizeof text, "(%.2f)", amount);
    return text;
  }

  // Adds `amount` (debits positive) to the balances of `account` with the line's dimensions from
  // the line's month on: to the month's debits (a debit line) or credits, and to the opening of
  // every later month. Rows the account lacks from that month on are made beside the line's own
  // account's rows.
  void carry(const LineRow& l, const std::string& account, double amount) {
    const std::string p = lit(l.period());
    const std::string opening = number(amount);
    const std::string debits = l.debit ? number(amount) : "0";
    const std::string credits = l.debit ? "0" : number(-amount);
    // A debit line of 100 in 202503 adds 100 to DEBITOS of 202503 and to SALDOINICIAL from 202504
    // on. A credit line of 100 comes as -100: CREDITOS rises by 100 and the later openings fall by
    // 100.
    run("UPDATE SAC SET SALDOINICIAL = SALDOINICIAL + CASE WHEN ANO || MES > " + p + " THEN " +
        opening + " ELSE 0 END, DEBITOS = DEBITOS + CASE WHEN ANO || MES = " + p + " THEN " +
        debits + " ELSE 0 END, CREDITOS = CREDITOS + CASE WHEN ANO || MES = " + p + " THEN " +
        credits + " ELSE 0 END WHERE " + key(l, account) + " AND ANO || MES >= " + p);
    // The rows made below are modelled on the line's own account, which therefore lacks none of
    // them.
    if (account == l.account) return;
    std::string columns = "COMPANIA, SACCNS, ANO, MES, CUENTA";
    std::string values = "S.COMPANIA, 'F' || S.SACCNS, S.ANO, S.MES, " + lit(account);
    for (const char* d : kDimColumns) {
      columns += std::string(", ") + d;
      values += std::string(", S.") + d;
    }
    std::string missing =
        "NOT EXISTS (SELECT 1 FROM SAC T WHERE T.COMPANIA = S.COMPANIA AND "
        "T.CUENTA = " +
        lit(account) + " AND T.ANO = S.ANO AND T.MES = S.MES";
    for (const char* d : kDimColumns) missing += std::string(" AND T.") + d + " = S." + d;
    missing += ")";
    // This must follow the UPDATE: the new rows already hold the amount, and updating them
    // afterwards would count it twice. Their SACCNS is that of the model row with an "F" in front.
    run("INSERT INTO SAC (" + columns + ", SALDOINICIAL, DEBITOS, CREDITOS) SELECT " + values +
        ", CASE WHEN S.ANO || S.MES > " + p + " THEN " + opening + " ELSE 0 END, CASE WHEN " +
        "S.ANO || S.MES = " + p + " THEN " + debits + " ELSE 0 END, CASE WHEN S.ANO || S.MES = " +
        p + " THEN " + credits + " ELSE 0 END FROM SAC S WHERE " + key(l, l.account, "S.") +
        " AND S.ANO || S.MES >= " + p + " AND " + missing);
  }

  // Moves a line to another account, and its amount in the balances with it.
  void move(const LineRow& l, const std::string& account) {
    run("UPDATE MCH SET CUENTA = " + lit(account) + " WHERE MCPCNS = " + lit(l.mcpcns) +
        " AND NROASIENTO = " + lit(l.line));
    // Debits count as positive and credits as negative. The amount is added to the new account
    // and, with its sign turned, taken from the old one, which `l` still names because it was read
    // before the update.
    const double amount = (l.debit ? 1 : -1) * toReal(l.amount);
    carry(l, account, amount);
    carry(l, l.account, -amount);
  }

  WritableConnection& db_;
};

}  // namespace

const std::vector<std::string_view>& faultNames() {
  static const std::vector<std::string_view> names = {
      "unbalanced-voucher", "balance-cent", "summary-account", "missing-third-party", "closing"};
  return names;
}

// The position in faultNames() becomes the enum value ("closing" gives 4), so that list must keep
// the order of Fault. The match is exact, case included.
std::optional<Fault> faultNamed(std::string_view name) {
  const auto& names = faultNames();
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return static_cast<Fault>(i);
  }
  return std::nullopt;
}

FaultSpot seedFault(WritableConnection& db, Fault fault) {
  Seeder s(db);
  FaultSpot spot;
  s.run("BEGIN");
  switch (fault) {
    case Fault::UnbalancedVoucher: {
      const LineRow l =
          s.line("ANO = '2025' AND MES = '03' AND TIPO = 'DB' AND CUENTA < '4' AND VALOR > 1",
                 "debit line");
      s.run("UPDATE MCH SET VALOR = VALOR + 1 WHERE MCPCNS = " + s.lit(l.mcpcns) +
            " AND NROASIENTO = " + s.lit(l.line));
      // The balances take the extra peso too, so they still agree with the lines and the voucher
      // alone is out of balance.
      s.carry(l, l.account, 1.0);
      spot = {"01",
              l.period(),
              l.account,
              l.mcpcns,
              l.line,
              "",
              "the debit line " + l.line + " of voucher " + l.mcpcns + " (account " + l.account +
                  ", 2025 03) is one peso more than its voucher's credits"};
      break;
    }
    case Fault::BalanceCent: {
      const std::vector<std::string> r = s.first(
          "SELECT SACCNS, CUENTA FROM SAC WHERE COMPANIA = '01' AND ANO = '2025' AND MES = '06' "
          "AND DEBITOS > 0 ORDER BY CUENTA, SACCNS LIMIT 1",
          "balance row with debits in June 2025");
      // Neither a movement line nor the opening of a later month is touched, so the cent shows up
      // as a difference between this row and its lines.
      s.run("UPDATE SAC SET DEBITOS = DEBITOS + 0.01 WHERE SACCNS = " + s.lit(r[0]));
      spot = {"01",
              "202506",
              r[1],
              "",
              "",
              "",
              "the balance row " + r[0] + " of account " + r[1] +
                  " for 2025 06 holds one cent more of debits than its lines"};
      break;
    }
    case Fault::SummaryAccount: {
      const LineRow l = s.line("ANO = '2025' AND MES = '04' AND CUENTA < '4'", "line");
      // The summary account right above the line's own: the longest code that begins it.
      const std::vector<std::string> parent =
          s.first("SELECT CUENTA FROM CUE WHERE COMPANIA = '01' AND TIPO = 'Suma' AND " +
                      s.lit(l.account) + " LIKE CUENTA || '%' ORDER BY LENGTH(CUENTA) DESC LIMIT 1",
                  "summary account above the line's");
      // For a line on 11050501 with summary accounts 11, 1105 and 110505, the longest prefix,
      // 110505, is taken.
      s.move(l, parent[0]);
      spot = {"01",
              l.period(),
              parent[0],
              l.mcpcns,
              l.line,
              "",
              "the line " + l.line + " of voucher " + l.mcpcns + " (2025 04) is posted to the " +
                  "summary account " + parent[0] + " instead of " + l.account};
      break;
    }
    case Fault::MissingThirdParty: {
      const std::vector<std::string> r = s.first(
          "SELECT IDTERCERO, COUNT(*) FROM MCH WHERE COMPANIA = '01' AND IDTERCERO <> '' GROUP "
          "BY IDTERCERO ORDER BY COUNT(*), IDTERCERO LIMIT 1",
          "line with a third party");
      // The movement lines keep the identifier, which now leads nowhere. The party with the fewest
      // lines was picked, the lowest identifier on a tie.
      s.run("DELETE FROM PRO WHERE IDTERCERO = " + s.lit(r[0]));
      spot.code = r[0];
      spot.text = "the third party " + r[0] + ", used by " + r[1] +
                  " lines of company 01, is removed from the third parties";
      break;
    }
    case Fault::Closing: {
      const std::vector<std::string> parameters =
          s.first("SELECT CUENTA_RESDB, CUENTA_RESCR FROM VCT WHERE COMPANIA = '01'", "parameters");
      const LineRow l = s.line("ANO = '2025' AND MES = '13' AND CUENTA IN (" +
                                   s.lit(parameters[0]) + ", " + s.lit(parameters[1]) + ")",
                               "closing line on the result account");
      const std::vector<std::string> other = s.first(
          "SELECT CUENTA FROM CUE WHERE COMPANIA = '01' AND TIPO = 'Detalle' AND CUENTA LIKE "
          "'3%' AND CUENTA NOT IN (" +
              s.lit(parameters[0]) + ", " + s.lit(parameters[1]) + ") ORDER BY CUENTA LIMIT 1",
          "other equity account");
      s.move(l, other[0]);
      // The spot names the account the result was taken from, whereas the summary-account case
      // names the one the line was moved to.
      spot = {"01",
              "202513",
              l.account,
              l.mcpcns,
              l.line,
              "",
              "the closing of 2025 carries the year's result into " + other[0] + " instead of " +
                  l.account};
      break;
    }
  }
  s.run("COMMIT");
  return spot;
}

}  // namespace brnx6::demo
