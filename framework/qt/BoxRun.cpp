#include "framework/qt/BoxRun.h"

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

// Leads the keys of every other window to the box and keeps clicks away
// from them, while it is installed on the application.
class KeysToBox : public QObject {
public:
    explicit KeysToBox(QDialog& box) : m_box(&box) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget == nullptr || m_box.isNull() || widget->window() == m_box)
            return false;
        switch (event->type()) {
        case QEvent::ShortcutOverride:
            return true; // no shortcut of another window acts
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
    std::vector<std::unique_ptr<QEvent>> keys;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!watched->isWidgetType() || !g_boxes.empty())
            return false;
        switch (event->type()) {
        case QEvent::ShortcutOverride:
            return true;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            keys.emplace_back(event->clone());
            return true;
        default:
            return false;
        }
    }
};

HeldKeys* g_held = nullptr;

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
    for (const std::unique_ptr<QEvent>& key : held->keys)
        Deliver(*key, QApplication::focusWidget());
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
        const std::unique_ptr<QEvent> key = std::move(g_held->keys.front());
        g_held->keys.erase(g_held->keys.begin());
        Deliver(*key, box.focusWidget() != nullptr ? box.focusWidget() : &box);
    }
    if (box.isVisible())
        loop.exec(QEventLoop::DialogExec);
    g_boxes.pop_back();
    qApp->removeEventFilter(&keys);
    return box.result();
}

bool BoxRunning() {
    return !g_boxes.empty();
}

QDialog* RunningBox() {
    return g_boxes.empty() ? nullptr : g_boxes.back().data();
}
