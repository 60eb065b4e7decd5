#include <dlfcn.h>

#include <QApplication>
#include <exception>
#include <filesystem>
#include <string>

#include "host/lib/brnx6.h"
#include "host/lib/failure.h"
#include "host/lib/process.h"
#include "reports/balance/RptAux.h"
#include "reports/balance/RptAuxAcum.h"
#include "reports/balance/RptBalance.h"
#include "reports/balance/RptPyG.h"
#include "reports/balance/RptSACm.h"
#include "reports/balance/RptSACp.h"
#include "reports/balance/RptSacPRO.h"
#include "reports/movement/RptCbtDMCH.h"
#include "reports/movement/RptCbtMCH.h"
#include "reports/movement/RptMCH.h"
#include "reports/movement/RptMCHMLC.h"
#include "reports/movement/RptRetCUE.h"
#include "reports/movement/RptRetPRO.h"
#include "runtime/report/fonts.h"
#include "windows/forms_qt/desktop_forms.h"
#include "windows/qt/WinClaMCH.h"

namespace brnx6 {
namespace {

// The help texts ship in a folder "help" beside the library; a library used from its build tree
// reads them from the source tree.
std::filesystem::path helpFolder() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&brnx6_process), &info) != 0 && info.dli_fname != nullptr) {
    const auto beside = std::filesystem::path(info.dli_fname).parent_path() / "help";
    std::error_code ec;
    if (std::filesystem::is_directory(beside, ec)) return beside;
  }
  return BRNX6_HELP_DIR;
}

// A report procedure on the criteria and report values the window left, in the desktop's frame.
void runReport(const char* entry, void (*report)(LibraryState&, FrameServices&, ReportRun*)) {
  try {
    ensureGuiApplication();
    Process& p = process();
    p.lastReport = ReportRun{};
    withDesktopFrame(p.state, p.shell(), QApplication::activeWindow(),
                     [&p, report](FrameServices& s) { report(p.state, s, &p.lastReport); });
  } catch (const std::exception& e) {
    showFailure(entry, e.what());
  }
}

}  // namespace

void showFailure(const char* entry, const char* what) {
  Message m;
  m.caption = "brnx6";
  m.text = std::string("Error en ") + entry + ": " + what;
  m.icon = Icon::Hand;
  process().ui.message(m);
}

namespace {

// Created when the library is loaded, destroyed when it is unloaded.
Process theProcess;

}  // namespace

Process::Process() : library(ui), utility(state.ZUL, ui) {
  utility.setHelpFolder(helpFolder());
  state.ui = &ui;
}

void Process::useDatabase(const std::string& uri) {
  auto db = openDatabase(uri);
  utility.setAccounting(db.get());
  utility.setRightsDatabase(uri);
  state.accounting = db.get();
  accounting = std::move(db);
}

bool Process::snapshot(std::string_view procedure, const std::filesystem::path& png,
                       std::string& why) {
  if (state.accounting == nullptr) {
    why = "no database is open";
    return false;
  }
  ensureGuiApplication();
  if (procedure == "WinClaMCH") return snapshotWinClaMCH(state, shell(), png, why);
  if (isFormWindow(procedure)) return snapshotFormWindow(state, shell(), procedure, png, why);
  why = "no window to draw for \"" + std::string(procedure) + "\"";
  return false;
}

Process& process() {
  return theProcess;
}

}  // namespace brnx6

extern "C" {

brnx6::Process* brnx6_process(void) {
  return &brnx6::process();
}

void INIT(void* errors, void* preferences) {
  try {
    brnx6::process().library.INIT(static_cast<brnx6::ErrorReporter*>(errors),
                                  static_cast<brnx6::Preferences*>(preferences));
  } catch (const std::exception& e) {
    brnx6::showFailure("INIT", e.what());
  }
}

void KILL(void) {
  try {
    brnx6::process().library.KILL();
  } catch (const std::exception& e) {
    brnx6::showFailure("KILL", e.what());
  }
}

void WinClaMCH(void) {
  try {
    brnx6::ensureGuiApplication();
    brnx6::Process& p = brnx6::process();
    QWidget* parent = QApplication::activeWindow();
    brnx6::WinClaMCH(p.state, p.shell(), brnx6::desktopCriterionForm(p.state, p.shell(), parent),
                     parent);
  } catch (const std::exception& e) {
    brnx6::showFailure("WinClaMCH", e.what());
  }
}

int brnx6_report_incomplete(void) {
  return brnx6::process().lastReport.outcome.readFailed ? 1 : 0;
}

void RptSACp(void) {
  brnx6::runReport("RptSACp", brnx6::RptSACp);
}

void RptAux(void) {
  brnx6::runReport("RptAux", brnx6::RptAux);
}

void RptMCH(void) {
  brnx6::runReport("RptMCH", brnx6::RptMCH);
}

void RptPyG(void) {
  brnx6::runReport("RptPyG", brnx6::RptPyG);
}

void RptMCHMLC(void) {
  brnx6::runReport("RptMCHMLC", brnx6::RptMCHMLC);
}

void RptCbtMCH(void) {
  brnx6::runReport("RptCbtMCH", brnx6::RptCbtMCH);
}

void RptCbtDMCH(void) {
  brnx6::runReport("RptCbtDMCH", brnx6::RptCbtDMCH);
}

void RptRetCUE(void) {
  brnx6::runReport("RptRetCUE", brnx6::RptRetCUE);
}

void RptRetPRO(void) {
  brnx6::runReport("RptRetPRO", brnx6::RptRetPRO);
}

void RptSACm(void) {
  brnx6::runReport("RptSACm", brnx6::RptSACm);
}

void RptBalance(void) {
  brnx6::runReport("RptBalance", brnx6::RptBalance);
}

void RptSacPRO(void) {
  brnx6::runReport("RptSacPRO", brnx6::RptSacPRO);
}

void RptAuxAcum(void) {
  brnx6::runReport("RptAuxAcum", brnx6::RptAuxAcum);
}

}  // extern "C"
