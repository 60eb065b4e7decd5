/*
 * Holds what the routines of one build share: the report kind, period tests, yielding to the user
 * interface, and lookups that spare a second reading of the movement rows. The constructor settles
 * the report, and with it whether movement keys are kept. Row steps then note each movement row as
 * it is appended, and the placeholders ask for it afterwards. For balance rows, the current row's
 * combination is numbered once and reused until newBalanceRow is called.
 */
#include "engine/build.h"

#include <stdexcept>

#include "shell/sqlutil.h"

namespace brnx6 {

namespace {

// Runs in the constructor's initialiser list, so a state without a database throws before the
// reference member is bound.
SqlConnection& databaseOf(LibraryState& s) {
  if (s.accounting == nullptr) throw std::logic_error("a build needs the accounting database");
  return *s.accounting;
}

UserInterface& interfaceOf(LibraryState& s) {
  if (s.ui == nullptr) throw std::logic_error("a build needs the user interface");
  return *s.ui;
}

struct NamedReport {
  const char* name;  // upper-cased
  ReportKind report;
};

constexpr NamedReport kReports[] = {
    {"AUXILIARES", ReportKind::Auxiliares},
    {"AUXILIAR ACUMULADO", ReportKind::AuxiliarAcumulado},
    {"BALANCE DE PRUEBA", ReportKind::BalanceDePrueba},
    {"BALANCE GENERAL", ReportKind::BalanceGeneral},
    {"MAYOR Y BALANCES", ReportKind::MayorYBalances},
    {"MOV. CONTABLE", ReportKind::MovContable},
    {"MOV. DE SUMINISTROS", ReportKind::MovSuministros},
    {"MOV. POR COMPROBANTE", ReportKind::MovComprobante},
    {"MOV. POR COMPROBANTE/DOCTO", ReportKind::MovComprobanteDocto},
    {"SALDOS POR TERCERO", ReportKind::SaldosPorTercero},
    {"RETENCIONES POR CUENTA", ReportKind::RetencionesPorCuenta},
    {"RETENCIONES POR TERCERO", ReportKind::RetencionesPorTercero},
    {"PRESUPUESTO MENSUAL", ReportKind::PresupuestoMensual},
    {"PRESUPUESTO COMPARATIVO MES", ReportKind::PresupuestoComparativoMes},
    {"PRESUPUESTO ACUMULADO", ReportKind::PresupuestoAcumulado},
    {"PRESUPUESTO COMPARATIVO ANUAL", ReportKind::PresupuestoComparativoAnual},
    {"PRESUPUESTO BALANCE", ReportKind::PresupuestoBalance},
};

// a1 followed by a2 equals b1 followed by b2, without building either text.
bool sameConcatenation(std::string_view a1, std::string_view a2, std::string_view b1,
                       std::string_view b2) {
  // Equal total lengths keep every index below in bounds. Where the cut falls does not matter:
  // "2025" with "03" equals "20250" with "3".
  if (a1.size() + a2.size() != b1.size() + b2.size()) return false;
  auto at = [](std::string_view x, std::string_view y, std::size_t i) {
    return i < x.size() ? x[i] : y[i - x.size()];
  };
  for (std::size_t i = 0; i < a1.size() + a2.size(); ++i)
    if (at(a1, a2, i) != at(b1, b2, i)) return false;
  return true;
}

}  // namespace

ReportKind reportNamed(std::string_view name) {
  const std::string key = nameKey(name);
  for (const auto& r : kReports)
    if (key == r.name) return r.report;
  return ReportKind::Other;
}

bool isBudgetReport(ReportKind r) {
  switch (r) {
    case ReportKind::PresupuestoMensual:
    case ReportKind::PresupuestoComparativoMes:
    case ReportKind::PresupuestoAcumulado:
    case ReportKind::PresupuestoComparativoAnual:
    case ReportKind::PresupuestoBalance:
      return true;
    default:
      return false;
  }
}

// S and db are declared before the members built on them, so the accumulators can bind to the
// queues of S and `fetched` to db. That declaration order has to stay.
Build::Build(LibraryState& state, Variant v)
    : S(state),
      db(databaseOf(state)),
      ui(interfaceOf(state)),
      variant(v),
      report(reportNamed(state.GLO.TP_GENERA)),
      trace(state.traceFile) {
  keepsMovementKeys_ = report != ReportKind::MovContable && report != ReportKind::MovSuministros &&
                       report != ReportKind::MovComprobante &&
                       report != ReportKind::MovComprobanteDocto;
}

void Build::flushTotals() {
  sac.flush();
  ref.flush();
  pro.flush();
  pro2.flush();
  saci.flush();
  cbt.flush();
  doc.flush();
  cue.flush();
  pgmd.flush();
}

std::string Build::lit(std::string_view value) const {
  return FNSQLFMT(db, value);
}

void Build::step(long steps) {
  if (!isMain()) return;
  yieldCounter += steps;
  // The remainder carries over: from a counter of 0, step(250) yields twice and leaves 50.
  while (yieldCounter >= 100) {
    ui.yield();
    yieldCounter -= 100;
  }
}

bool Build::multiPeriod() const {
  return !sameConcatenation(S.GLO.ANO_I, S.GLO.MES_I, S.GLO.ANO_F, S.GLO.MES_F);
}

bool Build::startPeriod(std::string_view ano, std::string_view mes) const {
  return sameConcatenation(ano, mes, S.GLO.ANO_I, S.GLO.MES_I);
}

bool Build::outsideThePeriod(std::string_view ano, std::string_view mes) const {
  // Both ends belong to the period: for 202503 to 202506, "202502" is outside and "202506" inside.
  // Text order matches time order while years have four digits and months two.
  const std::string period = std::string(ano) + std::string(mes);
  return period < S.GLO.ANO_I.str() + S.GLO.MES_I.str() ||
         period > S.GLO.ANO_F.str() + S.GLO.MES_F.str();
}

namespace {

// Texts joined so that no two lists of texts give the same key: each one's length, then itself.
void appendKeyPart(std::string& key, std::string_view part) {
  // The lengths keep "11","05" apart from "1","105", which would both read 1105 if simply joined.
  const auto n = static_cast<std::uint32_t>(part.size());
  key.append(reinterpret_cast<const char*>(&n), sizeof n);
  key.append(part);
}

}  // namespace

void Build::noteMovementRow(const QMCHRow& row) {
  if (!keepsMovementKeys_) return;
  movementKey_.clear();
  appendKeyPart(movementKey_, row.CUENTA);
  appendKeyPart(movementKey_, row.IDTERCERO);
  appendKeyPart(movementKey_, row.RMPTO);
  movementKeys_.insert(movementKey_);
  if (report != ReportKind::AuxiliarAcumulado) return;  // the only report with indexed rows
  movementKey_.clear();
  appendKeyPart(movementKey_, row.CUENTA);
  appendKeyPart(movementKey_, row.RMPTO);
  appendKeyPart(movementKey_, row.INDICE);
  appendKeyPart(movementKey_, row.COD_INDICE);
  indexedMovementKeys_.insert(movementKey_);
}

bool Build::hasMovementRow(std::string_view cuenta, std::string_view idtercero,
                           std::string_view rmpto) {
  // Without kept keys the queue itself is searched, which overwrites these three fields of the
  // QMCH buffer.
  if (!keepsMovementKeys_) {
    auto& q = S.QMCH;
    q->CUENTA = cuenta;
    q->IDTERCERO = idtercero;
    q->RMPTO = rmpto;
    return q.find<&QMCHRow::CUENTA, &QMCHRow::IDTERCERO, &QMCHRow::RMPTO>();
  }
  movementKey_.clear();
  appendKeyPart(movementKey_, cuenta);
  appendKeyPart(movementKey_, idtercero);
  appendKeyPart(movementKey_, rmpto);
  return movementKeys_.count(movementKey_) > 0;
}

bool Build::hasIndexedMovementRow(std::string_view cuenta, std::string_view rmpto,
                                  std::string_view indice, std::string_view codIndice) {
  // For reports other than AuxiliarAcumulado no indexed key is noted, so the answer is false.
  movementKey_.clear();
  appendKeyPart(movementKey_, cuenta);
  appendKeyPart(movementKey_, rmpto);
  appendKeyPart(movementKey_, indice);
  appendKeyPart(movementKey_, codIndice);
  return indexedMovementKeys_.count(movementKey_) > 0;
}

std::uint32_t Build::combinationOfRow() {
  // Answers from the number already found for this row. If newBalanceRow is not called after a
  // fetch, the new row passes for the combination of the one before.
  if (combination_ != kNoCombination) return combination_;
  scratch_.assign(fetched.text(1));
  for (int c = 7; c <= 17; ++c) {
    scratch_ += '\x1f';
    scratch_ += fetched.text(c);
  }
  // The size before insertion is the next free number: the third distinct combination gets 2. For
  // a known combination try_emplace ignores it and returns the number stored earlier.
  const auto next = static_cast<std::uint32_t>(combinations_.size());
  combination_ = combinations_.try_emplace(scratch_, next).first->second;
  return combination_;
}

bool Build::firstOfCombination(OpeningSet set, std::size_t position) {
  // Packs both numbers into one: position 3 and combination 5 give 3 * 2^32 + 5 = 12884901893.
  // Each set has its own record of seen pairs, so the same combination can be first once in each
  // of them.
  const std::uint64_t key = (static_cast<std::uint64_t>(position) << 32) | combinationOfRow();
  return seen_[static_cast<int>(set)].insert(key).second;
}

}  // namespace brnx6
