#include "host/quendral/host_window.h"

#include <dlfcn.h>

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>

#include "runtime/qtui/dialog_units.h"

namespace brnx6::quendral {

const std::vector<MenuProcedure>& menuProcedures() {
  static const std::vector<MenuProcedure> procedures = {
      {"Saldos y Movimientos Contables", "WinClaMCH"},
      {"Consecutivos del Comprobante", "SlcCBTN"},
      {"Marco", "FrameMCH"},
  };
  return procedures;
}

ProcedureEntry exportedProcedure(const char* symbol) {
  return reinterpret_cast<ProcedureEntry>(dlsym(RTLD_DEFAULT, symbol));
}

HostWindow::HostWindow(const std::string& company, const std::string& companyName,
                       const std::string& user) {
  setObjectName("quendral");
  setFont(windowFont());
  setWindowTitle(QString::fromStdString("Quendral - " + companyName));

  QMenu* menu = menuBar()->addMenu(QStringLiteral("&Procedimientos"));
  for (const MenuProcedure& p : menuProcedures()) {
    const ProcedureEntry entry = exportedProcedure(p.symbol);
    if (entry == nullptr) continue;
    QAction* action = menu->addAction(QString::fromUtf8(p.caption), this, [entry] { entry(); });
    action->setObjectName(p.symbol);
    offered_.emplace_back(p.symbol);
  }
  menu->addSeparator();
  QAction* quit = menu->addAction(QStringLiteral("Salir"), this, [this] { close(); });
  quit->setObjectName("quit");

  auto* centre = new QLabel(QString::fromStdString(companyName));
  centre->setAlignment(Qt::AlignCenter);
  centre->setTextFormat(Qt::PlainText);
  setCentralWidget(centre);
  statusBar()->showMessage(QString::fromStdString("Compañía " + company + "    Usuario " + user));
  resize(640, 400);
}

bool HostWindow::run(const char* symbol) {
  for (const MenuProcedure& p : menuProcedures()) {
    if (std::string_view(p.symbol) != symbol) continue;
    const ProcedureEntry entry = exportedProcedure(p.symbol);
    if (entry == nullptr) return false;
    entry();
    return true;
  }
  return false;
}

}  // namespace brnx6::quendral
