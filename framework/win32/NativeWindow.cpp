#include "framework/win32/NativeWindow.h"

#include "framework/win32/FrameParts.h"
#include "framework/win32/NativeDesktop.h"
#include "framework/win32/Utf16.h"
#include "framework/win32/WindowsApi.h"

#include <imm.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace native {

std::vector<FrameWindow::Parts*> g_frames;
bool g_translatingAccelerator = false;

namespace {

using Parts = FrameWindow::Parts;

constexpr wchar_t kFrameClass[] = L"TavroFrame";
constexpr wchar_t kBoardClass[] = L"TavroBoard";
constexpr int kDefaultClientSize = 400;
constexpr double kBaseDpi = 96.0;

int g_handlerDepth = 0;
std::vector<HWND> g_closeRequests;

HINSTANCE Instance() {
    return ::GetModuleHandleW(nullptr);
}

UINT DpiOf(HWND window) {
    const UINT dpi = window != nullptr ? ::GetDpiForWindow(window) : ::GetDpiForSystem();
    return dpi != 0 ? dpi : static_cast<UINT>(kBaseDpi);
}

double ScaleOf(HWND window) {
    return DpiOf(window) / kBaseDpi;
}

int ToDevice(int pixels, UINT dpi) {
    return static_cast<int>(std::lround(pixels * (dpi / kBaseDpi)));
}

DWORD WindowStyle(std::uint32_t style) {
    // The low word holds the frame's own title flags, which no window class reads.
    return style & 0xFFFF0000u;
}

// One of the program's handlers: a key, a click or a command.
class Handler {
public:
    explicit Handler(WindowEvents& events) : m_events(events) { ++g_handlerDepth; }
    ~Handler() {
        if (g_handlerDepth == 1)
            m_events.HandlerEnded();
        if (--g_handlerDepth > 0)
            return;
        std::vector<HWND> requests;
        requests.swap(g_closeRequests);
        for (HWND window : requests) {
            if (::IsWindow(window))
                ::PostMessageW(window, WM_CLOSE, 0, 0);
        }
    }
    Handler(const Handler&) = delete;
    Handler& operator=(const Handler&) = delete;

private:
    WindowEvents& m_events;
};

void CloseOrDefer(HWND frame) {
    if (g_handlerDepth > 0)
        g_closeRequests.push_back(frame);
    else
        ::PostMessageW(frame, WM_CLOSE, 0, 0);
}

Parts* PartsOf(HWND window) {
    return reinterpret_cast<Parts*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
}

void Remember(HWND window, LPARAM lParam) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
}

bool SetWaitCursor(LPARAM lParam) {
    if (!WaitCursorShown() || LOWORD(lParam) != HTCLIENT)
        return false;
    ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
    return true;
}

