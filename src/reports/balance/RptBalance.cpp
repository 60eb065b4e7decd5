#include "reports/balance/RptBalance.h"

#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/dispatcher.h"
#include "reports/balance/balance_bands.h"
#include "reports/balance/figures.h"
#include "reports/balance/ledger_lines.h"
#include "reports/balance/level_limit.h"
#include "reports/balance/report_sql.h"
#include "reports/balance/signatures.h"
#include "reports/frame/book.h"
#include "runtime/money.h"
#include "runtime/text.h"
#include "shell/sqlutil.h"

namespace brnx6 {
namespace {

constexpr std::string_view kReferenceBand = "Referencia";
constexpr std::array<std::string_view, 4> kLevelBands = {"Nivel 1", "Nivel 2", "Nivel 3",
                                                         "Nivel 4"};
constexpr std::string_view kKeyTotalsBand = "Totales de la referencia";
constexpr std::string_view kTotalsBand = "Totales y firmas";

// The deepest level of the stepped layout, and the default: each level has its own amount column,
// which adds up to the account above it; an account whose code has another length than a level's
// (a deeper auxiliary account) has no column and is counted in the one above it.
constexpr long long kDeepestLevel = 4;

// The report's variables, read by the layout's controls whenever a band prints.
struct Locals : ReferenceTotals {
  CString<81> NOMCUENTA;
  double SALDOCUE = 0;  // opening + debits - credits
  double VALOR1 = 0;    // the closing balance of "1", the assets
  double VALOR = 0;     // those of "2" and "3", liabilities and equity
  // The same two of the break key at hand, under each key's accounts when there is a break key.
  double VALOR1RPT = 0;
  double VALORRPT = 0;
  Signatures<41> SIG;
};

// Built in place: the frame keeps the page header band to give the logo its file.
void balanceSheetLayout(Layout& rpt, ReportFrame& frame, Locals& LOC) {
  rpt.paper = kLetter;
  rpt.area = {219, 1052, 8021, 9323};
  rpt.font = Font{"Tahoma", 8};

  Band& header = rpt.setHeader({219, 125, 7958, 917});
  CommonHeader places;
  places.title = {3479, 271};
  frame.commonHeader(header, places);

  Band& reference = rpt.addDetail(std::string(kReferenceBand), 396);
  reference.keepWithNext = true;
  // The key's balance, in 21 digits from 6708, ends at 8003: the box runs to 8017, just inside
  // the report area, so that its border passes clear of the last digit and of ")". The amount
  // stays where the level lines put theirs.
  reference.box({42, 31, 7975, 323});
  reference.var(LOC.DSC_RMPTO, "s125", {73, 52, 7823});
  reference.var(LOC.SALDORPT, "n(21.2)", {6708, 177}).withFont(kBalanceAmounts);

  // Each level indents its name and moves its amount one column to the left.
  struct Step {
    Mils height, y, nameX, nameW, amountX;
  };
  static constexpr Step kSteps[] = {{240, 73, 42, 3500, 6708},
                                    {219, 52, 344, 3479, 6167},
                                    {240, 63, 688, 3479, 5427},
                                    {229, 63, 1042, 3479, 4708}};
  for (std::size_t i = 0; i < kLevelBands.size(); ++i) {
    const Step& s = kSteps[i];
    Band& level = rpt.addDetail(std::string(kLevelBands[i]), s.height);
    level.var(LOC.NOMCUENTA, "s55", {s.nameX, s.y, s.nameW});
    level.var(LOC.SALDOCUE, "n(21.2)", {s.amountX, s.y}).withFont(kBalanceAmounts);
  }

  Band& keyTotals = rpt.addDetail(std::string(kKeyTotalsBand), 469);
  keyTotals.text("ACTIVOS :", {531, 94});
  keyTotals.var(LOC.VALOR1RPT, "n(21.2)", {2135, 94}).withFont(kBalanceAmounts);
  keyTotals.text("PASIVO + PATRIMONIO :", {531, 281});
  keyTotals.var(LOC.VALORRPT, "n(21.2)", {2135, 281}).withFont(kBalanceAmounts);

  Band& totals = rpt.addDetail(std::string(kTotalsBand), 3021);
  totals.text("ACTIVOS :", {531, 281});
  totals.var(LOC.VALOR1, "n(21.2)", {2135, 281}).withFont(kBalanceAmounts);
  totals.text("PASIVO + PATRIMONIO :", {531, 469});
  totals.var(LOC.VALOR, "n(21.2)", {2135, 469}).withFont(kBalanceAmounts);
  SignaturePlaces at;
  at.representativeLine = {260, 1219, 3365, 0};
  at.accountantLine = {323, 2313, 3396, 0};
  at.auditorLine = {4479, 2302, 3094, 0};
  at.down = 302;
  signatureBlock(totals, LOC.SIG, at, {0, 0, 0});

  // Declared by the book's layout and never printed.
  rpt.addDetail("Fin", 52);
}

// An account of the company's chart: its name and its class code.
struct ChartAccount {
  std::string NOMCUENTA;
  std::string PYG;
};

// The accounts of the chart a run has read, found or not, so that none is asked for twice; a
// read that failed is not kept, and the next use of the account reads (and tells) it again.
class Chart {
 public:
  explicit Chart(LibraryState& state) : S(state) {}

