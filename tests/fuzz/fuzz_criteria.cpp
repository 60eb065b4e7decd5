// The criteria clause on any bounds a user can type: the statements of the balance and movement
// reports stay the statements they are, which SQLite shows by running them on the accounting
// tables without an error.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/build.h"
#include "engine/library_state.h"
#include "engine/statements.h"
#include "host/demo/generator.h"
#include "runtime/sql/connection.h"
#include "runtime/ui.h"

namespace {

// One choice of criterion: clasifica goes into the row's CLASIFICA and campo into its CAMPO.
struct Criterion {
  const char* clasifica;
  const char* campo;
};

// The fuzzer picks from this fixed list, so only the bounds are free text. CAMPO need not be a
// bare column: Periodo is compared through the expression ANO || MES.
constexpr Criterion kCriteria[] = {
    {"Ccosto", "CCOSTO"},           {"Tercero", "IDTERCERO"},
    {"Fecha", "FECHACTABLE"},       {"Cuenta", "CUENTA"},
    {"Comprobante", "COMPROBANTE"}, {"Documento", "DOCUMENTO"},
    {"Periodo", "ANO || MES"},      {"Nivel", "NIVEL"},
    {"Referencia1", "REFERENCIA1"}, {"Año", "ANO"},
};

constexpr const char* kReports[] = {"Balance de Prueba", "Auxiliares", "Mov. Contable",
                                    "Retenciones por Tercero"};

// Opened on the first call and shared by every later input, so the schema is built once per
// process. A schema that fails to load aborts at once, before any statement is blamed for it.
brnx6::WritableConnection& accountingTables() {
  static const std::unique_ptr<brnx6::WritableConnection> db = [] {
    auto c = brnx6::openForWriting("sqlite::memory:");
    if (!c->run(std::string(brnx6::demo::schemaDdl("sqlite")))) {
      std::fprintf(stderr, "schema: %s\n", c->lastError().c_str());
      std::abort();
    }
    return c;
  }();
  return *db;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  brnx6::WritableConnection& db = accountingTables();
  brnx6::HeadlessUi ui;
  brnx6::LibraryState state;
  state.accounting = &db;
  state.ui = &ui;
  state.GLO.CIAUSR = in.ConsumeRandomLengthString(8);
  state.GLO.TP_GENERA = in.PickValueInArray(kReports);
  // Between one and four criteria, numbered from 1: a drawn n of 3 gives CNS 1, 2, 3. The same
  // criterion may be drawn twice. With the input used up, the draws fall back to one Ccosto row
  // with empty bounds.
  for (int n = in.ConsumeIntegralInRange(1, 4), cns = 1; n > 0; --n, ++cns) {
    const Criterion& c = in.PickValueInArray(kCriteria);
    state.QCL.clear();
    state.QCL->CNS = cns;
    state.QCL->CLASIFICA = c.clasifica;
    state.QCL->CAMPO = c.campo;
    state.QCL->DESDE = in.ConsumeRandomLengthString(40);
    state.QCL->HASTA = in.ConsumeRandomLengthString(40);
    state.QCL.add();
  }
  brnx6::Build b(state, brnx6::Variant::Main);
  if (in.ConsumeBool()) {
    brnx6::composeBalances(b, in.ConsumeBool());
  } else {
    brnx6::composeMovements(b);
  }
  // A bound that broke out of its literal would typically fail here as a SQL error; aborting makes
  // the fuzzer keep the input.
  if (!db.execute(b.statement)) {
    std::fprintf(stderr, "%s\n%s\n", db.lastError().c_str(), b.statement.c_str());
    std::abort();
  }
  // The connection outlives this input, so the statement is ended before the next one runs.
  db.finish();
  return 0;
}
