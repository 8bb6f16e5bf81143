#pragma once

#include "cli/CommandLine.h"

#include <ostream>
#include <string>
#include <vector>

// Runs one tavro-cli command line (without the program name), writing its
// answer to `out` and a one-line error to `err`. Returns the exit status
// (EXIT_OK, EXIT_FAILED or EXIT_USAGE).
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
