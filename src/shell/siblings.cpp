/*
 * Starts and stops a fixed set of libraries by walking one array from front to back, so the
 * array's order is the order of both. Each library started or stopped adds a line to one shared
 * log.
 */
#include "shell/siblings.h"

#include <stdexcept>

namespace brnx6 {

// The two objects are pointed to, not owned, so they must stay alive until kill() drops the
// pointers.
void SiblingLibrary::init(ErrorReporter* errors, Preferences* preferences,
                          std::vector<std::string>& log) {
  errors_ = errors;
  preferences_ = preferences;
  started_ = true;
  log.push_back(name_ + ".INIT");
}

void SiblingLibrary::kill(std::vector<std::string>& log) {
  started_ = false;
  errors_ = nullptr;
  preferences_ = nullptr;
  log.push_back(name_ + ".KILL");
}

SiblingLibraries::SiblingLibraries()
    : libraries_{SiblingLibrary("HVTX1"), SiblingLibrary("HVTXC"), SiblingLibrary("HVTX0"),
                 SiblingLibrary("KWRZ"),  SiblingLibrary("ZR55"),  SiblingLibrary("ZUL55"),
                 SiblingLibrary("GLPX0")} {}

void SiblingLibraries::init(ErrorReporter* errors, Preferences* preferences) {
  for (SiblingLibrary& l : libraries_) l.init(errors, preferences, log_);
}

void SiblingLibraries::kill() {
  for (SiblingLibrary& l : libraries_) l.kill(log_);
}

// Names match exactly, case included; an unknown one throws.
const SiblingLibrary& SiblingLibraries::library(std::string_view name) const {
  for (const SiblingLibrary& l : libraries_) {
    if (l.name() == name) return l;
  }
  throw std::out_of_range("no sibling library " + std::string(name));
}

}  // namespace brnx6
