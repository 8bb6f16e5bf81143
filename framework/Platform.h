#pragma once

#include <filesystem>
#include <string_view>

// What the framework asks of the operating system about the running
// program itself. Each platform has its own file that answers (the POSIX
// one in framework/posix/, which the Qt backend runs on); everything else
// the framework needs of the desktop goes through the window system
// (WindowSystem.h). These hold with or without a window system, for the
// program and for tools and tests alike.

// The name the program was started by ("tavro"), which begins the lines it
// writes on stderr, as command-line tools begin theirs.
std::string_view ProgramInvocationName();

// The folder of the running executable; empty when it cannot be told.
std::filesystem::path ProgramFolder();

// 0 when `file` opens for reading and is not a folder, else why not, as an
// errno value (ENOENT, EISDIR, EACCES...). Reads nothing, and does not wait
// for a writer when `file` is a named pipe.
int FileOpenError(const std::filesystem::path& file);