  // Reads these accounts in one statement.
  void read(const std::set<std::string>& codes) {
    SqlConnection& db = *S.accounting;
    std::string list;
    for (const std::string& code : codes) {
      if (known_.count(code) != 0) continue;
      list += (list.empty() ? "" : ", ") + FNSQLFMT(db, code);
    }
    if (list.empty()) return;
    const std::string statement =
        "SELECT CUE.CUENTA, CUE.NOMCUENTA, CUE.PYG FROM CUE WHERE CUE.COMPANIA = " +
        FNSQLFMT(db, company()) + " AND CUE.CUENTA IN (" + list + ")";
    if (!runReportStatement(S, statement)) return;
    std::map<std::string, std::optional<ChartAccount>> found;
    for (const std::string& code : codes) found.emplace(code, std::nullopt);
    while (db.next()) {
      auto at = found.find(std::string(rtrim(db.column(1))));
      if (at != found.end() && !at->second) {
        at->second =
            ChartAccount{std::string(rtrim(db.column(2))), std::string(rtrim(db.column(3)))};
      }
    }
    if (!readEndedCleanly(S, statement)) return;
    known_.merge(found);
  }

  std::optional<ChartAccount> account(std::string_view code) {
    const std::string key(rtrim(code));
    if (const auto at = known_.find(key); at != known_.end()) return at->second;
    SqlConnection& db = *S.accounting;
    const std::string statement =
        "SELECT CUE.NOMCUENTA, CUE.PYG FROM CUE WHERE CUE.COMPANIA = " + FNSQLFMT(db, company()) +
        " AND CUE.CUENTA = " + FNSQLFMT(db, key);
    bool failed = false;
    const auto row = readReportRow(S, statement, &failed);
    std::optional<ChartAccount> a;
    if (row) a = ChartAccount{(*row)[0], (*row)[1]};
    if (!failed) known_.emplace(key, a);
    return a;
  }

 private:
  std::string company() const { return std::string(rtrim(S.GLO.CIAUSR.str())); }

  LibraryState& S;
  std::map<std::string, std::optional<ChartAccount>> known_;
};

// The band of an account code's length, down to the deepest level; none when the code prints
// at no level.
std::optional<std::size_t> levelBand(std::size_t length, long long deepest) {
  const std::optional<std::size_t> level = length == 1   ? 0
                                           : length == 2 ? 1
                                           : length == 4 ? 2
                                           : length == 6 ? 3
                                                         : std::optional<std::size_t>{};
  if (!level || deepest < 1 || deepest > kDeepestLevel) return std::nullopt;
  return static_cast<long long>(*level) < deepest ? level : std::nullopt;
}

class BalanceSheet {
 public:
  BalanceSheet(LibraryState& state, ReportFrame& frame, Layout& layout, Locals& LOC)
      : S(state),
        frame_(frame),
        LOC(LOC),
        reference_(layout.detail(kReferenceBand)),
        levels_{&layout.detail(kLevelBands[0]), &layout.detail(kLevelBands[1]),
                &layout.detail(kLevelBands[2]), &layout.detail(kLevelBands[3])},
        keyTotals_(layout.detail(kKeyTotalsBand)),
        totals_(layout.detail(kTotalsBand)) {}

