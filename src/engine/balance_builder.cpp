#include "engine/balance_builder.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/classification.h"
#include "engine/rows.h"
#include "engine/runner.h"
#include "engine/statements.h"
#include "runtime/money.h"

namespace brnx6 {

namespace {

// The figures of one balance row, read once.
struct BalanceRow {
  double opening = 0;  // C4
  double debits = 0;   // C5
  double credits = 0;  // C6
  long m = 0;          // month slot
  int y = 1;           // year slot
  // A row summed by the database brings its month arrays in cells, from column firstCell on.
  const std::vector<MonthCell>* cells = nullptr;
  int firstCell = 0;
  // Read by account and month without the openings: the month balances are not known then.
  bool withoutOpenings = false;
  double closing() const { return moneyValue(opening + debits - credits); }
};

// Adds the row's opening when it is the first of its combination for the set's row, and its
// debits and credits.
template <class Row>
void addToExisting(Build& b, OpeningSet set, std::size_t position, Row& row, const BalanceRow& r) {
  if (b.firstOfCombination(set, position)) addMoney(row.SALDOINICIAL, r.opening);
  addMoney(row.DEBITOS, r.debits);
  addMoney(row.CREDITOS, r.credits);
}

void referenceTotals(Build& b, const BalanceRow& r) {
  auto& s = b.S;
  const SqlRow& w = b.fetched;
  auto& q = s.QREF;
  // The accumulator takes its key from the queue's buffer, so the key must be there before the
  // search.
  q->RMPTO.assignStored(s.REF.RMPTO.str());
  std::size_t pos = 0;
  QREFRow* row = b.ref.find<&QREFRow::RMPTO>(pos);
  const bool found = row != nullptr;
  if (!found) {
    // A failed search leaves the buffer as it was, so old values are wiped and the key is set
    // again. Year and month stay those of the row that created the total.
    q.clear();
    q->ANO = w.text(2);
    q->MES = w.text(3);
    q->RMPTO.assignStored(s.REF.RMPTO.str());
    q->DSC_RMPTO.assignStored(s.REF.DSC_RMPTO.str());
    q->SALDOINICIAL = r.opening;
    q->DEBITOS = r.debits;
    q->CREDITOS = r.credits;
    q->ESTADO = "0";
    q->TABLA = "SAC";
    // The accumulator copies the buffer, so every field must be filled by now. The returned row
    // lives in a vector that can grow, so the pointer holds only until the next row is found in
    // the queue or added.
    row = &b.ref.add<&QREFRow::RMPTO>(pos);
    // The result is ignored because the opening is already in the new row; the call registers the
    // combination so that addToExisting does not add it again.
    b.firstOfCombination(OpeningSet::QREF, pos);
  } else {
    addToExisting(b, OpeningSet::QREF, pos, *row, r);
  }
  if (b.debug) {
    b.trace.append(std::string(found ? "Crear_QREF_SAC PUT(QREF) QREF:RMPTO = "
                                     : "Crear_QREF_SAC ADD(QREF) QREF:RMPTO = ") +
                   row->RMPTO.str() + " REF:DSC_RMPTO = " + s.REF.DSC_RMPTO.str() +
                   " QREF:DEBITOS = " + plainNumber(row->DEBITOS) + " QREF:CREDITOS = " +
                   plainNumber(row->CREDITOS) + " DEBITO = " + std::string(w.text(5)) +
                   " CREDITO = " + std::string(w.text(6)) + " QREF:TABLA = " + row->TABLA.str());
  }
}

// QPRO2 (per third party and key) and QPRO (per account, third party and key).
void thirdPartySets(Build& b, const BalanceRow& r) {
  auto& s = b.S;
  const SqlRow& w = b.fetched;
  // A row with a blank third party enters neither set.
  if (w.empty(9)) return;
  std::size_t pos = 0;
  if (b.report == ReportKind::SaldosPorTercero) {
    auto& q = s.QPRO2;
    q->IDTERCERO = w.text(9);
    q->RMPTO.assignStored(s.REF.RMPTO.str());
    // The account is not part of this key, so one row gathers all accounts of a third party, and
    // its CUENTA is just the account that came first.
    if (QPRO2Row* row = b.pro2.find<&QPRO2Row::IDTERCERO, &QPRO2Row::RMPTO>(pos)) {
      addToExisting(b, OpeningSet::QPRO2, pos, *row, r);
    } else {
      q.clear();
      q->CUENTA = w.text(1);
      q->ANO = w.text(2);
      q->MES = w.text(3);
      q->IDTERCERO = w.text(9);
      q->RAZONSOCIAL = w.text(20);
      q->RMPTO.assignStored(s.REF.RMPTO.str());
      q->SALDOINICIAL = r.opening;
      q->DEBITOS = r.debits;
      q->CREDITOS = r.credits;
      q->ESTADO = "0";
      b.pro2.add<&QPRO2Row::IDTERCERO, &QPRO2Row::RMPTO>(pos);
      b.firstOfCombination(OpeningSet::QPRO2, pos);
    }
  }
  if (b.report == ReportKind::Auxiliares && s.GLO.TIP_INF == "1") return;
  auto& q = s.QPRO;
  q->CUENTA = w.text(1);
  q->IDTERCERO = w.text(9);
  q->RMPTO.assignStored(s.REF.RMPTO.str());
  if (QPRORow* row = b.pro.find<&QPRORow::CUENTA, &QPRORow::IDTERCERO, &QPRORow::RMPTO>(pos)) {
    addToExisting(b, OpeningSet::QPRO, pos, *row, r);
    return;
  }
  q.clear();
  q->CUENTA = w.text(1);
  q->NOMCUENTA = w.text(18);
  q->ANO = w.text(2);
  q->MES = w.text(3);
  q->IDTERCERO = w.text(9);
  q->RAZONSOCIAL = w.text(20);
  q->RMPTO.assignStored(s.REF.RMPTO.str());
  q->SALDOINICIAL = r.opening;
  q->DEBITOS = r.debits;
  q->CREDITOS = r.credits;
  q->ESTADO = "0";
  b.pro.add<&QPRORow::CUENTA, &QPRORow::IDTERCERO, &QPRORow::RMPTO>(pos);
  b.firstOfCombination(OpeningSet::QPRO, pos);
}

// QSACI ("Auxiliar Acumulado"): the account's balance per code of its classification index.
// CrearQSAC_NEW keys it by the code alone, kept in INDICE.
void indexedSet(Build& b, const BalanceRow& r) {
  // Accounts without a classification index are left out of this set.
  auto& s = b.S;
  const SqlRow& w = b.fetched;
  const std::string indice = indexOfAccount(b, w.text(1));
  if (indice.empty()) return;
  const int dimension = indexDimension(indice);
  // Dimension 0 is read from C7, dimension 2 from C9; a negative dimension gives an empty code.
  const std::string_view code = dimension < 0 ? std::string_view() : w.text(7 + dimension);
  const bool byCode = b.variant == Variant::New;
  auto& q = s.QSACI;
  q->CUENTA = w.text(1);
  q->RMPTO.assignStored(s.REF.RMPTO.str());
  std::size_t pos = 0;
  QSACIRow* row;
  if (byCode) {
    q->INDICE = code;
    row = b.saci.find<&QSACIRow::CUENTA, &QSACIRow::RMPTO, &QSACIRow::INDICE>(pos);
  } else {
    q->INDICE = indice;
    q->COD_INDICE = code;
    row =
        b.saci.find<&QSACIRow::CUENTA, &QSACIRow::RMPTO, &QSACIRow::INDICE, &QSACIRow::COD_INDICE>(
            pos);
  }
  if (row != nullptr) {
    addToExisting(b, OpeningSet::QSACI, pos, *row, r);
    return;
  }
  // Looked up only when a row is created, and stored in NOMCUENTA where the other sets keep the
  // account's name.
  const std::string name = indexCodeName(b, indice, code, byCode ? "" : "No Definido");
  q.clear();
  q->SACCNS = "0";
  q->CUENTA = w.text(1);
  q->ANO = w.text(2);
  q->MES = w.text(3);
  q->SALDOINICIAL = r.opening;
  q->DEBITOS = r.debits;
  q->CREDITOS = r.credits;
  setDimensions(q.buffer(), w, 7);
  q->TIPO_CUE = firstLetter(w.text(19));
  q->RMPTO.assignStored(s.REF.RMPTO.str());
  q->NOMCUENTA = name;
  if (byCode) {
    q->INDICE = code;
    b.saci.add<&QSACIRow::CUENTA, &QSACIRow::RMPTO, &QSACIRow::INDICE>(pos);
  } else {
    q->INDICE = indice;
    q->COD_INDICE = code;
    b.saci.add<&QSACIRow::CUENTA, &QSACIRow::RMPTO, &QSACIRow::INDICE, &QSACIRow::COD_INDICE>(pos);
  }
  b.firstOfCombination(OpeningSet::QSACI, pos);
}

// The month arrays of a balance row: closing balance, debits and credits of each month (or
// compared period), the second year's apart in an annual comparison. The budget reports set the
// month's debits less credits against the month's budget, so the closing month 13 adds its
// movement to December like the budget does; "Presupuesto Acumulado" takes only the months
// inside its period, as its budget does.
void monthArrays(const Build& b, QSACRow& row, const BalanceRow& r) {
  const SqlRow& w = b.fetched;
  if (r.cells != nullptr) {
    int c = r.firstCell;
    for (const MonthCell& cell : *r.cells) {
      const double opening = w.number(c), debits = w.number(c + 1), credits = w.number(c + 2);
      c += 3;
      addToSlot(cell.secondYear ? row.VR_SALDO2 : row.VR_SALDO, cell.slot,
                opening + debits - credits);
      addMovementToSlot(cell.secondYear ? row.VR_DEBITO2 : row.VR_DEBITO, cell.slot, debits);
      addMovementToSlot(cell.secondYear ? row.VR_CREDITO2 : row.VR_CREDITO, cell.slot, credits);
    }
    return;
  }
  if (b.budgetMode == 1 && b.outsideThePeriod(w.text(2), w.text(3))) return;
  const bool secondYear = b.budgetMode == 2 && r.y == 2;
  if (!r.withoutOpenings) addToSlot(secondYear ? row.VR_SALDO2 : row.VR_SALDO, r.m, r.closing());
  addMovementToSlot(secondYear ? row.VR_DEBITO2 : row.VR_DEBITO, r.m, r.debits);
  addMovementToSlot(secondYear ? row.VR_CREDITO2 : row.VR_CREDITO, r.m, r.credits);
}

void balanceSet(Build& b, const BalanceRow& r) {
  auto& s = b.S;
  const SqlRow& w = b.fetched;
  auto& q = s.QSAC;
  // The arrays are the main dispatcher's; the variants leave them 0.
  const bool arrays = b.isMain();
  q->CUENTA = w.text(1);
  q->RMPTO.assignStored(s.REF.RMPTO.str());
  std::size_t pos = 0;
  QSACRow* row = b.sac.find<&QSACRow::CUENTA, &QSACRow::RMPTO>(pos);
  if (row == nullptr) {
    q.clear();
    q->SACCNS = "0";
    q->CUENTA = w.text(1);
    q->ANO = w.text(2);
    q->MES = w.text(3);
    q->SALDOINICIAL = r.opening;
    q->DEBITOS = r.debits;
    q->CREDITOS = r.credits;
    setDimensions(q.buffer(), w, 7);
    q->NOMCUENTA = w.text(18);
    q->TIPO_CUE = firstLetter(w.text(19));
    q->RMPTO.assignStored(s.REF.RMPTO.str());
    if (arrays) monthArrays(b, q.buffer(), r);
    b.sac.add<&QSACRow::CUENTA, &QSACRow::RMPTO>(pos);
    b.firstOfCombination(OpeningSet::QSAC, pos);
    return;
  }
  if (b.firstOfCombination(OpeningSet::QSAC, pos)) {
    addMoney(row->SALDOINICIAL, r.opening);
    if (b.debug) {
      b.trace.append("PUT(QSAC) QSAC:CUENTA = " + row->CUENTA.str() +
                     " SAC:ANO = " + std::string(w.text(2)) +
                     " SAC:MES = " + std::string(w.text(3)) + " QSAC:RMPTO = " + row->RMPTO.str() +
                     " QSAC:SALDOINICIAL = " + plainNumber(row->SALDOINICIAL) + " QSAC:DEBITOS = " +
                     plainNumber(row->DEBITOS) + " QSAC:CREDITOS = " + plainNumber(row->CREDITOS) +
                     " WQBS:C4 = " + std::string(w.text(4)));
    }
  }
  addMoney(row->DEBITOS, r.debits);
  addMoney(row->CREDITOS, r.credits);
  if (arrays) monthArrays(b, *row, r);
}

void balanceStep(Build& b, const std::vector<MonthCell>* cells, int firstCell,
                 bool withoutOpenings = false) {
  auto& s = b.S;
  const SqlRow& w = b.fetched;
  b.newBalanceRow();
  loadBreakKeyRecord(s.REF, w, 7);
  b.keys.build(s);

  BalanceRow r;
  r.opening = w.number(4);
  r.debits = w.number(5);
  r.credits = w.number(6);
  r.m =
      b.monthlyComparison == 1 ? (b.startPeriod(w.text(2), w.text(3)) ? 1 : 2) : toLong(w.text(3));
  if (b.budgetMode == 2) r.y = w.text(2) == s.GLO.ANO_I ? 1 : 2;
  r.cells = cells;
  r.firstCell = firstCell;
  r.withoutOpenings = withoutOpenings;

  referenceTotals(b, r);
  thirdPartySets(b, r);
  if (b.report == ReportKind::AuxiliarAcumulado) indexedSet(b, r);
  balanceSet(b, r);
}

// One combination of account and dimensions summed by the program: its first row's columns, the
// sums of its debits and credits, and the names joined to it.
struct Combination {
  std::array<std::string, 20> texts;  // C1 to C20 as the summed statement returns them
  std::string consecutive;            // of the first row
  double opening = 0;
  double debits = 0;
  double credits = 0;
  bool withThirdParty = false;
};

// The combinations as the rows of the summed statement, read through Build::fetched by the
// same steps (which send no statement of their own while it points here). Numbers come as they
// were summed; their texts as the database would write them.
class CombinationRows final : public SqlConnection {
 public:
  explicit CombinationRows(const std::vector<const Combination*>& rows)
      : SqlConnection(SqlEngine::SQLite, "combinations"), rows_(rows) {}

