// What the criterion form, the selectors and the daily movements browser work with, and how their
// windows are shown.
//
// Each window is a procedure without arguments (SlcMCP takes its one group) that talks to its
// caller through the library state, the shared request and response flags and the table records:
// the caller sets the request to 4 (select), primes the key of the selector's record, calls the
// selector and, when the response comes back 1 (completed), takes the value from the record; 2
// means cancelled.
//
// The logic of every window is apart from its view. A procedure builds its logic, asks the views
// for a window bound to it, opens the logic on that window (the shell's rights check may refuse),
// runs the window until the user closes it and closes the logic. The desktop's views are Qt
// dialogs (windows/forms_qt); tests give views that act as the user through the logic's events.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/library_state.h"
#include "shell/export.h"
#include "shell/procedure_shell.h"
#include "windows/records.h"

namespace brnx6 {

class CriterionFormWindow;
class SelectionWindow;
class YearSelector;
class DefinitionSelector;
class ConsecutiveSelector;
class MovementsBrowser;
class FrameWindow;

// A window shown until the user closes it. The shell talks to it as to any window.
class ModalWindow : public ShellWindow {
 public:
  // Shows the window and returns when the user has closed it; the logic it is bound to is open.
  virtual void run() = 0;
};

class FormViews {
 public:
  virtual ~FormViews() = default;
  virtual std::unique_ptr<ModalWindow> criterionForm(CriterionFormWindow& logic) = 0;
  virtual std::unique_ptr<ModalWindow> lookup(SelectionWindow& logic) = 0;
  virtual std::unique_ptr<ModalWindow> yearSelector(YearSelector& logic) = 0;
  virtual std::unique_ptr<ModalWindow> definitionSelector(DefinitionSelector& logic) = 0;
  virtual std::unique_ptr<ModalWindow> consecutiveSelector(ConsecutiveSelector& logic) = 0;
  virtual std::unique_ptr<ModalWindow> movementsBrowser(MovementsBrowser& logic) = 0;
  virtual std::unique_ptr<ModalWindow> frame(FrameWindow& logic) = 0;
};

struct FormContext {
  // `state` must have its accounting database and user interface set; the shell context's flags
  // are the shared request and response flags every window reads and answers in.
  FormContext(LibraryState& state, ShellContext shell, FormViews& views)
      : state(state), shell(shell), views(views) {}
  FormContext(const FormContext&) = delete;
  FormContext& operator=(const FormContext&) = delete;

  LibraryState& state;
  ShellContext shell;
  FormViews& views;
  Records records;
  // The export of the daily movements browser; without one its "E&xportar" does nothing.
  Exporter* exporter = nullptr;

  SqlConnection& db() { return *state.accounting; }
  UserInterface& ui() { return *state.ui; }
  SharedFlags& flags() { return shell.flags; }
  // The company of the signed-on user, without trailing blanks.
  std::string company() const { return std::string(rtrim(state.GLO.CIAUSR.str())); }
};

// The rows of a statement as texts. A statement the database refuses, or a failure while its rows
// are read, is shown in a message box with the driver's message, a blank and the statement, which
// also goes to the clipboard; the rows read until then are answered.
std::vector<std::vector<std::string>> queryRows(FormContext& ctx, const std::string& statement,
                                                bool* failed = nullptr);

// Reads the first row of `statement` into the record under the names of `columns`. False, the
// record untouched, when there is no row (or the statement failed, which is shown).
bool readRecord(FormContext& ctx, Record& record, const std::vector<std::string>& columns,
                const std::string& statement);

// The part of a window's logic that the shell sees: the procedure's name, its controls subject to
// per-control rights, its opening and closing, and which controls the rights disabled or hid.
class FormProcedure : protected ShellProcedure {
 public:
  FormProcedure(FormContext& ctx, std::string name);
  ~FormProcedure() override;
  FormProcedure(const FormProcedure&) = delete;
  FormProcedure& operator=(const FormProcedure&) = delete;

  const std::string& procedure() const { return name_; }

  // The shell's start on the window, then the procedure's own opening. False when the user may
  // not run it: nothing is opened, the response stays 0.
  bool open(ShellWindow* window);
  bool isOpen() const { return open_; }
  // The shell's close. Does nothing when the procedure is not open.
  void close();

  // True once the user's last event ends the window (a choice made, "Salir", "Aceptar").
  bool done() const { return done_; }
  // The window closed by the user without a choice (its close box, Esc): the cancelled response.
  void cancel();

  // Alt+F11 and Alt+F12, after the view's own handling.
  void takeKey(ShellKey key);

  // What the per-control rights did to a control ("?Button3").
  bool disabledByRights(std::string_view control) const;
  bool hiddenByRights(std::string_view control) const;

  // The request the procedure was opened with.
  std::uint8_t request() const;

 protected:
  // The procedure's own opening, after its window is known; the default does nothing.
  virtual void opening() {}
  // Ends the window with a response (completed or cancelled).
  void finish(std::uint8_t response);

  FormContext& ctx_;

 private:
  class RightsRecorder;
  ShellWindow* openOwn() override;

  std::string name_;
  std::optional<ProcedureShell> shell_;
  std::unique_ptr<RightsRecorder> recorder_;
  ShellWindow* window_ = nullptr;
  std::set<std::string, std::less<>> disabled_;
  std::set<std::string, std::less<>> hidden_;
  bool open_ = false;
  bool done_ = false;
};

// Runs a procedure's window: opens the logic on the view, runs the view while the logic is open,
// closes the logic.
template <class Logic>
void runWindow(Logic& logic, std::unique_ptr<ModalWindow> view) {
  if (!logic.open(view.get())) return;
  view->run();
  if (!logic.done()) logic.cancel();
  logic.close();
}

}  // namespace brnx6
