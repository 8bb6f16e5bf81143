// The two speech modes of the Voice menu: speech that a key or a click cuts
// short, and the detailed speech. Both are off until the player turns them
// on, and are remembered in the settings file, section [Speech].
#include "view/TavroView.h"

#include "app/MainFrame.h"
#include "framework/App.h"
#include "framework/Sound.h"

#include <string_view>

namespace {

constexpr char kSpeechSection[] = "Speech";
constexpr char kInterruptEntry[] = "InterruptOnKey";
constexpr char kDetailedEntry[] = "Detailed";
constexpr std::string_view kOn = "true";
constexpr std::string_view kOff = "false";

// A mode is on only when the file says "true"; missing or anything else is off.
std::int32_t ReadMode(const char* entry) {
    CWinApp* app = AfxGetApp();
    return app != nullptr && app->GetProfileString(kSpeechSection, entry) == kOn ? 1 : 0;
}

void WriteMode(const char* entry, std::int32_t on) {
    if (CWinApp* app = AfxGetApp())
        app->WriteProfileString(kSpeechSection, entry, on ? kOn : kOff);
}

std::int32_t Toggled(std::int32_t flag) {
    return flag == 0 ? 1 : 0;
}

} // namespace

void CTavroView::LoadSpeechModes() {
    m_interruptOnKey = ReadMode(kInterruptEntry);
    m_detailedSpeech = ReadMode(kDetailedEntry);
    SetInputInterruptsPlayback(m_interruptOnKey != 0);
    SetFrameFlag(&CMainFrame::m_interruptChecked, m_interruptOnKey);
    SetFrameFlag(&CMainFrame::m_detailedChecked, m_detailedSpeech);
}

void CTavroView::OnVoiceInterruptOnKey() {
    m_interruptOnKey = Toggled(m_interruptOnKey);
    SetInputInterruptsPlayback(m_interruptOnKey != 0);
    SetFrameFlag(&CMainFrame::m_interruptChecked, m_interruptOnKey);
    WriteMode(kInterruptEntry, m_interruptOnKey);
}

void CTavroView::OnVoiceDetailed() {
    m_detailedSpeech = Toggled(m_detailedSpeech);
    SetFrameFlag(&CMainFrame::m_detailedChecked, m_detailedSpeech);
    WriteMode(kDetailedEntry, m_detailedSpeech);
}

void CTavroView::BeginInput() {
    ClearPlaybackInterrupted();
}
