// brnx6: the command line of the ledger-reporting library.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "host/cli/commands.h"
#include "host/cli/options.h"

namespace {

using brnx6::cli::Command;

// Both usage() and main() read this table, so a command added here is listed and can be run
// without further change. The order is that of the help, whose name column is eight characters
// wide.
constexpr Command kCommands[] = {
    {"report", "run a report of the catalogue with criteria, to a destination",
     &brnx6::cli::runReport},
    {"check", "prove that the company's books agree (\"Cuadre\") before printing them",
     &brnx6::cli::runCheck},
    {"list", "list the reports of the catalogue, or the criteria of one", &brnx6::cli::runList},
    {"import", "write a new company from a plain-text accounting journal", &brnx6::cli::runImport},
    {"gen", "write a demo company into a SQLite file or a PostgreSQL database",
     &brnx6::cli::runGen},
};

// The caller picks the stream: standard output when help was asked for, standard error when it
// accompanies a mistake.
void usage(std::FILE* to) {
  std::fprintf(to,
               "usage: brnx6 COMMAND [OPTIONS]\n"
               "\n"
               "The ledger reports of \"Saldos y Movimientos Contables\" from the command line.\n"
               "\n"
               "Commands:\n");
  for (const Command& c : kCommands) std::fprintf(to, "  %-8s %s\n", c.name, c.summary);
  std::fprintf(
      to,
      "\n"
      "Options:\n"
      "  -h, --help     this text\n"
      "  --version      the version of brnx6\n"
      "\n"
      "Run \"brnx6 COMMAND --help\" for the options of a command. Standard output carries\n"
      "only what a command was asked to show; messages go to standard error.\n"
      "\n"
      "%s",
      brnx6::cli::kExitStatus);
}

// What the program wrote to standard output must have reached it (a full disk, /dev/full, a
// closed pipe): a listing or a summary that was lost is a failure.
// A command that failed has said why already.
int outputChecked(int status) {
  // Cleared so that an old error is not reported as this one. It stays 0 when the flush succeeds
  // but ferror remembers an earlier failed write, and the message then gives no reason.
  errno = 0;
  if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) return status;
  if (status != 0) return status;
  // Saved at once, because the fprintf below may change errno.
  const int error = errno;
  std::fprintf(stderr, "brnx6: cannot write to standard output%s%s\n", error != 0 ? ": " : "",
               error != 0 ? std::strerror(error) : "");
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    usage(stderr);
    return 2;
  }
  const std::string_view name = argv[1];
  if (name == "--help" || name == "-h" || name == "help") {
    usage(stdout);
    return outputChecked(0);
  }
  if (name == "--version") {
    std::printf("brnx6 %s\n", BRNX6_VERSION);
    return outputChecked(0);
  }
  for (const Command& c : kCommands) {
    // The command gets only what follows its name, an empty list when argc is 2. Its status passes
    // through outputChecked, which can turn a 0 into 1.
    if (name == c.name) return outputChecked(c.run(brnx6::cli::Args(argv + 2, argv + argc)));
  }
  std::fprintf(stderr, "brnx6: unknown command \"%s\"\n\n", argv[1]);
  usage(stderr);
  return 2;
}
