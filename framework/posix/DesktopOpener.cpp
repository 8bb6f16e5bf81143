#include "framework/posix/DesktopOpener.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The slice of the wait after which `whileWaiting` runs again.
constexpr int kSliceMs = 20;

// Runs the opener and writes its exit status, as text, to descriptor 3.
constexpr char kReporter[] = "\"$0\" \"$1\"; echo $? >&3";

void CloseQuietly(int fd) {
    while (close(fd) != 0 && errno == EINTR) {
    }
}

} // namespace

bool OpenWithDesktop(const std::string& opener, const std::string& url,
                     std::chrono::milliseconds bound, const std::function<void()>& whileWaiting) {
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0)
        return false;
    // Everything the child needs is made before the fork: after it, only
    // calls that are safe in a copy of a process with threads.
    const char* const argv[] = {"/bin/sh", "-c", kReporter, opener.c_str(), url.c_str(), nullptr};
    const pid_t child = fork();
    if (child < 0) {
        CloseQuietly(report[0]);
        CloseQuietly(report[1]);
        return false;
    }
    if (child == 0) {
        // The child starts the reporter in a session of its own and ends at
        // once, so the reporter is nobody's to wait for.
        setsid();
        const pid_t reporter = fork();
        if (reporter == 0) {
            if (dup2(report[1], 3) == 3)
                execv(argv[0], const_cast<char* const*>(argv));
            _exit(127);
        }
        _exit(reporter < 0 ? 1 : 0);
    }
    CloseQuietly(report[1]);
    int childStatus = 0;
    while (waitpid(child, &childStatus, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(childStatus) || WEXITSTATUS(childStatus) != 0) {
        CloseQuietly(report[0]);
        return false;
    }

    const auto deadline = std::chrono::steady_clock::now() + bound;
    std::string status;
    bool ended = false;
    while (!ended) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        pollfd readable{report[0], POLLIN, 0};
        const int ready =
            poll(&readable, 1, static_cast<int>(std::min<long>(left.count(), kSliceMs)));
        if (ready > 0) {
            char bytes[16];
            const ssize_t got = read(report[0], bytes, sizeof bytes);
            if (got > 0)
                status.append(bytes, static_cast<std::size_t>(got));
            else if (got == 0 || errno != EINTR)
                ended = true; // the reporter has finished (or is gone)
        } else if (ready < 0 && errno != EINTR) {
            break;
        }
        if (!ended && whileWaiting)
            whileWaiting();
    }
    CloseQuietly(report[0]);
    if (!ended)
        return true; // still running at the bound: the browser is up
    // "0\n" is success; anything else (another status, none at all) is not.
    return status == "0\n";
}
