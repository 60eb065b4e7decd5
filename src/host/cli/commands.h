// The subcommands of the brnx6 command line, one file each.
#pragma once

#include <string_view>
#include <vector>

namespace brnx6::cli {

using Args = std::vector<std::string_view>;

struct Command {
  const char* name;
  const char* summary;           // one line for "brnx6 --help"
  int (*run)(const Args& args);  // the arguments after the subcommand's name; the exit status
};

// `brnx6 gen`: the demo company.
int runGen(const Args& args);

// `brnx6 report`: a report of the catalogue, headless.
int runReport(const Args& args);

// `brnx6 list`: the reports of the catalogue and the criteria of one.
int runList(const Args& args);

// `brnx6 import`: a new company from a plain-text journal.
int runImport(const Args& args);

// `brnx6 check`: "Cuadre", the proof that the company's books agree.
int runCheck(const Args& args);

}  // namespace brnx6::cli
