// The report catalogue of the parameter window: the 21 report names in the order the window
// offers them, and the dispatch table that assigns each name its report procedure.
//
// A report procedure is a callable on the library state; the report issues assign theirs in
// standardDispatch(). A name whose procedure is not assigned yet still belongs to the catalogue:
// the window tells the user that the report is not available instead of doing nothing.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace brnx6 {

struct LibraryState;
struct FrameServices;
struct ReportRun;

using ReportProcedure = std::function<void(LibraryState&)>;

// The names of "Informe de :", in the order of the list.
const std::array<std::string_view, 21>& reportList();

struct DispatchEntry {
  std::string_view report;     // "Balance de Prueba"
  std::string_view procedure;  // "RptSACp"
  ReportProcedure run;         // empty until the procedure is assigned
};

class DispatchTable {
 public:
  // The catalogue's 21 names with their 18 procedures, none assigned.
  DispatchTable();

  // Assigns the callable to every report name of the procedure ("RptPyG" serves four names).
  // False when no name dispatches to that procedure.
  bool assign(std::string_view procedure, ReportProcedure run);

  // The entry of a report name, compared upper-cased without trailing blanks; null for a name
  // outside the catalogue.
  const DispatchEntry* find(std::string_view reportName) const;

  const std::vector<DispatchEntry>& entries() const { return entries_; }

 private:
  std::vector<DispatchEntry> entries_;
};

// The table of the catalogue with no procedure assigned.
DispatchTable standardDispatch();

// The table with every report procedure the library has, each run in the report frame with these
// services (which must outlive the table); `lastRun`, when given, receives what the last report
// run left (where its files went, its band log).
DispatchTable standardDispatch(FrameServices& services, ReportRun* lastRun = nullptr);

// What the user is told when a report of the catalogue has no procedure yet.
std::string reportNotAvailable(std::string_view reportName);

}  // namespace brnx6
