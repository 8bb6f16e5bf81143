#include "framework/qt/Application.h"

#include "framework/App.h"
#include "framework/Busy.h"
#include "framework/Sound.h"
#include "framework/qt/Icons.h"
#include "framework/qt/MenuKeyStyle.h"
#include "framework/qt/PlaybackInputWatch.h"
#include "framework/qt/QtWindowSystem.h"
#include "res/ResourceIds.h"

#include <QApplication>
#include <QEventLoop>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <string>
#include <string_view>

namespace {

// QGuiApplication's and QApplication's own options.
constexpr ToolkitOption kQtOptions[] = {
    {"platform", true},        {"platformpluginpath", true},
    {"platformtheme", true},   {"plugin", true},
    {"qwindowgeometry", true}, {"qwindowicon", true},
    {"qwindowtitle", true},    {"reverse", false},
    {"session", true},         {"display", true},
    {"geometry", true},        {"name", true},
    {"title", true},           {"visual", true},
    {"nograb", false},         {"dograb", false},
    {"sync", false},           {"style", true},
    {"stylesheet", true},      {"widgetcount", false},
    {"qmljsdebugger", true},
};

// Qt reports a display it cannot open over several lines and then aborts;
// while the application object is being made, this handler keeps the
// warnings back and turns the fatal report into one line and a clean exit.
std::string g_firstWarning;

void StartupMessageHandler(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtFatalMsg) {
        if (g_firstWarning.empty())
            g_firstWarning = message.toStdString();
        return;
    }
    // The first warning names the cause; the later ones its consequences.
    const std::string reason = g_firstWarning.empty() ? message.toStdString() : g_firstWarning;
    std::fprintf(stderr, "tavro: cannot open a window: %s\n", reason.c_str());
    std::_Exit(1);
}

bool IsSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

// Whether Qt's option -NAME (or --NAME) is among the arguments.
bool HasQtOption(int argc, char** argv, std::string_view name) {
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        if (argument == "--")
            return false;
        if (argument.starts_with("--"))
            argument.remove_prefix(1);
        if (argument.starts_with('-') && argument.substr(1) == name)
            return true;
    }
    return false;
}

bool NoDisplayAtAll(int argc, char** argv) {
    // A platform or an X display chosen by the user is Qt's to judge.
    if (IsSet("QT_QPA_PLATFORM") || HasQtOption(argc, argv, "platform") ||
        HasQtOption(argc, argv, "display"))
        return false;
    return !IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY");
}

// The program's texts are UTF-8, and so is everything Qt hands the window
// system, but Xlib writes the legacy window title (WM_NAME, which older
// window managers, task bars and tools read) in the character type of the C
// locale: under "C" or POSIX, as on a minimal install with no LANG, the
// Japanese title would reach them garbled. So the character type is made
// UTF-8 whatever the environment says; the other categories stay the user's.
void UseUtf8CharacterType() {
    const char* codeset = nl_langinfo(CODESET);
    if (codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0)
        return;
    if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr)
        std::setlocale(LC_CTYPE, "C.utf8");
}

} // namespace

std::span<const ToolkitOption> QtToolkitOptions() {
    return kQtOptions;
}

int RunApplication(int argc, char** argv, CWinApp& app) {
    if (NoDisplayAtAll(argc, argv)) {
        std::fprintf(stderr, "tavro: no display to show the board on (neither DISPLAY nor "
                             "WAYLAND_DISPLAY is set); start Tavro from a desktop session\n");
        return 1;
    }

    const QtMessageHandler previous = qInstallMessageHandler(StartupMessageHandler);
    QApplication qtApp(argc, argv); // sets the locale from the environment
    qInstallMessageHandler(previous);
    UseUtf8CharacterType();

    // The program speaks Japanese; so do the buttons of its message boxes.
    QApplication::setStyle(new MenuKeyStyle);
    QApplication::setWindowIcon(IconFromResource(IDR_MAINFRAME));
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.tavro.Tavro"));

    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

    QtWindowSystem windows;
    SetWindowSystem(&windows);
    // While a clip plays the window repaints and answers the desktop, and
    // keys and clicks wait their turn; when the player lets input cut speech
    // short, a key or a click on the board stops the clip.
    PlaybackInputWatch inputWatch;
    SetPlaybackWaitHook(&PlaybackInputWatch::Wait);
    // While the computer thinks at length the window repaints; input waits.
    SetBusyWaitHook([] { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });

    const int status = app.Run(&QApplication::exec);

    SetBusyWaitHook(nullptr);
    SetPlaybackWaitHook(nullptr);
    SetWindowSystem(nullptr);
    return status;
}