// Sizes the frame so that the board gets its drawing size at the window's
// DPI, whatever the menu bar turned out to need; the top-left stays.
void FitClient(Parts& parts, const RECT* suggested) {
    const UINT dpi = DpiOf(parts.frame);
    RECT outer{0, 0, ToDevice(parts.clientWidth, dpi), ToDevice(parts.clientHeight, dpi)};
    ::AdjustWindowRectExForDpi(&outer, WindowStyle(parts.style), TRUE, parts.exStyle, dpi);
    RECT now{};
    ::GetWindowRect(parts.frame, &now);
    const POINT origin =
        suggested != nullptr ? POINT{suggested->left, suggested->top} : POINT{now.left, now.top};
    ::SetWindowPos(parts.frame, nullptr, origin.x, origin.y, outer.right - outer.left,
                   outer.bottom - outer.top, SWP_NOZORDER | SWP_NOACTIVATE);
    // A menu bar that wraps onto a second line takes room from the board.
    RECT client{};
    ::GetClientRect(parts.frame, &client);
    const int missing = ToDevice(parts.clientHeight, dpi) - (client.bottom - client.top);
    if (missing != 0)
        ::SetWindowPos(parts.frame, nullptr, 0, 0, outer.right - outer.left,
                       outer.bottom - outer.top + missing,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void SetIcons(Parts& parts, int iconId) {
    if (iconId == 0)
        return;
    const UINT dpi = DpiOf(parts.frame);
    const auto load = [iconId, dpi](int widthMetric, int heightMetric) {
        return static_cast<HICON>(::LoadImageW(Instance(), MAKEINTRESOURCEW(iconId), IMAGE_ICON,
                                               ::GetSystemMetricsForDpi(widthMetric, dpi),
                                               ::GetSystemMetricsForDpi(heightMetric, dpi), 0));
    };
    parts.bigIcon = load(SM_CXICON, SM_CYICON);
    parts.smallIcon = load(SM_CXSMICON, SM_CYSMICON);
    if (parts.bigIcon != nullptr)
        ::SendMessageW(parts.frame, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(parts.bigIcon));
    if (parts.smallIcon != nullptr)
        ::SendMessageW(parts.frame, WM_SETICON, ICON_SMALL,
                       reinterpret_cast<LPARAM>(parts.smallIcon));
}

void PaintBoard(HWND board, Parts& parts) {
    PAINTSTRUCT paint;
    const HDC screen = ::BeginPaint(board, &paint);
    RECT client{};
    ::GetClientRect(board, &client);
    // Drawn off the screen first, so a repaint never flickers.
    const HDC memory = ::CreateCompatibleDC(screen);
    const HBITMAP surface = ::CreateCompatibleBitmap(screen, client.right, client.bottom);
    const HGDIOBJ previous = ::SelectObject(memory, surface);
    ::FillRect(memory, &client, ::GetSysColorBrush(COLOR_WINDOW));
    parts.events.Paint(memory, ScaleOf(board));
    ::BitBlt(screen, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
    ::SelectObject(memory, previous);
    ::DeleteObject(surface);
    ::DeleteDC(memory);
    ::EndPaint(board, &paint);
}

LRESULT CALLBACK BoardProc(HWND board, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        Remember(board, lParam);
        // Letters and digits are the game's keys, never text for the IME.
        ::ImmAssociateContext(board, nullptr);
    }
    Parts* parts = PartsOf(board);
    if (parts == nullptr)
        return ::DefWindowProcW(board, message, wParam, lParam);
    switch (message) {
    case WM_PAINT:
        PaintBoard(board, *parts);
        return 0;
    case WM_ERASEBKGND:
        return 1; // the paint covers every pixel
    case kHeldKeyDown:
        // Met by the modal loop of a box that a handler opened meanwhile: a
        // modifier pressed alone does nothing in the game, and the board
        // takes no key while one of its handlers runs.
        if (g_handlerDepth > 0)
            return 0;
        [[fallthrough]];
    case WM_KEYDOWN: {
        const Handler handler(parts->events);
        parts->events.Key(static_cast<unsigned>(wParam));
        return 0;
    }
    case WM_LBUTTONDOWN: {
        ::SetFocus(board);
        const double scale = ScaleOf(board);
        const int x = static_cast<short>(LOWORD(lParam));
        const int y = static_cast<short>(HIWORD(lParam));
        const Handler handler(parts->events);
        parts->events.Click(static_cast<int>(std::floor(x / scale)),
                            static_cast<int>(std::floor(y / scale)));
        return 0;
    }
    case WM_LBUTTONDBLCLK:
        return 0; // a double-click places once: its second press is no click of its own
    case WM_SETCURSOR:
        if (SetWaitCursor(lParam))
            return TRUE;
        break;
    default:
        break;
    }
    return ::DefWindowProcW(board, message, wParam, lParam);
}

LRESULT CALLBACK FrameProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        Remember(frame, lParam);
        PartsOf(frame)->frame = frame;
    }
    Parts* parts = PartsOf(frame);
    if (parts == nullptr)
        return ::DefWindowProcW(frame, message, wParam, lParam);
    switch (message) {
    case WM_CREATE:
        parts->board = ::CreateWindowExW(0, kBoardClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0,
                                         frame, nullptr, Instance(), parts);
        return parts->board != nullptr ? 0 : -1;
    case WM_SIZE:
        ::MoveWindow(parts->board, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        return 0;
    case WM_SETFOCUS:
        ::SetFocus(parts->board);
        return 0;
    case WM_COMMAND:
        if (lParam == 0) { // from the menu (0) or an accelerator (1), not a control
            const Handler handler(parts->events);
            parts->events.Command(LOWORD(wParam));
            return 0;
        }
        break;
    case WM_INITMENU:
        parts->events.InitMenu(reinterpret_cast<MenuHandle>(wParam));
        return 0;
    case WM_INITMENUPOPUP:
        // An accelerator tells the menu bar only that it is in use, as the
        // framework's own translation does.
        if (!g_translatingAccelerator)
            parts->events.InitMenuPopup(reinterpret_cast<MenuHandle>(wParam), LOWORD(lParam),
                                        HIWORD(lParam) != 0);
        return 0;
    case WM_MENUSELECT:
        parts->events.MenuSelect(LOWORD(wParam), HIWORD(wParam),
                                 reinterpret_cast<MenuHandle>(lParam));
        return 0;
    case WM_CLOSE:
        if (g_handlerDepth > 0) {
            g_closeRequests.push_back(frame);
            return 0;
        }
        break;
    case WM_DPICHANGED:
        FitClient(*parts, reinterpret_cast<const RECT*>(lParam));
        ::InvalidateRect(parts->board, nullptr, FALSE);
        return 0;
    case WM_SETCURSOR:
        if (SetWaitCursor(lParam))
            return TRUE;
        break;
    case WM_NCDESTROY:
        parts->frame = nullptr;
        parts->board = nullptr;
        ::SetWindowLongPtrW(frame, GWLP_USERDATA, 0);
        if (parts->opened && !AnyFrameOpen())
            ::PostQuitMessage(0);
        break;
    default:
        break;
    }
    return ::DefWindowProcW(frame, message, wParam, lParam);
}

void RegisterClasses() {
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    WNDCLASSEXW frameClass{};
    frameClass.cbSize = sizeof frameClass;
    frameClass.lpfnWndProc = FrameProc;
    frameClass.hInstance = Instance();
    frameClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    frameClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    frameClass.lpszClassName = kFrameClass;
    ::RegisterClassExW(&frameClass);

    WNDCLASSEXW boardClass{};
    boardClass.cbSize = sizeof boardClass;
    boardClass.style = CS_DBLCLKS;
    boardClass.lpfnWndProc = BoardProc;
    boardClass.hInstance = Instance();
    boardClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    boardClass.lpszClassName = kBoardClass;
    ::RegisterClassExW(&boardClass);
}

HACCEL MakeAcceleratorTable(std::span<const AcceleratorEntry> entries) {
    std::vector<ACCEL> table;
    for (const AcceleratorEntry& entry : entries)
        table.push_back(ACCEL{static_cast<BYTE>(entry.flags & 0x7F), entry.key, entry.command});
    if (table.empty())
        return nullptr;
    return ::CreateAcceleratorTableW(table.data(), static_cast<int>(table.size()));
}

// The drawing size of the board inside a frame of this outer size.
void ClientOf(const FrameDescription& description, int& width, int& height) {
    if (description.cx == CW_USEDEFAULT || description.cy == CW_USEDEFAULT) {
        width = height = kDefaultClientSize;
        return;
    }
    int left = 0, top = 0, right = 0, bottom = 0;
    ClientToOuter(left, top, right, bottom, description.style, description.exStyle,
                  description.menu != nullptr);
    const double scale = DpiOf(nullptr) / kBaseDpi;
    width = static_cast<int>(std::lround((description.cx - (right - left)) / scale));
    height = static_cast<int>(std::lround((description.cy - (bottom - top)) / scale));
}

} // namespace

