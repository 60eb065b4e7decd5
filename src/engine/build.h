// The state of one build of the report data engine: what the dispatcher settles on entry (the
// report, its flags, the debug switch), the statement being composed, the counters shared by the
// routines of the build, and the services it calls. Created on entry to a build entry point and
// discarded on return; everything that outlives a build lives in the LibraryState.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/accumulator.h"
#include "engine/break_key.h"
#include "engine/library_state.h"
#include "engine/trace.h"
#include "runtime/sql/connection.h"
#include "runtime/ui.h"

namespace brnx6 {

// The report names the engine tells apart (GLO:TP_GENERA, compared upper-cased without trailing
// blanks); every other name, the income statements among them, is `Other` and runs no statement.
enum class ReportKind : std::uint8_t {
  Auxiliares,
  AuxiliarAcumulado,
  BalanceDePrueba,
  BalanceGeneral,
  MayorYBalances,
  MovContable,
  MovSuministros,
  MovComprobante,
  MovComprobanteDocto,
  SaldosPorTercero,
  RetencionesPorCuenta,
  RetencionesPorTercero,
  PresupuestoMensual,
  PresupuestoComparativoMes,
  PresupuestoAcumulado,
  PresupuestoComparativoAnual,
  PresupuestoBalance,
  Other,
};

ReportKind reportNamed(std::string_view name);
bool isBudgetReport(ReportKind r);

// Which entry point runs the build: CrearQSAC, or one of its two variants.
enum class Variant : std::uint8_t { Main, Copy, New };

// Where the movement row step finds the values of a line among the columns of the statement being
// read: a column number, or 0 for a value that statement does not read. The defaults are the
// places of the statements that read every column of a line (their heads in statements.h); the
// lean movement statement (composeMovements) sets its own. `dimensions` is the first of the eleven
// dimension columns in their usual order (location, cost centre, third party, area, ...).
struct MovementColumns {
  int CUENTA = 1, ANO = 2, MES = 3, COMPROBANTE = 4, DOCUMENTO = 5, FECHACTABLE = 6,
      REFERENCIA1 = 7, REFERENCIA2 = 8, VALOR = 9, TIPO = 10, PORCENTAJE = 11, VALORBASE = 12,
      CPTORETEN = 13, dimensions = 14, IDTERCERO = 16, DETALLE = 25;
  int DESCRIPCION = 26;                     // the voucher type's name; 0: from Build::voucherTypes
  int LOTE_SUMINISTRO = 26, CONVENIO = 27;  // of the supply statement
  int MCPCNS = 0, NROASIENTO = 0;           // the line's voucher consecutive and entry
};

// The sets whose opening balance is taken per dimension combination (see
// Build::firstOfCombination).
enum class OpeningSet : std::uint8_t { QSAC, QREF, QPRO, QPRO2, QSACI };

class Build {
 public:
  // Throws std::logic_error when the state has no database or no user interface.
  Build(LibraryState& state, Variant variant);

  LibraryState& S;
  SqlConnection& db;
  UserInterface& ui;
  const Variant variant;
  ReportKind report = ReportKind::Other;

  std::string statement;               // the SQL being composed and then run
  std::string prefix;                  // "SAC.", "MCH." or "PGMD."
  std::uint8_t monthlyComparison = 0;  // 1 for "Presupuesto Comparativo Mes"
  std::uint8_t budgetMode = 0;  // 1 "Presupuesto Acumulado", 2 "Presupuesto Comparativo Anual"
  bool debug = false;           // the system variable "Brnx6:DebugQSAC" is set
  // Built for a budget report that reads only each month's debits and credits of the balances
  // (buildForMonthMovements), not for a caller of CrearQSAC, which reads the whole sets.
  bool monthMovementsOnly = false;
  long rowCounter = 0;          // rows fetched by the movement runner
  long yieldCounter = 0;        // steps since the last yield

  Trace trace;
  // The movement statement's columns, and for the lean statement, which joins neither the chart
  // nor the voucher types, the company's accounts and its voucher types with their names, read
  // once before it: a line whose account or voucher type is not among them is left out, as the
  // joined statement leaves it out.
  MovementColumns columns;
  bool checksLines = false;
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_set<std::string, TextHash, std::equal_to<>> accounts;
  std::unordered_map<std::string, std::string, TextHash, std::equal_to<>> voucherTypes;