  // The result is carried before the walk because it changes balances and may add rows, which the
  // walk must sort and count. The heading's eight columns set the shape for the lines written
  // later.
  void body(Report& report) {
    if (frame_.toTextFile()) {
      TextLine heading;
      for (std::string_view h : {"Rompimiento", "Cuenta", "Valor", "Valor", "Valor", "Valor",
                                 "Activo", "Activo + Patrimoni"}) {
        heading.text(h);
      }
      frame_.writeLine(heading);
    }
    frame_.freeWorkingSets();
    LOC.VALOR = LOC.VALOR1 = 0;
    frame_.showLoading();
    CrearQSAC(S);
    resultOfThePeriod();
    const std::optional<LevelLimit> limit = levelLimit(S, kDeepestLevel);
    walk(report, limit, limit ? limit->level : kDeepestLevel);
    totalsAndSignatures(report);
    frame_.freeWorkingSets();
  }

 private:
  // Carries the income and expense classes' balances into the result account and the summary
  // accounts above it, and marks the balance-sheet rows to print.
  void resultOfThePeriod() {
    SqlConnection& db = *S.accounting;
    const std::string company(rtrim(S.GLO.CIAUSR.str()));
    const std::string vct =
        "SELECT VCT.CUENTA_RESDB, VCT.CUENTA_RESCR FROM VCT WHERE VCT.COMPANIA = " +
        FNSQLFMT(db, company);
    bool failed = false;
    const auto parameters = readReportRow(S, vct, &failed);
    if (!parameters) {
      if (!failed) showReportMessage(S, "Revise", "Compañia no Encontrada", Icon::Asterisk);
      return;
    }
    const std::string& debitAccount = (*parameters)[0];
    const std::string& creditAccount = (*parameters)[1];

    // The income and expense classes and the result accounts, read together.
    std::set<std::string> wanted{std::string(rtrim(debitAccount)),
                                 std::string(rtrim(creditAccount))};
    for (std::size_t pos = 1; S.QSAC.get(pos); ++pos) {
      const std::string code(rtrim(S.QSAC->CUENTA.str()));
      if (utf8Length(code) == 1 && code > "3") wanted.insert(code);
    }
    chart_.read(wanted);

    // Each break key carries its own result into its own equity: a voucher balances over all
    // the keys, not within each, so a key alone need not balance, but the keys add up to the
    // company's balance sheet.
    Queue<QSACRow>& QSAC = S.QSAC;
    std::vector<std::string> keys;  // in the order the working set first shows them
    std::map<std::string, double> results;
    for (std::size_t pos = 1; QSAC.get(pos); ++pos) {
      if (trim(QSAC->RMPTO.str()).empty()) {
        QSAC->RMPTO = "1";
        QSAC.put();
      } else {
        byKey_ = true;
      }
      const std::string key = QSAC->RMPTO.str();
      if (results.emplace(key, 0.0).second) keys.push_back(key);
      const std::string code(rtrim(QSAC->CUENTA.str()));
      if (utf8Length(code) == 1 && code > "3") {
        const double balance = moneyValue(QSAC->SALDOINICIAL + QSAC->DEBITOS - QSAC->CREDITOS);
        const std::optional<ChartAccount> a = chart_.account(code);
        if (a && isResultClass(a->PYG)) addMoney(results[key], balance);
      } else if (!code.empty() && code.substr(0, 1) <= "3") {
        QSAC->ESTADO = "1";
        QSAC.put();
      }
    }

    std::set<std::string> told;  // a missing result account is told once
    std::map<std::string, std::vector<std::string>> affectedOf;
    for (const std::string& key : keys) {
      const double result = results[key];
      // Under a break key, a key without income or expenses has no result to carry.
      if (byKey_ && result == 0) continue;
      const bool loss = result >= 0;
      const std::string& account = loss ? debitAccount : creditAccount;
      if (!chart_.account(account)) {
        if (told.insert(account).second) {
          showReportMessage(S, "Revise parametros del sistema",
                            loss ? "Cuenta del resultado debito no encontrada"
                                 : "Cuenta del resultado credito no encontrada",
                            Icon::Exclamation);
        }
        continue;
      }
      auto affected = affectedOf.find(account);
      if (affected == affectedOf.end())
        affected = affectedOf.emplace(account, affectedAccounts(account)).first;
      for (const std::string& code : affected->second) carry(company, key, code, result);
    }
  }

