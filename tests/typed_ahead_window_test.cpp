// Input typed ahead, on Qt's offscreen platform: keys and clicks that wait
// (during speech, after a menu choice, after a box was answered) reach the
// window that would have got them had they come later, in the order they
// were made: none lost, none doubled, none given to the wrong window.
#include "app/MainFrame.h"
#include "framework/MessageBox.h"
#include "framework/Sound.h"
#include "framework/VirtualKeys.h"
#include "framework/qt/BoxRun.h"
#include "framework/qt/PlaybackInputWatch.h"
#include "tests/support/QtGameWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// The first item of the Game menu.
constexpr UINT kFirstGameCommand = 32771;

// A view that writes down what reaches it. The key Q, and the first Game
// command when `commandAsks`, ask a yes-or-no question and write down the
// answer (6 yes, 7 no); the key W lets the window repaint for a while, as a
// clip's wait does, and writes down when it is done.
class AskingView : public CView {
public:
    Log received;
    bool commandAsks = false;

    bool OnCmdMsg(UINT id) override {
        received.push_back("command " + std::to_string(id));
        if (id == kFirstGameCommand && commandAsks)
            Ask();
        return true;
    }
    void OnDraw(CDC*) override {}
    void OnKeyDown(UINT key, UINT, UINT) override {
        if (key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU)
            return;
        received.push_back("key " + std::to_string(key));
        if (key == 'Q')
            Ask();
        if (key == 'W') {
            for (int round = 0; round < 20; ++round)
                QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            received.push_back("done " + std::to_string(key));
        }
    }
    void OnLButtonDown(UINT, CPoint) override { received.push_back("click"); }

private:
    void Ask() {
        received.push_back("answer " + std::to_string(AfxMessageBox("続けますか？", MB_YESNO)));
    }
};

// How long anything here may take; far more than it needs on a busy machine.
constexpr int kPatienceMs = 10000;

struct Window : QtGameWindow<CMainFrame, AskingView> {
    // A box left waiting for an answer that never comes is closed (answered
    // No), so that a lost key fails the test instead of hanging it.
    QTimer boxWatch;

    Window() {
        boxWatch.setSingleShot(true);
        QObject::connect(&boxWatch, &QTimer::timeout, [] {
            if (QWidget* box = RunningBox()) {
                ADD_FAILURE() << "a box waited " << kPatienceMs / 1000 << " s for its answer";
                box->close();
            }
        });
        boxWatch.start(kPatienceMs);
    }

    // Input as the window system hands it over: to the main window.
    void Arrive(QEvent* event) { QCoreApplication::postEvent(window->windowHandle(), event); }
    void ArriveKey(Qt::Key key) {
        Arrive(new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
        Arrive(new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier));
    }
    void ArriveClickOnTheBoard() {
        const QPoint at = viewWidget->mapTo(window, QPoint(60, 60));
        const QPointF global = window->mapToGlobal(QPointF(at));
        Arrive(new QMouseEvent(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton,
                               Qt::LeftButton, Qt::NoModifier));
        Arrive(new QMouseEvent(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton,
                               Qt::NoButton, Qt::NoModifier));
    }
    // A key typed now, handed to the main window at once (QTest's own key
    // clicks run the event loop after each event, which would let a command
    // run between keys typed together).
    void Type(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, key, modifiers);
            QCoreApplication::sendEvent(window->windowHandle(), &event);
        }
    }

    // Chooses the first item of the Game menu from the keyboard; its command
    // comes from the event loop, once the menus have closed.
    void ChooseTheFirstGameCommand() {
        QMenu* game = window->menuBar()->actions().first()->menu();
        game->popup(window->mapToGlobal(QPoint(0, 0)));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(game)) << "the Game menu did not open";
        game->setActiveAction(game->actions().first());
        QTest::keyClick(game, Qt::Key_Return);
        ASSERT_EQ(view.received, Log{}) << "the command ran before the menus had closed";
    }

    // Lets the event loop run until `count` things have reached the view, or
    // the patience is spent; then a little longer, so that anything that
    // should not have come shows too.
    Log Received(size_t count) {
        const QDeadlineTimer deadline(kPatienceMs);
        while (view.received.size() < count && !deadline.hasExpired())
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        EXPECT_GE(view.received.size(), count)
            << "waited " << kPatienceMs / 1000 << " s for " << count << " things to reach the view";
        for (int round = 0; round < 10; ++round)
            QApplication::processEvents();
        return view.received;
    }
};

