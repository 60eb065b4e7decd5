// The library's entry and exit, and the objects that live from load to unload: the
// error-reporting object and the preferences store the library works with, and the sibling
// libraries it starts.
//
// When it is created (the library is loaded) it makes its own error-reporting object and its own
// preferences store on "brnx6.INI" current. The host then calls INIT, which adopts the host's
// objects where given, hands the error-reporting object to the shared data library's tables and
// starts the sibling libraries; KILL stops them at the end. Each acts once per load.
#pragma once

#include <filesystem>

#include "runtime/ui.h"
#include "shell/errors.h"
#include "shell/preferences.h"
#include "shell/siblings.h"

namespace brnx6 {

class Library {
 public:
  // `iniFile` is the own preferences store's file; "brnx6.INI" in the working folder unless a
  // caller (a test, a batch run) names another.
  explicit Library(UserInterface& ui, std::filesystem::path iniFile = "brnx6.INI");
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  // The first call adopts the objects that are not null and starts the sibling libraries with
  // the current objects; later calls do nothing. The host keeps its objects alive until KILL.
  void INIT(ErrorReporter* errors, Preferences* preferences);

  // The first call stops the sibling libraries and goes back to the library's own objects, so
  // nothing is left pointing at objects the host frees at its end; later calls do nothing.
  void KILL();

  bool initialised() const { return initialised_; }
  bool killed() const { return killed_; }

  // The current objects.
  ErrorReporter& errors() { return *errors_; }
  Preferences& preferences() { return *preferences_; }

  // The library's own objects, current until the host hands its own.
  ErrorReporter& ownErrors() { return ownErrors_; }
  IniFile& ownPreferences() { return ownPreferences_; }

  // The user interface the library's own objects and the shell talk through.
  UserInterface& ui() { return ui_; }

  SiblingLibraries& siblings() { return siblings_; }
  const SiblingLibraries& siblings() const { return siblings_; }

 private:
  UserInterface& ui_;
  ErrorReporter ownErrors_;
  IniFile ownPreferences_;
  ErrorReporter* errors_;
  Preferences* preferences_;
  SiblingLibraries siblings_;
  bool initialised_ = false;
  bool killed_ = false;
};

}  // namespace brnx6