  // Adds the result of a break key to the opening balance of an account of that key, or prints
  // the account under the key with the result alone.
  void carry(const std::string& company, const std::string& key, const std::string& code,
             double result) {
    Queue<QSACRow>& QSAC = S.QSAC;
    QSAC.clear();
    QSAC->CUENTA = code;
    QSAC->RMPTO = key;
    if (QSAC.find<&QSACRow::CUENTA, &QSACRow::RMPTO>()) {
      addMoney(QSAC->SALDOINICIAL, result);
      QSAC.put();
      return;
    }
    const std::optional<ChartAccount> a = chart_.account(code);
    QSAC.clear();
    QSAC->COMPANIA = company;
    QSAC->CUENTA = code;
    QSAC->NOMCUENTA = a ? a->NOMCUENTA : std::string();
    QSAC->RMPTO = key;
    QSAC->SALDOINICIAL = result;
    QSAC->ESTADO = "1";
    QSAC.add();
  }

  static bool isResultClass(std::string_view pyg) {
    return pyg == "IN" || pyg == "GA" || pyg == "CT" || pyg == "OT" || pyg == "CM";
  }

  // The account itself and the summary accounts above it, from the company's roll-up map.
  std::vector<std::string> affectedAccounts(const std::string& account) {
    SqlConnection& db = *S.accounting;
    const std::string statement =
        "SELECT CUZ.CUENTAAFECTA FROM CUZ WHERE CUZ.CUENTA = " + FNSQLFMT(db, account) +
        " AND CUZ.COMPANIA = " + FNSQLFMT(db, rtrim(S.GLO.CIAUSR.str()));
    std::vector<std::string> accounts;
    if (!runReportStatement(S, statement)) return accounts;
    while (db.next()) accounts.emplace_back(rtrim(db.column(1)));
    // A list cut short would put the result in some accounts of the chain and not in others, so a
    // failed read yields none.
    if (!readEndedCleanly(S, statement)) accounts.clear();
    return accounts;
  }

