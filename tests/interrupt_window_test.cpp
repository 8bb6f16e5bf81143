// Speech that a key or a click cuts short, on Qt's offscreen platform: the
// real wait of a play, with input arriving while a clip plays. A stand-in
// sound output plays each clip as a wait of a fixed number of wait-hook
// rounds, unless playback is stopped first.
#include "app/MainFrame.h"
#include "framework/Resources.h"
#include "framework/Sound.h"
#include "framework/qt/BoxRun.h"
#include "framework/qt/PlaybackInputWatch.h"
#include "tests/support/QtGameWindow.h"
#include "view/TavroView.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Writes "237" for each clip it plays and "stop" when stopped; `duringClip`
// runs once, in the wait of the next clip, before its first wait round.
class WaitingSound final : public SoundOutput {
public:
    std::string heard;
    std::function<void()> duringClip;

    WaitingSound() : m_previous(CurrentSoundOutput()) { SetSoundOutput(this); }
    ~WaitingSound() override { SetSoundOutput(m_previous); }

    void PlaySync(WaveImage image) override {
        const std::optional<int> id = WaveResourceId(image);
        Note(id ? std::to_string(*id) : "?");
        m_stopped = false;
        std::function<void()> input = std::move(duringClip);
        duringClip = nullptr;
        if (input)
            input();
        for (int round = 0; round < kRounds && !m_stopped; ++round)
            RunPlaybackWaitHook();
    }
    void Stop() override {
        m_stopped = true;
        Note("stop");
    }

private:
    static constexpr int kRounds = 20;
    void Note(const std::string& what) {
        if (!heard.empty())
            heard += ' ';
        heard += what;
    }
    SoundOutput* m_previous;
    bool m_stopped = false;
};

struct InterruptingWindow : ::testing::Test {
    QtGameWindow<CMainFrame, CTavroView> w;
    PlaybackInputWatch watch;
    WaitingSound sound;

    InterruptingWindow() {
        SetPlaybackWaitHook(&PlaybackInputWatch::Wait);
        w.view.OnVoiceInterruptOnKey();
        w.view.OnGameBlackFirst();
        sound.heard.clear();
    }
    ~InterruptingWindow() override {
        SetPlaybackWaitHook(nullptr);
        SetInputInterruptsPlayback(false);
    }
    // Input as the window system hands it over: to the view's window.
    void Arrive(QEvent* event) { QCoreApplication::postEvent(w.window->windowHandle(), event); }
    void ArriveKey(Qt::Key key) {
        Arrive(new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
        Arrive(new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier));
    }
    void HandOnHeldInput() {
        for (int round = 0; round < 10; ++round)
            QApplication::processEvents();
    }
};

TEST_F(InterruptingWindow, AKeyDuringAClipStopsItAndIsHandledNext) {
    sound.duringClip = [this] { ArriveKey(Qt::Key_Right); };
    QTest::keyClick(w.viewWidget, Qt::Key_Right); // E4: black, E, 4
    EXPECT_EQ(sound.heard, "237 stop");
    EXPECT_EQ(w.view.m_cursorCol, 4);
    HandOnHeldInput();
    EXPECT_EQ(sound.heard, "237 stop 252 242"); // F4, heard whole
    EXPECT_EQ(w.view.m_cursorCol, 5);
    EXPECT_EQ(w.view.m_inputReady, 1);
}

TEST_F(InterruptingWindow, KeysAlreadyWaitingCutEachAnnouncementButTheLast) {
    sound.duringClip = [this] {
        for (int press = 0; press < 3; ++press)
            ArriveKey(Qt::Key_Right);
    };
    QTest::keyClick(w.viewWidget, Qt::Key_Right); // E4
    HandOnHeldInput();
    // F4 and G4 are cut at once by the keys behind them; H4 is heard whole.
    EXPECT_EQ(sound.heard, "237 stop 252 stop 253 stop 254 242");
    EXPECT_EQ(w.view.m_cursorCol, 7);
}

TEST_F(InterruptingWindow, AModifierAloneOrARightClickCutsNothingAndIsHandledAfterwards) {
    const QPoint onB2 = w.viewWidget->mapTo(w.window, QPoint(60, 60));
    sound.duringClip = [this, onB2] {
        Arrive(new QKeyEvent(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier));
        Arrive(new QKeyEvent(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier));
        const QPointF global = w.window->mapToGlobal(QPointF(onB2));
        Arrive(new QMouseEvent(QEvent::MouseButtonPress, QPointF(onB2), global, Qt::RightButton,
                               Qt::RightButton, Qt::NoModifier));
        Arrive(new QMouseEvent(QEvent::MouseButtonRelease, QPointF(onB2), global, Qt::RightButton,
                               Qt::NoButton, Qt::NoModifier));
    };
    QTest::keyClick(w.viewWidget, Qt::Key_Space); // D4: white, D, 4
    HandOnHeldInput();
    EXPECT_EQ(sound.heard, "238 250 242");
    EXPECT_EQ(w.view.m_inputReady, 1);
    QTest::keyClick(w.viewWidget, Qt::Key_Left); // and the next key as ever
    EXPECT_EQ(sound.heard, "238 250 242 249 242");
}

TEST_F(InterruptingWindow, AClickOnTheBoardDuringAClipStopsItAndIsHandledNext) {
    sound.duringClip = [this] {
        const QPoint onC4 = w.viewWidget->mapTo(w.window, QPoint(2 * 50 + 10, 3 * 50 + 10));
        const QPointF global = w.window->mapToGlobal(QPointF(onC4));
        Arrive(new QMouseEvent(QEvent::MouseButtonPress, QPointF(onC4), global, Qt::LeftButton,
                               Qt::LeftButton, Qt::NoModifier));
        Arrive(new QMouseEvent(QEvent::MouseButtonRelease, QPointF(onC4), global, Qt::LeftButton,
                               Qt::NoButton, Qt::NoModifier));
    };
    QTest::keyClick(w.viewWidget, Qt::Key_Space);
    EXPECT_EQ(sound.heard, "238 stop");
    HandOnHeldInput();
    // Black on C4 turns D4; the computer replies and its square is spoken.
    EXPECT_EQ(w.view.m_board[BoardIndex(2, 3)], BLACK);
    EXPECT_EQ(w.view.m_moveCount, 2);
    EXPECT_EQ(sound.heard.rfind("238 stop ", 0), 0u) << sound.heard;
    EXPECT_EQ(sound.heard.find("stop", 9), std::string::npos) << sound.heard;
}

// Escape and Enter pressed during speech: Escape cuts it and asks its
// question, and Enter, which was waiting, answers it with the default
// button, Yes, as the keys would without the mode.
TEST_F(InterruptingWindow, KeysWaitingBehindAQuestionReachItsBox) {
    sound.duringClip = [this] {
        ArriveKey(Qt::Key_Escape);
        ArriveKey(Qt::Key_Return);
    };
    // Should the box wait for another answer, it is closed (answered No).
    QTimer::singleShot(10000, w.window, [] {
        if (QWidget* box = RunningBox())
            box->close();
    });
    QTest::keyClick(w.viewWidget, Qt::Key_Right);
    EXPECT_EQ(sound.heard, "237 stop");
    HandOnHeldInput();
    EXPECT_FALSE(w.window->isVisible()) << "the question was not answered Yes";
}

TEST_F(InterruptingWindow, WithTheModeOffAClipPlaysToItsEnd) {
    w.view.OnVoiceInterruptOnKey();
    QTest::keyClick(w.viewWidget, Qt::Key_Right);
    EXPECT_EQ(sound.heard, "237 251 242");
}

} // namespace
