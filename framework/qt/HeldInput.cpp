#include "framework/qt/HeldInput.h"

#include "framework/qt/BoxRun.h"
#include "framework/qt/HandlerScope.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <deque>
#include <memory>

// Qt's own shortcut check of a key, as the window system's key events get it
// (exported by Qt GUI for its test library, which declares it the same way).
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k,
                                               Qt::KeyboardModifiers mods, const QString& text,
                                               bool autorep, ushort count);

namespace {

struct HeldEvent {
    QPointer<QObject> receiver; // where Qt sent it
    std::unique_ptr<QEvent> event;
    bool forCommand; // a key typed after a menu choice, or after a box was answered
};

std::deque<HeldEvent> g_held; // oldest first
int g_playsWaiting = 0;
bool g_keysHeldForCommand = false;
int g_handingOn = 0; // held events being handed on, nested
bool g_handOnQueued = false;
const QEvent* g_keyChecked = nullptr; // the key press whose shortcut was looked up last

bool IsKey(QEvent::Type type) {
    return type == QEvent::KeyPress || type == QEvent::KeyRelease;
}

bool IsInput(QEvent::Type type) {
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

bool AnyHeldAsSent() {
    return std::any_of(g_held.begin(), g_held.end(),
                       [](const HeldEvent& held) { return !held.forCommand; });
}

enum class Hold { No, AsSent, ForCommand };

// Whether an event of `type` sent to `watched` is held now, and how.
Hold HoldOf(const QObject& watched, QEvent::Type type) {
    const bool keyOrItsCheck = IsKey(type) || type == QEvent::ShortcutOverride;
    if (!keyOrItsCheck && !IsInput(type))
        return Hold::No;
    // Keys typed after a menu choice: held at the widget Qt gives them to.
    if (g_keysHeldForCommand && !BoxRunning() && keyOrItsCheck && watched.isWidgetType())
        return Hold::ForCommand;
    if (g_playsWaiting > 0 || (g_handingOn == 0 && AnyHeldAsSent()))
        return Hold::AsSent;
    // A key that comes while a handler runs outside a box has been handed on
    // late by the accessibility bridge, as a posted event that the wait of a
    // clip delivers: it waits for the handler, as the window system's keys do.
    if (IsKey(type) && HandlerScope::Running() && !BoxRunning())
        return Hold::AsSent;
    return Hold::No;
}

// Whether `event` is the shortcut check that Qt makes of a key press as it
// reads it from the window system, before it hands the key on.
bool IsCheckAsRead(const QObject& watched, const QEvent& event) {
    return event.type() == QEvent::ShortcutOverride && event.spontaneous() &&
           watched.isWindowType();
}

// The application's event filter that holds input; it lives as long as the
// application, and what it holds goes with it.
class Holder : public QObject {
public:
    using QObject::QObject;
    ~Holder() override {
        g_held.clear();
        g_handOnQueued = false;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

QPointer<Holder> g_holder;

Holder& TheHolder() {
    if (g_holder.isNull()) {
        g_holder = new Holder(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(g_holder);
    }
    return *g_holder;
}

// Qt's shortcut check of the key press `key`, made at `receiver`; true when a
// shortcut took the key.
bool SendShortcutCheck(QObject* receiver, const QKeyEvent& key) {
    return qt_sendShortcutOverrideEvent(receiver, key.timestamp(), key.key(), key.modifiers(),
                                        key.text(), key.isAutoRepeat(),
                                        static_cast<ushort>(key.count()));
}

// Runs the shortcut check of a key press from the window system as it
// reaches its widget (Qt checks the keys that others send itself); true when
// a shortcut took the key. Once for each key, not again as an ignored key is
// passed up to the widgets around.
bool TakenByShortcut(QObject& widget, const QEvent& event) {
    if (event.type() != QEvent::KeyPress || !event.spontaneous() || !widget.isWidgetType() ||
        &event == g_keyChecked)
        return false;
    g_keyChecked = &event;
    return SendShortcutCheck(&widget, static_cast<const QKeyEvent&>(event));
}

void QueueHandOn() {
    if (g_handOnQueued)
        return;
    g_handOnQueued = true;
    QTimer::singleShot(0, &TheHolder(), [] {
        g_handOnQueued = false;
        HandOnHeldInput();
    });
}

bool Holder::eventFilter(QObject* watched, QEvent* event) {
    // A key's shortcut is looked up as the key reaches its widget, not as it
    // is read: the accessibility bridge hands each key on only once a screen
    // reader has seen it, so a menu's Alt+letter read at once would open the
    // menu before its own Alt press arrived, and that Alt closed it again.
    if (IsCheckAsRead(*watched, *event)) {
        g_keyChecked = nullptr; // a new key
        event->accept();
        return true;
    }
    const Hold hold = HoldOf(*watched, event->type());
    if (hold == Hold::No)
        return TakenByShortcut(*watched, *event);
    // Keep a key's shortcut check for when the key is handed on: accepting
    // the check here delivers the key itself, which is then held.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    g_held.push_back({watched, std::unique_ptr<QEvent>(event->clone()), hold == Hold::ForCommand});
    QueueHandOn();
    return true;
}

// What keeps the oldest held event back now.
enum class Holdup { None, ForNow, UntilReleased };

Holdup HoldupOf(const HeldEvent& oldest) {
    if (g_playsWaiting > 0)
        return Holdup::ForNow;
    if (QDialog* box = RunningBox())
        return box->isVisible() ? Holdup::None : Holdup::ForNow;
    if (HandlerScope::Running())
        return Holdup::ForNow;
    if (g_keysHeldForCommand && IsKey(oldest.event->type()))
        return Holdup::UntilReleased;
    return Holdup::None;
}

// The window a box blocks the others with, or nullptr.
QWidget* ModalWindow() {
    // The program's boxes are modal by their own means (BoxRun), not Qt's.
    if (QWidget* box = RunningBox())
        return box;
    return QApplication::activeModalWidget();
}

// Where a held key goes now: to the box that runs; a key for a command to
// the widget Qt gave it to while that shows, else to the keyboard of its
// window; any other key to whatever has the keyboard.
QObject* KeyReceiverNow(const HeldEvent& held) {
    QObject* receiver = held.receiver;
    if (QWidget* modal = ModalWindow()) {
        if (receiver != nullptr && receiver->isWindowType() && modal->windowHandle() != nullptr)
            return modal->windowHandle();
        return modal->focusWidget() != nullptr ? modal->focusWidget() : modal;
    }
    if (held.forCommand) {
        auto* target = static_cast<QWidget*>(receiver);
        if (target != nullptr && !target->isVisible())
            target = target->window()->focusWidget();
        return target != nullptr ? target : QApplication::focusWidget();
    }
    if (receiver->isWindowType() && QGuiApplication::focusWindow() != nullptr)
        return QGuiApplication::focusWindow();
    if (receiver->isWidgetType() && QApplication::focusWidget() != nullptr)
        return QApplication::focusWidget();
    return receiver;
}

// Where a held click or wheel turn goes now: where it was made, unless a
// box has come up over that window.
QObject* ClickReceiverNow(const HeldEvent& held) {
    QObject* receiver = held.receiver;
    QWidget* modal = ModalWindow();
    if (modal == nullptr)
        return receiver;
    if (receiver->isWindowType())
        return receiver == modal->windowHandle() ? receiver : nullptr;
    if (receiver->isWidgetType())
        return static_cast<QWidget*>(receiver)->window() == modal ? receiver : nullptr;
    return nullptr;
}

// Where a held event goes now, or nullptr when nowhere.
QObject* ReceiverNow(const HeldEvent& held) {
    // A key for a command whose widget has gone still has a window to go to.
    if (held.receiver.isNull() && !held.forCommand)
        return nullptr;
    return IsKey(held.event->type()) ? KeyReceiverNow(held) : ClickReceiverNow(held);
}

// Runs the shortcut check a key press missed while it was held; true when a
// shortcut took it.
bool IsShortcut(const QEvent& event) {
    if (event.type() != QEvent::KeyPress)
        return false;
    QObject* focus = QGuiApplication::focusObject();
    return focus != nullptr && SendShortcutCheck(focus, static_cast<const QKeyEvent&>(event));
}

void Deliver(const HeldEvent& held) {
    QObject* receiver = ReceiverNow(held);
    if (receiver == nullptr)
        return;
    ++g_handingOn;
    if (!IsShortcut(*held.event))
        QCoreApplication::sendEvent(receiver, held.event.get());
    --g_handingOn;
}

// Where a key sent to `receiver` goes once `box` is gone: to the widget with
// the keyboard in the window the box belongs to, when it was sent to the box.
QWidget* KeyboardHomeAfter(QDialog& box, QWidget* receiver) {
    if (receiver->window() != &box)
        return receiver;
    QWidget* owner = box.parentWidget() != nullptr ? box.parentWidget()->window() : nullptr;
    if (owner == nullptr)
        return nullptr;
    return owner->focusWidget() != nullptr ? owner->focusWidget() : owner;
}

} // namespace

void KeepShortcutsInOrder() {
    TheHolder();
}

InputHeldForPlay::InputHeldForPlay() {
    TheHolder();
    ++g_playsWaiting;
}

InputHeldForPlay::~InputHeldForPlay() {
    --g_playsWaiting;
}

bool AnyHeldInput(const std::function<bool(const QEvent&)>& test) {
    return std::any_of(g_held.begin(), g_held.end(), [&test](const HeldEvent& held) {
        return !held.forCommand && test(*held.event);
    });
}

void HoldKeys() {
    TheHolder();
    g_keysHeldForCommand = true;
}

void ReleaseHeldKeys() {
    if (!g_keysHeldForCommand)
        return;
    g_keysHeldForCommand = false;
    HandOnHeldInput();
}

bool TakeKeyAfterAnswer(QDialog& box, QWidget* receiver, const QEvent& key) {
    // The key typed after the answer is for the window the box belongs to,
    // once the handler that ran the box has returned.
    QWidget* home = KeyboardHomeAfter(box, receiver);
    if (g_keysHeldForCommand || HandlerScope::Running()) {
        if (!g_keysHeldForCommand) {
            HoldKeys();
            HandlerScope::RunWhenIdle(qApp, ReleaseHeldKeys);
        }
        g_held.push_back({home, std::unique_ptr<QEvent>(key.clone()), true});
        return true;
    }
    if (home == receiver)
        return false;
    const std::unique_ptr<QEvent> copy(key.clone());
    if (home != nullptr)
        QCoreApplication::sendEvent(home, copy.get());
    return true;
}

void HandOnHeldInput() {
    while (!g_held.empty()) {
        const Holdup holdup = HoldupOf(g_held.front());
        if (holdup == Holdup::UntilReleased)
            return;
        if (holdup == Holdup::ForNow) {
            QueueHandOn();
            return;
        }
        HeldEvent held = std::move(g_held.front());
        g_held.pop_front();
        // A box that this event opens takes the next ones as it shows.
        Deliver(held);
    }
}

void DropHeldInput() {
    g_held.clear();
}
