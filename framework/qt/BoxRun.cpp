#include "framework/qt/BoxRun.h"

#include "framework/qt/HandlerScope.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

namespace {

std::vector<QPointer<QDialog>> g_boxes; // the boxes that run, innermost last

void HoldKey(QWidget* receiver, const QEvent& key);
bool HoldingKeys();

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

// Leads the keys of every other window to the box and keeps clicks away
// from them, while it is installed on the application.
class KeysToBox : public QObject {
public:
    explicit KeysToBox(QDialog& box) : m_box(&box) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget == nullptr || m_box.isNull())
            return false;
        const bool isKey = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
        if (isKey && !m_box->isVisible()) {
            // The box has been answered; a key typed after the answer (and
            // read before the box is gone) is for the window it belongs to,
            // once the handler that ran the box has returned.
            QWidget* home = KeyboardHomeAfter(*m_box, widget);
            if (HoldingKeys() || HandlerScope::Running()) {
                HoldKey(home, *event);
                return true;
            }
            if (home == widget)
                return false;
            const std::unique_ptr<QEvent> copy(event->clone());
            if (home != nullptr)
                QCoreApplication::sendEvent(home, copy.get());
            return true;
        }
        if (widget->window() == m_box)
            return false;
        switch (event->type()) {
        case QEvent::ShortcutOverride:
            event->accept(); // no shortcut of another window acts
            return true;
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            const std::unique_ptr<QEvent> copy(event->clone());
            QWidget* target = m_box->focusWidget() != nullptr ? m_box->focusWidget() : m_box.data();
            QCoreApplication::sendEvent(target, copy.get());
            return true;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            return true;
        default:
            return false;
        }
    }

private:
    QPointer<QDialog> m_box;
};

// Keys held back while a command chosen from the menus waits to run.
class HeldKeys : public QObject {
public:
    struct Key {
        QPointer<QWidget> receiver; // where Qt sent it
        std::unique_ptr<QEvent> event;
    };
    std::vector<Key> keys;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!watched->isWidgetType() || !g_boxes.empty())
            return false;
        switch (event->type()) {
        case QEvent::ShortcutOverride:
            event->accept(); // a key held back is no shortcut yet either
            return true;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            keys.push_back(
                {static_cast<QWidget*>(watched), std::unique_ptr<QEvent>(event->clone())});
            return true;
        default:
            return false;
        }
    }
};

HeldKeys* g_held = nullptr;

bool HoldingKeys() {
    return g_held != nullptr;
}

// Holds `key` back with the keys held for a command, or, when none are, until
// the handler that runs the box has returned.
void HoldKey(QWidget* receiver, const QEvent& key) {
    const bool alreadyHolding = g_held != nullptr;
    if (!alreadyHolding)
        HoldKeys();
    g_held->keys.push_back({receiver, std::unique_ptr<QEvent>(key.clone())});
    if (!alreadyHolding)
        HandlerScope::RunWhenIdle(qApp, ReleaseHeldKeys);
}

void Deliver(QEvent& key, QWidget* target) {
    if (target != nullptr)
        QCoreApplication::sendEvent(target, &key);
}

} // namespace

void HoldKeys() {
    if (g_held != nullptr)
        return;
    g_held = new HeldKeys;
    qApp->installEventFilter(g_held);
}

void ReleaseHeldKeys() {
    if (g_held == nullptr)
        return;
    qApp->removeEventFilter(g_held);
    std::unique_ptr<HeldKeys> held(g_held);
    g_held = nullptr;
    // Each key goes where Qt sent it, or, that widget gone from the
    // screen, to the widget with the keyboard in its window.
    for (const HeldKeys::Key& key : held->keys) {
        QWidget* target = key.receiver;
        if (target != nullptr && !target->isVisible())
            target = target->window()->focusWidget();
        if (target == nullptr)
            target = QApplication::focusWidget();
        Deliver(*key.event, target);
    }
}

int RunBox(QDialog& box) {
    KeysToBox keys(box);
    qApp->installEventFilter(&keys);
    g_boxes.emplace_back(&box);
    box.setWindowModality(Qt::NonModal);
    QEventLoop loop;
    QObject::connect(&box, &QDialog::finished, &loop, &QEventLoop::quit);
    box.show();
    box.raise();
    box.activateWindow();
    // Keys held back for a command go to its box first, until it is done.
    while (g_held != nullptr && !g_held->keys.empty() && box.isVisible()) {
        const std::unique_ptr<QEvent> key = std::move(g_held->keys.front().event);
        g_held->keys.erase(g_held->keys.begin());
        Deliver(*key, box.focusWidget() != nullptr ? box.focusWidget() : &box);
    }
    if (box.isVisible())
        loop.exec(QEventLoop::DialogExec);
    g_boxes.pop_back();
    qApp->removeEventFilter(&keys);
    // The keyboard goes back to the window the box belongs to, as the
    // desktop gives it back (and where no window manager would).
    if (QWidget* owner = box.parentWidget(); owner != nullptr && owner->window()->isVisible())
        owner->window()->activateWindow();
    return box.result();
}

bool BoxRunning() {
    return !g_boxes.empty();
}

QDialog* RunningBox() {
    return g_boxes.empty() ? nullptr : g_boxes.back().data();
}
