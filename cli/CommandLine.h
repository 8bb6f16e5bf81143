// What every tavro-cli command shares: its exit statuses, the one-line error
// for input it cannot take, and whole numbers read from the words typed.
#pragma once

#include "notation/Position.h"

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

// Exit statuses of tavro-cli.
inline constexpr int EXIT_OK = 0;
// The work could not be done (a file not written, no audio device), or a
// self-check found the engine and the literal search choosing differently.
inline constexpr int EXIT_FAILED = 1;
inline constexpr int EXIT_USAGE = 2; // bad input: the message says what is accepted

// Writes "tavro-cli: MESSAGE" as one line to `err` and answers EXIT_USAGE.
// The message quotes what was typed (Quoted), so it stays on its line.
int Usage(std::ostream& err, const std::string& message);

// A whole number from `low` to `high` written in plain digits (leading
// zeros allowed; no sign, no spaces, so never below 0); nothing for anything
// else. Every number tavro-cli takes is read this way.
std::optional<int> ParseWholeNumber(std::string_view text, int low, int high);

// A position typed as BOARD SIDE, as move and solve take it.
struct BoardAndSide {
    PositionText position;
    int side; // the side to move: 0 black (X), 1 white (O)
};
// BOARD and SIDE read for `command`, or nothing after the usage line that
// says what was wrong.
std::optional<BoardAndSide> ReadBoardAndSide(const std::string& command, const std::string& board,
                                             const std::string& side, std::ostream& err);
