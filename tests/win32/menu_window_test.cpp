// The real menus of the Win32 backend: built from the menu table, and given
// the grayed and check states the frame applies, by the messages Windows
// sends (WM_MENUSELECT for a title, an item of the system menu, the menus
// closing), read back through the Win32 API.
#include "app/MainFrame.h"
#include "app/TavroDoc.h"
#include "framework/App.h"
#include "framework/VirtualKeys.h"
#include "framework/WindowSystem.h"
#include "framework/win32/NativeWindow.h"
#include "framework/win32/Win32WindowSystem.h"
#include "res/CommandIds.h"
#include "res/Menus.h"
#include "res/ResourceIds.h"
#include "tests/win32/MenuProbe.h"
#include "view/TavroView.h"

#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <string>
#include <vector>

namespace {

using menu_probe::ShownItem;
using menu_probe::ShownItems;

// The main frame, writing down each WM_MENUSELECT it is told of.
class LoggingFrame : public CMainFrame {
public:
    struct Selection {
        UINT item;
        UINT flags;
        const CMenu* menu;
    };
    std::vector<Selection> selections;
    // Runs inside the handler of each command, before it is routed.
    std::function<void()> duringCommand;

    bool OnCmdMsg(UINT id) override {
        if (duringCommand)
            duringCommand();
        return CMainFrame::OnCmdMsg(id);
    }
    void OnMenuSelect(UINT item, UINT flags, CMenu* menu) override {
        selections.push_back({item, flags, menu});
        CMainFrame::OnMenuSelect(item, flags, menu);
    }
};

// The program's window on Win32, put together as start-up does.
struct Win32GameWindow {
    Win32WindowSystem windows;
    CWinApp app;
    LoggingFrame frame;
    CTavroDoc document;
    CTavroView view;
    void* window = nullptr;

