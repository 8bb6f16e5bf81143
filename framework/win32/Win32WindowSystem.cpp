#include "framework/win32/Win32WindowSystem.h"

#include "framework/App.h"
#include "framework/FrameWnd.h"
#include "framework/Sound.h"
#include "framework/win32/MenuBridge.h"
#include "framework/win32/NativeDesktop.h"
#include "framework/win32/NativeWindow.h"
#include "framework/win32/RegistryProfile.h"
#include "framework/win32/Win32DC.h"

#include <optional>

// One frame on the screen: its window, its real menus, and what the window
// reports, passed on to the frame and its view.
class Win32WindowSystem::FrameLink : public native::WindowEvents {
public:
    explicit FrameLink(CFrameWnd& frame) : m_frame(frame) {
        if (CMenu* bar = frame.GetMenu())
            m_menus.emplace(*bar);
    }

    bool Open(const CREATESTRUCT& cs) {
        std::vector<native::AcceleratorEntry> accelerators;
        for (const ACCEL& entry : m_frame.GetAccelTable())
            accelerators.push_back({entry.fVirt, entry.key, entry.cmd});
        const native::FrameDescription description{cs.style,
                                                   cs.dwExStyle,
                                                   cs.x,
                                                   cs.y,
                                                   cs.cx,
                                                   cs.cy,
                                                   m_menus ? m_menus->Bar() : nullptr,
                                                   m_frame.GetIconId(),
                                                   accelerators};
        m_window = std::make_unique<native::FrameWindow>(description, *this);
        if (!m_window->Created())
            return false;
        ShowMenuStates();
        return true;
    }

    CFrameWnd& Frame() const { return m_frame; }
    native::FrameWindow& Window() const { return *m_window; }

    void ShowMenuStates() const {
        if (m_menus && m_window->Created())
            m_menus->ShowStates();
    }

    void Paint(native::DrawHandle dc, double scale) override {
        if (CView* view = m_frame.GetActiveView()) {
            Win32DC surface(dc, scale);
            view->OnDraw(&surface);
        }
    }
    void Key(unsigned virtualKey) override {
        if (CView* view = m_frame.GetActiveView())
            view->OnKeyDown(virtualKey, 1, 0);
    }
    void Click(int x, int y) override {
        if (CView* view = m_frame.GetActiveView())
            view->OnLButtonDown(0, CPoint{x, y});
    }
    void Command(unsigned id) override { m_frame.OnCmdMsg(id); }
    void InitMenu(native::MenuHandle) override {
        m_frame.OnInitMenu(m_frame.GetMenu());
        ShowMenuStates();
    }
    void InitMenuPopup(native::MenuHandle popup, unsigned index, bool systemMenu) override {
        m_frame.OnInitMenuPopup(FindMenu(popup), index, systemMenu);
        ShowMenuStates();
    }
    void MenuSelect(unsigned item, unsigned flags, native::MenuHandle menu) override {
        m_frame.OnMenuSelect(item, flags, FindMenu(menu));
        ShowMenuStates();
    }
    // The handler is not over until what it said has been heard.
    void HandlerEnded() override { WaitForPlayback(); }

private:
    CMenu* FindMenu(native::MenuHandle handle) const {
        return m_menus && handle != nullptr ? m_menus->Find(handle) : nullptr;
    }

    CFrameWnd& m_frame;
    std::optional<MenuBridge> m_menus;
    std::unique_ptr<native::FrameWindow> m_window;
};

namespace {

// Drawing straight onto the board, given back to Windows when it goes.
class BoardDC : public Win32DC {
public:
    BoardDC(native::FrameWindow& window, native::DrawHandle dc, double scale)
        : Win32DC(dc, scale), m_window(window), m_dc(dc) {}
    ~BoardDC() override { m_window.EndDirectDrawing(m_dc); }

private:
    native::FrameWindow& m_window;
    native::DrawHandle m_dc;
};

native::DialogControl::Kind KindOf(DialogControlTemplate::Kind kind) {
    switch (kind) {
    case DialogControlTemplate::Icon:
        return native::DialogControl::Icon;
    case DialogControlTemplate::Text:
        return native::DialogControl::Text;
    case DialogControlTemplate::DefaultButton:
        break;
    }
    return native::DialogControl::DefaultButton;
}

} // namespace

Win32WindowSystem::Win32WindowSystem() = default;
Win32WindowSystem::~Win32WindowSystem() = default;

Win32WindowSystem::FrameLink* Win32WindowSystem::LinkOf(const CWnd& window) const {
    for (const std::unique_ptr<FrameLink>& link : m_frames) {
        if (&link->Frame() == &window || link->Frame().GetActiveView() == &window)
            return link.get();
    }
    return nullptr;
}