  bool execute(std::string_view) override { return false; }
  bool next() override {
    if (next_ >= rows_.size()) return false;
    at_ = next_++;
    return true;
  }
  int columnCount() const override { return kAmountsNotNumbersColumn; }
  std::string_view column(int n) const override {
    if (n == 4 || n == 5 || n == 6 || n == kAmountsNotNumbersColumn) {
      scratch_ = plainNumber(number(n));
      return scratch_;
    }
    if (n < 1 || n > 20) return {};
    return rows_[at_]->texts[static_cast<std::size_t>(n - 1)];
  }
  double number(int n) const override {
    const Combination& c = *rows_[at_];
    switch (n) {
      case 4:
        return c.opening;
      case 5:
        return c.debits;
      case 6:
        return c.credits;
      default:
        return n == kAmountsNotNumbersColumn ? 0 : SqlConnection::number(n);
    }
  }
  void finish() override { next_ = rows_.size(); }
  std::string literal(std::string_view value) const override {
    std::string quoted = "'";
    for (const char c : value) {
      quoted += c;
      if (c == '\'') quoted += c;
    }
    return quoted + "'";
  }

 private:
  const std::vector<const Combination*>& rows_;
  std::size_t next_ = 0;
  std::size_t at_ = 0;
  mutable std::string scratch_;
};

// Reads the rows of a small table whose column is one of `keys`, a few hundred keys a statement,
// and calls found(build) on each; `head` ends with the column compared, "IN (...)" follows it.
// False after a failed statement, which is shown.
bool readByKeys(Build& b, std::string_view head, const std::vector<std::string_view>& keys,
                const std::function<void(Build&)>& found) {
  std::string statement;
  for (std::size_t i = 0; i < keys.size();) {
    statement.assign(head);
    statement += " IN (";
    const std::size_t open = statement.size();
    for (; i < keys.size() && statement.size() < kStatementChars - 200; ++i) {
      if (statement.size() > open) statement += ", ";
      statement += b.lit(keys[i]);
    }
    statement += ")";
    if (!readEach(b, statement, found)) return false;
  }
  return true;
}

enum class SummedHere : std::uint8_t { Done, Refused, NotNumbers };

// The whole table is read where the period's years hold a third of its rows or more. A count
// that fails says nothing: the statement that reads the rows then shows what is wrong.
bool readsWholeTable(Build& b) {
  const std::string share = composeShareOfThePeriod(b);
  if (share.empty() || !b.db.execute(share) || !b.db.next()) return false;
  const double rows = b.fetched.number(1), table = b.fetched.number(2);
  b.db.finish();
  return rows > 0 && 3 * rows >= table;
}

// The summed statement's rows with the summing done here: SQLite sorts a year's balance rows
// into their combinations slower than it hands them over, and a hash of the combinations sums
// them in one pass. Each combination keeps its first month's year, month, opening and
// consecutive and the sums of its debits and credits; the texts compared as the database
// compares them, without trailing blanks. The account's name and type and the third party's
// name are then read for the few accounts and third parties there are, and the combinations fed
// in the summed statement's order. Nothing is read where the database refuses the statement (no
// balance key index) or an amount is not stored as a number.
SummedHere runCombinationsSummedHere(Build& b, BalanceClass which) {
  // A scan of the whole table reads the rows in no order; through the index they come by year,
  // so that a row read later is earlier only within the same year, which saves reading the year.
  // The criteria, composed first, set the period's years.
  composeCombinationRows(b, which, false);
  const bool wholeTable = readsWholeTable(b);
  if (wholeTable) composeCombinationRows(b, which, true);
  const auto earlier = [wholeTable](const SqlRow& w, const Combination& c) {
    if (wholeTable) {
      const std::string_view ano = w.text(2);
      return ano < c.texts[1] || (ano == c.texts[1] && w.text(3) < c.texts[2]);
    }
    return w.text(3) < c.texts[2] && w.text(2) == c.texts[1];
  };
  if (utf8Length(b.statement) > kStatementChars) return SummedHere::Refused;
  b.keys.prepare(b.S);
  if (!b.db.execute(b.statement)) return SummedHere::Refused;
  const std::string statement = std::move(b.statement);
  std::vector<Combination> combinations;
  std::unordered_map<std::string, std::size_t, Build::TextHash, std::equal_to<>> index;
  std::string key;
  const SqlRow& w = b.fetched;
  while (b.db.next()) {
    b.step();
    if (w.number(kRowNotNumbersColumn) != 0) {
      b.db.finish();
      return SummedHere::NotNumbers;
    }
    key.assign(w.text(1));
    for (int c = 7; c <= 17; ++c) {
      key += '\x1f';
      key += w.text(c);
    }
    const auto [at, fresh] = index.try_emplace(key, combinations.size());
    if (fresh) combinations.emplace_back();
    Combination& c = combinations[at->second];
    if (fresh || earlier(w, c)) {
      for (int n = 1; n <= 17; ++n) c.texts[static_cast<std::size_t>(n - 1)] = w.text(n);
      c.consecutive = w.text(kRowConsecutiveColumn);
      c.opening = w.number(4);
      c.withThirdParty = !w.empty(9);
    }
    c.debits += w.number(5);
    c.credits += w.number(6);
  }
  if (!b.db.lastError().empty()) {
    reportStatementError(b, statement);
    return SummedHere::Done;
  }

  // The names, read for the accounts and third parties the combinations have.
  std::unordered_map<std::string, std::pair<std::string, std::string>, Build::TextHash,
                     std::equal_to<>>
      accounts;
  std::unordered_map<std::string, std::string, Build::TextHash, std::equal_to<>> thirdParties;
  std::vector<std::string_view> keys;
  for (const Combination& c : combinations) {
    if (accounts.try_emplace(c.texts[0]).second) keys.push_back(c.texts[0]);
  }
  accounts.clear();
  std::string head = "SELECT CUE.CUENTA, CUE.NOMCUENTA, CUE.TIPO FROM CUE WHERE CUE.COMPANIA = " +
                     b.lit(b.S.GLO.CIAUSR);
  // The variant CrearQSAC_NEW reads the balances of summary accounts too.
  if (b.variant != Variant::New) head += " AND CUE.TIPO = " + b.lit("Detalle");
  head += " AND CUE.CUENTA";
  if (!readByKeys(b, head, keys, [&](Build& build) {
        accounts.try_emplace(std::string(build.fetched.text(1)), build.fetched.text(2),
                             build.fetched.text(3));
      }))
    return SummedHere::Done;
  keys.clear();
  if (which != BalanceClass::WithoutThirdParty) {
    for (const Combination& c : combinations) {
      if (c.withThirdParty && thirdParties.try_emplace(c.texts[8]).second)
        keys.push_back(c.texts[8]);
    }
    thirdParties.clear();
    if (!readByKeys(b, "SELECT PRO.IDTERCERO, PRO.RAZONSOCIAL FROM PRO WHERE PRO.IDTERCERO", keys,
                    [&](Build& build) {
                      thirdParties.try_emplace(std::string(build.fetched.text(1)),
                                               build.fetched.text(2));
                    }))
      return SummedHere::Done;
  }

  // A combination of an account not in the chart (or not a detail account) is left out, as is
  // one whose third party does not exist.
  std::vector<const Combination*> rows;
  rows.reserve(combinations.size());
  for (Combination& c : combinations) {
    const auto account = accounts.find(c.texts[0]);
    if (account == accounts.end()) continue;
    c.texts[17] = account->second.first;
    c.texts[18] = account->second.second;
    if (c.withThirdParty) {
      const auto party = thirdParties.find(c.texts[8]);
      if (party == thirdParties.end()) continue;
      c.texts[19] = party->second;
    }
    rows.push_back(&c);
  }
  std::sort(rows.begin(), rows.end(), [](const Combination* x, const Combination* y) {
    if (x->withThirdParty != y->withThirdParty) return y->withThirdParty;
    if (const int k = x->texts[1].compare(y->texts[1])) return k < 0;
    if (const int k = x->texts[2].compare(y->texts[2])) return k < 0;
    if (const int k = x->texts[0].compare(y->texts[0])) return k < 0;
    return x->consecutive < y->consecutive;
  });

  CombinationRows source(rows);
  const SqlRow database = b.fetched;
  b.fetched = SqlRow(source);
  try {
    const std::vector<MonthCell> none;
    while (source.next()) {
      b.step();
      balanceStep(b, &none, kFirstMonthCellColumn);
    }
  } catch (...) {
    b.fetched = database;
    throw;
  }
  b.fetched = database;
  b.flushTotals();
  return SummedHere::Done;
}

}  // namespace

void balanceRowStep(Build& b) {
  balanceStep(b, nullptr, 0);
}

// The database sums the balance rows of each combination of account and dimensions, a tenth of
// the rows the report would otherwise read and add up. The sets come out as from every row: a
// key's row still takes its first row's year, month and dimensions, and each combination's opening
// counts once. Only the budget reports print the month arrays, so only they ask for the months.
// False, with nothing read, where the rows are read one by one instead: while tracing, whose trace
// shows every balance row as it is added; when the summed statement would be longer than the
// engine sends or the database refuses it (the row statements then show what was wrong); and when
// an amount is not stored as a number, which the row statements refuse as a failed read.
bool runSummedBalances(Build& b, BalanceClass which) {
  if (b.debug) return false;
  const bool arrays = b.isMain() && isBudgetReport(b.report);
  if (!arrays && b.db.engine() == SqlEngine::SQLite) {
    switch (runCombinationsSummedHere(b, which)) {
      case SummedHere::Done:
        return true;
      case SummedHere::NotNumbers:
        return false;
      case SummedHere::Refused:
        break;
    }
  }
  const std::vector<MonthCell> cells = composeSummedBalances(b, which, arrays);
  if (utf8Length(b.statement) > kStatementChars) return false;
  b.keys.prepare(b.S);
  bool first = true, faithful = true;
  const bool accepted = runStatementIfAccepted(b, Runner::Balances, [&](Build& build) {
    if (first) {
      first = false;
      faithful = build.fetched.number(kAmountsNotNumbersColumn) == 0;
    }
    if (faithful) balanceStep(build, &cells, kFirstMonthCellColumn);
  });
  return accepted && faithful;
}

bool runMonthBalances(Build& b) {
  if (b.debug || !b.isMain() || !b.monthMovementsOnly) return false;
  switch (b.report) {
    case ReportKind::PresupuestoMensual:
    case ReportKind::PresupuestoComparativoMes:
    case ReportKind::PresupuestoAcumulado:
    case ReportKind::PresupuestoComparativoAnual:
      break;
    default:
      return false;
  }
  // A break key prints its reference totals, opening included, in every form.
  b.keys.prepare(b.S);
  if (!b.keys.empty()) return false;
  composeMonthBalances(b, false);
  if (b.db.engine() == SqlEngine::SQLite && readsWholeTable(b)) composeMonthBalances(b, true);
  bool first = true, faithful = true;
  const bool accepted = runStatementIfAccepted(b, Runner::Balances, [&](Build& build) {
    if (first) {
      first = false;
      faithful = build.fetched.number(kAmountsNotNumbersColumn) == 0;
    }
    if (faithful) balanceStep(build, nullptr, 0, true);
  });
  if (accepted && faithful) return true;
  // Nothing of a read cut short stays for the statements that read the rows instead.
  b.S.QSAC.free();
  b.S.QREF.free();
  b.S.QPRO.free();
  b.S.QPRO2.free();
  b.S.QSACI.free();
  return false;
}

double openingOfAccount(Build& b, std::string_view account) {
  composeOpeningOfAccount(b, account);
  const std::string statement = std::move(b.statement);
  double opening = 0;
  readEach(b, statement, [&](Build& build) { opening = build.fetched.number(1); });
  return opening;
}

void runBothBalances(Build& b) {
  if (runSummedBalances(b, BalanceClass::Both)) return;
  runBalances(b, false);
  runBalances(b, true);
}

void runBalances(Build& b, bool withThirdParty) {
  if (runSummedBalances(
          b, withThirdParty ? BalanceClass::WithThirdParty : BalanceClass::WithoutThirdParty))
    return;
  composeBalances(b, withThirdParty);
  b.keys.prepare(b.S);
  runStatement(b, Runner::Balances, balanceRowStep);
}

}  // namespace brnx6
