// How long `brnx6 gen` takes for a million movement lines, and how large the SQLite file is.
//
//   bench_demo [LINES]   (default 1000000)
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "host/demo/generator.h"
#include "peak_memory.h"

// Generates a demo company into a new SQLite file and times that one call. The file sits in a
// temporary folder named after the process id, so simultaneous runs do not share it. Its size is
// read from disk after the generator returns, and the folder is deleted as the last step. The
// per-line figures divide by the movement lines the summary reports, not by the number asked for.
int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  const long lines = argc > 1 ? std::atol(argv[1]) : 1000000;
  const fs::path folder =
      fs::temp_directory_path() / ("brnx6-bench-demo-" + std::to_string(getpid()));
  fs::create_directories(folder);
  const fs::path file = folder / "demo.db";

  brnx6::demo::GenOptions options;
  options.uri = "sqlite:" + file.string();
  options.lines = lines;
  const auto start = std::chrono::steady_clock::now();
  const brnx6::demo::GenSummary summary = brnx6::demo::generateDemo(options);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Bytes to MiB: 524,288,000 bytes give 500.0. The bytes per line printed below multiply by the
  // same factor to get back to bytes.
  const double megabytes = static_cast<double>(fs::file_size(file)) / (1024.0 * 1024.0);

  std::printf("demo company, --lines %ld, SQLite\n", lines);
  std::printf("  movement lines   %10ld  (%ld vouchers)\n", summary.movementLines,
              summary.vouchers);
  std::printf("  monthly balances %10ld  (%.2f per movement line)\n", summary.balances,
              static_cast<double>(summary.balances) / static_cast<double>(summary.movementLines));
  std::printf("  budget lines     %10ld\n", summary.budgetLines);
  std::printf("  time             %10.1f s   (%.2f us per movement line)\n", seconds,
              seconds * 1e6 / static_cast<double>(summary.movementLines));
  std::printf("  file size        %10.1f MiB (%.0f bytes per movement line)\n", megabytes,
              megabytes * 1024.0 * 1024.0 / static_cast<double>(summary.movementLines));
  std::printf("  peak memory      %10.1f MiB\n", brnx6::bench::peakResidentKiB() / 1024.0);
  fs::remove_all(folder);
  return 0;
}
