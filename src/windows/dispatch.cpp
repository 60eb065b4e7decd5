/*
 * Links the report names the user chooses from to the procedures that print them. A table starts
 * with names and procedure names only; standardDispatch then attaches callables by procedure name,
 * and a report is later found by its own name. Several reports may share one procedure, so
 * attaching goes through the whole table while finding stops at the first match. An entry may have
 * an empty callable, which has to be tested before it is called.
 */
#include "windows/dispatch.h"

#include "reports/balance/RptAux.h"
#include "reports/balance/RptAuxAcum.h"
#include "reports/balance/RptBalance.h"
#include "reports/balance/RptPyG.h"
#include "reports/balance/RptSACm.h"
#include "reports/balance/RptSACp.h"
#include "reports/balance/RptSacPRO.h"
#include "reports/movement/RptCbtDMCH.h"
#include "reports/movement/RptCbtMCH.h"
#include "reports/movement/RptMCH.h"
#include "reports/movement/RptMCHMLC.h"
#include "reports/movement/RptRetCUE.h"
#include "reports/movement/RptRetPRO.h"
#include "runtime/text.h"

namespace brnx6 {

// The array is static, so the returned reference stays valid for the whole run of the program.
// Each name here must also be in the table below, or find() returns null for it. The order may
// differ: "Mayor y Balances" comes before "Balance General" here and after it there, which does no
// harm because the lookup goes by name.
const std::array<std::string_view, 21>& reportList() {
  static constexpr std::array<std::string_view, 21> kNames = {
      "Auxiliares",
      "Auxiliar Acumulado",
      "Balance de Prueba",
      "Mayor y Balances",
      "Balance General",
      "Mov. Contable",
      "Mov. por Comprobante",
      "Mov. por Comprobante/Docto",
      "Mov. de Suministros",
      "Saldos por Tercero",
      "Retenciones por Cuenta",
      "Retenciones por Tercero",
      "Estado de Resultados Mensual",
      "Estado de Resultados Acumulado",
      "Presupuesto Mensual",
      "Presupuesto Comparativo Mes",
      "Presupuesto Acumulado",
      "Presupuesto Comparativo Anual",
      "Presupuesto Balance",
      "Presupuesto PyG Mensual",
      "Presupuesto PyG Acumulado",
  };
  return kNames;
}

DispatchTable::DispatchTable()
    : entries_{
          {"Auxiliares", "RptAux", {}},
          {"Auxiliar Acumulado", "RptAuxAcum", {}},
          {"Balance de Prueba", "RptSACp", {}},
          {"Balance General", "RptBalance", {}},
          {"Mayor y Balances", "RptSACm", {}},
          {"Mov. Contable", "RptMCH", {}},
          {"Mov. de Suministros", "RptMCHMLC", {}},
          {"Mov. por Comprobante", "RptCbtMCH", {}},
          {"Mov. por Comprobante/Docto", "RptCbtDMCH", {}},
          {"Saldos por Tercero", "RptSacPRO", {}},
          {"Retenciones por Cuenta", "RptRetCUE", {}},
          {"Retenciones por Tercero", "RptRetPRO", {}},
          {"Estado de Resultados Mensual", "RptPyG", {}},
          {"Estado de Resultados Acumulado", "RptPyG", {}},
          {"Presupuesto PyG Mensual", "RptPyG", {}},
          {"Presupuesto PyG Acumulado", "RptPyG", {}},
          {"Presupuesto Mensual", "RptPGMDm", {}},
          {"Presupuesto Comparativo Mes", "RptPGMDcm", {}},
          {"Presupuesto Comparativo Anual", "RptPGMDca", {}},
          {"Presupuesto Acumulado", "RptPGMDacm", {}},
          {"Presupuesto Balance", "RptPGMDbp", {}},
      } {}

// The loop does not stop at the first match: assigning "RptPyG" fills four entries, each with its
// own copy of the callable. Procedure names are compared exactly, unlike report names in find().
bool DispatchTable::assign(std::string_view procedure, ReportProcedure run) {
  bool any = false;
  for (DispatchEntry& e : entries_) {
    if (e.procedure == procedure) {
      e.run = run;
      any = true;
    }
  }
  return any;
}

// The pointer leads into the table's own vector, so it is valid only as long as that table is.
const DispatchEntry* DispatchTable::find(std::string_view reportName) const {
  for (const DispatchEntry& e : entries_) {
    if (sameName(e.report, reportName)) return &e;
  }
  return nullptr;
}

DispatchTable standardDispatch() {
  DispatchTable table;
  return table;
}

// Each callable keeps a reference to the services and a copy of the `lastRun` pointer, so what
// that pointer leads to must also outlive the table. The results of assign() are not examined
// here: a procedure name spelled differently from the constructor's would leave its entries empty
// without any message.
DispatchTable standardDispatch(FrameServices& services, ReportRun* lastRun) {
  DispatchTable table;
  table.assign("RptSACp", [&services, lastRun](LibraryState& s) { RptSACp(s, services, lastRun); });
  table.assign("RptAux", [&services, lastRun](LibraryState& s) { RptAux(s, services, lastRun); });
  table.assign("RptMCH", [&services, lastRun](LibraryState& s) { RptMCH(s, services, lastRun); });
  table.assign("RptPyG", [&services, lastRun](LibraryState& s) { RptPyG(s, services, lastRun); });
  table.assign("RptMCHMLC",
               [&services, lastRun](LibraryState& s) { RptMCHMLC(s, services, lastRun); });
  table.assign("RptCbtMCH",
               [&services, lastRun](LibraryState& s) { RptCbtMCH(s, services, lastRun); });
  table.assign("RptCbtDMCH",
               [&services, lastRun](LibraryState& s) { RptCbtDMCH(s, services, lastRun); });
  table.assign("RptRetCUE",
               [&services, lastRun](LibraryState& s) { RptRetCUE(s, services, lastRun); });
  table.assign("RptRetPRO",
               [&services, lastRun](LibraryState& s) { RptRetPRO(s, services, lastRun); });
  table.assign("RptSACm", [&services, lastRun](LibraryState& s) { RptSACm(s, services, lastRun); });
  table.assign("RptBalance",
               [&services, lastRun](LibraryState& s) { RptBalance(s, services, lastRun); });
  table.assign("RptSacPRO",
               [&services, lastRun](LibraryState& s) { RptSacPRO(s, services, lastRun); });
  table.assign("RptAuxAcum",
               [&services, lastRun](LibraryState& s) { RptAuxAcum(s, services, lastRun); });
  return table;
}

// Trailing blanks are cut so that the closing quotation mark follows the name directly.
std::string reportNotAvailable(std::string_view reportName) {
  return "El informe \"" + std::string(rtrim(reportName)) + "\" aún no está disponible";
}

}  // namespace brnx6
