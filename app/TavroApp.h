#pragma once

#include "framework/App.h"
#include "framework/DesktopSound.h"
#include "framework/EventSounds.h"

#include <memory>

// The application: reads the profile settings, makes the document, the main
// frame and, inside it, the board view from the command line, opens the
// sound, and shows the window under the title of the normal level (saying
// once when no voice can be heard). No game runs until the player starts one.
class CTavroApp : public CWinApp {
public:
    ~CTavroApp() override;
    bool InitInstance() override;
    int ExitInstance() override;

    bool OnCmdMsg(UINT id) override;
    bool HasCommandHandler(UINT id) const override;
    void OnAppAbout();

private:
    DesktopSound m_sound;
    std::unique_ptr<DesktopEventSounds> m_eventSounds;
};
