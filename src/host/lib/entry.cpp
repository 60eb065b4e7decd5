/*
 * Turns the library's exported C procedures into calls on one Process object that lives from load
 * to unload. Reports go through runReport, which leaves their outcome in lastReport for
 * brnx6_report_incomplete(); the selection windows go through runFormWindow, which lends them the
 * process's records and takes them back. Both first see to it that a Qt application exists, and
 * hand a std::exception to showFailure instead of letting it reach the C caller. The database has
 * to be opened with useDatabase() beforehand: Cuadre and snapshot check for it and refuse without
 * it.
 */
#include <dlfcn.h>

#include <QApplication>
#include <cstring>
#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/cuadre.h"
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
#include "reports/balance/cuadre_report.h"
#include "reports/movement/RptCbtDMCH.h"
#include "reports/movement/RptCbtMCH.h"
#include "reports/movement/RptMCH.h"
#include "reports/movement/RptMCHMLC.h"
#include "reports/movement/RptPGMDacm.h"
#include "reports/movement/RptPGMDbp.h"
#include "reports/movement/RptPGMDca.h"
#include "reports/movement/RptPGMDcm.h"
#include "reports/movement/RptPGMDm.h"
#include "reports/movement/RptRetCUE.h"
#include "reports/movement/RptRetPRO.h"
#include "runtime/report/fonts.h"
#include "runtime/report/preview.h"
#include "runtime/report/render.h"
#include "windows/forms_qt/desktop_forms.h"
#include "windows/movements_browser.h"
#include "windows/qt/WinClaMCH.h"
#include "windows/selectors.h"

namespace brnx6 {
namespace {

// The help texts ship in a folder "help" beside the library, or, as "make install" puts them, in
// share/brnx6/help of the library's prefix; a library used from its build tree reads them from
// the source tree.
std::filesystem::path helpFolder() {
  // dladdr finds the file that holds brnx6_process, that is, this library wherever it was loaded
  // from. For /opt/b/lib/libbrnx6.so the candidates are /opt/b/lib/help, then
  // /opt/b/share/brnx6/help.
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&brnx6_process), &info) != 0 && info.dli_fname != nullptr) {
    const auto folder = std::filesystem::path(info.dli_fname).parent_path();
    for (const auto& candidate : {folder / "help", folder.parent_path() / "share/brnx6/help"}) {
      // The error_code form reports a missing or unreadable folder as false. The throwing form
      // would raise from the constructor of theProcess, while the library is still loading and
      // nobody can catch it.
      std::error_code ec;
      if (std::filesystem::is_directory(candidate, ec)) return candidate;
    }
  }
  return BRNX6_HELP_DIR;
}

// A report procedure on the criteria and report values the window left, in the desktop's frame.
void runReport(const char* entry, void (*report)(LibraryState&, FrameServices&, ReportRun*)) {
  try {
    ensureGuiApplication();
    Process& p = process();
    // Cleared before the run, so that a report that stops early does not leave the previous
    // report's outcome to be read as its own.
    p.lastReport = ReportRun{};
    withDesktopFrame(p.state, p.shell(), QApplication::activeWindow(),
                     [&p, report](FrameServices& s) { report(p.state, s, &p.lastReport); });
  } catch (const std::exception& e) {
    showFailure(entry, e.what());
  }
}

// A window of the selection protocol on the process's state, as the host calls it: the records
// the host primed go in, and those the window leaves come back for the host to read.
void runFormWindow(const char* entry, const std::function<void(FormContext&)>& window) {
  try {
    ensureGuiApplication();
    Process& p = process();
    DesktopForms forms(p.state, p.shell(), QApplication::activeWindow());
    // The window works on a copy of the records. It is copied back only after a normal return, so
    // a window that throws leaves the host's primed records as they were.
    forms.context().records = p.records;
    window(forms.context());
    p.records = forms.context().records;
  } catch (const std::exception& e) {
    showFailure(entry, e.what());
  }
}

// A text into a C array of `size` bytes, cut between characters to fit and ended by a zero byte.
void copyText(std::string_view text, char* into, std::size_t size) {
  // utf8Prefix counts characters while the array counts bytes, so the cut shrinks by a character
  // until its bytes fit. With size 12, eleven two-byte letters take 22 bytes and are reduced to
  // five, 10 bytes. The size must be at least 1, as size - 1 is unsigned.
  std::size_t chars = size - 1;
  std::string_view cut = utf8Prefix(text, chars);
  while (cut.size() > size - 1) cut = utf8Prefix(text, --chars);
  std::memcpy(into, cut.data(), cut.size());
  // The loop left at most size - 1 bytes, so the zero byte still falls inside the array.
  into[cut.size()] = '\0';
}

}  // namespace

// The message goes through the process's ProcessUi, so it reaches the host's user interface if one
// was set and the headless one otherwise.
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

// The library and utility objects are built on ui and state, which works because Process declares
// those two members first; members are built in declaration order, whatever this list says.
Process::Process() : library(ui), utility(state.ZUL, ui) {
  utility.setHelpFolder(helpFolder());
  // The state points at the forwarding object, not at its target, so a later setUserInterface()
  // takes effect here without another assignment.
  state.ui = &ui;
}

void Process::useDatabase(const std::string& uri) {
  // Opened before anything is changed: if this throws, the previous connection and the pointers to
  // it stay in place.
  auto db = openDatabase(uri);
  utility.setAccounting(db.get());
  utility.setRightsDatabase(uri);
  state.accounting = db.get();
  // Comes last because it destroys the previous connection; by now the utility layer and the state
  // already point at the new one.
  accounting = std::move(db);
}

// Has no catch of its own, so an exception from the drawing reaches the C++ caller. An unknown
// procedure name is an ordinary false with its reason in why.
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

