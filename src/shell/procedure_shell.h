// The shell every window and report procedure of the library runs in: it names the procedure to
// the error-reporting object, takes the caller's request, checks the user's right to run it,
// applies the per-control rights of the user's group, answers the help key (Alt+F11) and the
// rights-definition key (Alt+F12), and keeps the window's position and size between calls.
//
// The windows, the report frame and the tests share this one implementation: a procedure gives
// the shell its window through ShellWindow and its own opening and closing through
// ShellProcedure, and runs open() and close() around its work. A procedure whose opening differs
// (the report frame) calls the single steps itself, in its own order.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/queue.h"
#include "shell/errors.h"
#include "shell/globals.h"
#include "shell/library.h"
#include "shell/preferences.h"
#include "shell/utility.h"

namespace brnx6 {

enum class ShellKey { AltF11, AltF12 };

// What the shell needs of a window.
class ShellWindow {
 public:
  virtual ~ShellWindow() = default;
  // From now on the window hands this key to ProcedureShell::takeKey.
  virtual void alertKey(ShellKey key) = 0;
  virtual void disableControl(std::string_view control) = 0;
  virtual void hideControl(std::string_view control) = 0;
  virtual WindowGeometry geometry() const = 0;
  virtual void setGeometry(const WindowGeometry& geometry) = 0;
};

// What a procedure adds to the shell's opening and closing.
class ShellProcedure {
 public:
  virtual ~ShellProcedure() = default;
  // The window manager's own start; any other level than Benign ends the procedure with it.
  virtual Level managerStart() { return Level::Benign; }
  // The procedure's own opening steps: its tables, then its window (null when it shows none).
  virtual ShellWindow* openOwn() = 0;
  // The controls subject to per-control rights, in the order they are checked ("?Button2").
  virtual std::vector<std::string> rightsControls() const { return {}; }
  // The window manager's own close; any other level than Benign ends the close with it.
  virtual Level managerClose() { return Level::Benign; }
  // Closes the tables the procedure opened.
  virtual void closeOwn() {}
};

// The library-wide values and objects a shell works with.
struct ShellContext {
  Library& library;
  Utility& utility;
  Zul& ZUL;
  SharedFlags& flags;
};

class ProcedureShell {
 public:
  // `name` is the procedure's name: "Brnx6:WinClaMCH", or "FrameMch" for the report frame.
  ProcedureShell(ShellContext context, std::string name);

  const std::string& name() const { return name_; }

  // The whole opening, in order: error-reporting name, request, manager start, flags reset,
  // rights check, rights sum, the procedure's own opening, Alt+F12, per-control rights, Alt+F11,
  // the stored position. Fatal when the user may not run the procedure: then nothing is opened
  // and nothing else is shown.
  Level open(ShellProcedure& procedure);

  // The whole closing: manager close, the procedure's tables, the window's position when it was
  // opened, the error-reporting name cleared.
  Level close(ShellProcedure& procedure);

  // The single steps.
  void nameToErrors();
  void takeRequest();
  void resetFlags();
  // Sets ZUL.PROCESO and asks O_VERIFI; false when the procedure may not run.
  bool checkRight();
  void computeRightsSum();
  void applyControlRights(ShellWindow& window, const std::vector<std::string>& controls);
  void restorePosition(ShellWindow& window);
  void storePosition(const ShellWindow& window);
  void clearErrorsName();

  // Answers an alerted key, after the window's own handling of the event.
  void takeKey(ShellKey key);

  // The request to hand a procedure this one opens: view only (6) when the user has no right on
  // this procedure, the request asked otherwise.
  std::uint8_t runRequest(std::uint8_t requested) const;

  // The request this procedure was opened with.
  std::uint8_t request() const { return request_; }
  std::uint8_t rightsSum() const { return rightsSum_; }
  // The help key: the procedure name with every ":" made "_".
  std::string helpKey() const;

  Queue<ZULQUEUECTLRow>& controlRights() { return ZULQUEUECTL_; }
  Queue<ZULQUEUECMPRow>& fieldList() { return ZULQUEUECMP_; }

 private:
  ShellContext ctx_;
  std::string name_;
  std::uint8_t request_ = 0;
  std::uint8_t rightsSum_ = 0;
  ShellWindow* window_ = nullptr;
  Queue<ZULQUEUECTLRow> ZULQUEUECTL_;
  Queue<ZULQUEUECMPRow> ZULQUEUECMP_;
};

}  // namespace brnx6