  // The row being read, straight from the driver, which the builders' row steps fill their rows
  // from; WQBS is the result buffer of the statements read as text columns.
  SqlRow fetched{db};
  ResultBuffer WQBS;
  BreakKeyBuilder keys;

  // The totals sets as the row steps update them while a statement is read (accumulator.h).
  Accumulator<QSACRow> sac{S.QSAC};
  Accumulator<QREFRow> ref{S.QREF};
  Accumulator<QPRORow> pro{S.QPRO};
  Accumulator<QPRO2Row> pro2{S.QPRO2};
  Accumulator<QSACIRow> saci{S.QSACI};
  Accumulator<QCBTRow> cbt{S.QCBT};
  Accumulator<QDOCRow> doc{S.QDOC};
  Accumulator<QCUERow> cue{S.QCUERET};
  Accumulator<QPGMDRow> pgmd{S.QPGMD};
  // Writes them all to their queues; the runner does it when a statement has been read.
  void flushTotals();

  // The keys of the rows in QMCH, kept as rows are appended, so that the placeholders find
  // whether an account, third party and break key (or an account, key, index and index code)
  // already has a row without reading the million movement lines again: CUENTA + IDTERCERO +
  // RMPTO, and CUENTA + RMPTO + INDICE + COD_INDICE. The movement listings, which have no
  // balances or third party totals to place, keep none and are asked through the queue.
  void noteMovementRow(const QMCHRow& row);
  bool hasMovementRow(std::string_view cuenta, std::string_view idtercero, std::string_view rmpto);
  bool hasIndexedMovementRow(std::string_view cuenta, std::string_view rmpto,
                             std::string_view indice, std::string_view codIndice);

  // Where the names of classification index codes are looked up, per index name (upper-cased):
  // the INDICE of the description caches and whether the codes are kept per company. Filled on
  // first use in the build (classification.h).
  struct IndexTable {
    std::string indice;
    bool perCompany = false;
  };
  std::unordered_map<std::string, IndexTable> indexTables;

  bool isMain() const { return variant == Variant::Main; }

  // The literal of a value for the database in use (FNSQLFMT).
  std::string lit(std::string_view value) const;

  // Counts `steps` steps towards the yield: every 100 steps the user interface handles its
  // pending events once. The variants never yield.
  void step(long steps = 1);

  // GLO:ANO_I followed by GLO:MES_I differs, as text, from GLO:ANO_F followed by GLO:MES_F.
  bool multiPeriod() const;
  // A row's year followed by its month is GLO:ANO_I followed by GLO:MES_I.
  bool startPeriod(std::string_view ano, std::string_view mes) const;
  // A row's year followed by its month lies, as text, outside GLO:ANO_I + GLO:MES_I to
  // GLO:ANO_F + GLO:MES_F: "Presupuesto Acumulado" leaves such months out of its month arrays,
  // budget and executed alike.
  bool outsideThePeriod(std::string_view ano, std::string_view mes) const;

  // The opening balance of a key is the sum, over the distinct combinations of account and
  // dimension columns among its balance rows, of the opening of each combination's first row in
  // the period. Balances are kept only for months with movement, so a combination's first row may
  // lie after the start of the period; its opening is then still its balance at the start. True
  // when the current balance row (account column 1 and the dimension columns 7 to 17 of the row) is
  // the first of its combination for row `position` of `set`, and marks it seen.
  bool firstOfCombination(OpeningSet set, std::size_t position);
  // Forgets the current row's combination, to be called once per fetched balance row.
  void newBalanceRow() { combination_ = kNoCombination; }

 private:
  static constexpr std::uint32_t kNoCombination = 0xFFFFFFFFu;
  std::uint32_t combinationOfRow();

  bool keepsMovementKeys_ = true;
  std::unordered_set<std::string> movementKeys_;
  std::unordered_set<std::string> indexedMovementKeys_;
  std::string movementKey_;
  std::unordered_map<std::string, std::uint32_t> combinations_;
  std::unordered_set<std::uint64_t> seen_[5];
  std::string scratch_;
  std::uint32_t combination_ = kNoCombination;
};

}  // namespace brnx6
