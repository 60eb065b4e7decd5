// The C++ interface of libbrnx6: the process's library instance, on which the exported
// procedures act.
//
// It holds the library state (the host's values, the criteria, the working sets and caches), the
// library's objects from load to unload (error-reporting object, preferences store, sibling
// libraries), the utility layer, and the user interface the library talks through. Until the
// host hands its own user interface, the library answers headless: message boxes get their
// default answer.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/library_state.h"
#include "host/lib/brnx6.h"
#include "reports/frame/frame.h"
#include "runtime/sql/connection.h"
#include "runtime/ui.h"
#include "shell/library.h"
#include "shell/procedure_shell.h"
#include "shell/utility.h"
#include "windows/records.h"

namespace brnx6 {

// A user interface that passes every call to the one the host chose, or to a headless one.
class ProcessUi : public UserInterface {
 public:
  void use(UserInterface* ui) { target_ = ui != nullptr ? ui : &headless_; }
  UserInterface& target() { return *target_; }

  Answer message(const Message& m) override { return target_->message(m); }
  void setClipboard(std::string_view text) override { target_->setClipboard(text); }
  void yield() override { target_->yield(); }
  void progressOpen(std::string_view caption) override { target_->progressOpen(caption); }
  void progressSet(int percent) override { target_->progressSet(percent); }
  void progressClose() override { target_->progressClose(); }
  bool openWithAssociatedProgram(const std::string& path) override {
    return target_->openWithAssociatedProgram(path);
  }
  void showHelp(std::string_view caption, std::string_view text) override {
    target_->showHelp(caption, text);
  }
  std::optional<Date> pickDate(Date start) override { return target_->pickDate(start); }
  bool defineRights(RightsDefinition& definition) override {
    return target_->defineRights(definition);
  }

 private:
  HeadlessUi headless_;
  UserInterface* target_ = &headless_;
};

struct BRNX6_EXPORT Process {
  Process();
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  // The host's user interface from now on (it stays the host's); null goes back to headless.
  void setUserInterface(UserInterface* host) { ui.use(host); }

  // Opens the company's database read-only for the library's procedures, and names it as the
  // database the rights definition writes to. Throws SqlError when it cannot be opened.
  void useDatabase(const std::string& uri);

  // What a shell procedure of this instance works with.
  ShellContext shell() { return {library, utility, state.ZUL, state.flags}; }

  // Draws the window of an exported procedure ("WinClaMCH", "FrmClaMCH", "SlcMCP", "SlcCPCano",
  // "SlcIDF", "SlcCBTN", "FrameMCH") into a PNG file as the procedure opens it, without showing it
  // on the screen. False, with the reason in `why`, when the procedure has no
  // window, the user may not open it or the file cannot be written.
  bool snapshot(std::string_view procedure, const std::filesystem::path& png, std::string& why);

  ProcessUi ui;
  LibraryState state;
  // What the last report run through the entry points (RptSACp(), RptAux(), RptMCH()) left: its
  // outcome says, among the rest, whether its read failed and its pages are incomplete.
  ReportRun lastReport;
  Library library;
  Utility utility;
  std::unique_ptr<SqlConnection> accounting;
  // The table records the selection windows open on and leave their choice in, between calls.
  Records records;
};

// The process's instance, created when the library is loaded.
BRNX6_EXPORT Process& process();

}  // namespace brnx6

// The same instance for hosts that load the library at run time (dlopen) and use the C++
// interface: dlsym(handle, "brnx6_process").
extern "C" BRNX6_EXPORT brnx6::Process* brnx6_process(void);
