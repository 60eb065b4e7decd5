// The desktop side of the user-interface seam, on Qt Widgets: message boxes, the clipboard, the
// event pass of long loops, the progress window, the file opener and the shell's dialogs (help
// text, calendar, rights definition). The process must have a QApplication.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "runtime/ui.h"

class QProgressDialog;
class QWidget;

namespace brnx6 {

class QtUi : public UserInterface {
 public:
  // `parent` is the window the dialogs are centred on and modal to; null for none.
  explicit QtUi(QWidget* parent = nullptr);
  ~QtUi() override;

  Answer message(const Message& m) override;
  void setClipboard(std::string_view text) override;
  void yield() override;
  void progressOpen(std::string_view caption) override;
  void progressSet(int percent) override;
  void progressClose() override;
  bool openWithAssociatedProgram(const std::string& path) override;
  std::string openFailure() const override { return openFailure_; }
  void showHelp(std::string_view caption, std::string_view text) override;
  std::optional<Date> pickDate(Date start) override;
  bool defineRights(RightsDefinition& definition) override;

 private:
  QWidget* parent_;
  std::string openFailure_;
  std::unique_ptr<QProgressDialog> progress_;
};

}  // namespace brnx6