// What the player makes while speech plays, and what reaches the board.
struct DuringSpeech {
    const char* what;
    void (*make)(Window&);
    Log received;
};

TEST(TypedAhead, InputMadeDuringSpeechIsHandledAfterwardsInOrderAndABoxTakesWhatFollowsIt) {
    const DuringSpeech cases[] = {
        {"a key, a click, a key",
         [](Window& w) {
             w.ArriveKey(Qt::Key_Right);
             w.ArriveClickOnTheBoard();
             w.ArriveKey(Qt::Key_Left);
         },
         {"key 39", "click", "key 37"}},
        // The box that Q opens blocks the click on the board behind it, and
        // Enter answers it; the key after that is the board's again.
        {"Q, a click, Enter, a key",
         [](Window& w) {
             w.ArriveKey(Qt::Key_Q);
             w.ArriveClickOnTheBoard();
             w.ArriveKey(Qt::Key_Return);
             w.ArriveKey(Qt::Key_Right);
         },
         {"key 81", "answer 6", "key 39"}},
        {"Q, Escape, Q, Enter",
         [](Window& w) {
             w.ArriveKey(Qt::Key_Q);
             w.ArriveKey(Qt::Key_Escape);
             w.ArriveKey(Qt::Key_Q);
             w.ArriveKey(Qt::Key_Return);
         },
         {"key 81", "answer 7", "key 81", "answer 6"}},
        // A handler's own wait takes no input: the key behind W waits for it.
        {"W, a key",
         [](Window& w) {
             w.ArriveKey(Qt::Key_W);
             w.ArriveKey(Qt::Key_Right);
         },
         {"key 87", "done 87", "key 39"}},
    };
    for (const DuringSpeech& c : cases) {
        SCOPED_TRACE(c.what);
        Window w;
        PlaybackInputWatch watch;
        SetInputInterruptsPlayback(true);
        c.make(w);
        PlaybackInputWatch::Wait(); // a clip plays while the input arrives
        SetInputInterruptsPlayback(false);
        ClearPlaybackInterrupted();
        EXPECT_EQ(w.view.received, Log{}) << "input reached the view during speech";
        EXPECT_EQ(w.Received(c.received.size()), c.received);
    }
}

// Keys typed after a menu choice, before its command has run.
struct AfterAChoice {
    const char* what;
    bool commandAsks;
    std::vector<Qt::Key> keys;
    Log received;
};

TEST(TypedAhead, KeysTypedAfterAMenuChoiceWaitForItsCommandAndReachTheBoxItOpens) {
    const AfterAChoice cases[] = {
        {"a command that asks: Escape answers, Right is the board's",
         true,
         {Qt::Key_Escape, Qt::Key_Right},
         {"command 32771", "answer 7", "key 39"}},
        {"a command that asks: Enter answers, then Q asks again",
         true,
         {Qt::Key_Return, Qt::Key_Q, Qt::Key_Escape},
         {"command 32771", "answer 6", "key 81", "answer 7"}},
        {"a command that does not ask: both keys are the board's",
         false,
         {Qt::Key_Right, Qt::Key_Left},
         {"command 32771", "key 39", "key 37"}},
    };
    for (const AfterAChoice& c : cases) {
        SCOPED_TRACE(c.what);
        Window w;
        w.view.commandAsks = c.commandAsks;
        w.ChooseTheFirstGameCommand();
        for (Qt::Key key : c.keys)
            w.Type(key);
        EXPECT_EQ(w.Received(c.received.size()), c.received);
    }
}

