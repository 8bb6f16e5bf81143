#include "framework/qt/PlaybackInputWatch.h"

#include "framework/Sound.h"
#include "framework/qt/HeldInput.h"
#include "framework/qt/ViewWidget.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

const PlaybackInputWatch* g_watch = nullptr;

bool IsModifierAlone(int key) {
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_CapsLock:
        return true;
    default:
        return false;
    }
}

// A key press, or a left click whose point lies on a board view.
bool Interrupts(const QEvent& event) {
    if (event.type() == QEvent::KeyPress)
        return !IsModifierAlone(static_cast<const QKeyEvent&>(event).key());
    if (event.type() != QEvent::MouseButtonPress)
        return false;
    const auto& click = static_cast<const QMouseEvent&>(event);
    if (click.button() != Qt::LeftButton)
        return false;
    return dynamic_cast<ViewWidget*>(QApplication::widgetAt(click.globalPosition().toPoint())) !=
           nullptr;
}

} // namespace

PlaybackInputWatch::PlaybackInputWatch() {
    g_watch = this;
}

PlaybackInputWatch::~PlaybackInputWatch() {
    if (g_watch == this)
        g_watch = nullptr;
    DropHeldInput();
}

void PlaybackInputWatch::Wait() {
    if (!InputInterruptsPlayback() || g_watch == nullptr) {
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return;
    }
    const InputHeldForPlay held;
    QApplication::processEvents(QEventLoop::AllEvents);
    // What arrived meanwhile, and input held from before this play began,
    // waits as well: a burst of keys is answered by its last.
    if (!PlaybackInterrupted() && AnyHeldInput(&Interrupts))
        InterruptPlayback();
}
