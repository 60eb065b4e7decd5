// The user interface of the command line: message boxes become lines on standard error, and the
// progress window a bar on standard error while it is a terminal, naming the stage of the run.
// Every question gets the answer its box proposes, as nobody is there to click.
#pragma once

#include <cstdio>
#include <string>

#include "runtime/ui.h"

namespace brnx6::cli {

class TerminalUi : public HeadlessUi {
 public:
  // `quiet`: no progress bar. The bar is drawn only when `err` is a terminal.
  explicit TerminalUi(std::FILE* err, bool quiet);
  ~TerminalUi() override;

  Answer message(const Message& m) override;
  void progressOpen(std::string_view caption) override;
  void progressSet(int percent) override;
  void progressClose() override;
  // There is no desktop to open a file with; the caller tells where the files are.
  bool openWithAssociatedProgram(const std::string& path) override;
  // Throws Interrupted when Ctrl-C or SIGTERM came (host/cli/interrupt.h).
  void yield() override;

  // The stage the run is in ("build", "pages", "files") and its share done, or -1 when the stage
  // has no measure. From then on the bar shows the stage rather than the thermometer.
  void stage(std::string_view name, int percent);
  // Takes the bar off for good: standard output is about to write to the same terminal.
  void stopBar();

  // How many messages were shown.
  int shown() const { return static_cast<int>(messages.size()); }

 private:
  void draw();
  void clearBar();

  std::FILE* err_;
  bool bar_;
  bool drawn_ = false;
  std::string caption_;
  std::string stage_;
  int percent_ = 0;
};

}  // namespace brnx6::cli
