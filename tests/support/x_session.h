// A throw-away X display for tests that drive the programs as a user does: Xvfb on a free display
// number, the window manager openbox on it, and the programs started on it. Keys and clicks go
// through the display with xdotool, pictures come from it with ImageMagick's import; nothing
// calls a widget.
//
// Every process started here dies with the test: the objects stop them when they go, and each one
// is told to die with the test program should that be killed first.
#pragma once

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/child_process.h"

namespace brnx6::testing {

// A window's place and size on the screen, its frame left out.
struct WindowBox {
  int x = 0, y = 0, width = 0, height = 0;
};

class XSession {
 public:
  // The programs a session needs; the first one missing, or empty.
  static std::string missingProgram() {
    for (const char* p : {"Xvfb", "openbox", "xdotool", "xprop", "import", "timeout"}) {
      if (!onPath(p)) return p;
    }
    return {};
  }

  // Starts the display (`width` × `height`) and its window manager, writing their logs into
  // `folder`. False, with the reason in `why`, when either does not come up.
  bool start(const std::filesystem::path& folder, int width, int height, std::string& why) {
    folder_ = folder;
    int fds[2];
    if (::pipe(fds) != 0) {
      why = "no pipe for Xvfb";
      return false;
    }
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    if (!xvfb_.start({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen,
                      "-nolisten", "tcp", "-dpi", "96"},
                     folder, folder / "xvfb.log", fds[1])) {
      why = "Xvfb cannot be started";
      return false;
    }
    ::close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    while (::poll(&p, 1, 10000) > 0) {
      char c = 0;
      if (::read(fds[0], &c, 1) != 1 || c == '\n') break;
      number += c;
    }
    ::close(fds[0]);
    if (number.empty()) {
      why = "Xvfb did not start a display (see " + (folder / "xvfb.log").string() + ")";
      return false;
    }
    display_ = ":" + number;
    if (!openbox_.start({"env", "DISPLAY=" + display_, "openbox", "--sm-disable"}, folder,
                        folder / "openbox.log")) {
      why = "openbox cannot be started";
      return false;
    }
    // The window manager is up once it has named itself on the root window.
    for (int i = 0; i < 100; ++i) {
      if (onDisplay("xprop -root _NET_SUPPORTING_WM_CHECK").out.find("window id") !=
          std::string::npos) {
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    why = "openbox did not take the display";
    return false;
  }

  // The display's name (":3"), which the programs started on it get as DISPLAY; the test
  // program's own environment is left alone.
  const std::string& display() const { return display_; }

  // A command line run on the display.
  Outcome onDisplay(const std::string& command) const {
    return runCommand("DISPLAY='" + display_ + "' " + command);
  }

  // xdotool with these arguments, given at most `seconds`.
  Outcome xdotool(const std::string& arguments, int seconds = 20) const {
    return onDisplay("timeout " + std::to_string(seconds) + " xdotool " + arguments);
  }

  // The window whose whole name is `name` once it is on the screen; 0 when it does not come
  // within `seconds`.
  unsigned long waitForWindow(const std::string& name, int seconds = 20) const {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (true) {
      if (const auto found = search(name); found && *found != 0) return *found;
      if (std::chrono::steady_clock::now() >= until) return 0;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }

  // Whether a window of that name is on the screen now.
  bool shows(const std::string& name) const {
    for (int attempt = 0; attempt < 20; ++attempt) {
      if (const auto found = search(name)) return *found != 0;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
  }

  // True once no window of that name is on the screen, within `seconds`.
  bool waitUntilGone(const std::string& name, int seconds = 20) const {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (shows(name)) {
      if (std::chrono::steady_clock::now() >= until) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
  }

  WindowBox box(unsigned long window) const {
    const Outcome o = xdotool("getwindowgeometry --shell " + std::to_string(window));
    WindowBox b;
    auto value = [&o](const char* key) {
      const std::size_t at = o.out.find(std::string(key) + "=");
      return at == std::string::npos ? -1 : std::atoi(o.out.c_str() + at + std::strlen(key) + 1);
    };
    b.x = value("X");
    b.y = value("Y");
    b.width = value("WIDTH");
    b.height = value("HEIGHT");
    return b;
  }

  // Brings the window to the front with the keyboard's focus.
  bool activate(unsigned long window) const {
    return xdotool("windowactivate --sync " + std::to_string(window)).status == 0;
  }

  // A click at a point of the window given as fractions of its width and height, so that it
  // lands on the same control whatever the font makes of the window's size.
  bool click(unsigned long window, double across, double down) const {
    const WindowBox b = box(window);
    const int x = static_cast<int>(b.width * across);
    const int y = static_cast<int>(b.height * down);
    return xdotool("mousemove --sync --window " + std::to_string(window) + " " + std::to_string(x) +
                   " " + std::to_string(y) + " click 1")
               .status == 0;
  }

  // Gives the window a new size, as dragging its corner does.
  bool resize(unsigned long window, int width, int height) const {
    return xdotool("windowsize --sync " + std::to_string(window) + " " + std::to_string(width) +
                   " " + std::to_string(height))
               .status == 0;
  }

  // The pointer to a point of the window, in pixels from its top left corner.
  bool pointAt(unsigned long window, int x, int y) const {
    return xdotool("mousemove --sync --window " + std::to_string(window) + " " + std::to_string(x) +
                   " " + std::to_string(y))
               .status == 0;
  }

  // A double-click where the pointer is.
  bool doubleClick() const { return xdotool("click --repeat 2 --delay 80 1").status == 0; }

  // Keys pressed on the window in front ("Tab", "ctrl+a", "Return").
  bool key(const std::string& keys) const { return xdotool("key --delay 60 " + keys).status == 0; }

  // Text typed into the window in front.
  bool type(const std::string& text) const {
    return xdotool("type --delay 30 '" + quoted(text) + "'").status == 0;
  }

  // The window as a PNG image in memory; empty when it cannot be read.
  std::string picture(unsigned long window) const {
    return onDisplay("import -window " + std::to_string(window) + " png:- 2>/dev/null").out;
  }

  // The whole screen into a PNG file.
  bool screenshot(const std::filesystem::path& png) const {
    return onDisplay("import -window root '" + png.string() + "'").status == 0;
  }

 private:
  // The first window on the screen whose whole name is `name`, 0 for none; nothing when the
  // display could not answer, as when a window went away while xdotool looked at it.
  std::optional<unsigned long> search(const std::string& name) const {
    const Outcome o = xdotool("search --onlyvisible --name '^" + quoted(name) + "$'", 5);
    if (o.out.find("X Error") != std::string::npos) return std::nullopt;
    if (o.status == 1 && o.out.empty()) return 0;
    if (o.status != 0) return std::nullopt;
    return std::strtoul(o.out.c_str(), nullptr, 10);
  }

  // A text inside single quotes of the shell.
  static std::string quoted(const std::string& text) {
    std::string q;
    for (char c : text) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q;
  }

  std::filesystem::path folder_;
  std::string display_;
  // Stopped in the reverse order: the window manager before the display.
  Child xvfb_;
  Child openbox_;
};

}  // namespace brnx6::testing