FrameWindow::FrameWindow(const FrameDescription& description, WindowEvents& events)
    : m_parts(std::make_unique<Parts>(Parts{events})) {
    RegisterClasses();
    Parts& parts = *m_parts;
    parts.style = description.style;
    parts.exStyle = description.exStyle;
    ClientOf(description, parts.clientWidth, parts.clientHeight);
    if (parts.clientWidth <= 0 || parts.clientHeight <= 0) {
        DestroyMenu(description.menu);
        return;
    }
    int width = description.cx;
    int height = description.cy;
    if (width == CW_USEDEFAULT || height == CW_USEDEFAULT) {
        int left = 0, top = 0, right = parts.clientWidth, bottom = parts.clientHeight;
        ClientToOuter(left, top, right, bottom, parts.style, parts.exStyle,
                      description.menu != nullptr);
        width = right - left;
        height = bottom - top;
    }
    g_frames.push_back(&parts);
    ::CreateWindowExW(parts.exStyle, kFrameClass, L"", WindowStyle(parts.style), description.x,
                      description.y, width, height, nullptr, static_cast<HMENU>(description.menu),
                      Instance(), &parts);
    if (parts.frame == nullptr) {
        DestroyMenu(description.menu);
        return;
    }
    parts.opened = true;
    FitClient(parts, nullptr);
    SetIcons(parts, description.iconId);
    parts.accelerators = MakeAcceleratorTable(description.accelerators);
}

