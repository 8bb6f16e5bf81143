#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

// What the program asks of the Windows desktop beside its main window:
// message boxes, the About box, beeps, the wait cursor, the browser, and
// where windows open. Texts are UTF-8; owners are HWNDs, opaque here.
namespace native {

// Readies the process for windows: per-monitor DPI awareness when the
// manifest has not given it already, and COM for the shell's opening of
// URLs.
void PrepareProcess();

// MessageBoxW with the MB_ styles and ID answers of Windows.
int ShowMessageBox(void* owner, std::string_view text, std::string_view caption, unsigned type);
void Beep(unsigned type);

// The wait cursor over the program's windows; message boxes and dialogs
// lift it while they wait for the player.
void ShowWaitCursor(bool on);
bool WaitCursorShown();

// Opens `url` with the program the desktop has for it (the browser);
// false when none could be started.
bool OpenUrl(std::string_view url);

// The clipboard's Unicode text, opened for `owner` (a window of the program,
// which owns what it puts there). Another program may hold the clipboard
// open for a moment; both wait a little for it. false or nothing when the
// clipboard cannot be had, or holds no text.
bool SetClipboardText(void* owner, std::string_view text);
std::optional<std::string> ClipboardText(void* owner);

// The work area of the primary monitor, in screen pixels; false when
// Windows cannot tell.
bool GetWorkArea(int& left, int& top, int& right, int& bottom);

// A dialog laid out in dialog units: an icon resource, static texts and a
// default push button.
struct DialogControl {
    enum Kind { Icon, Text, DefaultButton };
    Kind kind;
    std::string_view text;
    int id; // -1 for static controls
    int iconId;
    int x, y, cx, cy;
    bool noPrefix;
};

struct DialogDescription {
    std::string_view caption;
    std::string_view fontFace; // another Japanese face stands in when it is not installed
    int pointSize;
    int cx, cy;
    std::span<const DialogControl> controls;
};

// Runs the dialog modally over `owner` from a template made in memory:
// the answer of the button that ended it, 2 for Escape and the close box,
// or -1 when it cannot be shown.
int RunDialog(const DialogDescription& dialog, void* owner);

} // namespace native
