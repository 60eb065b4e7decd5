// A report of the demo company of 2025 run in this process as the command line runs it: one
// library instance signed on as ADMIN of company "01", with the services a report procedure
// needs; where the pages go (the destination and the front) is the benchmark's.
#pragma once

#include <filesystem>

#include "bench_support.h"
#include "engine/library_state.h"
#include "reports/frame/frame.h"
#include "runtime/export_chooser.h"
#include "runtime/sql/connection.h"
#include "runtime/ui.h"
#include "shell/export.h"
#include "shell/library.h"
#include "shell/mail.h"
#include "shell/utility.h"

namespace brnx6::bench {

struct ReportSession {
  // The criteria of `report` in form `type` for 2025; the library's INI file in `out`.
  ReportSession(SqlConnection& db, const char* report, const char* type,
                const std::filesystem::path& out)
      : library(ui, out / "brnx6.INI"), utility(state.ZUL, ui) {
    state.ui = &ui;
    prepare2025(state, db, report, type);
    state.ZUL.APLICACION = "BRNX6";
    state.ZUL.USUARIO = "ADMIN";
    state.ZUL.COMPANIA = "01";
    utility.setAccounting(&db);
  }

  FrameServices services(DestinationChooser& destination, ReportFront& front) {
    return {{library, utility, state.ZUL, state.flags}, destination, front, mailer, exporter};
  }

  HeadlessUi ui;
  LibraryState state;
  Library library;
  Utility utility;
  HeadlessExportChooser exportChooser;
  Exporter exporter{ui, exportChooser};
  Mailer mailer{ui, MailSettings{}};
};

}  // namespace brnx6::bench
