#include "framework/win32/NativeDesktop.h"

#include "framework/win32/Utf16.h"
#include "framework/win32/WindowsApi.h"

#include <objbase.h>
#include <shellapi.h>

#include <cstring>
#include <string>
#include <vector>

namespace native {

namespace {

bool g_waitCursor = false;

// The answer of Escape and the close box.
constexpr int kDialogCancel = 2;
// What stands in for a dialog font that is not installed: the Japanese UI
// face of every Windows since 8.1.
constexpr wchar_t kFallbackFace[] = L"Yu Gothic UI";

// Takes the wait cursor away while a box waits for the player, and puts
// it back afterwards: the box itself is not busy.
class WaitCursorLifted {
public:
    WaitCursorLifted() : m_was(g_waitCursor) {
        if (m_was)
            ShowWaitCursor(false);
    }
    ~WaitCursorLifted() {
        if (m_was)
            ShowWaitCursor(true);
    }
    WaitCursorLifted(const WaitCursorLifted&) = delete;
    WaitCursorLifted& operator=(const WaitCursorLifted&) = delete;

private:
    bool m_was;
};

bool FontInstalled(const std::wstring& face) {
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    if (face.empty() || face.size() >= LF_FACESIZE)
        return false;
    std::memcpy(wanted.lfFaceName, face.c_str(), (face.size() + 1) * sizeof(wchar_t));
    const HDC screen = ::GetDC(nullptr);
    bool found = false;
    ::EnumFontFamiliesExW(
        screen, &wanted,
        [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) -> int {
            *reinterpret_cast<bool*>(found) = true;
            return 0;
        },
        reinterpret_cast<LPARAM>(&found), 0);
    ::ReleaseDC(nullptr, screen);
    return found;
}

// A dialog template as DialogBoxIndirect reads it: a DLGTEMPLATE and its
// DLGITEMTEMPLATEs, each followed by its strings and aligned on a DWORD.
class TemplateWriter {
public:
    void Word(WORD value) { m_words.push_back(value); }
    void DoubleWord(DWORD value) {
        Word(LOWORD(value));
        Word(HIWORD(value));
    }
    void Text(const std::wstring& text) {
        for (wchar_t unit : text)
            Word(static_cast<WORD>(unit));
        Word(0);
    }
    void AlignToDoubleWord() {
        if (m_words.size() % 2 != 0)
            Word(0);
    }
    const DLGTEMPLATE* Template() const {
        return reinterpret_cast<const DLGTEMPLATE*>(m_words.data());
    }

private:
    std::vector<WORD> m_words; // WORD-aligned by construction
};

constexpr WORD kButtonClass = 0x0080;
constexpr WORD kStaticClass = 0x0082;

void WriteControl(TemplateWriter& writer, const DialogControl& control) {
    writer.AlignToDoubleWord();
    DWORD style = WS_CHILD | WS_VISIBLE;
    WORD windowClass = kStaticClass;
    switch (control.kind) {
    case DialogControl::Icon:
        style |= SS_ICON;
        break;
    case DialogControl::Text:
        style |= SS_LEFT | (control.noPrefix ? SS_NOPREFIX : 0);
        break;
    case DialogControl::DefaultButton:
        style |= BS_DEFPUSHBUTTON | WS_TABSTOP;
        windowClass = kButtonClass;
        break;
    }
    writer.DoubleWord(style);
    writer.DoubleWord(0); // extended style
    writer.Word(static_cast<WORD>(control.x));
    writer.Word(static_cast<WORD>(control.y));
    writer.Word(static_cast<WORD>(control.cx));
    writer.Word(static_cast<WORD>(control.cy));
    writer.Word(static_cast<WORD>(control.id)); // -1 is 0xFFFF, the static id
    writer.Word(0xFFFF);
    writer.Word(windowClass);
    if (control.kind == DialogControl::Icon) {
        writer.Word(0xFFFF); // the icon resource, by its number
        writer.Word(static_cast<WORD>(control.iconId));
    } else {
        writer.Text(WideFromUtf8(control.text));
    }
    writer.Word(0); // no creation data
}

TemplateWriter WriteDialog(const DialogDescription& dialog) {
    TemplateWriter writer;
    writer.DoubleWord(DS_SETFONT | DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU);
    writer.DoubleWord(0);
    writer.Word(static_cast<WORD>(dialog.controls.size()));
    writer.Word(0); // x and y: centred
    writer.Word(0);
    writer.Word(static_cast<WORD>(dialog.cx));
    writer.Word(static_cast<WORD>(dialog.cy));
    writer.Word(0); // no menu
    writer.Word(0); // the standard dialog class
    writer.Text(WideFromUtf8(dialog.caption));
    writer.Word(static_cast<WORD>(dialog.pointSize));
    const std::wstring face = WideFromUtf8(dialog.fontFace);
    writer.Text(FontInstalled(face) ? face : kFallbackFace);
    for (const DialogControl& control : dialog.controls)
        WriteControl(writer, control);
    return writer;
}

INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        return TRUE; // the default button takes the keyboard
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        if (id == IDCANCEL) {
            ::EndDialog(dialog, kDialogCancel);
            return TRUE;
        }
        if (HIWORD(wParam) == BN_CLICKED) {
            ::EndDialog(dialog, id);
            return TRUE;
        }
        return FALSE;
    }
    default:
        return FALSE;
    }
}

} // namespace

