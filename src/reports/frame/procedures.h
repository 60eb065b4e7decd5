// The table of report procedures: what sets each of the eighteen reports apart in the frame they
// share (reports/frame/frame.h).
#pragma once

#include <string_view>
#include <vector>

namespace brnx6 {

struct ReportProcedureRow {
  std::string_view procedure;  // "RptSACp"; the frame names it "Brnx6:RptSACp"
  // The fixed title of the page header; empty: the report name chosen (GLO:TP_GENERA), as the
  // income statements print it.
  std::string_view title;
  // The tables the report reads besides CPC, VSV, WDUM, CUE, MCP, MCH, SAC, PRO, CUI, DTR, DTS and
  // DTX; with `onlyTables`, instead of them.
  std::vector<std::string_view> tables;
  bool onlyTables = false;
  // The first line of the page list of the "MetaFile" and "Email" destinations: the report's
  // paper and report area (left, top, width, height in 1/1000 inch) and its detail height.
  std::string_view pageDescription;
  // The preview offers "Exportacion" with the lines the report printed.
  bool exports = false;
};

// The eighteen rows, in the order of the procedures' modules.
const std::vector<ReportProcedureRow>& reportProcedures();

// The row of a procedure ("RptSACp", or with its prefix "Brnx6:RptSACp"); null when there is none.
const ReportProcedureRow* reportProcedure(std::string_view procedure);

}  // namespace brnx6