  void walk(Report& report, const std::optional<LevelLimit>& limit, long long deepest) {
    Queue<QSACRow>& QSAC = S.QSAC;
    QSAC.sort<&QSACRow::RMPTO, &QSACRow::CUENTA, &QSACRow::ANO, &QSACRow::MES>();
    const std::size_t rows = QSAC.records();
    WalkProgress progress = frame_.walk(rows, false);
    double liabilities = 0;
    double equity = 0;
    std::string key;
    bool first = true;
    for (std::size_t pos = 1; pos <= rows; ++pos) {
      QSAC.get(pos);
      progress.row(QSAC->CUENTA);
      if (QSAC->ESTADO != "1") continue;
      if (first || QSAC->RMPTO.str() != key) {
        if (!first) keyTotals(report, moneyValue(liabilities + equity));
        first = false;
        key = QSAC->RMPTO.str();
        LOC.VALOR1RPT = liabilities = equity = 0;
      }
      LOC.clearReference();
      referenceHeader(report, QSAC->RMPTO.str());
      const QSACRow& row = QSAC.buffer();
      const std::string code(rtrim(row.CUENTA.str()));
      LOC.NOMCUENTA = code + " " + std::string(rtrim(row.NOMCUENTA.str()));
      LOC.SALDOCUE = moneyValue(row.SALDOINICIAL + row.DEBITOS - row.CREDITOS);
      if ((limit && limit->hides(code)) || code.substr(0, 1) > "3") continue;
      if (code == "1") LOC.VALOR1RPT = LOC.SALDOCUE;
      if (code == "2") liabilities = LOC.SALDOCUE;
      if (code == "3") equity = LOC.SALDOCUE;

      const std::optional<std::size_t> level = levelBand(utf8Length(code), deepest);
      if (!level) continue;
      report.print(*levels_[*level], accountMeaning(frame_.title(), code, {}, row.SALDOINICIAL,
                                                    row.DEBITOS, row.CREDITOS, LOC.SALDOCUE));
      // Level 1 has its amount in the sixth column, each deeper level one column to the left.
      frame_.writeLine(TextLine()
                           .text(LOC.DSC_RMPTO)
                           .text(LOC.NOMCUENTA)
                           .empty(3 - static_cast<int>(*level))
                           .number(LOC.SALDOCUE)
                           .empty(2 + static_cast<int>(*level)));
    }
    if (!first) keyTotals(report, moneyValue(liabilities + equity));
  }

  // Counts the key's two sides into the company's and, with a break key, prints them under the
  // key's accounts.
  void keyTotals(Report& report, double liabilitiesAndEquity) {
    LOC.VALORRPT = liabilitiesAndEquity;
    addMoney(LOC.VALOR1, LOC.VALOR1RPT);
    addMoney(LOC.VALOR, LOC.VALORRPT);
    if (!byKey_) return;
    LOC.VALOR1RPT = cents(LOC.VALOR1RPT);
    LOC.VALORRPT = cents(LOC.VALORRPT);
    LOC.DSC_RMPTO.clear();
    report.print(keyTotals_);
    frame_.writeLine(
        TextLine().text(LOC.DSC_RMPTO).empty(5).number(LOC.VALOR1RPT).number(LOC.VALORRPT));
  }

  void referenceHeader(Report& report, const std::string& key) {
    if (!takeReferenceHeader(S.QREF, key, LOC, ReferenceZeros::Print)) return;
    report.print(reference_);
    // One text, four empty columns, the amount and two more empty ones make eight, with the amount
    // under the first level's.
    frame_.writeLine(TextLine().text(LOC.DSC_RMPTO).empty(4).number(LOC.SALDORPT).empty(2));
  }

  // Both sides as computed, to the cent: a balance sheet that does not balance shows it.
  void totalsAndSignatures(Report& report) {
    // Rounding comes before the test for 0, so a remainder below half a cent does not bring out
    // the totals band.
    LOC.VALOR1 = cents(LOC.VALOR1);
    LOC.VALOR = cents(LOC.VALOR);
    if (LOC.VALOR1 == 0 && LOC.VALOR == 0) return;
    const std::optional<SignatureTexts> signatures = readSignatures(S);
    // Without the signature texts neither the band nor its text line is written.
    if (!signatures) return;
    LOC.SIG = *signatures;
    report.print(totals_);
    frame_.writeLine(TextLine().text(LOC.DSC_RMPTO).empty(5).number(LOC.VALOR1).number(LOC.VALOR));
  }

  LibraryState& S;
  ReportFrame& frame_;
  Locals& LOC;
  const Band& reference_;
  std::array<const Band*, 4> levels_;
  const Band& keyTotals_;
  const Band& totals_;
  bool byKey_ = false;  // the working set has break keys
  Chart chart_{S};
};

}  // namespace

void RptBalance(LibraryState& state, FrameServices& services, ReportRun* run) {
  runBook<Locals, BalanceSheet>(state, services, run, "RptBalance", balanceSheetLayout);
}

}  // namespace brnx6