FrameWindow::~FrameWindow() {
    Parts& parts = *m_parts;
    if (parts.frame != nullptr)
        ::DestroyWindow(parts.frame);
    std::erase(g_frames, &parts);
    if (parts.accelerators != nullptr)
        ::DestroyAcceleratorTable(parts.accelerators);
    if (parts.bigIcon != nullptr)
        ::DestroyIcon(parts.bigIcon);
    if (parts.smallIcon != nullptr)
        ::DestroyIcon(parts.smallIcon);
}

bool FrameWindow::Created() const {
    return m_parts->frame != nullptr;
}

void* FrameWindow::Handle() const {
    return m_parts->frame;
}

void FrameWindow::Show() {
    if (m_parts->frame == nullptr)
        return;
    ::ShowWindow(m_parts->frame, SW_SHOW);
    ::UpdateWindow(m_parts->frame);
    ::SetFocus(m_parts->board);
}

void FrameWindow::SetTitle(std::string_view text) {
    if (m_parts->frame != nullptr)
        ::SetWindowTextW(m_parts->frame, WideFromUtf8(text).c_str());
}

void FrameWindow::SetBoardName(std::string_view text) {
    if (m_parts->board != nullptr)
        ::SetWindowTextW(m_parts->board, WideFromUtf8(text).c_str());
}

void FrameWindow::RedrawMenuBar() {
    if (m_parts->frame != nullptr)
        ::DrawMenuBar(m_parts->frame);
}

DrawHandle FrameWindow::BeginDirectDrawing(double& scale) {
    scale = ScaleOf(m_parts->board);
    return m_parts->board != nullptr ? ::GetDC(m_parts->board) : nullptr;
}

void FrameWindow::EndDirectDrawing(DrawHandle dc) {
    if (dc != nullptr && m_parts->board != nullptr)
        ::ReleaseDC(m_parts->board, static_cast<HDC>(dc));
}

void FrameWindow::CloseWhenIdle() {
    if (m_parts->frame != nullptr)
        CloseOrDefer(m_parts->frame);
}

void ClientToOuter(int& left, int& top, int& right, int& bottom, std::uint32_t style,
                   std::uint32_t exStyle, bool menu) {
    const UINT dpi = DpiOf(nullptr);
    RECT outer{ToDevice(left, dpi), ToDevice(top, dpi), ToDevice(right, dpi),
               ToDevice(bottom, dpi)};
    ::AdjustWindowRectExForDpi(&outer, WindowStyle(style), menu ? TRUE : FALSE, exStyle, dpi);
    left = outer.left;
    top = outer.top;
    right = outer.right;
    bottom = outer.bottom;
}

} // namespace native
