// The progress window of a running report, "Generando Reporte...": a thermometer from 0 to 100,
// a line saying what is being done (the account being printed), the percentage as text ("45 %")
// and the button "Cancelar".
//
// It is the report's window for the procedure shell: it takes the keys Alt+F11 (help) and Alt+F12
// (rights definition) once they are alerted, the per-control rights of its Cancel button, and its
// stored position. The desktop window is a dialog (reports/frame/desktop_front.h); the headless
// one drives the progress of the user-interface seam, which the command line shows on the
// terminal, and keeps what it shows for tests.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "runtime/ui.h"
#include "shell/procedure_shell.h"

namespace brnx6 {

class ProgressWindow : public ShellWindow {
 public:
  static constexpr std::string_view kCaption = "Generando Reporte...";
  static constexpr std::string_view kCancel = "?Progress:Cancel";

  // The stages of a run, for a display that names them: the build of the working sets (which
  // has no measure of its own), the walk that prints the pages, and the writing of the files,
  // each with its share done from 0 to 100. The report's own window shows only its thermometer.
  enum class Stage { Build, Pages, Files };
  virtual void stage(Stage /*stage*/, int /*percent*/) {}

  virtual void setThermometer(int percent) = 0;
  virtual void setUserString(std::string_view text) = 0;
  virtual void setPctText(std::string_view text) = 0;
  // Shows what was set.
  virtual void refresh() = 0;
  // Whether the user has pressed "Cancelar".
  virtual bool cancelled() const = 0;
  virtual void close() = 0;
  // Whether the window is on a screen, so that its position is worth keeping.
  virtual bool onScreen() const = 0;

  // Who answers the alerted keys.
  void setKeyHandler(std::function<void(ShellKey)> handler) { keys_ = std::move(handler); }
  void alertKey(ShellKey key) override { alerted_.insert(key); }
  // A key pressed on the window: handed on when it was alerted.
  void press(ShellKey key) {
    if (alerted_.contains(key) && keys_) keys_(key);
  }

 private:
  std::set<ShellKey> alerted_;
  std::function<void(ShellKey)> keys_;
};

// The progress window over the user-interface seam. Its Cancel button is pressed by cancel(),
// which does nothing while the button is disabled or hidden.
class SeamProgressWindow : public ProgressWindow {
 public:
  explicit SeamProgressWindow(UserInterface& ui);
  ~SeamProgressWindow() override;

  void setThermometer(int percent) override;
  void setUserString(std::string_view text) override { userString_.assign(text); }
  void setPctText(std::string_view text) override { pctText_.assign(text); }
  void refresh() override;
  bool cancelled() const override { return cancelled_; }
  void close() override;
  bool onScreen() const override { return false; }

  void disableControl(std::string_view control) override { disabled_.emplace(control); }
  void hideControl(std::string_view control) override { hidden_.emplace(control); }
  WindowGeometry geometry() const override { return geometry_; }
  void setGeometry(const WindowGeometry& g) override { geometry_ = g; }

  void cancel();

  int thermometer() const { return thermometer_; }
  const std::string& userString() const { return userString_; }
  const std::string& pctText() const { return pctText_; }
  bool disabled(std::string_view control) const { return disabled_.contains(std::string(control)); }
  bool hidden(std::string_view control) const { return hidden_.contains(std::string(control)); }
  bool isOpen() const { return open_; }
  long refreshes() const { return refreshes_; }

 private:
  UserInterface& ui_;
  bool open_ = true;
  int thermometer_ = 0;
  int shown_ = -1;
  std::string userString_;
  std::string pctText_;
  bool cancelled_ = false;
  long refreshes_ = 0;
  std::set<std::string> disabled_;
  std::set<std::string> hidden_;
  WindowGeometry geometry_;
};

}  // namespace brnx6
