// Peak resident memory of the running process, as the kernel counts it (VmHWM).
#pragma once

#include <fstream>
#include <string>

namespace brnx6::bench {

// Kibibytes, or -1 where /proc is not available.
inline long peakResidentKiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

// Starts counting the peak resident memory afresh, from what the process holds now.
inline void resetPeak() {
  std::ofstream("/proc/self/clear_refs") << "5";
}

}  // namespace brnx6::bench
