#pragma once

#include "framework/win32/NativeDraw.h"
#include "framework/win32/NativeMenu.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

// The main window on Win32: a top-level frame with a real menu bar and
// accelerator table, and inside it the board, a child window that takes the
// keyboard (with the input method switched off, so letters and digits reach
// the game in a Japanese input setting) and the left clicks, and is painted
// from WM_PAINT. Handles (HWND, HMENU, HDC) are opaque here: this header is
// what the framework's side of the backend sees of Windows.
namespace native {

// What the windows tell the program. Each call of Key, Click and Command is
// one of the program's handlers: a close asked for while one runs (by the
// program or by the desktop) happens after the outermost has returned,
// once HandlerEnded has run.
class WindowEvents {
public:
    virtual ~WindowEvents() = default;
    // Paints the whole board into `dc` at `scale` (the window's DPI / 96).
    virtual void Paint(DrawHandle dc, double scale) = 0;
    // A key pressed on the board, as its virtual-key code.
    virtual void Key(unsigned virtualKey) = 0;
    // A left click on the board, in the drawing code's pixels.
    virtual void Click(int x, int y) = 0;
    // A command from the menu bar or the accelerator table.
    virtual void Command(unsigned id) = 0;
    // WM_INITMENU, WM_INITMENUPOPUP and WM_MENUSELECT, as Windows sends
    // them; `menu` is the HMENU concerned (nullptr when the menus close).
    virtual void InitMenu(MenuHandle bar) = 0;
    virtual void InitMenuPopup(MenuHandle popup, unsigned index, bool systemMenu) = 0;
    virtual void MenuSelect(unsigned item, unsigned flags, MenuHandle menu) = 0;
    // The outermost handler is about to return.
    virtual void HandlerEnded() = 0;
};

// One entry of the accelerator table: FVIRTKEY and modifier flags, the
// virtual key and the command, with the values Windows gives them.
struct AcceleratorEntry {
    std::uint8_t flags;
    std::uint16_t key;
    std::uint16_t command;
};

struct FrameDescription {
    std::uint32_t style;   // window styles (WS_...)
    std::uint32_t exStyle; // extended styles (WS_EX_...)
    int x, y;              // outer top-left in screen pixels, or CW_USEDEFAULT
    int cx, cy;            // outer size in screen pixels (see ClientToOuter), or CW_USEDEFAULT
    MenuHandle menu;       // the menu bar, or nullptr; the window takes it
    int iconId;            // the icon resource in the executable, 0 for none
    std::span<const AcceleratorEntry> accelerators;
};

class FrameWindow {
public:
    // Makes the window, hidden; Created tells whether that worked.
    FrameWindow(const FrameDescription& description, WindowEvents& events);
    ~FrameWindow();
    FrameWindow(const FrameWindow&) = delete;
    FrameWindow& operator=(const FrameWindow&) = delete;

    bool Created() const;
    void* Handle() const; // the frame's HWND, as an owner for boxes
    void Show();
    void SetTitle(std::string_view text);
    // The board's window text: what a screen reader calls it.
    void SetBoardName(std::string_view text);
    // Redraws the menu bar, whose items' states have changed.
    void RedrawMenuBar();
    // A device context on the board's client area, and its scale; give it
    // back with EndDirectDrawing.
    DrawHandle BeginDirectDrawing(double& scale);
    void EndDirectDrawing(DrawHandle dc);
    // Closes the window now, or after the running handler when one runs.
    void CloseWhenIdle();

    struct Parts;

private:
    std::unique_ptr<Parts> m_parts;
};

// Grows a client rectangle, in drawing pixels, into the outer rectangle, in
// screen pixels, of a window with these styles (and a one-line menu bar
// when `menu`) at the system's DPI.
void ClientToOuter(int& left, int& top, int& right, int& bottom, std::uint32_t style,
                   std::uint32_t exStyle, bool menu);

// Runs the message loop, with the accelerators of the frame the message is
// for, until the last frame window has been destroyed; returns the exit code
// it posted.
int RunMessageLoop();

// While a clip plays: lets the windows repaint and answer what is sent to
// them, leaving keys and clicks in the queue. With `watchInput`, answers
// whether a key press, or a left click on the board, waits there.
bool PumpWhilePlaying(bool watchInput);

} // namespace native
