// The desktop's keyboard conventions on Qt's offscreen platform: F10 opens
// the first menu as in GTK programs, the title that holds the
// keyboard is drawn highlighted, and however the menus close the next key
// goes to the board.
#include "app/MainFrame.h"
#include "framework/VirtualKeys.h"
#include "tests/support/QtGameWindow.h"

#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A view that writes down the keys and commands that reach it.
class KeyLogView : public CView {
public:
    std::vector<std::string> received;
    bool OnCmdMsg(UINT id) override {
        received.push_back("command " + std::to_string(id));
        return true;
    }
    void OnDraw(CDC*) override {}
    void OnKeyDown(UINT key, UINT, UINT) override {
        if (key != VK_SHIFT && key != VK_CONTROL && key != VK_MENU)
            received.push_back("key " + std::to_string(key));
    }
};

struct Window : QtGameWindow<CMainFrame, KeyLogView> {
    QMenuBar* Bar() const { return window->menuBar(); }
    static void Settle() {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }
    // A key as the desktop delivers it: to the open pop-up, else to the
    // widget that holds the keyboard.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = QApplication::activePopupWidget();
        if (target == nullptr)
            target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr) << "no widget holds the keyboard";
        QTest::keyClick(target, key, modifiers);
        Settle();
    }
    // A click through the window, where an open pop-up sees it first.
    void ClickOnBoard() {
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          viewWidget->mapTo(window, QPoint(120, 185)));
        Settle();
    }
    std::vector<std::string> Take() {
        std::vector<std::string> taken;
        taken.swap(view.received);
        return taken;
    }
};

// How many pixels of the title at `position` have the highlight colour.
int HighlightedPixels(QMenuBar& bar, int position) {
    const QImage image = bar.grab().toImage();
    const QRect title = bar.actionGeometry(bar.actions()[position]);
    const QRgb highlight = bar.palette().color(QPalette::Highlight).rgb();
    int count = 0;
    for (int y = title.top(); y <= title.bottom(); ++y) {
        for (int x = title.left(); x <= title.right(); ++x) {
            if (image.pixel(x, y) == highlight)
                ++count;
        }
    }
    return count;
}

TEST(KeyboardOnQt, F10OpensTheFirstMenuAndNeverReachesTheBoard) {
    Window w;
    w.Press(Qt::Key_F10);
    QMenu* first = w.Bar()->actions().first()->menu();
    EXPECT_EQ(QApplication::activePopupWidget(), first);
    // on its first item, as its title's letter opens it, so that it is named
    ASSERT_FALSE(first->actions().isEmpty());
    EXPECT_EQ(first->activeAction(), first->actions().first());
    w.Press(Qt::Key_Right); // to the next menu, not to the board
    EXPECT_EQ(QApplication::activePopupWidget(), w.Bar()->actions()[1]->menu());
    w.Press(Qt::Key_Escape); // to the bar, its title highlighted
    EXPECT_TRUE(w.Bar()->hasFocus());
    EXPECT_EQ(w.Bar()->activeAction(), w.Bar()->actions()[1]);
    EXPECT_EQ(w.Take(), std::vector<std::string>{});
}

TEST(KeyboardOnQt, F10WithAModifierIsAKeyOfTheBoard) {
    Window w;
    w.Press(Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_FALSE(w.Bar()->hasFocus());
    EXPECT_EQ(w.Take(), std::vector<std::string>{"key 121"});
}

TEST(KeyboardOnQt, TheTitleThatHoldsTheKeyboardIsDrawnHighlighted) {
    Window w;
    EXPECT_EQ(HighlightedPixels(*w.Bar(), 0), 0);
    w.Press(Qt::Key_Alt);
    EXPECT_GT(HighlightedPixels(*w.Bar(), 0), 100);
    EXPECT_EQ(HighlightedPixels(*w.Bar(), 1), 0);
    w.Press(Qt::Key_Right);
    EXPECT_EQ(HighlightedPixels(*w.Bar(), 0), 0);
    EXPECT_GT(HighlightedPixels(*w.Bar(), 1), 100);
    // Back on the bar after Escape out of a pop-up: highlighted again.
    w.Press(Qt::Key_Down);
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    w.Press(Qt::Key_Escape);
    ASSERT_TRUE(w.Bar()->hasFocus());
    EXPECT_GT(HighlightedPixels(*w.Bar(), 1), 100);
    w.Press(Qt::Key_Escape);
    EXPECT_EQ(HighlightedPixels(*w.Bar(), 1), 0);
}

struct CloseCase {
    const char* how;
    void (*close)(Window&);
    std::vector<std::string> received; // what reached the board on the way
};

TEST(KeyboardOnQt, HoweverTheMenusCloseTheNextKeyGoesToTheBoard) {
    const CloseCase cases[] = {
        {"F10, Escape twice",
         [](Window& w) {
             w.Press(Qt::Key_F10);
             w.Press(Qt::Key_Escape);
             w.Press(Qt::Key_Escape);
         },
         {}},
        {"Alt, Escape", [](Window& w) { w.Press(Qt::Key_Alt), w.Press(Qt::Key_Escape); }, {}},
        {"Alt, Alt", [](Window& w) { w.Press(Qt::Key_Alt), w.Press(Qt::Key_Alt); }, {}},
        {"F10, Escape, Alt",
         [](Window& w) {
             w.Press(Qt::Key_F10);
             w.Press(Qt::Key_Escape);
             w.Press(Qt::Key_Alt);
         },
         {}},
        {"Alt+G, Escape twice",
         [](Window& w) {
             w.Press(Qt::Key_G, Qt::AltModifier);
             w.Press(Qt::Key_Escape);
             w.Press(Qt::Key_Escape);
         },
         {}},
        {"Alt, Down, Escape twice",
         [](Window& w) {
             w.Press(Qt::Key_Alt);
             w.Press(Qt::Key_Down);
             w.Press(Qt::Key_Escape);
             w.Press(Qt::Key_Escape);
         },
         {}},
        {"a title clicked, Escape twice",
         [](Window& w) {
             QTest::mouseClick(w.Bar(), Qt::LeftButton, Qt::NoModifier,
                               w.Bar()->actionGeometry(w.Bar()->actions()[1]).center());
             Window::Settle();
             w.Press(Qt::Key_Escape);
             w.Press(Qt::Key_Escape);
         },
         {}},
        {"Alt+G, a click on the board",
         [](Window& w) {
             w.Press(Qt::Key_G, Qt::AltModifier);
             w.ClickOnBoard();
         },
         {}},
        {"F10, a click on the board",
         [](Window& w) {
             w.Press(Qt::Key_F10);
             w.ClickOnBoard();
         },
         {}},
        {"Alt+G, Enter on the first item",
         [](Window& w) {
             w.Press(Qt::Key_G, Qt::AltModifier);
             w.Press(Qt::Key_Return);
         },
         {"command 32771"}},
        {"Alt+H, Down, Enter",
         [](Window& w) {
             w.Press(Qt::Key_H, Qt::AltModifier);
             w.Press(Qt::Key_Down);
             w.Press(Qt::Key_Return); // How to play: a command of the view
         },
         {"command 507"}},
    };
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.how);
        Window w;
        c.close(w);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_FALSE(w.Bar()->hasFocus());
        EXPECT_TRUE(w.viewWidget->hasFocus());
        std::vector<std::string> expected = c.received;
        expected.push_back("key 39"); // Right
        w.Press(Qt::Key_Right);
        EXPECT_EQ(w.Take(), expected);
    }
}

} // namespace
