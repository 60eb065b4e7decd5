// The user-interface seam: every message box, the clipboard, the periodic yield to the user
// interface, the progress window and the file opener go through one interface. The desktop
// implementation uses Qt; the headless one (command line, tests) answers from a script and records
// what it was asked, so that tests can assert the exact messages.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace brnx6 {

enum class Icon { None, Exclamation, Question, Hand, Asterisk };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

struct Message {
  std::string caption;
  std::string text;
  Icon icon = Icon::Exclamation;
  Buttons buttons = Buttons::Ok;
  Answer defaultAnswer = Answer::Ok;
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
};

}  // namespace brnx6
