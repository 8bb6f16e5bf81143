// The desktop's opener for the how-to-play page: its exit status within the
// wait decides, an opener still running at the end of the wait has started
// the browser, and the address reaches it whole.
#include "framework/posix/DesktopOpener.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

struct Openers : testing::Test {
    fs::path dir;
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tavro-opener-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }
    // An opener script with `body`; $1 is the address.
    std::string Opener(const std::string& name, const std::string& body) {
        const fs::path path = dir / name;
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        fs::permissions(path, fs::perms::owner_all);
        return path.string();
    }
    static std::string Read(const fs::path& path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(Openers, TheExitStatusWithinTheWaitDecides) {
    struct Case {
        const char* body;
        bool opened;
    };
    const Case cases[] = {
        {"exit 0", true},
        {"exit 3", false},     // xdg-open: no program for the address
        {"exit 4", false},     // xdg-open: the program it started failed
        {"kill -9 $$", false}, // ended by a signal: no status at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // The generous wait is never used up: each opener ends at once.
        EXPECT_EQ(OpenWithDesktop(Opener("opener", c.body), "file:///x", 60s, nullptr), c.opened);
    }
}

TEST_F(Openers, AnOpenerThatCannotBeStartedFails) {
    EXPECT_FALSE(OpenWithDesktop((dir / "missing").string(), "file:///x", 60s, nullptr));
    EXPECT_FALSE(OpenWithDesktop("no-such-opener-on-the-path", "file:///x", 60s, nullptr));
}

TEST_F(Openers, TheAddressReachesTheOpenerWhole) {
    const std::string url = "file:///usr/share/doc/tavro/遊び方 \"quoted\" $HOME;.html";
    const fs::path seen = dir / "seen";
    ASSERT_TRUE(OpenWithDesktop(Opener("opener", "printf %s \"$1\" >'" + seen.string() + "'"), url,
                                60s, nullptr));
    EXPECT_EQ(Read(seen), url);
}

TEST_F(Openers, AnOpenerStillRunningAtTheEndOfTheWaitHasStartedTheBrowserAndIsLeftRunning) {
    const fs::path pidFile = dir / "pid";
    int waits = 0;
    EXPECT_TRUE(OpenWithDesktop(Opener("opener", "echo $$ >'" + pidFile.string() + "'.tmp; mv '" +
                                                     pidFile.string() + "'.tmp '" +
                                                     pidFile.string() + "'; exec sleep 600"),
                                "file:///x", 300ms, [&waits] { ++waits; }));
    EXPECT_GT(waits, 0); // the window was kept painted meanwhile
    // The opener goes on (a browser in the foreground keeps it running).
    for (int i = 0; i < 600 && !fs::exists(pidFile); ++i)
        usleep(50'000);
    ASSERT_TRUE(fs::exists(pidFile));
    const pid_t opener = std::stoi(Read(pidFile));
    EXPECT_EQ(kill(opener, 0), 0);
    kill(opener, SIGKILL);
}

} // namespace
