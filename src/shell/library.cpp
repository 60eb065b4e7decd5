/*
 * Switches between the library's own error and preference objects and the host's: INIT adopts and
 * starts the siblings, KILL stops them and reverts.
 */
#include "shell/library.h"

namespace brnx6 {

Library::Library(UserInterface& ui, std::filesystem::path iniFile)
    : ui_(ui),
      ownErrors_(ui),
      ownPreferences_(std::move(iniFile)),
      errors_(&ownErrors_),
      preferences_(&ownPreferences_) {}

void Library::INIT(ErrorReporter* errors, Preferences* preferences) {
  if (initialised_) return;
  initialised_ = true;
  if (errors != nullptr) errors_ = errors;
  if (preferences != nullptr) preferences_ = preferences;
  siblings_.setTableErrors(errors_);
  siblings_.init(errors_, preferences_);
}

// The siblings stop before the pointers revert, since they may hold the host's objects.
void Library::KILL() {
  if (killed_) return;
  killed_ = true;
  siblings_.kill();
  siblings_.setTableErrors(nullptr);
  errors_ = &ownErrors_;
  preferences_ = &ownPreferences_;
}

}  // namespace brnx6
