#include "framework/App.h"
#include "framework/Platform.h"
#include "framework/WindowSystem.h"
#include "res/CommandIds.h"

#include <cstdio>
#include <exception>
#include <optional>
#include <string>

namespace {

CWinApp* g_app = nullptr;

constexpr char kSettingsSection[] = "Settings";
constexpr char kPreviewPagesEntry[] = "PreviewPages";

} // namespace

CWinApp::CWinApp() {
    g_app = this;
}

CWinApp::~CWinApp() {
    if (g_app == this)
        g_app = nullptr;
}

int CWinApp::ExitInstance() {
    SaveStdProfileSettings();
    return 0;
}

int CWinApp::Run(int (*messageLoop)()) {
    if (!InitInstance())
        return 1;
    const int status = messageLoop();
    const int lastWords = ExitInstance();
    return status == 0 ? lastWords : status;
}

bool CWinApp::OnCmdMsg(UINT id) {
    switch (id) {
    case ID_APP_EXIT:
        OnAppExit();
        return true;
    case ID_FILE_NEW:
        OnFileNew();
        return true;
    case ID_FILE_OPEN:
        return true;
    default:
        return false;
    }
}

bool CWinApp::HasCommandHandler(UINT id) const {
    return id == ID_APP_EXIT || id == ID_FILE_NEW || id == ID_FILE_OPEN;
}

void CWinApp::OnAppExit() {
    if (m_pMainWnd != nullptr)
        m_pMainWnd->PostMessage(WM_CLOSE);
}

void CWinApp::OnFileNew() {
    if (m_docTemplate != nullptr)
        m_docTemplate->OpenDocumentFile({});
}

void CWinApp::AddDocTemplate(std::unique_ptr<CSingleDocTemplate> docTemplate) {
    m_docTemplate = std::move(docTemplate);
}

CDocument* CWinApp::OpenDocumentFile(const std::string& path) {
    return m_docTemplate != nullptr ? m_docTemplate->OpenDocumentFile(path) : nullptr;
}

bool CWinApp::ProcessShellCommand(const CCommandLineInfo& info) {
    if (m_docTemplate == nullptr)
        return false;
    if (info.m_nShellCommand == CCommandLineInfo::FileOpen)
        return OpenDocumentFile(info.m_strFileName) != nullptr;
    OnFileNew();
    return m_docTemplate->Document() != nullptr;
}

void CWinApp::SetRegistryKey(std::string_view key) {
    m_registryKey = key;
    m_profile.reset();
}

ProfileStore* CWinApp::Profile() {
    if (m_profile == nullptr && !m_registryKey.empty())
        m_profile = CurrentWindowSystem().OpenProfile(m_registryKey, AfxGetAppName());
    return m_profile.get();
}

void CWinApp::LoadStdProfileSettings(int maxRecentFiles) {
    m_recentFiles = std::make_unique<CRecentFileList>(maxRecentFiles);
    if (ProfileStore* profile = Profile())
        m_recentFiles->ReadList(*profile);
    m_nNumPreviewPages = GetProfileInt(kSettingsSection, kPreviewPagesEntry, 0);
}

namespace {

void FlushProfile(ProfileStore& profile) {
    std::string problem;
    if (!profile.Flush(problem))
        std::fprintf(stderr, "%s: the settings were not saved: %s\n",
                     std::string(ProgramInvocationName()).c_str(), problem.c_str());
}

} // namespace

void CWinApp::SaveStdProfileSettings() {
    ProfileStore* profile = Profile();
    if (profile == nullptr || m_recentFiles == nullptr)
        return;
    m_recentFiles->WriteList(*profile);
    if (m_nNumPreviewPages != 0)
        WriteProfileInt(kSettingsSection, kPreviewPagesEntry, m_nNumPreviewPages);
    FlushProfile(*profile);
}

std::string CWinApp::GetProfileString(std::string_view section, std::string_view entry,
                                      std::string_view defaultValue) {
    ProfileStore* profile = Profile();
    std::optional<std::string> text =
        profile != nullptr ? profile->Read(section, entry) : std::nullopt;
    return text ? std::move(*text) : std::string(defaultValue);
}

void CWinApp::WriteProfileString(std::string_view section, std::string_view entry,
                                 std::string_view value) {
    ProfileStore* profile = Profile();
    if (profile == nullptr)
        return;
    profile->Write(section, entry, value);
    FlushProfile(*profile);
}

int CWinApp::GetProfileInt(std::string_view section, std::string_view entry, int defaultValue) {
    ProfileStore* profile = Profile();
    if (profile == nullptr)
        return defaultValue;
    const std::optional<std::string> text = profile->Read(section, entry);
    if (!text)
        return defaultValue;
    try {
        std::size_t used = 0;
        const int value = std::stoi(*text, &used);
        return used == text->size() ? value : defaultValue;
    } catch (const std::exception&) {
        return defaultValue; // not a number, or out of range
    }
}

void CWinApp::WriteProfileInt(std::string_view section, std::string_view entry, int value) {
    if (ProfileStore* profile = Profile())
        profile->Write(section, entry, std::to_string(value));
}

void CWinApp::AddToRecentFileList(std::string_view path) {
    if (m_recentFiles != nullptr)
        m_recentFiles->Add(path);
}

CWinApp* AfxGetApp() {
    return g_app;
}

CWnd* AfxGetMainWnd() {
    return g_app != nullptr ? g_app->m_pMainWnd : nullptr;
}
