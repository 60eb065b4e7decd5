// The preferences store: small settings kept between calls and between runs of the program, in
// sections named after the procedure that owns them ("Brnx6:WinClaMCH"). The shell keeps each
// window's position and size there.
//
// The host may hand the library a store of its own (`INIT`); until it does, the library keeps its
// own INI file, "brnx6.INI".
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/textfile.h"

namespace brnx6 {

class Preferences {
 public:
  virtual ~Preferences() = default;

  // The value stored under the section and key, or nothing when there is none. Section and key
  // names are compared without regard to case.
  virtual std::optional<std::string> fetch(std::string_view section,
                                           std::string_view key) const = 0;

  // Stores a value; failures are returned with a message that names the store.
  virtual FileStatus update(std::string_view section, std::string_view key,
                            std::string_view value) = 0;
};

// An INI file: "[section]" lines, each followed by its "key=value" lines.
//
// Every read looks at the file as it is now and every update reads it, changes the one value and
// writes it back, so that two library instances (or two programs) sharing the file see each
// other's values and never undo each other's other entries. The new file is written under a
// temporary name in the same folder and renamed over the old one, so an interrupted write never
// leaves a truncated file. Lines the store does not understand (comments, blank lines) are kept.
class IniFile : public Preferences {
 public:
  explicit IniFile(std::filesystem::path path) : path_(std::move(path)) {}

  const std::filesystem::path& path() const { return path_; }

  std::optional<std::string> fetch(std::string_view section, std::string_view key) const override;

  // Refuses names and values that the file could not hold as given: a line break anywhere, a "]"
  // in a section name, a "=" in a key, a key that starts with "[" or ";" or is blank.
  FileStatus update(std::string_view section, std::string_view key,
                    std::string_view value) override;

 private:
  std::filesystem::path path_;
};

// A window's place on the screen, in the units of the window system.
struct WindowGeometry {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const WindowGeometry&, const WindowGeometry&) = default;
};

// A window's position and size under the procedure's name; nothing when none was stored or the
// stored values are not four whole numbers with a positive width and height.
std::optional<WindowGeometry> fetchWindowGeometry(const Preferences& store,
                                                  std::string_view procedure);
FileStatus storeWindowGeometry(Preferences& store, std::string_view procedure,
                               const WindowGeometry& geometry);

}  // namespace brnx6
