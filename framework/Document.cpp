#include "framework/Document.h"

#include "framework/MessageBox.h"
#include "framework/Platform.h"
#include "framework/Utf8Path.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

const char* ReasonInJapanese(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return "ファイルが見つかりません。";
    case EISDIR:
        return "フォルダーは開けません。";
    case EACCES:
    case EPERM:
        return "ファイルを読む権限がありません。";
    default:
        return nullptr;
    }
}

} // namespace

bool CDocument::OnOpenDocument(const std::string& path) {
    const int error = FileOpenError(PathFromUtf8(path));
    if (error == 0)
        return true;
    std::fprintf(stderr, "%s\n", FileOpenFailureLine(path, error).c_str());
    AfxMessageBox(FileOpenFailureText(path, error), MB_OK | MB_ICONEXCLAMATION);
    return false;
}

void CDocument::SetPathName(std::string_view path) {
    m_path = path;
    m_title = Utf8FromPath(PathFromUtf8(path).filename());
    if (m_title.empty())
        m_title = path;
}

std::string FileOpenFailureText(std::string_view path, int error) {
    std::string text = "「" + std::string(path) + "」を開けませんでした。\n";
    if (const char* reason = ReasonInJapanese(error))
        text += reason;
    else
        text += std::strerror(error);
    return text;
}

std::string FileOpenFailureLine(std::string_view path, int error) {
    // The name the program was started by, as command-line tools begin their messages.
    return std::string(ProgramInvocationName()) + ": cannot open '" + std::string(path) +
           "': " + std::strerror(error);
}
