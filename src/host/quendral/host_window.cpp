/*
 * Builds the host's menu from a fixed table of captions and symbols, looking each symbol up in the
 * running process with dlsym. A symbol that resolves is connected to call() and recorded in
 * offered_; one that does not leaves a disabled item. Menu clicks and run() both end in call(),
 * which casts the untyped entry to the signature its symbol needs.
 */
#include "host/quendral/host_window.h"

#include <dlfcn.h>

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <cstdio>
#include <string_view>

#include "host/lib/brnx6.h"
#include "runtime/qtui/dialog_units.h"

namespace brnx6::quendral {

// The symbol is the lookup key, the action's object name and the selector in call(), so a row
// whose procedure takes arguments needs its own branch there.
const std::vector<MenuProcedure>& menuProcedures() {
  static const std::vector<MenuProcedure> procedures = {
      {"&Saldos y Movimientos Contables", "WinClaMCH"},
      {"&Asignar Clasificacion", "FrmClaMCH"},
      {"&Movimientos Diarios", "SlcMCP"},
      {"S&elecionar Año", "SlcCPCano"},
      {"C&onsulta de Reporte", "SlcIDF"},
      {"Co&nsecutivos del Comprobante", "SlcCBTN"},
      {"Ma&rco", "FrameMCH"},
      {"C&uadre de los libros", "Cuadre"},
  };
  return procedures;
}

ProcedureEntry exportedProcedure(const char* symbol) {
  // RTLD_DEFAULT searches what the process already has in its global scope; nothing is loaded
  // here.
  return reinterpret_cast<ProcedureEntry>(dlsym(RTLD_DEFAULT, symbol));
}

HostWindow::HostWindow(const std::string& company, const std::string& companyName,
                       const std::string& user, const std::string& period)
    : period_(period) {
  setObjectName("quendral");
  setFont(windowFont());
  setWindowTitle(QString::fromStdString("Quendral - " + companyName));

  QMenu* menu = menuBar()->addMenu(QStringLiteral("&Procedimientos"));
  for (const MenuProcedure& p : menuProcedures()) {
    const ProcedureEntry entry = exportedProcedure(p.symbol);
    QAction* action = menu->addAction(QString::fromUtf8(p.caption));
    action->setObjectName(p.symbol);
    if (entry == nullptr) {
      action->setEnabled(false);
      action->setStatusTip(
          QString::fromStdString(std::string("La biblioteca cargada no exporta ") + p.symbol));
      continue;
    }
    // entry is a local of the loop, so it is captured by value; the copied p points at string
    // literals, which outlive the window.
    connect(action, &QAction::triggered, this, [this, p, entry] { call(p, entry); });
    offered_.emplace_back(p.symbol);
  }
  menu->addSeparator();
  QAction* quit = menu->addAction(QStringLiteral("Sal&ir"), this, [this] { close(); });
  quit->setObjectName("quit");

  auto* centre = new QLabel(QString::fromStdString(companyName));
  centre->setAlignment(Qt::AlignCenter);
  centre->setTextFormat(Qt::PlainText);
  setCentralWidget(centre);
  // A widget of the status bar, not a message: a message goes whenever a menu item shows its own
  // status text, and the bar stayed blank after "Salir".
  auto* signedOn =
      new QLabel(QString::fromStdString("Compañía " + company + "    Usuario " + user), this);
  signedOn->setObjectName("signedOn");
  statusBar()->addWidget(signedOn);
  resize(640, 400);
}

void HostWindow::call(const MenuProcedure& p, ProcedureEntry entry) const {
  if (std::string_view(p.symbol) == "Cuadre") {
    // The check's report goes to the preview; what it found is in the report itself.
    reinterpret_cast<int (*)(const char*)>(entry)(nullptr);
    return;
  }
  if (std::string_view(p.symbol) != "SlcMCP") {
    entry();
    return;
  }
  // The browser opens on the host's period; its voucher type is typed in the window.
  Brnx6DTO DTO{};
  // snprintf cuts a period too long for the field and still terminates it. DTO lives only until
  // the call returns.
  std::snprintf(DTO.PERIODO, sizeof DTO.PERIODO, "%s", period_.c_str());
  reinterpret_cast<void (*)(Brnx6DTO*)>(entry)(&DTO);
}

bool HostWindow::run(const char* symbol) {
  for (const MenuProcedure& p : menuProcedures()) {
    if (std::string_view(p.symbol) != symbol) continue;
    const ProcedureEntry entry = exportedProcedure(p.symbol);
    if (entry == nullptr) return false;
    // True means only that the procedure was called: its own result, such as the int of Cuadre, is
    // dropped in call().
    call(p, entry);
    return true;
  }
  return false;
}

}  // namespace brnx6::quendral
