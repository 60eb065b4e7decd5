// The host's main window: the company and user signed on, and the menu "Procedimientos" with the
// library's exported windows, "Saldos y Movimientos Contables" first. A window the loaded library
// does not export stays in the menu, disabled, and says so.
#pragma once

#include <QMainWindow>
#include <string>
#include <vector>

namespace brnx6::quendral {

struct MenuProcedure {
  // "&Saldos y Movimientos Contables": each item of the menu has a letter of its own.
  const char* caption;
  const char* symbol;  // the exported procedure, "WinClaMCH"
};

// The procedures the menu may offer, in its order.
const std::vector<MenuProcedure>& menuProcedures();

using ProcedureEntry = void (*)();

// The loaded library's entry point of that name; null when it exports none. (SlcMCP takes its
// group parameter: see host/lib/brnx6.h.)
ProcedureEntry exportedProcedure(const char* symbol);

class HostWindow : public QMainWindow {
 public:
  // `period` is the host's accounting period ("202612"), on which "Movimientos Diarios" opens.
  HostWindow(const std::string& company, const std::string& companyName, const std::string& user,
             const std::string& period = {});

  // Runs the menu's procedure of that symbol, as choosing it does; false when the menu has none.
  bool run(const char* symbol);

  // The symbols of the procedures the menu offers, in its order.
  const std::vector<std::string>& offered() const { return offered_; }

 private:
  void call(const MenuProcedure& p, ProcedureEntry entry) const;

  std::string period_;
  std::vector<std::string> offered_;
};

}  // namespace brnx6::quendral
