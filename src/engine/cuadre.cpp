/*
 * Reads a company's chart, code tables, movement lines and balances into memory, then runs nine
 * consistency checks over them, each leaving its findings in the result. A failure while reading
 * ends the run without checks. Lines are summed per voucher and per account, dimensions and
 * period; balances are kept under the same packed account and dimension key, so the checks join
 * the two by text lookup. Amounts are whole cents, with debit balances positive. After the checks
 * the database is asked once more, to name the vouchers in the listed findings.
 */
#include "engine/cuadre.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <map>
#include <set>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

namespace brnx6 {

namespace {

// The eleven dimension columns of balances and lines, in one order, with the names the reports
// give them; `index` is the name of its definition in DTR (empty: the third party, kept in PRO).
struct DimColumn {
  const char* column;
  const char* label;
  const char* index;
};
// readLines and readBalances append the columns to their statements in this order, and packKey and
// unpack count on it: dimension d is column firstDim + d of the row and follows separator d + 1 of
// the key.
constexpr std::array<DimColumn, 11> kDims = {{{"UBICACION", "Ubicacion", "Ubicacion"},
                                              {"CCOSTO", "Ccosto", "Ccosto"},
                                              {"IDTERCERO", "Tercero", ""},
                                              {"AREA", "Area", "Area"},
                                              {"DPTO", "Depto", "Depto"},
                                              {"GRUPO", "Grupo", "Grupo"},
                                              {"SUBGRUPO", "SubGrupo", "SubGrupo"},
                                              {"PRODUCTO", "Producto", "Producto"},
                                              {"SECCION", "Seccion", "Seccion"},
                                              {"SUCURSAL", "Sucursal", "Sucursal"},
                                              {"PROYECTO", "Proyecto", "Proyecto"}}};
// Position of IDTERCERO in kDims, to be changed together with it. The dimension loops treat it
// apart because its codes come from PRO and not from DTS or DTX.
constexpr std::size_t kTercero = 2;
constexpr char kSep = '\x1f';

// Rounds instead of truncating: 0.29 * 100 is 28.999999999999996 as a double and must give 29.
// Integer sums can then be compared with == whatever the order of adding.
std::int64_t cents(double amount) {
  return std::llround(amount * 100.0);
}

std::string lower(std::string_view s) {
  std::string out(s);
  // The cast is needed because tolower is undefined for negative values, which bytes above 127
  // have where char is signed.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// "2025 03" of 202503.
std::string periodText(int period) {
  const int month = period % 100;
  return std::to_string(period / 100) + (month < 10 ? " 0" : " ") + std::to_string(month);
}

// The period before: December comes before the closing month 13, and the closing month 13 of the
// year before before January.
int previousPeriod(int period) {
  // 202501 gives 202413, and 202513 gives 202512. checkOpenings uses the result to choose a
  // wording; the amounts it compares do not depend on it.
  const int year = period / 100, month = period % 100;
  return month == 1 ? (year - 1) * 100 + 13 : period - 1;
}

// Characters other than digits are skipped, so "2025" and " 3" give 202503, and two empty texts
// give 0.
int periodOf(std::string_view year, std::string_view month) {
  int y = 0, m = 0;
  for (char c : year) y = c >= '0' && c <= '9' ? y * 10 + (c - '0') : y;
  for (char c : month) m = c >= '0' && c <= '9' ? m * 10 + (c - '0') : m;
  return y * 100 + m;
}

// An account and its dimension codes, packed into `key` with a separator no code holds.
void packKey(std::string& key, const SqlRow& row, int accountColumn, int firstDim) {
  // An empty code still adds its separator, so the key has eleven of them for every row. Without
  // that, a code in CCOSTO and the same code in AREA could give the same key.
  key.assign(row.text(accountColumn));
  for (int d = 0; d < static_cast<int>(kDims.size()); ++d) {
    key += kSep;
    key += row.text(firstDim + d);
  }
}

// Texts looked up by their views, without making a text of each.
struct TextHash {
  using is_transparent = void;
  // With is_transparent here and equal_to<> in the containers, find and contains accept a
  // string_view although the keys are strings.
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using CodeSet = std::unordered_set<std::string, TextHash, std::equal_to<>>;
template <class T>
using TextMap = std::unordered_map<std::string, T, TextHash, std::equal_to<>>;

struct Unpacked {
  std::string account;
  std::string dimensions;
};

// Account 1105 with cost centre 01 and area ADM gives "1105" and "Ccosto=01 Area=ADM"; empty codes
// are left out. The last code may have no separator after it, in which case it runs to the end of
// the key.
Unpacked unpack(std::string_view key) {
  Unpacked u;
  std::size_t at = key.find(kSep);
  u.account = std::string(key.substr(0, at));
  for (const DimColumn& d : kDims) {
    const std::size_t from = at + 1;
    at = key.find(kSep, from);
    const std::string_view code = key.substr(from, at == std::string_view::npos ? at : at - from);
    if (code.empty()) continue;
    if (!u.dimensions.empty()) u.dimensions += ' ';
    u.dimensions += std::string(d.label) + "=" + std::string(code);
  }
  return u;
}

// `detail` is true for the type "detalle" in any letter case. An account of any other type is
// taken as a summing one, and lines or balances on it become findings.
struct Account {
  bool detail = false;
  bool result = false;  // an income or expense account (PYG not blank)
};

// Sums of one account, dimension combination and period. The first voucher and line give a finding
// its place when these lines have no balance row.
struct LineSums {
  std::int64_t debits = 0, credits = 0;
  bool matched = false;  // its balance row was found
  std::string firstVoucher, firstLine;
};

// The sums run over all the voucher's lines that were read; the period is that of the first of
// them and serves to sort and label the finding.
struct VoucherSums {
  std::int64_t debits = 0, credits = 0;
  int period = 0;
};

struct BalanceRow {
  int period = 0;
  std::int64_t opening = 0, debits = 0, credits = 0;
  // Positive is a debit balance and negative a credit one: opening 1000, debits 200 and credits
  // 1500 give -300.
  std::int64_t final() const { return opening + debits - credits; }
};

// One code that its table lacks: `lines` counts every line using it, and the other fields tell
// where the first was read.
struct MissingCode {
  long lines = 0;
  std::string period, account, voucher, line;
};

// The findings of one check as they come, the first ones kept.
class Findings {
 public:
  Findings(CuadreCheck& check, std::size_t listed) : check_(check), listed_(listed) {}
  void add(CuadreFinding f) {
    // Counts past the limit too: with a limit of 10 and 25 findings, `found` is 25 and 10 are
    // kept. The order of the calls therefore decides which ones are shown, so callers sort first
    // where their source has no order.
    ++check_.found;
    if (check_.findings.size() < listed_) check_.findings.push_back(std::move(f));
  }

 private:
  CuadreCheck& check_;
  std::size_t listed_;
};

class Cuadre {
 public:
  // Keeps references to the connection and the options, which must both outlive the object. A
  // bound such as "202503" is cut into "2025" and "03"; an empty one leaves that side open, at 0
  // or 999999.
  Cuadre(SqlConnection& db, const CuadreOptions& options) : db_(db), o_(options) {
    r_.company = options.company;
    r_.desde = options.desde;
    r_.hasta = options.hasta;
    if (!options.desde.empty())
      from_ = periodOf(options.desde.substr(0, 4), options.desde.substr(4));
    if (!options.hasta.empty()) to_ = periodOf(options.hasta.substr(0, 4), options.hasta.substr(4));
  }

  CuadreResult run() {
    // Taken before reading, so that failures of earlier work on the same connection are not blamed
    // on this run.
    const std::uint64_t failures = db_.failures();
    readMasters();
    readLines();
    readBalances();
    // Catches statements that did not run as well as those that broke off between rows. Checks
    // over part of the data would report differences that do not exist.
    if (db_.failures() != failures || !r_.error.empty()) {
      r_.readFailed = true;
      if (r_.error.empty()) r_.error = db_.lastError();
      return std::move(r_);
    }
    // Room for the nine checks below, so that adding one does not move those already begun, to
    // which the check methods hold references.
    r_.checks.reserve(9);
    checkVouchers();
    checkMonths();
    checkBalancesAgainstLines();
    checkOpenings();
    checkDetailAccounts();
    checkChart();
    checkBalanceSheet();
    checkClosing();
    checkCodes();
    // Comes after the checks because it rewrites findings they have already stored.
    nameVouchers();
    if (!periods_.empty()) {
      r_.firstPeriod = std::to_string(*periods_.begin());
      r_.lastPeriod = std::to_string(*periods_.rbegin());
    }
    return std::move(r_);
  }

 private:
  std::string lit(std::string_view v) const { return db_.literal(v); }

  std::string company() const { return lit(o_.company); }
  bool inRange(int period) const { return period >= from_ && period <= to_; }

  // The period condition on the year and month columns, so that the key indexes serve it; with
  // `history`, every period up to the last one.
  std::string periodCondition(bool history) const {
    // For 202503 to 202506 the text limits ANO to 2025 and ANO || MES to the two ends; with
    // `history` the lower limits are left out. These are text comparisons, in time order for years
    // of four digits and months of two.
    if (o_.desde.empty() && o_.hasta.empty()) return {};
    const std::string toYear = o_.hasta.substr(0, 4);
    std::string c = " AND ANO <= " + lit(toYear) + " AND ANO || MES <= " + lit(o_.hasta);
    if (!history) {
      c += " AND ANO >= " + lit(o_.desde.substr(0, 4)) + " AND ANO || MES >= " + lit(o_.desde);
    }
    return c;
  }

  // Runs a statement and calls `row` for each of its rows; false (the error noted) on failure.
  template <class F>
  bool each(const std::string& statement, F&& row) {
    if (!db_.execute(statement)) {
      if (r_.error.empty()) r_.error = db_.lastError();
      return false;
    }
    const SqlRow current(db_);
    while (db_.next()) row(current);
    // An error between rows is noted here although the method still returns true, so run looks at
    // r_.error and not at these return values. The first error noted is kept.
    if (!db_.lastError().empty() && r_.error.empty()) r_.error = db_.lastError();
    return true;
  }

  void readMasters() {
    each("SELECT RAZONSOCIAL FROM EPR WHERE COMPANIA = " + company(),
         [&](const SqlRow& row) { r_.companyName = std::string(row.text(1)); });
    each("SELECT CUENTA, TIPO, PYG FROM CUE WHERE COMPANIA = " + company(), [&](const SqlRow& row) {
      Account a;
      a.detail = lower(row.text(2)) == "detalle";
      a.result = !row.text(3).empty();
      accounts_.emplace(std::string(row.text(1)), a);
    });
    each("SELECT LONGITUD FROM NVL ORDER BY NIVEL", [&](const SqlRow& row) {
      // A negative length becomes 0 before the conversion to an unsigned type. The order by NIVEL
      // matters: checkChart takes the length just before an account's own as that of its parent.
      levels_.push_back(static_cast<std::size_t>(std::max(0.0, row.number(1))));
    });
    each("SELECT CUENTA_RESDB, CUENTA_RESCR FROM VCT WHERE COMPANIA = " + company(),
         [&](const SqlRow& row) {
           lossAccount_ = std::string(row.text(1));
           profitAccount_ = std::string(row.text(2));
           hasParameters_ = true;
         });
    each("SELECT IDTERCERO FROM PRO",
         [&](const SqlRow& row) { codes_["Tercero"].emplace(row.text(1)); });
    each("SELECT COMPROBANTE FROM CBT WHERE COMPANIA = " + company(),
         [&](const SqlRow& row) { codes_["Comprobante"].emplace(row.text(1)); });
    each("SELECT CPTORETEN FROM RET",
         [&](const SqlRow& row) { codes_["Retencion"].emplace(row.text(1)); });
    // The dimensions defined in DTR; a dimension without a definition has no codes to check.
    std::map<std::string, bool> perCompany;
    // The index names are lower-cased here and in the lookups below, so a different letter case in
    // DTR does not leave a dimension unchecked.
    each("SELECT INDICE, IND_CIA FROM DTR",
         [&](const SqlRow& row) { perCompany[lower(row.text(1))] = row.number(2) == 1; });
    for (std::size_t d = 0; d < kDims.size(); ++d) {
      if (d == kTercero) continue;
      const auto def = perCompany.find(lower(kDims[d].index));
      if (def == perCompany.end()) continue;
      checkedDims_[d] = true;
      dimPerCompany_[d] = def->second;
    }
    // The two tables get separate names, such as "dts:area" and "dtx:area", since the same index
    // may occur in both. readLines picks one by the dimension's IND_CIA.
    each("SELECT INDICE, CODIGO FROM DTS",
         [&](const SqlRow& row) { codes_["dts:" + lower(row.text(1))].emplace(row.text(2)); });
    each("SELECT INDICE, CODIGO FROM DTX WHERE COMPANIA = " + company(),
         [&](const SqlRow& row) { codes_["dtx:" + lower(row.text(1))].emplace(row.text(2)); });
  }

  // One pass over the company's lines of the period: the sums per voucher, month and balance row,
  // and each line's account and codes.
  void readLines() {
    // The row callback reads these by number: 1 to 9 as listed, then the dimensions from 10. A
    // column added in between shifts the numbers passed to row.text and packKey.
    std::string select =
        "SELECT MCPCNS, NROASIENTO, COMPROBANTE, CUENTA, ANO, MES, TIPO, VALOR, CPTORETEN";
    for (const DimColumn& d : kDims) select += std::string(", ") + d.column;
    select += " FROM MCH WHERE COMPANIA = " + company() + periodCondition(false);
    // Where the codes of each dimension are, and the last code found there: the lines of a
    // voucher mostly repeat their codes.
    std::array<const CodeSet*, kDims.size()> dimCodes{};
    // A null pointer means that the dimension is not checked. One defined in DTR but without codes
    // gets an empty set, so each code used on it is missing. The pointers hold while codes_ gains
    // entries, because a std::map does not move its elements.
    for (std::size_t d = 0; d < kDims.size(); ++d) {
      if (d == kTercero) {
        dimCodes[d] = &codes_["Tercero"];
      } else if (checkedDims_[d]) {
        dimCodes[d] = &codes_[(dimPerCompany_[d] ? "dtx:" : "dts:") + lower(kDims[d].index)];
      }
    }
    const CodeSet& voucherTypes = codes_["Comprobante"];
    const CodeSet& concepts = codes_["Retencion"];
    // Slots 0 to 10 belong to the dimensions, 11 to the voucher types and 12 to the retention
    // concepts.
    std::array<std::string, kDims.size() + 2> lastFound;
    std::string key;
    std::string_view lastVoucher;
    VoucherSums* v = nullptr;
    const std::string* voucherKey = nullptr;
    each(select, [&](const SqlRow& row) {
      ++r_.lines;
      const int period = periodOf(row.text(5), row.text(6));
      const std::int64_t amount = cents(row.number(8));
      // Any type other than "DB" is summed as a credit.
      const bool debit = row.text(7) == "DB";

      const std::string_view mcpcns = row.text(1);
      // Successive lines of one voucher skip the lookup. The pointers and the view refer to an
      // element of vouchers_, which an unordered_map leaves in place as it grows. A voucher that
      // turns up again later is found and its sums go on.
      if (v == nullptr || mcpcns != lastVoucher) {
        auto found = vouchers_.find(mcpcns);
        if (found == vouchers_.end()) {
          found = vouchers_.emplace(std::string(mcpcns), VoucherSums{}).first;
          found->second.period = period;
        }
        v = &found->second;
        lastVoucher = found->first;
        voucherKey = &found->first;
      }
      (debit ? v->debits : v->credits) += amount;

      packKey(key, row, 4, 10);
      // The period is appended to reach the entry in lineSums_ and cut off again at this length,
      // leaving account and dimensions for the checks below without building a second key.
      const std::size_t keyLength = key.size();
      key += kSep;
      key += std::to_string(period);
      LineSums& sums = lineSums_[key];
      if (sums.firstVoucher.empty()) {
        sums.firstVoucher = *voucherKey;
        sums.firstLine = std::string(row.text(2));
      }
      (debit ? sums.debits : sums.credits) += amount;
      key.resize(keyLength);

      // A view into `key`, so the buffer must stay unchanged for the rest of this row.
      const std::string_view account = std::string_view(key).substr(0, key.find(kSep));
      const auto a = accounts_.find(account);
      if (a == accounts_.end() || !a->second.detail) {
        CuadreFinding f;
        f.period = periodText(period);
        f.account = std::string(account);
        f.dimensions = unpack(key).dimensions;
        f.voucher = *voucherKey;
        f.line = std::string(row.text(2));
        f.what = a == accounts_.end() ? "línea en una cuenta fuera del plan"
                                      : "línea en una cuenta de suma";
        // Signed as in the balances: a debit of 500 is stated as 500, a credit of 500 as -500.
        f.stated = debit ? amount : -amount;
        f.expected = 0;
        badAccountLines_.push_back(std::move(f));
      }
      // Remembers the last code found in each slot. A missing code is not remembered, so each line
      // that uses it reaches noteCode and is counted.
      const auto known = [&](std::size_t slot, const CodeSet& set, std::string_view code) {
        if (code == lastFound[slot]) return true;
        if (!set.contains(code)) return false;
        lastFound[slot] = code;
        return true;
      };
      for (std::size_t d = 0; d < kDims.size(); ++d) {
        if (dimCodes[d] == nullptr) continue;
        const std::string_view code = row.text(10 + static_cast<int>(d));
        if (code.empty() || known(d, *dimCodes[d], code)) continue;
        noteCode(d == kTercero ? "Tercero" : kDims[d].label, code, period, account, row,
                 *voucherKey);
      }
      if (!known(kDims.size(), voucherTypes, row.text(3))) {
        noteCode("Comprobante", row.text(3), period, account, row, *voucherKey);
      }
      const std::string_view retention = row.text(9);
      if (!retention.empty() && !known(kDims.size() + 1, concepts, retention)) {
        noteCode("Retencion", retention, period, account, row, *voucherKey);
      }
    });
    // What the sums per balance row give for the months and the income and expense accounts.
    for (const auto& [k, sums] : lineSums_) {
      // The period is the text after the last separator. Adding up these sums gives the same month
      // totals as adding line by line, with one step per key.
      const int period = std::stoi(k.substr(k.rfind(kSep) + 1));
      periods_.insert(period);
      auto& month = months_[period];
      month.first += sums.debits;
      month.second += sums.credits;
      const std::string_view account = std::string_view(k).substr(0, k.find(kSep));
      const auto a = accounts_.find(account);
      if (a != accounts_.end() && a->second.result) {
        // Debits minus credits: income normally comes out negative and expense positive.
        // checkClosing turns the sign to get the profit.
        resultByPeriod_[period][std::string(account)] += sums.debits - sums.credits;
      }
    }
  }

  void noteCode(const std::string& kind, std::string_view code, int period,
                std::string_view account, const SqlRow& row, const std::string& voucher) {
    MissingCode& m = missing_[{kind, std::string(code)}];
    // The count is tested before it is raised, so the first line alone records its place and later
    // ones just add to the count.
    if (m.lines++ == 0) {
      m.period = periodText(period);
      m.account = std::string(account);
      m.voucher = voucher;
      m.line = std::string(row.text(2));
    }
  }

  void readBalances() {
    std::string select = "SELECT CUENTA, ANO, MES, SALDOINICIAL, DEBITOS, CREDITOS";
    for (const DimColumn& d : kDims) select += std::string(", ") + d.column;
    // Asks for the history as well: checkOpenings needs the row before the first checked month,
    // and checkBalanceSheet needs balances last moved before it.
    select += " FROM SAC WHERE COMPANIA = " + company() + periodCondition(true);
    std::string key;
    each(select, [&](const SqlRow& row) {
      BalanceRow b;
      b.period = periodOf(row.text(2), row.text(3));
      b.opening = cents(row.number(4));
      b.debits = cents(row.number(5));
      b.credits = cents(row.number(6));
      packKey(key, row, 1, 7);
      balances_[key].push_back(b);
      // Earlier rows stay in balances_ but are not counted as examined, nor do they add a period
      // to the checks.
      if (inRange(b.period)) {
        ++r_.balances;
        periods_.insert(b.period);
      }
    });
    for (auto& [key, rows] : balances_) {
      // Three checks rely on this order: checkOpenings compares neighbours, checkBalanceSheet
      // walks forward through the months, and checkDetailAccounts takes the first and last row in
      // range.
      std::sort(rows.begin(), rows.end(),
                [](const BalanceRow& a, const BalanceRow& b) { return a.period < b.period; });
    }
  }

  // The findings name their vouchers by MCPCNS while the lines are read; the listed ones get
  // the voucher's type and document, read once each, for the accountant.
  void nameVouchers() {
    std::map<std::string, std::string> names;
    for (CuadreCheck& c : r_.checks) {
      for (CuadreFinding& f : c.findings) {
        if (f.voucher.empty()) continue;
        // The voucher starts out as its own name, so it keeps its MCPCNS when the query fails or
        // returns nothing. The insertion succeeds once per voucher, which limits the queries to
        // one for each; where several lines come back, the last one read gives the name.
        const auto emplaced = names.emplace(f.voucher, f.voucher);
        const auto at = emplaced.first;
        if (emplaced.second) {
          each("SELECT COMPROBANTE, DOCUMENTO FROM MCH WHERE MCPCNS = " + lit(f.voucher) +
                   " AND COMPANIA = " + company(),
               [&](const SqlRow& row) {
                 at->second = std::string(row.text(1)) + " " + std::string(row.text(2)) + " (" +
                              f.voucher + ")";
               });
        }
        f.voucher = at->second;
      }
    }
  }

  CuadreCheck& begin(const char* name, const char* stated, const char* expected, long examined,
                     const char* unit) {
    CuadreCheck& c = r_.checks.emplace_back();
    c.name = name;
    c.statedLabel = stated;
    c.expectedLabel = expected;
    c.examined = examined;
    c.unit = unit;
    return c;
  }

  void checkVouchers() {
    CuadreCheck& c = begin("Comprobantes cuadrados", "Débitos", "Créditos",
                           static_cast<long>(vouchers_.size()), "comprobantes");
    Findings out(c, o_.listed);
    std::vector<std::pair<const std::string*, const VoucherSums*>> wrong;
    for (const auto& [cns, v] : vouchers_) {
      if (v.debits != v.credits) wrong.emplace_back(&cns, &v);
    }
    // vouchers_ has no order of its own. Sorting by period and then by MCPCNS makes the list
    // repeatable and puts the earliest vouchers within the limit.
    std::sort(wrong.begin(), wrong.end(), [](const auto& a, const auto& b) {
      return a.second->period != b.second->period ? a.second->period < b.second->period
                                                  : *a.first < *b.first;
    });
    for (const auto& [cns, v] : wrong) {
      CuadreFinding f;
      f.period = periodText(v->period);
      f.voucher = *cns;
      f.what = "el comprobante no cuadra";
      f.stated = v->debits;
      f.expected = v->credits;
      out.add(std::move(f));
    }
  }

  void checkMonths() {
    CuadreCheck& c =
        begin("Meses cuadrados", "Débitos", "Créditos", static_cast<long>(months_.size()), "meses");
    Findings out(c, o_.listed);
    for (const auto& [period, sums] : months_) {
      if (sums.first == sums.second) continue;
      CuadreFinding f;
      f.period = periodText(period);
      f.what = "los movimientos del mes no cuadran";
      f.stated = sums.first;
      f.expected = sums.second;
      out.add(std::move(f));
    }
  }

  void checkBalancesAgainstLines() {
    CuadreCheck& c =
        begin("Saldos contra movimientos", "Saldo guardado", "Movimientos", r_.balances, "saldos");
    Findings out(c, o_.listed);
    std::vector<std::pair<std::string, CuadreFinding>> found;  // sorted by key and period
    // Collects instead of reporting at once, because both loops below add findings. Each is stored
    // with its key and period, so that the final sort brings together those of one account and
    // combination.
    const auto finding = [&](const std::string& key, int period, const char* what,
                             std::int64_t stated, std::int64_t expected) {
      const Unpacked u = unpack(key);
      CuadreFinding f;
      f.period = periodText(period);
      f.account = u.account;
      f.dimensions = u.dimensions;
      f.what = what;
      f.stated = stated;
      f.expected = expected;
      found.emplace_back(key + kSep + std::to_string(period), std::move(f));
    };
    std::string lineKey;
    for (const auto& [key, rows] : balances_) {
      for (const BalanceRow& b : rows) {
        if (!inRange(b.period)) continue;
        lineKey = key;
        lineKey += kSep;
        lineKey += std::to_string(b.period);
        const auto l = lineSums_.find(lineKey);
        // Gives zero sums to a balance row without lines: if its own debits and credits are zero
        // too, it passes both comparisons. Setting `matched` on it then touches no entry of
        // lineSums_.
        LineSums none;
        LineSums& lines = l == lineSums_.end() ? none : l->second;
        lines.matched = true;
        // Reported once as a balance without lines; going on would add a second and perhaps a
        // third finding for the same cause.
        if (l == lineSums_.end() && (b.debits != 0 || b.credits != 0)) {
          finding(key, b.period, "saldo con movimiento y sin líneas", b.debits - b.credits, 0);
          continue;
        }
        // Debits and credits are compared apart, so one row can give two findings, and equal
        // errors on both sides do not cancel out as they would in the net.
        if (b.debits != lines.debits) {
          finding(key, b.period, "débitos distintos de sus líneas", b.debits, lines.debits);
        }
        if (b.credits != lines.credits) {
          finding(key, b.period, "créditos distintos de sus líneas", b.credits, lines.credits);
        }
      }
    }
    // Depends on the marks set by the loop above and must follow it. What is still unmatched has
    // lines but no balance row.
    for (const auto& [key, lines] : lineSums_) {
      if (lines.matched) continue;
      const std::size_t at = key.rfind(kSep);
      const int period = std::stoi(key.substr(at + 1));
      finding(key.substr(0, at), period, "líneas sin fila de saldo", 0,
              lines.debits - lines.credits);
      found.back().second.voucher = lines.firstVoucher;
      found.back().second.line = lines.firstLine;
    }
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [key, f] : found) out.add(std::move(f));
  }

  void checkOpenings() {
    CuadreCheck& c = begin("Saldos iniciales encadenados", "Saldo inicial", "Final anterior",
                           r_.balances, "saldos");
    Findings out(c, o_.listed);
    std::vector<std::pair<std::string, CuadreFinding>> found;
    for (const auto& [key, rows] : balances_) {
      for (std::size_t i = 0; i < rows.size(); ++i) {
        const BalanceRow& b = rows[i];
        // Rows before the range are not checked themselves but still serve as the row before for
        // the next one.
        if (!inRange(b.period)) continue;
        // The first row of a combination opens from nothing, unless the checked periods begin
        // after the company's first: then the row before lies outside what was read.
        const std::int64_t expected = i == 0 ? 0 : rows[i - 1].final();
        if (b.opening == expected) continue;
        const Unpacked u = unpack(key);
        CuadreFinding f;
        f.period = periodText(b.period);
        f.account = u.account;
        f.dimensions = u.dimensions;
        // With rows for 202501 and 202504 alone, the opening of April is compared with the final
        // balance of January and the text names "2025 01", since the period before April would be
        // 202503.
        f.what = i == 0 ? "primer saldo que no abre en cero"
                 : rows[i - 1].period == previousPeriod(b.period)
                     ? "no abre con el final del mes anterior"
                     : "no abre con el final de " + periodText(rows[i - 1].period);
        f.stated = b.opening;
        f.expected = expected;
        found.emplace_back(key + kSep + std::to_string(b.period), std::move(f));
      }
    }
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [key, f] : found) out.add(std::move(f));
  }

  void checkDetailAccounts() {
    CuadreCheck& c =
        begin("Cuentas de detalle", "Valor", "", r_.lines + r_.balances, "líneas y saldos");
    Findings out(c, o_.listed);
    // The lines go in first, in the order read, and the balances follow sorted; both share one
    // limit, so many bad lines can fill the list before any balance appears.
    for (CuadreFinding& f : badAccountLines_) out.add(std::move(f));
    // The balance rows of such an account: one finding per combination, from its first month.
    std::vector<CuadreFinding> rows;
    for (const auto& [key, balanceRows] : balances_) {
      const Unpacked u = unpack(key);
      const auto a = accounts_.find(u.account);
      if (a != accounts_.end() && a->second.detail) continue;
      const BalanceRow* first = nullptr;
      const BalanceRow* last = nullptr;
      long months = 0;
      for (const BalanceRow& b : balanceRows) {
        if (!inRange(b.period)) continue;
        // The finding carries the first month in range and the final balance of the last: rows
        // from January to March are dated January, say "3 meses" and state the balance of March.
        if (first == nullptr) first = &b;
        last = &b;
        ++months;
      }
      if (first == nullptr) continue;
      CuadreFinding f;
      f.period = periodText(first->period);
      f.account = u.account;
      f.dimensions = u.dimensions;
      f.what = std::string(a == accounts_.end() ? "saldos en una cuenta fuera del plan"
                                                : "saldos en una cuenta de suma") +
               (months > 1 ? ", " + std::to_string(months) + " meses" : std::string());
      f.stated = last->final();
      rows.push_back(std::move(f));
    }
    std::sort(rows.begin(), rows.end(), [](const CuadreFinding& a, const CuadreFinding& b) {
      return std::tie(a.account, a.dimensions, a.period) <
             std::tie(b.account, b.dimensions, b.period);
    });
    for (CuadreFinding& f : rows) out.add(std::move(f));
  }

  void checkChart() {
    CuadreCheck& c =
        begin("Plan de cuentas", "", "", static_cast<long>(accounts_.size()), "cuentas");
    Findings out(c, o_.listed);
    std::vector<std::string> codes;
    codes.reserve(accounts_.size());
    for (const auto& [code, a] : accounts_) codes.push_back(code);
    std::sort(codes.begin(), codes.end());
    for (const std::string& code : codes) {
      // With level lengths 1, 2, 4 and 6, account 110505 is at the fourth level and its parent is
      // its first 4 characters, 1105. A code of 3 characters fits no level.
      const auto level = std::find(levels_.begin(), levels_.end(), code.size());
      CuadreFinding f;
      f.account = code;
      if (level == levels_.end()) {
        f.what = "el código tiene " + std::to_string(code.size()) +
                 " caracteres, que no son los de ningún nivel";
        out.add(std::move(f));
        continue;
      }
      if (level == levels_.begin()) continue;
      const std::string parent = code.substr(0, *(level - 1));
      // Looks for the direct parent alone: if both 1105 and 11 are absent, 110505 is reported for
      // 1105.
      if (accounts_.contains(parent)) continue;
      f.what = "falta la cuenta padre " + parent;
      out.add(std::move(f));
    }
    // Without levels each account has already been reported for its length; the note gives the
    // common cause.
    if (levels_.empty()) c.note = "la tabla de niveles está vacía";
  }

  // Assets against liabilities, equity and the result at every month's end, from the stored
  // balances: a combination without a row in a month keeps the final balance of its last row.
  void checkBalanceSheet() {
    // Ascending, because periods_ is an ordered set; the walk below moves forward through months
    // and rows together and needs that.
    std::vector<int> months;
    for (int p : periods_) {
      if (inRange(p)) months.push_back(p);
    }
    CuadreCheck& c = begin("Balance general", "Activo", "Pasivo+Patrimonio",
                           static_cast<long>(months.size()), "cierres de mes");
    Findings out(c, o_.listed);
    std::vector<std::int64_t> assets(months.size()), others(months.size());
    for (const auto& [key, rows] : balances_) {
      // Accounts whose code begins with 1 are the assets; all others, income and expense included,
      // go to the other side.
      const bool asset = !key.empty() && key[0] == '1';
      std::size_t r = 0;
      std::int64_t balance = 0;
      bool started = false;
      for (std::size_t m = 0; m < months.size(); ++m) {
        // Takes the last row up to this month's end. A final balance of 500 in 202501, with the
        // next row in 202504, counts as 500 in February and March too. Rows older than the first
        // month are used up in its turn.
        while (r < rows.size() && rows[r].period <= months[m]) {
          balance = rows[r].final();
          started = true;
          ++r;
        }
        if (!started) continue;
        (asset ? assets[m] : others[m]) += balance;
      }
    }
    for (std::size_t m = 0; m < months.size(); ++m) {
      // Credit balances are negative, so assets of 1000 and others of -1000 add up to zero. The
      // finding turns the sign of the second to show two comparable amounts.
      if (assets[m] + others[m] == 0) continue;
      CuadreFinding f;
      f.period = periodText(months[m]);
      f.what = "activo distinto de pasivo y patrimonio";
      f.stated = assets[m];
      f.expected = -others[m];
      out.add(std::move(f));
    }
  }

  // The closing month 13 of each year whose thirteen months were checked: the year's result
  // (income and expense accounts, months 01 to 12) goes whole to the result account of the
  // parameters, and no income or expense account keeps a balance.
  void checkClosing() {
    CuadreCheck& c =
        begin("Cierre del ejercicio", "Al resultado", "Resultado del año", 0, "cierres");
    Findings out(c, o_.listed);
    std::set<int> years;
    for (int p : periods_) {
      if (p % 100 == 13 && inRange(p)) years.insert(p / 100);
    }
    std::vector<int> partial;
    for (int year : years) {
      // The closing month is already known to be in range, so having month 01 in range means the
      // whole year is.
      if (!inRange(year * 100 + 1)) {
        partial.push_back(year);
        continue;
      }
      // Counts the years examined, also those that end in the finding about absent parameters;
      // partial years are left to the note.
      ++c.examined;
      const std::string closing = periodText(year * 100 + 13);
      if (!hasParameters_) {
        CuadreFinding f;
        f.period = closing;
        f.what =
            "la compañía no tiene parámetros contables (VCT) que nombren la cuenta de "
            "resultado";
        out.add(std::move(f));
        continue;
      }
      std::int64_t profit = 0;  // credits minus debits of the year
      std::map<std::string, std::int64_t> after;
      for (int m = 1; m <= 13; ++m) {
        const auto month = resultByPeriod_.find(year * 100 + m);
        if (month == resultByPeriod_.end()) continue;
        for (const auto& [account, net] : month->second) {
          // Income credits of 900 and expense debits of 700 give -900 and 700, hence a profit of
          // 200. The closing month is left out of the profit but counts in `after`, where its
          // reversing lines, 900 and -700, bring both accounts to zero.
          if (m < 13) profit -= net;
          after[account] += net;
        }
      }
      // The closing's own lines on the result accounts (outside income and expense).
      std::int64_t carried = 0;
      // The separator ends the account code, so 3605 does not also match 360505. The suffix
      // likewise holds a whole period, and together they select the closing lines of the account
      // under any dimensions.
      std::string prefixProfit = profitAccount_ + kSep, prefixLoss = lossAccount_ + kSep;
      const std::string suffix = std::string(1, kSep) + std::to_string(year * 100 + 13);
      for (const auto& [key, sums] : lineSums_) {
        if (!key.ends_with(suffix)) continue;
        if (key.starts_with(prefixProfit) ||
            (lossAccount_ != profitAccount_ && key.starts_with(prefixLoss))) {
          // Credits minus debits, the sign of `profit`: a profit of 200 needs a net credit of 200
          // on the result accounts, a loss a net debit.
          carried += sums.credits - sums.debits;
        }
      }
      if (carried != profit) {
        CuadreFinding f;
        f.period = closing;
        // The sign of the year's result chooses the account named in the finding; a result of zero
        // names the profit account. The amount compared covers both accounts.
        f.account = profit >= 0 ? profitAccount_ : lossAccount_;
        f.what = profit >= 0 ? "cierre distinto de la utilidad del año"
                             : "cierre distinto de la pérdida del año";
        f.stated = carried;
        f.expected = profit;
        out.add(std::move(f));
      }
      // Goes through the accounts in code order. An account that was not emptied is reported even
      // when the total carried to the result is right.
      for (const auto& [account, balance] : after) {
        if (balance == 0) continue;
        CuadreFinding f;
        f.period = closing;
        f.account = account;
        f.what = "saldo de resultado tras el cierre";
        f.stated = balance;
        f.expected = 0;
        out.add(std::move(f));
      }
    }
    for (int year : partial) {
      // Several years are joined with "; " in one note, since a check has a single note.
      c.note += (c.note.empty() ? "" : "; ") + std::string("el cierre de ") + std::to_string(year) +
                " no se revisa: el período no incluye todo el año";
    }
  }

  void checkCodes() {
    CuadreCheck& c = begin("Códigos existentes", "", "", r_.lines, "líneas");
    Findings out(c, o_.listed);
    // One finding per kind and code however many lines use it, ordered by kind and then code as
    // the map keeps them.
    for (const auto& [what, m] : missing_) {
      CuadreFinding f;
      f.period = m.period;
      f.account = m.account;
      f.dimensions = what.first + "=" + what.second;
      f.voucher = m.voucher;
      f.line = m.line;
      f.what = m.lines == 1 ? std::string("no existe (en esta línea)")
                            : "no existe (" + std::to_string(m.lines) + " líneas; la primera aquí)";
      out.add(std::move(f));
    }
  }

  SqlConnection& db_;
  const CuadreOptions& o_;
  CuadreResult r_;
  // Open bounds by default, wide enough for any year of four digits; periods are numbers such as
  // 202503.
  int from_ = 0, to_ = 999999;

  TextMap<Account> accounts_;
  std::vector<std::size_t> levels_;
  std::string lossAccount_, profitAccount_;
  bool hasParameters_ = false;
  // Keyed "Tercero", "Comprobante" and "Retencion", plus a "dts:" or "dtx:" name per dimension
  // index.
  std::map<std::string, CodeSet> codes_;
  std::array<bool, kDims.size()> checkedDims_{};
  std::array<bool, kDims.size()> dimPerCompany_{};

  std::set<int> periods_;
  TextMap<VoucherSums> vouchers_;
  // Debits first, credits second.
  std::map<int, std::pair<std::int64_t, std::int64_t>> months_;
  // Keyed by account, the eleven dimension codes and the period. balances_ leaves the period out
  // of its key and holds a vector of rows, so a lookup from one to the other has to add or cut the
  // period.
  TextMap<LineSums> lineSums_;
  TextMap<std::vector<BalanceRow>> balances_;
  std::vector<CuadreFinding> badAccountLines_;
  // Per period, the net debits of the lines of each income and expense account.
  std::map<int, std::map<std::string, std::int64_t>> resultByPeriod_;
  std::map<std::pair<std::string, std::string>, MissingCode> missing_;
};

}  // namespace

bool CuadreResult::passed() const {
  // Tested first because a failed read leaves no checks, and all_of is true for an empty list.
  if (readFailed) return false;
  return std::all_of(checks.begin(), checks.end(), [](const CuadreCheck& c) { return c.passed(); });
}

CuadreResult runCuadre(SqlConnection& db, const CuadreOptions& options) {
  // The object serves a single run: its result is moved out on return.
  return Cuadre(db, options).run();
}

}  // namespace brnx6