    Win32GameWindow() {
        SetWindowSystem(&windows);
        view.AttachDocument(&document);
        frame.SetActiveView(&view);
        EXPECT_TRUE(frame.LoadFrame(IDR_MAINFRAME));
        app.m_pMainWnd = &frame;
        window = windows.FrameHandle(frame);
        frame.ShowWindow();
    }
    ~Win32GameWindow() {
        frame.DestroyWindow();
        SetWindowSystem(nullptr);
    }
};

// Compares what Windows shows with the menu table, pop-ups included.
void ExpectShownAsTable(void* window, std::span<const MenuTemplateItem> table,
                        const std::vector<int>& path) {
    const std::vector<ShownItem> shown = ShownItems(window, path);
    ASSERT_EQ(shown.size(), table.size()) << "menu at depth " << path.size();
    for (std::size_t position = 0; position < table.size(); ++position) {
        const MenuTemplateItem& entry = table[position];
        const ShownItem& item = shown[position];
        SCOPED_TRACE(entry.text);
        EXPECT_EQ(item.separator, entry.kind == MenuTemplateItem::Separator);
        EXPECT_EQ(item.popup, entry.kind == MenuTemplateItem::Popup);
        if (entry.kind == MenuTemplateItem::Separator)
            continue;
        EXPECT_EQ(item.text, entry.text);
        if (entry.kind == MenuTemplateItem::Popup) {
            std::vector<int> inner = path;
            inner.push_back(static_cast<int>(position));
            ExpectShownAsTable(window, entry.entries, inner);
        } else {
            EXPECT_EQ(item.id, entry.id);
        }
    }
}

TEST(Win32Menus, TheRealMenusShowTheTableTextsShortcutsAndIds) {
    Win32GameWindow game;
    ASSERT_NE(game.window, nullptr);
    ExpectShownAsTable(game.window, g_mainMenu, {});
}

// The states of the items a case looks at, as "grayed" / "checked" words.
struct ShownState {
    std::vector<int> menu; // the pop-up, by positions from the bar
    int position;
    bool grayed;
    bool checked;
};

struct MirrorCase {
    const char* name;
    std::int32_t gameActive;
    std::int32_t volumeUpEnabled;
    std::int32_t followChecked;
    std::int32_t interruptChecked;
    unsigned title; // the bar title highlighted
    std::vector<ShownState> expected;
};

TEST(Win32Menus, HighlightingATitleWritesTheMirrorsIntoTheRealMenus) {
    const std::vector<MirrorCase> cases = {
        {"game menu during a game: no new game",
         1,
         1,
         0,
         0,
         0,
         {{{0}, 0, true, false}, {{0}, 1, true, false}, {{0}, 3, false, false}}},
        {"game menu between games: new games",
         0,
         1,
         0,
         0,
         0,
         {{{0}, 0, false, false}, {{0}, 1, false, false}}},
        {"voice menu between games: volume and line guide grayed",
         0,
         1,
         0,
         1,
         1,
         {{{1}, 0, true, false}, {{1}, 1, true, false}, {{1}, 5, false, true}}},
        {"voice menu during a game at full volume",
         1,
         0,
         0,
         0,
         1,
         {{{1}, 0, false, false},
          {{1}, 1, false, false},
          {{1, 0}, 0, true, false},
          {{1, 0}, 1, false, false},
          {{1}, 5, false, false}}},
        {"settings menu during a game: the level waits, the cursor follows",
         1,
         1,
         1,
         0,
         2,
         {{{2}, 0, true, false}, {{2}, 2, false, true}}},
    };
    for (const MirrorCase& test : cases) {
        SCOPED_TRACE(test.name);
        Win32GameWindow game;
        game.frame.m_gameActive = test.gameActive;
        game.frame.m_volumeUpEnabled = test.volumeUpEnabled;
        game.frame.m_volumeDownEnabled = 1;
        game.frame.m_followChecked = test.followChecked;
        game.frame.m_interruptChecked = test.interruptChecked;
        menu_probe::SelectBarTitle(game.window, test.title);
        for (const ShownState& state : test.expected) {
            const std::vector<ShownItem> items = ShownItems(game.window, state.menu);
            ASSERT_LT(state.position, static_cast<int>(items.size()));
            const ShownItem& item = items[static_cast<std::size_t>(state.position)];
            EXPECT_EQ(item.grayed, state.grayed) << item.text;
            EXPECT_EQ(item.checked, state.checked) << item.text;
        }
    }
}

TEST(Win32Menus, TheSystemMenuAndTheClosingReachTheFrameAsWindowsSendsThem) {
    Win32GameWindow game;
    game.frame.m_gameActive = 1;
    menu_probe::SelectBarTitle(game.window, 3);
    constexpr UINT kCloseCommand = 0xF060; // SC_CLOSE
    menu_probe::SelectSystemMenuItem(game.window, kCloseCommand);
    menu_probe::CloseMenus(game.window);

    ASSERT_EQ(game.frame.selections.size(), 3u);
    EXPECT_EQ(game.frame.selections[0].item, 3u);
    EXPECT_EQ(game.frame.selections[0].menu, game.frame.GetMenu());
    EXPECT_EQ(game.frame.selections[1].item, kCloseCommand);
    EXPECT_NE(game.frame.selections[1].flags & MF_SYSMENU, 0u);
    EXPECT_EQ(game.frame.selections[1].menu, nullptr); // not one of the frame's menus
    EXPECT_EQ(game.frame.selections[2].item, 0u);
    EXPECT_EQ(game.frame.selections[2].flags, 0xFFFFu);
    EXPECT_EQ(game.frame.selections[2].menu, nullptr);
    // Item 0 is the Game menu's value too: the design refreshes it on closing.
    EXPECT_TRUE(ShownItems(game.window, {0})[0].grayed);
}

TEST(Win32Window, ACloseAskedDuringAHandlerHappensAfterItReturns) {
    struct CloseCase {
        const char* name;
        std::function<void(Win32GameWindow&)> askToClose;
    };
    const std::vector<CloseCase> cases = {
        {"the program posts it", [](Win32GameWindow& game) { game.frame.PostMessage(WM_CLOSE); }},
        {"the desktop sends it", [](Win32GameWindow& game) { menu_probe::SendClose(game.window); }},
    };
    constexpr UINT kNoSuchCommand = 0x7000;
    for (const CloseCase& test : cases) {
        SCOPED_TRACE(test.name);
        Win32GameWindow game;
        bool aliveInHandler = false;
        game.frame.duringCommand = [&] {
            test.askToClose(game);
            // As a message box inside a handler would.
            menu_probe::HandleWaitingMessages(1.0);
            aliveInHandler = menu_probe::WindowExists(game.window);
        };
        menu_probe::ChooseCommand(game.window, kNoSuchCommand);
        EXPECT_TRUE(aliveInHandler) << "the window closed while the handler still ran";
        menu_probe::HandleWaitingMessages(5.0);
        EXPECT_FALSE(menu_probe::WindowExists(game.window))
            << "the window was still there after 5 s of handling its messages";
    }
}

// While a clip plays the backend lets the window repaint but leaves the
// player's input in the queue; watching for input, it tells whether a key
// press or a click on the board waits there, a modifier pressed alone not
// counting.
TEST(Win32Playback, InputWaitsInTheQueueAndIsSeenWhenWatched) {
    struct QueuedCase {
        const char* name;
        bool watchInput;
        std::vector<unsigned> keys;
        bool click;
        bool interrupts;
    };
    const std::vector<QueuedCase> cases = {
        {"a key, not watched", false, {'A'}, false, false},
        {"a key, watched", true, {'A'}, false, true},
        {"a click on the board, watched", true, {}, true, true},
        {"a modifier alone, watched", true, {VK_CONTROL}, false, false},
        {"a modifier with its key, watched", true, {VK_CONTROL, VK_UP}, false, true},
        {"nothing, watched", true, {}, false, false},
    };
    Win32GameWindow game;
    menu_probe::HandleWaitingMessages(2.0);
    menu_probe::TakeQueuedInput();
    for (const QueuedCase& test : cases) {
        SCOPED_TRACE(test.name);
        for (unsigned key : test.keys)
            menu_probe::QueueKey(game.window, key);
        if (test.click)
            menu_probe::QueueBoardClick(game.window, 125, 125);
        EXPECT_EQ(native::PumpWhilePlaying(test.watchInput), test.interrupts);
        const int queued = static_cast<int>(test.keys.size()) + (test.click ? 1 : 0);
        EXPECT_EQ(menu_probe::TakeQueuedInput(), queued) << "input was taken from the queue";
    }
}

// The game record on Windows' own clipboard, as Unicode text: what the game
// copies is there for any program, and what is there the game pastes.
TEST(Win32Clipboard, TheGameCopiesToAndPastesFromTheRealClipboard) {
    Win32GameWindow game;
    const std::string japanese = "棋譜 f5d6 ｆ５";
    ASSERT_TRUE(SetClipboardText(japanese));
    EXPECT_EQ(ClipboardText(), japanese);

    game.view.OnGameBlackFirst();
    ASSERT_TRUE(game.view.PlayHumanMove(5, 4)); // F5, and the computer's reply
    std::vector<int> board(std::begin(game.view.m_board), std::end(game.view.m_board));
    game.view.OnRecordCopy();
    const std::optional<std::string> record = ClipboardText();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->size(), 4u);
    EXPECT_EQ(record->substr(0, 2), "f5");

    game.view.OnGameWhiteSecond();
    game.view.OnRecordPaste();
    EXPECT_EQ(std::vector<int>(std::begin(game.view.m_board), std::end(game.view.m_board)), board);
    EXPECT_EQ(game.view.m_turn, 0);
    EXPECT_EQ(game.view.m_humanWhite, 0);
}

} // namespace
