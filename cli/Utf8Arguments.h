// The words typed after tavro-cli's name, in UTF-8 as the program keeps its
// texts (file names included).
#pragma once

#include <string>
#include <vector>

// On Linux, argv as it came. On Windows, argv is in the ANSI code page,
// where a Japanese folder name need not survive, so the words are read again
// from the wide command line; the console is also set to show the UTF-8
// that tavro-cli writes.
std::vector<std::string> Utf8Arguments(int argc, char** argv);
