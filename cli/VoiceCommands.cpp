// tavro-cli clips and say: the voice clips as files, and the sound check a
// player runs when the game is silent.
#include "cli/VoiceCommands.h"

#include "app/MainFrame.h"
#include "cli/CommandLine.h"
#include "cli/SoundModule.h"
#include "framework/Resources.h"
#include "framework/Utf8Path.h"
#include "notation/Quote.h"
#include "res/VoiceWords.h"
#include "view/TavroView.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

namespace {

using Args = std::vector<std::string>;

std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// What `say` is asked to speak.
struct SayRequest {
    bool error = false;
    Stone stone = EMPTY;
    int col = 0;
    int row = 0;
    int volume = 2;
};

constexpr const char* kSayAccepted =
    "expected SQUARE [black|white] [--volume 0..4], e.g. 'say E4 black', or 'say error'";

// The request, or nothing after writing the error line. The square (or
// "error") comes first among the words; --volume may stand anywhere.
std::optional<SayRequest> ParseSay(const Args& args, std::ostream& err) {
    SayRequest request;
    int words = 0;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string word = Lower(args[i]);
        if (word == "--volume") {
            const std::string level = i + 1 < args.size() ? args[++i] : "";
            const std::optional<int> volume = ParseWholeNumber(level, 0, 4);
            if (!volume) {
                Usage(err, "say: volume " + Quoted(level) + " is not allowed; expected 0 to 4");
                return std::nullopt;
            }
            request.volume = *volume;
            continue;
        }
        const bool isSquare = word.size() == 2 && word[0] >= 'a' && word[0] <= 'h' &&
                              word[1] >= '1' && word[1] <= '8';
        const bool isStone = word == "black" || word == "white";
        if (words == 0 && word == "error") {
            request.error = true;
        } else if (words == 0 && isSquare) {
            request.col = word[0] - 'a';
            request.row = word[1] - '1';
        } else if (words == 1 && !request.error && isStone) {
            request.stone = word == "black" ? BLACK : WHITE;
        } else {
            Usage(err, "say: " + Quoted(args[i]) + " is not allowed; " + kSayAccepted);
            return std::nullopt;
        }
        ++words;
    }
    if (words == 0) {
        Usage(err, std::string("say: nothing to say; ") + kSayAccepted);
        return std::nullopt;
    }
    return request;
}

// Passes each clip on to the output (when there is one) and notes its
// resource id.
class NotingOutput final : public SoundOutput {
public:
    explicit NotingOutput(SoundOutput* output) : m_output(output) {}
    void PlaySync(WaveImage image) override {
        const std::optional<int> id = WaveResourceId(image);
        if (!m_heard.empty())
            m_heard += ' ';
        m_heard += id ? std::to_string(*id) : std::string("?");
        if (m_output != nullptr)
            m_output->PlaySync(image);
    }
    void WaitUntilHeard() override {
        if (m_output != nullptr)
            m_output->WaitUntilHeard();
    }
    void Stop() override {
        if (m_output != nullptr)
            m_output->Stop();
    }
    const std::string& Heard() const { return m_heard; }

private:
    SoundOutput* m_output;
    std::string m_heard;
};

} // namespace

// Every clip as ID.wav, and the manifest clips.tsv: one line per clip, its
// id, a tab and what it says. The folder is made when it is not there.
int ClipsCommand(const Args& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 2 || args[0] != "export")
        return Usage(err, "clips takes 2 arguments: export DIR (see --help)");
    const std::filesystem::path dir = PathFromUtf8(args[1]);
    std::error_code error;
    if (std::filesystem::exists(dir, error) && !std::filesystem::is_directory(dir, error))
        return Usage(err, "clips export: " + Quoted(args[1]) +
                              " is not a directory; expected a directory (made when missing) "
                              "to write the clips and clips.tsv into");
    if (!std::filesystem::create_directories(dir, error) && error) {
        err << "tavro-cli: clips export: cannot make the directory " << Quoted(Utf8FromPath(dir))
            << ": " << error.message() << "\n";
        return EXIT_FAILED;
    }
    const auto cannotWrite = [&err](const std::filesystem::path& file) {
        err << "tavro-cli: clips export: cannot write " << Quoted(Utf8FromPath(file)) << ": "
            << std::strerror(errno) << "\n";
        return EXIT_FAILED;
    };
    std::string manifest;
    int written = 0;
    for (const WaveResource& clip : WaveResources()) {
        const std::filesystem::path file = dir / (std::to_string(clip.id) + ".wav");
        std::ofstream stream(file, std::ios::binary | std::ios::trunc);
        stream.write(reinterpret_cast<const char*>(clip.image.data()),
                     static_cast<std::streamsize>(clip.image.size()));
        if (!stream.flush())
            return cannotWrite(file);
        const char* words = ClipWords(clip.id);
        manifest += std::to_string(clip.id) + '\t' + (words != nullptr ? words : "") + '\n';
        ++written;
    }
    const std::filesystem::path manifestFile = dir / "clips.tsv";
    std::ofstream stream(manifestFile, std::ios::binary | std::ios::trunc);
    stream << manifest;
    if (!stream.flush())
        return cannotWrite(manifestFile);
    out << written << " clips written to " << Utf8FromPath(dir) << ": "
        << WaveResources().front().id << ".wav .. " << WaveResources().back().id
        << ".wav, and clips.tsv\n";
    return EXIT_OK;
}

int SayCommand(const Args& args, std::ostream& out, std::ostream& err) {
    const std::optional<SayRequest> request = ParseSay(args, err);
    if (!request)
        return EXIT_USAGE;

    const DesktopSound sound = OpenSoundModule();
    NotingOutput noting(sound.output.get());
    SoundOutput* const previous = CurrentSoundOutput();
    SetSoundOutput(&noting);
    {
        CMainFrame frame;
        CTavroView view;
        view.m_volume = request->volume;
        if (request->error)
            view.PlayErrorClip();
        else
            view.SpeakSquare(2, request->stone, request->col, request->row);
        WaitForPlayback();
    }
    SetSoundOutput(previous);

    out << "clips: " << noting.Heard() << "\n";
    if (!sound.problem.empty() || sound.output == nullptr) {
        out << "audio: "
            << (sound.problem.empty() ? sound.description : "none (" + sound.problem + ")")
            << "; nothing was heard\n";
        return EXIT_FAILED;
    }
    out << "audio: " << sound.description << "\n";
    return EXIT_OK;
}
