#pragma once

#include "framework/WindowSystem.h"

#include <memory>
#include <vector>

// The window system on Win32: frames become real top-level windows with
// their HMENU bar and accelerator table, views the board window inside,
// message boxes MessageBoxW, dialogs native dialogs made from their
// templates, profile settings the registry.
class Win32WindowSystem : public WindowSystem {
public:
    Win32WindowSystem();
    ~Win32WindowSystem() override;

    bool CreateFrame(CFrameWnd& frame, const CREATESTRUCT& cs) override;
    void DestroyFrame(CFrameWnd& frame) override;
    void ShowWindow(CWnd& window) override;
    std::unique_ptr<CDC> GetDC(CWnd& window) override;
    void ReleaseDC(CWnd& window, std::unique_ptr<CDC> dc) override;
    int MessageBox(CWnd* owner, std::string_view text, std::string_view caption,
                   UINT type) override;
    void MessageBeep(UINT type) override;
    void ShowWaitCursor(bool on) override;
    void PostClose(CWnd& window) override;
    void SetWindowText(CWnd& window, std::string_view text) override;
    // The primary monitor's work area, in screen pixels.
    bool GetWorkArea(CRect& work) override;
    // At the system's DPI: a client area of 400 drawing pixels is 400
    // screen pixels at 96 dots per inch and 800 at 192.
    void AdjustWindowRectEx(CRect& rect, DWORD style, bool menu, DWORD exStyle) override;
    void DrawMenuBar(CWnd& window) override;
    int RunModalDialog(const DialogTemplate& dialog, CWnd* owner) override;
    bool OpenUrl(std::string_view url) override;
    // The clipboard as Unicode text, opened for the main window.
    bool SetClipboardText(std::string_view text) override;
    std::optional<std::string> ClipboardText() override;
    std::unique_ptr<ProfileStore> OpenProfile(std::string_view organisation,
                                              std::string_view application) override;

    // The window (HWND) of a frame, or nullptr when it has none.
    void* FrameHandle(const CWnd& frame) const;

    class FrameLink;

private:
    // The frame link of a frame or of its active view, or nullptr.
    FrameLink* LinkOf(const CWnd& window) const;
    void* MainWindowHandle() const;

    std::vector<std::unique_ptr<FrameLink>> m_frames;
};
