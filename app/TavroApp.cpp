#include "app/TavroApp.h"

#include "app/AboutDlg.h"
#include "app/MainFrame.h"
#include "app/TavroDoc.h"
#include "framework/CommandMap.h"
#include "framework/MessageBox.h"
#include "res/CommandIds.h"
#include "res/ResourceIds.h"
#include "view/TavroView.h"

#include <cstdio>
#include <string>

namespace {

// Where the profile settings are kept: under this organisation, then the
// application's name.
constexpr char kRegistryKey[] = "アプリケーション ウィザードで生成されたローカル アプリケーション";

// The title for the level the program starts at, normal.
constexpr char kInitialTitle[] = "タヴロ - レベル：普通";

// Said at start-up when no voice can be heard; the reason follows.
constexpr char kNoSoundText[] = "音声を再生できません。このゲームは音声なしで続きます。\n\n";

// The board view's window text: what a screen reader calls the board.
constexpr char kBoardName[] = "盤";

const CommandEntry<CTavroApp> kCommands[] = {
    {ID_APP_ABOUT, &CTavroApp::OnAppAbout},
};

} // namespace

CTavroApp::~CTavroApp() {
    if (m_sound.output && CurrentSoundOutput() == m_sound.output.get())
        SetSoundOutput(nullptr);
}

bool CTavroApp::InitInstance() {
    if (!CWinApp::InitInstance())
        return false;
    SetRegistryKey(kRegistryKey);
    LoadStdProfileSettings(4);

    AddDocTemplate(std::make_unique<CSingleDocTemplate>(IDR_MAINFRAME, &CreateDocument<CTavroDoc>,
                                                        &CreateFrame<CMainFrame>,
                                                        &CreateView<CTavroView>));

    CCommandLineInfo commandLine;
    ParseCommandLine(commandLine);
    if (!ProcessShellCommand(commandLine))
        return false;
    // The sound opens once the program is sure to run, before the window
    // shows, so the first key is answered as fast as the rest; the view
    // speaks only from its commands, keys and clicks.
    m_sound = OpenDesktopSound();
    SetSoundOutput(m_sound.output.get());
    if (m_sound.onServer) {
        // Beeps are the desktop's event sounds, on the same server; with
        // another output, a tone of our own through it.
        m_eventSounds = std::make_unique<DesktopEventSounds>();
        SetEventSoundPlayer(
            [sounds = m_eventSounds.get()](unsigned type) { return sounds->Play(type); });
    }

    if (CView* board = static_cast<CFrameWnd*>(m_pMainWnd)->GetActiveView())
        board->SetWindowText(kBoardName);
    m_pMainWnd->ShowWindow();
    m_pMainWnd->SetWindowText(kInitialTitle);
    if (!m_sound.problem.empty()) {
        // A game played by ear says so, once, where a player starting it
        // from the desktop's menu hears it from the screen reader.
        std::fprintf(stderr,
                     "tavro: the voice cannot be played: %s; the game goes on without sound\n",
                     m_sound.problem.c_str());
        AfxMessageBox(std::string(kNoSoundText) + m_sound.reason + "\n（" + m_sound.problem + "）",
                      MB_OK | MB_ICONEXCLAMATION);
    }
    return true;
}

int CTavroApp::ExitInstance() {
    // The sound closes while the program is still whole, without waiting on
    // the server: what is still queued is dropped.
    if (m_sound.output && CurrentSoundOutput() == m_sound.output.get())
        SetSoundOutput(nullptr);
    SetEventSoundPlayer(nullptr);
    m_sound = {};
    m_eventSounds.reset();
    return CWinApp::ExitInstance();
}

bool CTavroApp::OnCmdMsg(UINT id) {
    return DispatchCommand<CTavroApp>(*this, kCommands, id) || CWinApp::OnCmdMsg(id);
}

bool CTavroApp::HasCommandHandler(UINT id) const {
    return FindCommand<CTavroApp>(kCommands, id) != nullptr || CWinApp::HasCommandHandler(id);
}

void CTavroApp::OnAppAbout() {
    CAboutDlg aboutDlg;
    aboutDlg.DoModal();
}
