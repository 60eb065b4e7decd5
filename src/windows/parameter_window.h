// The logic of the library's main window "Saldos y Movimientos Contables" (WinClaMCH): the user
// picks one of the 21 reports and the summary or detailed form, narrows the data with the
// criteria the report offers, and starts the report; the window stays open for further reports.
//
// The logic is driven by the events a view sends (opened, a report name or kind chosen, zeros
// ticked, a criterion to edit, "Informe", "Salir", the shell keys) and acts on the library state.
// The Qt view binds its controls to it; the command line drives it without any window.
//
// One visit: open() empties the shared queues and report values and loads the lookup caches; the
// criteria are rebuilt whenever a report is chosen, keeping the values already entered; each
// report run empties the trace file first, checks the criteria the report needs, calls the report
// and afterwards opens the trace file for the user when the report wrote to it; close() empties
// the shared queues and values again.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/library_state.h"
#include "shell/procedure_shell.h"
#include "windows/criteria_catalogue.h"
#include "windows/dispatch.h"

namespace brnx6 {

// The criterion form (FrmClaMCH) as the window calls it: QCL's record buffer holds the highlighted
// row, read from the queue; the form edits it and writes it back into QCL (put) when the user
// accepts, and leaves the queue's row as it was when the user cancels.
using CriterionForm = std::function<void(LibraryState&)>;

class ParameterWindow : private ShellProcedure {
 public:
  static constexpr std::string_view kProcedure = "Brnx6:WinClaMCH";

  // `state` must have its accounting database and user interface set. The shell context's
  // values are the library's (the rights layer, the error-reporting object); its ZUL and flags
  // are normally the state's own.
  ParameterWindow(LibraryState& state, ShellContext shell,
                  DispatchTable dispatch = standardDispatch());
  ~ParameterWindow() override;
  ParameterWindow(const ParameterWindow&) = delete;
  ParameterWindow& operator=(const ParameterWindow&) = delete;

  // The window the logic is shown in, for the shell's keys, control rights and stored position;
  // none on the command line.
  void setView(ShellWindow* view) { view_ = view; }
  void setCriterionForm(CriterionForm form) { form_ = std::move(form); }

  // Opens the visit: the shell's start with its rights check, the report list, the clearing, the
  // caches, the period column; then the criteria of the (empty) report name. False when the user
  // may not run the window: then nothing is opened or changed.
  bool open();
  bool isOpen() const { return open_; }

  // "Salir": closes the visit with the cancelled response and empties the shared queues and
  // values. Does nothing when the window is not open.
  void close();

  // The report names of "Informe de :", in their order.
  const std::vector<std::string>& reportItems() const { return QFROM_; }

  // A name chosen in "Informe de :": the criteria are rebuilt for it.
  void chooseReport(std::string_view name);
  // "Tipo de Informe :": "1" summary, "2" detailed. Kept from one visit to the next.
  void chooseType(std::string_view tipInf);
  // " Imprimir Saldos en Cero".
  void setPrintZeros(bool printZeros);

  // The rows of the "Criterios" list, in their order.
  std::vector<QCLRow> criteria();

  enum class EditResult { Edited, Refused, NoRow };

  // "Indicar Clasificacion" on row `position` (1-based) of the list: the "Documento" checks, then
  // the criterion form, then the row's values are saved for later rebuilds and the list is sorted
  // by priority. Refused (with its message shown) when a check fails; NoRow when the list has no
  // such row.
  EditResult editCriterion(std::size_t position);

  // Gives the named criterion a priority and a range as the form does when the user accepts it,
  // for callers without the form (the command line). False when the list has no such criterion.
  bool setCriterion(std::string_view clasifica, int cns, std::string_view desde,
                    std::string_view hasta);

  enum class RunResult { Ran, Refused, NotAvailable };

  // "Informe": empties the trace file and the host's filter and order texts, checks the criteria
  // (every failing check is shown in turn and nothing runs), calls the report procedure of the
  // chosen name and then shows the trace file if the report wrote to it. Ran also for a name
  // outside the catalogue, which calls nothing; NotAvailable for a report of the catalogue whose
  // procedure the library does not have yet (the user is told so).
  RunResult runReport();

  // Alt+F11 (help text) and Alt+F12 (rights definition), after the view's own handling.
  void takeKey(ShellKey key);

 private:
  ShellWindow* openOwn() override;
  std::vector<std::string> rightsControls() const override;
  void closeOwn() override;

  void clearing();
  void revise(const std::string& text);
  void showTraceFile();

  LibraryState& state_;
  ShellContext context_;
  DispatchTable dispatch_;
  CriteriaCatalogue catalogue_;
  std::optional<ProcedureShell> shell_;
  ShellWindow* view_ = nullptr;
  CriterionForm form_;
  std::vector<std::string> QFROM_;
  bool open_ = false;
};

// The message for a failure of the operating system's file opener, by its result code; empty for
// a code that has none (and for success, above 32).
std::string_view openFailureText(int result);

}  // namespace brnx6