// C linkage keeps the symbol name unmangled, which dlsym needs to find it. helpFolder() also uses
// this function's address to locate the library.
brnx6::Process* brnx6_process(void) {
  return &brnx6::process();
}

// The void pointers are cast straight back, so the host must pass pointers already converted to
// ErrorReporter* and Preferences*. A pointer to a derived object whose base lies at another offset
// would arrive wrong.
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

// Does not go through runFormWindow: it works on the state directly, without the copy of the
// records, and gets the criterion form as an argument, built on the same parent window.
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

// Speaks of the last run through runReport; Cuadre does not touch lastReport and tells its own
// read failure by returning -1.
int brnx6_report_incomplete(void) {
  return brnx6::process().lastReport.outcome.readFailed ? 1 : 0;
}

// The brnx6:: prefix matters here and in the entries below: the plain name would mean this C
// function, which has another signature.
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

void FrmClaMCH(void) {
  brnx6::runFormWindow("FrmClaMCH", [](brnx6::FormContext& ctx) { brnx6::FrmClaMCH(ctx); });
}

void SlcMCP(Brnx6DTO* DTO) {
  brnx6::runFormWindow("SlcMCP", [DTO](brnx6::FormContext& ctx) {
    brnx6::DTOGroup group;
    // With a null DTO the window opens on a default group, and the type and period it ends with
    // are not handed back.
    if (DTO != nullptr) {
      // strnlen stops at the array's end if the host left no zero byte. The 21 and 12 repeat the
      // array sizes in Brnx6DTO and must change with them.
      group.COMPROBANTE = std::string_view(DTO->COMPROBANTE, strnlen(DTO->COMPROBANTE, 21));
      group.PERIODO = std::string_view(DTO->PERIODO, strnlen(DTO->PERIODO, 12));
    }
    brnx6::SlcMCP(ctx, group);
    // Written back whenever the window returns, chosen or cancelled; the host tells the two apart
    // by the response flag. If the window throws, DTO stays untouched.
    if (DTO != nullptr) {
      brnx6::copyText(group.COMPROBANTE.str(), DTO->COMPROBANTE, sizeof DTO->COMPROBANTE);
      brnx6::copyText(group.PERIODO.str(), DTO->PERIODO, sizeof DTO->PERIODO);
    }
  });
}

void SlcCPCano(void) {
  brnx6::runFormWindow("SlcCPCano", [](brnx6::FormContext& ctx) { brnx6::SlcCPCano(ctx); });
}

void SlcIDF(void) {
  brnx6::runFormWindow("SlcIDF", [](brnx6::FormContext& ctx) { brnx6::SlcIDF(ctx); });
}

void SlcCBTN(void) {
  brnx6::runFormWindow("SlcCBTN", [](brnx6::FormContext& ctx) { brnx6::SlcCBTN(ctx); });
}

void FrameMCH(void) {
  brnx6::runFormWindow("FrameMCH", [](brnx6::FormContext& ctx) { brnx6::FrameMCH(ctx); });
}

void RptPGMDm(void) {
  brnx6::runReport("RptPGMDm", brnx6::RptPGMDm);
}

void RptPGMDcm(void) {
  brnx6::runReport("RptPGMDcm", brnx6::RptPGMDcm);
}

void RptPGMDca(void) {
  brnx6::runReport("RptPGMDca", brnx6::RptPGMDca);
}

void RptPGMDacm(void) {
  brnx6::runReport("RptPGMDacm", brnx6::RptPGMDacm);
}

void RptPGMDbp(void) {
  brnx6::runReport("RptPGMDbp", brnx6::RptPGMDbp);
}

int Cuadre(const char* pdf) {
  try {
    brnx6::Process& p = brnx6::process();
    if (p.state.accounting == nullptr) {
      brnx6::showFailure("Cuadre", "no database is open");
      return -1;
    }
    brnx6::CuadreOptions options;
    options.company = p.state.GLO.CIAUSR.str();
    if (options.company.empty()) {
      // A check of no company would find nothing and pass.
      brnx6::showFailure("Cuadre", "no company is signed on");
      return -1;
    }
    const brnx6::CuadreResult result = brnx6::runCuadre(*p.state.accounting, options);
    // Tested before any page is built, so that findings from a partial read are neither printed
    // nor turned into a 0 or 1.
    if (result.readFailed) {
      brnx6::showFailure(
          "Cuadre", ("reading the books failed, so nothing is proven: " + result.error).c_str());
      return -1;
    }
    std::vector<brnx6::Page> pages = brnx6::cuadrePages(
        brnx6::cuadreLines(result, {p.state.accounting->name(), brnx6::cuadreStamp()}));
    // Done ahead of both outputs, so a host without Qt gets an application even when it asks only
    // for the PDF.
    brnx6::ensureGuiApplication();
    if (pdf != nullptr) {
      const brnx6::FileStatus written = brnx6::writePdf(pages, pdf, "Cuadre");
      if (!written.ok()) {
        brnx6::showFailure("Cuadre", written.error.c_str());
        return -1;
      }
    } else {
      brnx6::ReportPreview preview(std::move(pages), QStringLiteral("Cuadre"),
                                   QApplication::activeWindow());
      preview.fitScreen();
      // Blocks until the user closes the preview, so the host gets its return value only then.
      preview.exec();
    }
    // Findings are a result, not a failure: 1 comes back after the report was delivered, while a
    // PDF that could not be written gave -1 above even if every check passed.
    return result.passed() ? 0 : 1;
  } catch (const std::exception& e) {
    brnx6::showFailure("Cuadre", e.what());
    return -1;
  }
}

}  // extern "C"
