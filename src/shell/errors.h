// The error-reporting object: it knows which procedure is running and tells the user about file
// and table errors in that procedure's name.
//
// The library has its own, which shows errors through the user-interface seam; a host may hand
// its own to `INIT` (derive from this class), and the library then reports through that one.
#pragma once

#include <string>
#include <string_view>

#include "runtime/ui.h"

namespace brnx6 {

// How a step of a procedure ended: normally, or so that the procedure must end at once.
enum class Level { Benign, Notify, Fatal };

class ErrorReporter {
 public:
  explicit ErrorReporter(UserInterface& ui) : ui_(ui) {}
  virtual ~ErrorReporter() = default;
  ErrorReporter(const ErrorReporter&) = delete;
  ErrorReporter& operator=(const ErrorReporter&) = delete;

  // The running procedure ("Brnx6:WinClaMCH"); empty between procedures.
  virtual void setProcedureName(std::string_view name) { procedure_.assign(name); }
  const std::string& procedureName() const { return procedure_; }

  // An error, shown in a message box titled with the running procedure and kept as the last
  // error.
  virtual void report(std::string_view text);

  // A file or table could not be read or written.
  void fileError(std::string_view file, std::string_view message);

  // The last error reported, "" when none.
  const std::string& lastError() const { return lastError_; }

 protected:
  UserInterface& ui() { return ui_; }

 private:
  UserInterface& ui_;
  std::string procedure_;
  std::string lastError_;
};

}  // namespace brnx6
