#include "framework/qt/Accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <QVariant>
#include <QWidget>

namespace {

constexpr char kNameProperty[] = "tavroAccessibleName";
constexpr char kKeyBindingProperty[] = "tavroKeyBinding";
constexpr char kCheckableProperty[] = "tavroCheckable";
constexpr char kViewProperty[] = "tavroView";
constexpr char kNoticeProperty[] = "tavroNotice";

// The menu or menu bar that shows `action` as one of its entries.
QWidget* OwnerOf(const QAction& action) {
    for (QObject* object : action.associatedObjects()) {
        auto* widget = qobject_cast<QWidget*>(object);
        if (widget != nullptr &&
            (qobject_cast<QMenu*>(widget) || qobject_cast<QMenuBar*>(widget)) &&
            widget->actions().contains(&action))
            return widget;
    }
    return nullptr;
}

QRect ActionGeometry(QWidget* owner, QAction* action) {
    if (auto* menu = qobject_cast<QMenu*>(owner))
        return menu->actionGeometry(action);
    if (auto* bar = qobject_cast<QMenuBar*>(owner))
        return bar->actionGeometry(action);
    return {};
}

QAction* ActiveAction(QWidget* owner) {
    if (auto* menu = qobject_cast<QMenu*>(owner))
        return menu->activeAction();
    if (auto* bar = qobject_cast<QMenuBar*>(owner))
        return bar->activeAction();
    return nullptr;
}

// One entry of a menu or of the menu bar, described from its QAction's
// properties (DescribeMenuItem) and its live state.
class MenuItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    explicit MenuItemAccessible(QAction* action) : m_action(action) {}

