// The user-interface seam: every message box, the clipboard, the periodic yield to the user
// interface, the progress window, the file opener and the dialogs of the procedure shell (help
// text, calendar, rights definition) go through one interface. The desktop
// implementation uses Qt; the headless one (command line, tests) answers from a script and records
// what it was asked, so that tests can assert the exact messages.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/dates.h"

namespace brnx6 {

enum class Icon { None, Exclamation, Question, Hand, Asterisk };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, YesCancel };
enum class Answer { Ok, Cancel, Yes, No };

struct Message {
  std::string caption;
  std::string text;  // lines separated by "\n"
  Icon icon = Icon::Exclamation;
  Buttons buttons = Buttons::Ok;
  Answer defaultAnswer = Answer::Ok;
};

// One row of per-control rights: for the users of `group`, the control `control` ("?Button2") is
// restricted by `noEjec` ("1": disabled when `ver` is "D", hidden otherwise; "2": disabled when
// the procedure is opened to change; blank: not restricted).
struct ControlRight {
  std::string group;
  std::string control;
  std::string noEjec;
  std::string ver;
  friend bool operator==(const ControlRight&, const ControlRight&) = default;
};

// What the rights-definition dialog shows and edits for one procedure.
struct RightsDefinition {
  std::string application;
  std::string procedure;              // "Brnx6:WinClaMCH"
  std::string caption;                // the dialog's caption
  std::vector<std::string> controls;  // the procedure's controls subject to rights
  std::vector<std::string> fields;    // fields offered to the definition
  bool perControl = false;            // per-control rights apply to the procedure
  std::vector<ControlRight> rights;   // one row per group and control
  bool editable = false;              // the user may change and save the definition
};

class UserInterface {
 public:
  virtual ~UserInterface() = default;

  // Shows a message box and waits for the user's answer.
  virtual Answer message(const Message& m) = 0;

  virtual void setClipboard(std::string_view text) = 0;

  // Lets the user interface handle pending events (long loops call it every 100 rows).
  virtual void yield() = 0;

  // The progress window of long work: a caption, then a share done from 0 to 100.
  virtual void progressOpen(std::string_view caption) = 0;
  virtual void progressSet(int percent) = 0;
  virtual void progressClose() = 0;

  // Opens a file with the program the desktop associates with its type. False when it cannot.
  virtual bool openWithAssociatedProgram(const std::string& path) = 0;
  // Why the last openWithAssociatedProgram failed, in a line a user reads; empty when the user
  // interface cannot tell, which callers take as no program being associated with the file.
  virtual std::string openFailure() const { return {}; }

  // Shows a procedure's help text until the user closes it.
  virtual void showHelp(std::string_view caption, std::string_view text) = 0;

  // A calendar opened on `start` (a serial day number, 0 for today); the day the user picks, or
  // nothing when the user closes it without picking.
  virtual std::optional<Date> pickDate(Date start) = 0;

  // The rights-definition dialog. The user edits `definition` in place; true when the user saves
  // it (only offered when it is editable), false when the dialog is closed without saving.
  virtual bool defineRights(RightsDefinition& definition) = 0;
};

// The seam without a display: answers message boxes from a script (or with their default
// answer), keeps the clipboard in memory, and records everything it was asked.
class HeadlessUi : public UserInterface {
 public:
  // Answers for the next message boxes, in order; when the script runs out, each box gets its
  // default answer.
  std::deque<Answer> script;

  // What the library asked, in order.
  std::vector<Message> messages;
  std::string clipboard;
  long yields = 0;
  std::vector<std::string> progressCaptions;
  int lastPercent = -1;
  bool progressVisible = false;
  std::vector<std::string> openedFiles;
  bool openSucceeds = true;
  std::string whyNotOpened;  // what openFailure says when opening fails
  struct HelpShown {
    std::string caption;
    std::string text;
  };
  std::vector<HelpShown> helpShown;
  // Days the calendar answers, in order; when they run out, it answers the day it was opened on.
  std::deque<Date> dates;
  std::vector<Date> calendarStarts;
  // How the user edits the next rights definitions, in order: each edit changes the definition
  // and says whether it is saved. When they run out, the dialog is closed without saving.
  std::deque<std::function<bool(RightsDefinition&)>> rightsEdits;
  std::vector<RightsDefinition> rightsShown;

  Answer message(const Message& m) override {
    messages.push_back(m);
    if (script.empty()) return m.defaultAnswer;
    const Answer a = script.front();
    script.pop_front();
    return a;
  }
  void setClipboard(std::string_view text) override { clipboard.assign(text); }
  void yield() override { ++yields; }
  void progressOpen(std::string_view caption) override {
    progressCaptions.emplace_back(caption);
    progressVisible = true;
    lastPercent = 0;
  }
  void progressSet(int percent) override { lastPercent = percent; }
  void progressClose() override { progressVisible = false; }
  bool openWithAssociatedProgram(const std::string& path) override {
    openedFiles.push_back(path);
    return openSucceeds;
  }
  std::string openFailure() const override { return openSucceeds ? std::string() : whyNotOpened; }
  void showHelp(std::string_view caption, std::string_view text) override {
    helpShown.push_back({std::string(caption), std::string(text)});
  }
  std::optional<Date> pickDate(Date start) override {
    calendarStarts.push_back(start);
    if (dates.empty()) return start;
    const Date d = dates.front();
    dates.pop_front();
    return d;
  }
  bool defineRights(RightsDefinition& definition) override {
    rightsShown.push_back(definition);
    if (rightsEdits.empty()) return false;
    const auto edit = std::move(rightsEdits.front());
    rightsEdits.pop_front();
    return edit(definition) && definition.editable;
  }
};

}  // namespace brnx6
