// tavro-cli clips and say: the clips as files a player can open, and the
// sound check, on SDL's dummy driver (no sound card needed).
#include "cli/Commands.h"
#include "framework/Resources.h"
#include "framework/Utf8Path.h"
#include "tests/support/CliRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// A fresh, empty directory for one test, removed afterwards.
class ScratchDir {
public:
    explicit ScratchDir(const std::string& name)
        : m_path(fs::path(testing::TempDir()) / ("tavro_" + name)) {
        fs::remove_all(m_path);
        fs::create_directories(m_path);
    }
    ~ScratchDir() { fs::remove_all(m_path); }
    const fs::path& Path() const { return m_path; }

private:
    fs::path m_path;
};

#ifndef _WIN32
// Sets the SDL audio driver for the commands run while it lives.
class AudioDriver {
public:
    explicit AudioDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }
    ~AudioDriver() { unsetenv("SDL_AUDIODRIVER"); }
};
#endif

// Into a folder that is not there yet: every resource as it is, and the
// manifest naming what each says.
TEST(CliClips, ExportMakesItsFolderAndWritesEveryResourceAsItIsWithItsManifest) {
    const ScratchDir dir("clips_export");
    const fs::path target = dir.Path() / "new" / "clips";
    const CliRun run = RunWith({"clips", "export", Utf8FromPath(target)});
    ASSERT_EQ(run.status, EXIT_OK) << run.err;
    EXPECT_EQ(run.err, "");
    const std::size_t count = WaveResources().size();
    ASSERT_EQ(count, 466u);
    EXPECT_EQ(run.out.rfind(std::to_string(count) + " clips written", 0), 0u) << run.out;

    EXPECT_EQ(std::distance(fs::directory_iterator(target), fs::directory_iterator()),
              static_cast<std::ptrdiff_t>(count + 1));
    for (const WaveResource& clip : WaveResources()) {
        std::ifstream file(target / (std::to_string(clip.id) + ".wav"), std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                              std::istreambuf_iterator<char>());
        EXPECT_TRUE(std::ranges::equal(bytes, clip.image)) << clip.id << ".wav";
    }

    std::ifstream manifest(target / "clips.tsv", std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(manifest, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), count);
    EXPECT_EQ(lines[0], "200\t（エラー音）");
    EXPECT_EQ(lines[1], "201\tくろ");
    EXPECT_EQ(lines[38], "238\tしろ");
    EXPECT_EQ(lines[51], "251\tイー");
    EXPECT_EQ(lines[90], "290\tエイチ");
    EXPECT_EQ(lines[91], "291\tパス");
    EXPECT_EQ(lines[91 + 7 + 35], "333\tさんじゅうご");
    EXPECT_EQ(lines[450], "650\tろくじゅうよん");
    EXPECT_EQ(lines[451], "651\tヒント");
    EXPECT_EQ(lines[465], "665\tやり直し");
}

TEST(CliClips, BadArgumentsAndUnwritableDirectories) {
    const ScratchDir dir("clips_errors");
    const std::string file = Utf8FromPath(dir.Path() / "file");
    std::ofstream(PathFromUtf8(file)) << "not a directory";
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* mentions;
    };
    const Case kCases[] = {
        {{"clips"}, EXIT_USAGE, "export DIR"},
        {{"clips", "export"}, EXIT_USAGE, "export DIR"},
        {{"clips", "import", Utf8FromPath(dir.Path())}, EXIT_USAGE, "export DIR"},
        {{"clips", "export", file}, EXIT_USAGE, "not a directory"},
        {{"clips", "export", file + "/below"}, EXIT_FAILED, "cannot make the directory"},
    };
    std::vector<Case> cases(std::begin(kCases), std::end(kCases));
#ifndef _WIN32
    cases.push_back({{"clips", "export", "/proc"}, EXIT_FAILED, "cannot write '/proc/200.wav'"});
#endif
    for (const Case& c : cases) {
        const CliRun run = RunWith(c.args);
        EXPECT_EQ(run.status, c.status) << c.args.back();
        EXPECT_EQ(run.out, "") << c.args.back();
        EXPECT_NE(run.err.find(c.mentions), std::string::npos) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
}

#ifndef _WIN32
TEST(CliSay, PlaysTheAnnouncementAndNamesItsClips) {
    const AudioDriver dummy("dummy");
    struct Case {
        std::vector<std::string> args;
        const char* clips;
    };
    const Case cases[] = {
        {{"say", "E4", "black"}, "237 251 242"},
        {{"say", "d5"}, "250 243"},
        {{"say", "--volume", "4", "h8", "WHITE"}, "274 290 282"},
        {{"say", "error"}, "200"},
    };
    for (const Case& c : cases) {
        const CliRun run = RunWith(c.args);
        EXPECT_EQ(run.status, EXIT_OK) << run.err;
        EXPECT_EQ(run.out, std::string("clips: ") + c.clips + "\naudio: SDL dummy\n");
        EXPECT_EQ(run.err, "");
    }
}

TEST(CliSay, SaysWhenThereIsNoAudioDevice) {
    const AudioDriver none("no-such-driver");
    const CliRun run = RunWith({"say", "E4", "white"});
    EXPECT_EQ(run.status, EXIT_FAILED);
    EXPECT_EQ(run.out.rfind("clips: 238 251 242\naudio: none (no audio device (SDL: ", 0), 0u)
        << run.out;
    EXPECT_NE(run.out.find("nothing was heard"), std::string::npos) << run.out;
}

#else
// The suite's Wine prefix has no audio driver: the sound check names the
// clips it would play and says in one line why nothing was heard.
TEST(CliSay, SaysWhenThereIsNoAudioDevice) {
    const CliRun run = RunWith({"say", "E4", "white"});
    EXPECT_EQ(run.status, EXIT_FAILED);
    EXPECT_EQ(run.out.rfind("clips: 238 251 242\naudio: none (no audio device (", 0), 0u)
        << run.out;
    EXPECT_NE(run.out.find("); nothing was heard\n"), std::string::npos) << run.out;
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 2) << run.out;
    EXPECT_EQ(run.err, "");
}
#endif

TEST(CliSay, BadArgumentsSayWhatIsAccepted) {
    const std::vector<std::string> cases[] = {
        {"say"},
        {"say", "Z9"},
        {"say", "E9"},
        {"say", "E4", "purple"},
        {"say", "E4", "black", "white"},
        {"say", "black", "E4"},
        {"say", "error", "E4"},
        {"say", "error", "black"},
        {"say", "E4", "--volume", "5"},
        {"say", "E4", "--volume"},
    };
    for (const std::vector<std::string>& args : cases) {
        const CliRun run = RunWith(args);
        EXPECT_EQ(run.status, EXIT_USAGE) << args.back();
        EXPECT_EQ(run.out, "") << args.back();
        EXPECT_NE(run.err.find("expected"), std::string::npos) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
}

} // namespace
