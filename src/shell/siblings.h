// The product libraries loaded beside this one. The host starts each of them itself as well; this
// library starts and stops them with the objects it was given, in a fixed order, because the
// lookup libraries reach into the shared data library and the utility libraries when they start.
//
// Here they are small layers of our own that only keep what they were given and record, in one
// log, the order in which they were started and stopped.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace brnx6 {

class ErrorReporter;
class Preferences;

class SiblingLibrary {
 public:
  explicit SiblingLibrary(std::string_view name) : name_(name) {}

  const std::string& name() const { return name_; }
  bool started() const { return started_; }
  // What the library was started with; null when it was not started or was given none.
  ErrorReporter* errors() const { return errors_; }
  Preferences* preferences() const { return preferences_; }

  void init(ErrorReporter* errors, Preferences* preferences, std::vector<std::string>& log);
  void kill(std::vector<std::string>& log);

 private:
  std::string name_;
  bool started_ = false;
  ErrorReporter* errors_ = nullptr;
  Preferences* preferences_ = nullptr;
};

class SiblingLibraries {
 public:
  SiblingLibraries();

  // Starts every sibling library in order with the two objects: HVTX1, HVTXC, HVTX0, KWRZ, ZR55,
  // ZUL55, GLPX0.
  void init(ErrorReporter* errors, Preferences* preferences);
  // Stops them, in the same order.
  void kill();

  // "HVTX1.INIT", "HVTXC.INIT", ... "HVTX1.KILL", ... in the order of the calls.
  const std::vector<std::string>& log() const { return log_; }
  const SiblingLibrary& library(std::string_view name) const;

  // The shared data library: its tables report their errors through this object (the current
  // one at INIT), null before.
  ErrorReporter* tableErrors() const { return tableErrors_; }
  void setTableErrors(ErrorReporter* errors) { tableErrors_ = errors; }

 private:
  std::array<SiblingLibrary, 7> libraries_;
  std::vector<std::string> log_;
  ErrorReporter* tableErrors_ = nullptr;
};

}  // namespace brnx6