void* Win32WindowSystem::FrameHandle(const CWnd& frame) const {
    FrameLink* link = LinkOf(frame);
    return link != nullptr && &link->Frame() == &frame ? link->Window().Handle() : nullptr;
}

bool Win32WindowSystem::CreateFrame(CFrameWnd& frame, const CREATESTRUCT& cs) {
    auto link = std::make_unique<FrameLink>(frame);
    if (!link->Open(cs))
        return false;
    m_frames.push_back(std::move(link));
    return true;
}

void Win32WindowSystem::DestroyFrame(CFrameWnd& frame) {
    std::erase_if(m_frames, [&frame](const std::unique_ptr<FrameLink>& link) {
        return &link->Frame() == &frame;
    });
}

void Win32WindowSystem::ShowWindow(CWnd& window) {
    if (FrameLink* link = LinkOf(window); link != nullptr && &link->Frame() == &window)
        link->Window().Show();
}

std::unique_ptr<CDC> Win32WindowSystem::GetDC(CWnd& window) {
    FrameLink* link = LinkOf(window);
    if (link == nullptr || &link->Frame() == &window)
        return MakeDiscardingDC();
    double scale = 1.0;
    const native::DrawHandle dc = link->Window().BeginDirectDrawing(scale);
    if (dc == nullptr)
        return MakeDiscardingDC();
    return std::make_unique<BoardDC>(link->Window(), dc, scale);
}

void Win32WindowSystem::ReleaseDC(CWnd&, std::unique_ptr<CDC> dc) {
    dc.reset(); // a board's context goes back to Windows, its drawing on the screen
}

int Win32WindowSystem::MessageBox(CWnd* owner, std::string_view text, std::string_view caption,
                                  UINT type) {
    FrameLink* link = owner != nullptr ? LinkOf(*owner) : nullptr;
    return native::ShowMessageBox(link != nullptr ? link->Window().Handle() : nullptr, text,
                                  caption, type);
}

// The clipboard is opened for the main window, which then owns what it
// puts there.
void* Win32WindowSystem::MainWindowHandle() const {
    CWnd* main = AfxGetMainWnd();
    FrameLink* link = main != nullptr ? LinkOf(*main) : nullptr;
    return link != nullptr ? link->Window().Handle() : nullptr;
}

bool Win32WindowSystem::SetClipboardText(std::string_view text) {
    return native::SetClipboardText(MainWindowHandle(), text);
}

std::optional<std::string> Win32WindowSystem::ClipboardText() {
    return native::ClipboardText(MainWindowHandle());
}

void Win32WindowSystem::MessageBeep(UINT type) {
    native::Beep(type);
}

void Win32WindowSystem::ShowWaitCursor(bool on) {
    native::ShowWaitCursor(on);
}

void Win32WindowSystem::PostClose(CWnd& window) {
    if (FrameLink* link = LinkOf(window))
        link->Window().CloseWhenIdle();
}

void Win32WindowSystem::SetWindowText(CWnd& window, std::string_view text) {
    FrameLink* link = LinkOf(window);
    if (link == nullptr)
        return;
    if (&link->Frame() == &window)
        link->Window().SetTitle(text);
    else
        link->Window().SetBoardName(text);
}

bool Win32WindowSystem::GetWorkArea(CRect& work) {
    return native::GetWorkArea(work.left, work.top, work.right, work.bottom);
}

void Win32WindowSystem::AdjustWindowRectEx(CRect& rect, DWORD style, bool menu, DWORD exStyle) {
    native::ClientToOuter(rect.left, rect.top, rect.right, rect.bottom, style, exStyle, menu);
}

void Win32WindowSystem::DrawMenuBar(CWnd& window) {
    if (FrameLink* link = LinkOf(window)) {
        link->ShowMenuStates();
        link->Window().RedrawMenuBar();
    }
}

int Win32WindowSystem::RunModalDialog(const DialogTemplate& dialog, CWnd* owner) {
    std::vector<native::DialogControl> controls;
    for (const DialogControlTemplate& control : dialog.controls)
        controls.push_back({KindOf(control.kind), control.text, control.id, control.iconId,
                            control.x, control.y, control.cx, control.cy, control.noPrefix});
    const native::DialogDescription description{dialog.caption, dialog.fontFace, dialog.pointSize,
                                                dialog.cx,      dialog.cy,       controls};
    FrameLink* link = owner != nullptr ? LinkOf(*owner) : nullptr;
    return native::RunDialog(description, link != nullptr ? link->Window().Handle() : nullptr);
}

bool Win32WindowSystem::OpenUrl(std::string_view url) {
    return native::OpenUrl(url);
}

std::unique_ptr<ProfileStore> Win32WindowSystem::OpenProfile(std::string_view, std::string_view) {
    return nullptr;
}
