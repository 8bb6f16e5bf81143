// tavro-cli's exact solver: `solve BOARD SIDE`, and `bench --endgame`, which
// times it on the FFO endgame positions.
#pragma once

#include <ostream>
#include <string>
#include <vector>

// solve BOARD SIDE: the best move and the exact final stone difference, then
// the time and the nodes. Returns the exit status.
int SolveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// bench --endgame [NUMBER...]: solves FFO positions (by default #40 to #59),
// one line each, and a summary. Returns 0, 1 when a score or move is not the
// published one, 2 for bad arguments.
int EndgameBenchCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
