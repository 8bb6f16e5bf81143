#include "framework/qt/BoxRun.h"

#include "framework/qt/HeldInput.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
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
        if (widget == nullptr || m_box.isNull())
            return false;
        const bool isKey = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
        // The box has been answered: a key read before it is gone is for
        // the window it belongs to.
        if (isKey && !m_box->isVisible())
            return TakeKeyAfterAnswer(*m_box, widget, *event);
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

} // namespace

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
    // Input typed ahead of the box goes to it first, until it is answered.
    HandOnHeldInput();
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
