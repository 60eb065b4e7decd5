// The host's main window: the company and user signed on, and the menu "Procedimientos" with the
// library's exported procedures that a host opens on its own, "Saldos y Movimientos Contables"
// first. A procedure appears when the loaded library exports it.
#pragma once

#include <QMainWindow>
#include <string>
#include <vector>

namespace brnx6::quendral {

struct MenuProcedure {
  const char* caption;  // "Saldos y Movimientos Contables"
  const char* symbol;   // the exported procedure, "WinClaMCH"
};

// The procedures the menu may offer, in its order.
const std::vector<MenuProcedure>& menuProcedures();

using ProcedureEntry = void (*)();

// The loaded library's entry point of that name; null when it exports none.
ProcedureEntry exportedProcedure(const char* symbol);

class HostWindow : public QMainWindow {
 public:
  HostWindow(const std::string& company, const std::string& companyName, const std::string& user);

  // Runs the menu's procedure of that symbol, as choosing it does; false when the menu has none.
  bool run(const char* symbol);

  // The symbols of the procedures the menu offers, in its order.
  const std::vector<std::string>& offered() const { return offered_; }

 private:
  std::vector<std::string> offered_;
};

}  // namespace brnx6::quendral