// A menu's key typed after a menu choice opens that menu once the command
// has run, as it would have had it come then.
TEST(TypedAhead, AMenuKeyTypedAfterAMenuChoiceOpensItsMenuAfterTheCommand) {
    Window w;
    w.ChooseTheFirstGameCommand();
    w.Type(Qt::Key_H, Qt::AltModifier);
    EXPECT_EQ(w.Received(1), Log{"command 32771"});
    QMenu* help = w.window->menuBar()->actions().at(3)->menu();
    const QDeadlineTimer deadline(kPatienceMs);
    while (QApplication::activePopupWidget() != help && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(QApplication::activePopupWidget(), help)
        << "waited " << kPatienceMs / 1000 << " s for Alt+H to open the Help menu";
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
}

// Stands in for the accessibility bridge while a screen reader listens: it
// takes every key the window system hands over and posts it on to where it
// was going, to be handled once the screen reader has seen it.
class KeysSeenByAScreenReader : public QObject {
public:
    KeysSeenByAScreenReader() { QCoreApplication::instance()->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!event->spontaneous() ||
            (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
            return false;
        const auto& key = static_cast<const QKeyEvent&>(*event);
        QCoreApplication::postEvent(watched, new QKeyEvent(key.type(), key.key(), key.modifiers(),
                                                           key.text(), key.isAutoRepeat(),
                                                           static_cast<ushort>(key.count())));
        return true;
    }
};

// Keys typed together while a screen reader listens, and what they do.
struct SeenByAScreenReader {
    const char* what;
    std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
    Log received;
    int openMenu; // the position of the title whose menu is open at the end, or -1
};

// Each key keeps its place: a menu's Alt+letter opens the menu after its own
// Alt press has arrived (which would close it again), and a key handed on
// while a handler runs waits for it.
TEST(TypedAhead, KeysHandedOnLateByAScreenReaderKeepTheirOrder) {
    const SeenByAScreenReader cases[] = {
        {"Alt+V", {{Qt::Key_V, Qt::AltModifier}}, {}, 1},
        {"W, a key", {{Qt::Key_W, {}}, {Qt::Key_Right, {}}}, {"key 87", "done 87", "key 39"}, -1},
        {"W, Alt+G", {{Qt::Key_W, {}}, {Qt::Key_G, Qt::AltModifier}}, {"key 87", "done 87"}, 0},
    };
    for (const SeenByAScreenReader& c : cases) {
        SCOPED_TRACE(c.what);
        Window w;
        const KeysSeenByAScreenReader screenReader;
        // All read before any is handled, as keys typed during speech are;
        // qt_handleKeyEvent (Qt's test library declares it) hands a key over
        // as the window system does, shortcut check first.
        QWindow* window = w.window->windowHandle();
        for (const auto& [key, modifiers] : c.keys) {
            if (modifiers & Qt::AltModifier)
                qt_handleKeyEvent(window, QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
            qt_handleKeyEvent(window, QEvent::KeyPress, key, modifiers);
            qt_handleKeyEvent(window, QEvent::KeyRelease, key, modifiers);
            if (modifiers & Qt::AltModifier)
                qt_handleKeyEvent(window, QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
        }
        EXPECT_EQ(w.Received(c.received.size()), c.received);
        QWidget* expected =
            c.openMenu < 0 ? nullptr : w.window->menuBar()->actions()[c.openMenu]->menu();
        const QDeadlineTimer deadline(kPatienceMs);
        while (QApplication::activePopupWidget() != expected && !deadline.hasExpired())
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        for (int round = 0; round < 10; ++round)
            QApplication::processEvents();
        EXPECT_EQ(QApplication::activePopupWidget(), expected)
            << "waited " << kPatienceMs / 1000 << " s for the menu at " << c.openMenu
            << " to be the one open, and stay open";
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    }
}

TEST(TypedAhead, AKeyReadAfterABoxWasAnsweredReachesTheBoardOnceItsHandlerHasReturned) {
    Window w;
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(RunningBox());
        ASSERT_NE(box, nullptr) << "Q opened no box";
        box->button(QMessageBox::Yes)->click();
        // Read while the box, answered, has not yet gone.
        QTest::keyClick(box->focusWidget() != nullptr ? box->focusWidget() : box, Qt::Key_Right);
    });
    w.Type(Qt::Key_Q);
    EXPECT_EQ(w.Received(3), (Log{"key 81", "answer 6", "key 39"}));
}

} // namespace
