// "Balance de Prueba" run in process as the command line runs it, for the benchmarks that set a
// figure beside it: one library instance signed on as ADMIN of company "01", and the best of a few
// rounds of a piece of work with its peak of memory.
#pragma once

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "bench_support.h"
#include "engine/library_state.h"
#include "peak_memory.h"
#include "reports/balance/trial_balance_set.h"
#include "reports/frame/frame.h"
#include "runtime/export_chooser.h"
#include "runtime/ui.h"
#include "shell/export.h"
#include "shell/library.h"
#include "shell/mail.h"
#include "shell/utility.h"
#include "windows/dispatch.h"
#include "windows/parameter_window.h"

namespace brnx6::bench {

inline constexpr int kRounds = 3;

// One library instance signed on as ADMIN of company "01", with the command line's services.
struct Instance {
  explicit Instance(SqlConnection& db) : utility(state.ZUL, ui) {
    state.accounting = &db;
    state.ui = &ui;
    state.GLO.CIAUSR = "01";
    state.GLO.USUARIO = "ADMIN";
    state.GLO.EMPRESA = "Comercializadora Andina S.A.S.";
    state.ZUL.APLICACION = "BRNX6";
    state.ZUL.USUARIO = "ADMIN";
    state.ZUL.GRUPO = "ADMN";
    state.ZUL.COMPANIA = "01";
    utility.setAccounting(&db);
  }

  // The report to the text file `base`.syt, with a PDF copy when `pdf` is given.
  ReportRun run(const std::string& base, const std::string& pdf) {
    DestinationSettings s;
    s.destination = std::string(kDestFile);
    s.file = base;
    s.pdf = pdf;
    destination.answer = s;
    ReportRun result;
    ParameterWindow window(state, shell, standardDispatch(services, &result));
    window.open();
    window.chooseReport("Balance de Prueba");
    window.setCriterion("Periodo", 1, "202501", "202512");
    window.runReport();
    return result;
  }

  // The build of the report's working set alone, on the criteria the window leaves.
  void buildOnly() {
    ParameterWindow window(state, shell, standardDispatch(services));
    window.open();
    window.chooseReport("Balance de Prueba");
    window.setCriterion("Periodo", 1, "202501", "202512");
    const auto start = Clock::now();
    buildTrialBalanceSet(state);
    buildSeconds = std::min(buildSeconds, secondsSince(start));
  }
  double buildSeconds = 1e300;

  HeadlessUi ui;
  LibraryState state;
  Library library{ui, std::filesystem::temp_directory_path() / "brnx6-bench.INI"};
  Utility utility;
  ShellContext shell{library, utility, state.ZUL, state.flags};
  HeadlessDestinationChooser destination;
  HeadlessFront front{ui};
  Mailer mailer{ui, MailSettings{}};
  HeadlessExportChooser exportChooser;
  Exporter exporter{ui, exportChooser};
  FrameServices services{shell, destination, front, mailer, exporter};
};

struct Timing {
  double best = 1e300;
  long peakKiB = 0;
};

// The best of the rounds, and the largest peak of memory above what the process held before.
inline Timing measure(const std::function<void()>& work) {
  Timing t;
  for (int i = 0; i < kRounds; ++i) {
    resetPeak();
    const auto start = Clock::now();
    work();
    t.best = std::min(t.best, secondsSince(start));
    t.peakKiB = std::max(t.peakKiB, peakResidentKiB());
  }
  return t;
}

}  // namespace brnx6::bench