void PrepareProcess() {
    ::SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
}

int ShowMessageBox(void* owner, std::string_view text, std::string_view caption, unsigned type) {
    const WaitCursorLifted normalCursor;
    return ::MessageBoxW(static_cast<HWND>(owner), WideFromUtf8(text).c_str(),
                         WideFromUtf8(caption).c_str(), type);
}

void Beep(unsigned type) {
    ::MessageBeep(type);
}

void ShowWaitCursor(bool on) {
    g_waitCursor = on;
    // Now, where the pointer is; WM_SETCURSOR keeps it while it moves.
    POINT pointer{};
    ::GetCursorPos(&pointer);
    const HWND under = ::WindowFromPoint(pointer);
    DWORD process = 0;
    if (under != nullptr)
        ::GetWindowThreadProcessId(under, &process);
    if (process == ::GetCurrentProcessId())
        ::SetCursor(::LoadCursorW(nullptr, on ? IDC_WAIT : IDC_ARROW));
}

bool WaitCursorShown() {
    return g_waitCursor;
}

bool OpenUrl(std::string_view url) {
    const HINSTANCE result = ::ShellExecuteW(nullptr, L"open", WideFromUtf8(url).c_str(), nullptr,
                                             nullptr, SW_SHOWNORMAL);
    // Above 32 is success, as ShellExecute has always answered.
    return reinterpret_cast<INT_PTR>(result) > 32;
}

namespace {

// Tries for a fifth of a second: another program holds the clipboard open
// only while it reads or writes it.
bool OpenClipboardSoon(void* owner) {
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (::OpenClipboard(static_cast<HWND>(owner)))
            return true;
        ::Sleep(10);
    }
    return false;
}

} // namespace

bool SetClipboardText(void* owner, std::string_view text) {
    const std::wstring wide = WideFromUtf8(text);
    const SIZE_T bytes = (wide.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (memory == nullptr)
        return false;
    void* at = ::GlobalLock(memory);
    if (at == nullptr) {
        ::GlobalFree(memory);
        return false;
    }
    std::memcpy(at, wide.c_str(), bytes);
    ::GlobalUnlock(memory);
    if (!OpenClipboardSoon(owner)) {
        ::GlobalFree(memory);
        return false;
    }
    ::EmptyClipboard();
    const bool set = ::SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    ::CloseClipboard();
    if (!set)
        ::GlobalFree(memory); // the clipboard took it only on success
    return set;
}

std::optional<std::string> ClipboardText(void* owner) {
    if (!OpenClipboardSoon(owner))
        return std::nullopt;
    std::optional<std::string> text;
    if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT); data != nullptr) {
        if (const auto* wide = static_cast<const wchar_t*>(::GlobalLock(data)); wide != nullptr) {
            const SIZE_T most = ::GlobalSize(data) / sizeof(wchar_t);
            text = Utf8FromWide(std::wstring_view(wide, wcsnlen(wide, most)));
            ::GlobalUnlock(data);
        }
    }
    ::CloseClipboard();
    return text;
}

bool GetWorkArea(int& left, int& top, int& right, int& bottom) {
    RECT work{};
    if (!::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0))
        return false;
    left = work.left;
    top = work.top;
    right = work.right;
    bottom = work.bottom;
    return true;
}

int RunDialog(const DialogDescription& dialog, void* owner) {
    const TemplateWriter writer = WriteDialog(dialog);
    const WaitCursorLifted normalCursor;
    const INT_PTR answer = ::DialogBoxIndirectParamW(::GetModuleHandleW(nullptr), writer.Template(),
                                                     static_cast<HWND>(owner), DialogProc, 0);
    return static_cast<int>(answer);
}

} // namespace native
