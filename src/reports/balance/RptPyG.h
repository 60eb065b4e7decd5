// The income statements "Estado de Resultados Mensual", "Estado de Resultados Acumulado",
// "Presupuesto PyG Mensual" and "Presupuesto PyG Acumulado": the indicators of the statement
// layout the "Tipo de Informe" criterion names, computed as income_statement.h says, under a
// page title that is the report's name.
//
// The summary form ("1 -Resumido") prints one line per indicator: its name and value and, in the
// budget variants, its budget and the value as a percentage of the budget ("Ejecutado",
// "Presupuesto", "%"; blank where a budget is 0). The detailed form prints each indicator's total
// line followed by the accounts of its account groupings, without the budget columns.
//
// Without a "Tipo de Informe" criterion the report has its page header only. With the
// destination "Archivo" the text file gets one line after the body: the values of the layout's
// controls as the body left them.
#pragma once

#include "engine/library_state.h"
#include "reports/frame/frame.h"

namespace brnx6 {

void RptPyG(LibraryState& state, FrameServices& services, ReportRun* run = nullptr);

}  // namespace brnx6
