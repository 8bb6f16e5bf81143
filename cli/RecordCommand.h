#pragma once

#include <ostream>
#include <string>
#include <vector>

// record RECORD...: the position a game record leads to, as the game itself
// would reach it on a paste, written as "BOARD SIDE". The words are read as
// one record, spaces between them ignored. A record that cannot be read, or
// with a move the rules refuse, gets a one-line error naming the character or
// the move, and status 2.
int RecordCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