    bool isValid() const override { return !m_action.isNull() && OwnerOf(*m_action) != nullptr; }
    QObject* object() const override { return m_action; }
    QWindow* window() const override {
        QWidget* owner = isValid() ? OwnerOf(*m_action) : nullptr;
        return owner != nullptr ? owner->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        QWidget* owner = isValid() ? OwnerOf(*m_action) : nullptr;
        return owner != nullptr ? QAccessible::queryAccessibleInterface(owner) : nullptr;
    }
    // An entry that opens a pop-up holds that pop-up.
    QAccessibleInterface* child(int index) const override {
        if (index == 0 && isValid() && m_action->menu() != nullptr)
            return QAccessible::queryAccessibleInterface(m_action->menu());
        return nullptr;
    }
    int childCount() const override { return isValid() && m_action->menu() != nullptr ? 1 : 0; }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child != nullptr && isValid() && child->object() == m_action->menu() ? 0 : -1;
    }
    QString text(QAccessible::Text kind) const override {
        if (!isValid())
            return {};
        switch (kind) {
        case QAccessible::Name:
            return m_action->property(kNameProperty).toString();
        case QAccessible::Accelerator:
            return m_action->property(kKeyBindingProperty).toString();
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        QWidget* owner = isValid() ? OwnerOf(*m_action) : nullptr;
        if (owner == nullptr)
            return {};
        const QRect local = ActionGeometry(owner, m_action);
        return QRect(owner->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override {
        if (!isValid())
            return QAccessible::MenuItem;
        if (m_action->isSeparator())
            return QAccessible::Separator;
        return m_action->property(kCheckableProperty).toBool() ? QAccessible::CheckBox
                                                               : QAccessible::MenuItem;
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        QWidget* owner = isValid() ? OwnerOf(*m_action) : nullptr;
        if (owner == nullptr) {
            state.invalid = true;
            return state;
        }
        state.disabled = !m_action->isEnabled();
        state.focusable = !m_action->isSeparator();
        state.checkable = m_action->property(kCheckableProperty).toBool();
        state.checked = m_action->isChecked();
        // An entry that opens a pop-up says so, and whether it is open.
        if (QMenu* popup = m_action->menu()) {
            state.hasPopup = true;
            state.expandable = true;
            state.expanded = popup->isVisible();
            state.collapsed = !state.expanded;
        }
        state.invisible = !m_action->isVisible() || !owner->isVisible();
        state.offscreen = state.invisible;
        if (ActiveAction(owner) == m_action) {
            state.hotTracked = true;
            state.focused =
                owner->isVisible() && (qobject_cast<QMenu*>(owner) || owner->hasFocus());
        }
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    QStringList actionNames() const override {
        if (!isValid() || m_action->isSeparator() || !m_action->isEnabled())
            return {};
        return {m_action->menu() != nullptr ? showMenuAction() : pressAction()};
    }
    void doAction(const QString& name) override {
        if (!isValid() || !m_action->isEnabled())
            return;
        QWidget* owner = OwnerOf(*m_action);
        if (name == showMenuAction() && m_action->menu() != nullptr) {
            if (auto* bar = qobject_cast<QMenuBar*>(owner))
                bar->setActiveAction(m_action);
            else if (auto* menu = qobject_cast<QMenu*>(owner))
                menu->setActiveAction(m_action);
        } else if (name == pressAction()) {
            m_action->trigger();
        }
    }
    QStringList keyBindingsForAction(const QString&) const override {
        const QString binding = text(QAccessible::Accelerator);
        return binding.isEmpty() ? QStringList() : QStringList{binding};
    }

private:
    QPointer<QAction> m_action;
};

// The interface of a menu entry, made on first use for an entry that was
// not described (a separator), so that every entry has one.
QAccessibleInterface* EntryOf(QAction* action) {
    if (QAccessibleInterface* entry = QAccessible::queryAccessibleInterface(action))
        return entry;
    auto* entry = new MenuItemAccessible(action);
    QAccessible::registerAccessibleInterface(entry);
    return entry;
}

// A pop-up menu of the bar, holding its entries in their order. Each entry
// knows its place in the menu whatever its role: a screen reader takes an
// entry without one (a check item, if only menu items were counted) for a
// stale object and stays silent on it.
class PopupMenuAccessible : public QAccessibleWidget {
public:
    explicit PopupMenuAccessible(QMenu* menu) : QAccessibleWidget(menu, QAccessible::PopupMenu) {}

    int childCount() const override { return static_cast<int>(menu()->actions().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QAction*> entries = menu()->actions();
        return index >= 0 && index < entries.size() ? EntryOf(entries[index]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child == nullptr)
            return -1;
        return static_cast<int>(menu()->actions().indexOf(qobject_cast<QAction*>(child->object())));
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        QAction* action = menu()->actionAt(menu()->mapFromGlobal(QPoint(x, y)));
        return action != nullptr && !action->isSeparator() ? EntryOf(action) : nullptr;
    }
    // The entry that opens the menu holds it.
    QAccessibleInterface* parent() const override {
        QAction* opener = menu()->menuAction();
        return opener != nullptr && OwnerOf(*opener) != nullptr
                   ? QAccessible::queryAccessibleInterface(opener)
                   : QAccessibleWidget::parent();
    }
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name && menu()->accessibleName().isEmpty())
            return menu()->menuAction()->property(kNameProperty).toString();
        return QAccessibleWidget::text(kind);
    }

private:
    QMenu* menu() const { return static_cast<QMenu*>(widget()); }
};

// Tells a screen reader that `action`'s menu holds the keyboard on it again,
// once the pop-up it opened has closed while that menu stays open.
void NotifyFocusBack(QAction& action) {
    auto* menu = qobject_cast<QMenu*>(OwnerOf(action));
    if (!QAccessible::isActive() || menu == nullptr || !menu->isVisible() ||
        menu->activeAction() != &action || (action.menu() && action.menu()->isVisible()))
        return;
    QAccessibleEvent event(QAccessible::queryAccessibleInterface(&action), QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

QAccessibleInterface* Factory(const QString& className, QObject* object) {
    if (className == QLatin1String("QMenu")) {
        auto* menu = qobject_cast<QMenu*>(object);
        if (menu != nullptr && menu->menuAction()->property(kNameProperty).isValid())
            return new PopupMenuAccessible(menu);
    } else if (className == QLatin1String("QAction")) {
        auto* action = qobject_cast<QAction*>(object);
        if (action != nullptr && action->property(kNameProperty).isValid())
            return new MenuItemAccessible(action);
    } else if (className == QLatin1String("QWidget")) {
        auto* widget = qobject_cast<QWidget*>(object);
        if (widget != nullptr && widget->property(kViewProperty).toBool())
            return new QAccessibleWidget(widget, QAccessible::Canvas);
    } else if (className == QLatin1String("QDialog")) {
        auto* dialog = qobject_cast<QWidget*>(object);
        if (dialog != nullptr && dialog->property(kNoticeProperty).toBool())
            return new QAccessibleWidget(dialog, QAccessible::AlertMessage);
    }
    return nullptr;
}

} // namespace

void InstallAccessibility() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(&Factory);
}

void DescribeMenuItem(QAction& action, const MenuItemDescription& description) {
    const bool described = action.property(kNameProperty).isValid();
    action.setProperty(kNameProperty, description.name);
    action.setProperty(kKeyBindingProperty, description.keyBinding);
    action.setProperty(kCheckableProperty, description.checkable);
    if (described)
        return;
    // Qt turns a check round by itself when the item is chosen.
    QObject::connect(&action, &QAction::toggled, &action,
                     [&action] { NotifyMenuItemStateChanged(action, false, true); });
    if (QMenu* popup = action.menu()) {
        // Left or Escape out of a pop-up gives the keyboard back to the
        // entry that opened it, with no highlight of its own: say so.
        QObject::connect(popup, &QMenu::aboutToHide, &action, [&action] {
            QTimer::singleShot(0, &action, [&action] { NotifyFocusBack(action); });
        });
    }
}

void NotifyMenuItemStateChanged(QAction& action, bool enabledChanged, bool checkedChanged) {
    if (!QAccessible::isActive() || (!enabledChanged && !checkedChanged))
        return;
    QAccessible::State changes;
    changes.disabled = enabledChanged;
    changes.checked = checkedChanged;
    QAccessibleStateChangeEvent event(&action, changes);
    QAccessible::updateAccessibility(&event);
}

QString MenuLabel(const QString& text) {
    QString label = text.left(text.indexOf(QLatin1Char('\t')));
    // The Japanese way of marking a mnemonic, a letter in brackets: "(&X)".
    static const QRegularExpression bracketed(QStringLiteral("\\(&[^&)]\\)"));
    label.remove(bracketed);
    QString plain;
    for (qsizetype i = 0; i < label.size(); ++i) {
        if (label[i] == QLatin1Char('&') && i + 1 < label.size())
            ++i; // "&&" is one ampersand; "&X" is X
        plain += label[i];
    }
    // The dots that mark an item opening a box are drawn, not read: a
    // speech engine reads them out one by one.
    if (plain.endsWith(QLatin1String("...")))
        plain.chop(3);
    return plain;
}

QString MenuMnemonic(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] != QLatin1Char('&'))
            return text[i + 1].toLower();
        ++i;
    }
    return {};
}

void MarkAsView(QWidget& view) {
    view.setProperty(kViewProperty, true);
}

void MarkAsNotice(QWidget& dialog) {
    dialog.setProperty(kNoticeProperty, true);
}
