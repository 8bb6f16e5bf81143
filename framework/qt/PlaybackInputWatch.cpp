#include "framework/qt/PlaybackInputWatch.h"

#include "framework/Sound.h"
#include "framework/qt/BoxRun.h"
#include "framework/qt/ViewWidget.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <deque>
#include <memory>

// Qt's own shortcut check of a key, as the window system's key events get it
// (exported by Qt GUI for its test library, which declares it the same way).
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k,
                                               Qt::KeyboardModifiers mods, const QString& text,
                                               bool autorep, ushort count);

namespace {

struct HeldEvent {
    QPointer<QObject> receiver;
    std::unique_ptr<QEvent> event;
};

PlaybackInputWatch* g_watch = nullptr;
int g_waitDepth = 0;      // plays waiting, nested
int g_handingOnDepth = 0; // held events being handed on, nested
bool g_handOnQueued = false;
std::deque<HeldEvent> g_held;

bool IsHeldInput(QEvent::Type type) {
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
        return true;
    default:
        return false;
    }
}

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

bool IsKeyEvent(const QEvent& event) {
    return event.type() == QEvent::KeyPress || event.type() == QEvent::KeyRelease;
}

// Where a held event goes now: a key to whatever has the keyboard, a click
// where it was made unless a modal window has come up over it since.
QObject* ReceiverNow(const HeldEvent& held) {
    QObject* receiver = held.receiver;
    if (receiver == nullptr)
        return nullptr;
    // The program's boxes are modal by their own means (BoxRun), not Qt's.
    QWidget* modal = RunningBox();
    if (modal == nullptr)
        modal = QApplication::activeModalWidget();
    if (IsKeyEvent(*held.event)) {
        // A modal window that came up meanwhile has the keyboard.
        if (modal != nullptr) {
            if (receiver->isWindowType() && modal->windowHandle() != nullptr)
                return modal->windowHandle();
            return modal->focusWidget() != nullptr ? modal->focusWidget() : modal;
        }
        if (receiver->isWindowType() && QGuiApplication::focusWindow() != nullptr)
            return QGuiApplication::focusWindow();
        if (receiver->isWidgetType() && QApplication::focusWidget() != nullptr)
            return QApplication::focusWidget();
        return receiver;
    }
    if (modal == nullptr)
        return receiver;
    QWindow* modalWindow = modal->windowHandle();
    if (receiver->isWindowType())
        return receiver == modalWindow ? receiver : nullptr;
    if (receiver->isWidgetType())
        return static_cast<QWidget*>(receiver)->window() == modal ? receiver : nullptr;
    return nullptr;
}

void QueueHandOn();

// Runs the shortcut check the key missed while it was held; true when a
// shortcut took it.
bool IsShortcut(const QEvent& event) {
    if (event.type() != QEvent::KeyPress)
        return false;
    const auto& key = static_cast<const QKeyEvent&>(event);
    QObject* focus = QGuiApplication::focusObject();
    return focus != nullptr && qt_sendShortcutOverrideEvent(
                                   focus, key.timestamp(), key.key(), key.modifiers(), key.text(),
                                   key.isAutoRepeat(), static_cast<ushort>(key.count()));
}

// Hands the held events on, oldest first, while no play waits. An event
// handed on may start a handler whose plays hold newer input: that waits
// behind the rest, which is handed on first.
void HandOn() {
    g_handOnQueued = false;
    if (g_waitDepth > 0) {
        QueueHandOn();
        return;
    }
    while (!g_held.empty() && g_waitDepth == 0) {
        HeldEvent held = std::move(g_held.front());
        g_held.pop_front();
        // A message box that this event opens takes the next ones from its
        // own event loop, as it would take them from the window system.
        if (!g_held.empty())
            QueueHandOn();
        if (QObject* receiver = ReceiverNow(held)) {
            ++g_handingOnDepth;
            if (!IsShortcut(*held.event))
                QCoreApplication::sendEvent(receiver, held.event.get());
            --g_handingOnDepth;
        }
    }
    if (!g_held.empty())
        QueueHandOn();
}

void QueueHandOn() {
    if (g_handOnQueued || g_watch == nullptr)
        return;
    g_handOnQueued = true;
    QTimer::singleShot(0, g_watch, &HandOn);
}

} // namespace

PlaybackInputWatch::PlaybackInputWatch() {
    g_watch = this;
    QCoreApplication::instance()->installEventFilter(this);
}

PlaybackInputWatch::~PlaybackInputWatch() {
    if (g_watch == this)
        g_watch = nullptr;
    g_held.clear();
    g_handOnQueued = false;
}

void PlaybackInputWatch::Wait() {
    if (!InputInterruptsPlayback() || g_watch == nullptr) {
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return;
    }
    ++g_waitDepth;
    QApplication::processEvents(QEventLoop::AllEvents);
    // Input held from before this play began is waiting as well: a burst of
    // keys is answered by its last.
    if (!PlaybackInterrupted()) {
        for (const HeldEvent& held : g_held) {
            if (Interrupts(*held.event)) {
                InterruptPlayback();
                break;
            }
        }
    }
    --g_waitDepth;
}

bool PlaybackInputWatch::eventFilter(QObject* watched, QEvent* event) {
    const bool holding = g_waitDepth > 0 || (!g_held.empty() && g_handingOnDepth == 0);
    if (!holding)
        return false;
    // Keep a key's shortcut check for when the key is handed on: accepting
    // the override here delivers the key itself, which is held below.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    if (!IsHeldInput(event->type()))
        return false;
    if (g_waitDepth > 0 && !PlaybackInterrupted() && Interrupts(*event))
        InterruptPlayback();
    g_held.push_back({watched, std::unique_ptr<QEvent>(event->clone())});
    QueueHandOn();
    return true;
}
