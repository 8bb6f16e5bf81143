#include "framework/qt/MenuBarBridge.h"

#include "framework/FrameWnd.h"
#include "framework/Menu.h"
#include "framework/VirtualKeys.h"
#include "framework/qt/Accessibility.h"
#include "framework/qt/BoxRun.h"
#include "framework/qt/HandlerScope.h"
#include "framework/qt/HeldInput.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QTimer>

#include <span>
#include <utility>

namespace {

// The flags of the notification that the menus have closed.
constexpr UINT kMenusClosedFlags = 0xFFFF;

QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

int PositionOf(const QList<QAction*>& actions, const QAction* action) {
    return static_cast<int>(actions.indexOf(action));
}

// Keys by the names GTK gives them in key bindings; letters and digits are
// themselves, F-keys "F1".. "F12".
constexpr std::pair<UINT, const char*> kKeyNames[] = {
    {VK_RETURN, "Return"}, {VK_ESCAPE, "Escape"},  {VK_SPACE, "space"},    {VK_TAB, "Tab"},
    {VK_PRIOR, "Page_Up"}, {VK_NEXT, "Page_Down"}, {VK_END, "End"},        {VK_HOME, "Home"},
    {VK_LEFT, "Left"},     {VK_UP, "Up"},          {VK_RIGHT, "Right"},    {VK_DOWN, "Down"},
    {VK_INSERT, "Insert"}, {VK_DELETE, "Delete"},  {VK_BACK, "BackSpace"},
};

// The first accelerator of command `id` as GTK names it ("<Control>b"), or
// an empty text when no accelerator sends it.
QString AcceleratorName(std::span<const ACCEL> table, UINT id) {
    for (const ACCEL& entry : table) {
        if (entry.cmd != id)
            continue;
        QString name;
        if (entry.fVirt & FCONTROL)
            name += QStringLiteral("<Control>");
        if (entry.fVirt & FSHIFT)
            name += QStringLiteral("<Shift>");
        if (entry.fVirt & FALT)
            name += QStringLiteral("<Alt>");
        const UINT key = entry.key;
        if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))
            return name + QChar(key).toLower();
        if (key >= VK_F1 && key <= VK_F12)
            return name + QStringLiteral("F%1").arg(key - VK_F1 + 1);
        for (const auto& [code, keyName] : kKeyNames) {
            if (code == key)
                return name + QLatin1String(keyName);
        }
        return {};
    }
    return {};
}

} // namespace

MenuBarBridge::MenuBarBridge(CFrameWnd& frame, QMenuBar& bar)
    : QObject(&bar), m_frame(frame), m_bar(bar), m_model(frame.GetMenu()) {
    // The bar belongs inside the window, where the window's height counts
    // it, and not in a desktop-wide menu.
    m_bar.setNativeMenuBar(false);
    if (m_model == nullptr)
        return;
    for (int position = 0; position < m_model->GetMenuItemCount(); ++position) {
        const CMenu::Item& item = m_model->ItemAt(position);
        if (item.popup) {
            QMenu* popup = m_bar.addMenu(FromUtf8(item.text));
            m_entries.push_back({popup->menuAction(), m_model, position});
            Describe(*popup->menuAction(), item, QString());
            AddPopup(*popup, *item.popup, *m_model, position, true,
                     PathTo(QString(), FromUtf8(item.text)));
        } else {
            // A command straight on the bar: not in this program's menus.
            QAction* action = m_bar.addAction(FromUtf8(item.text));
            m_entries.push_back({action, m_model, position});
            Describe(*action, item, QString());
            const UINT id = item.id;
            connect(action, &QAction::triggered, this, [this, id] { OnTriggered(id); });
        }
    }
    connect(&m_bar, &QMenuBar::hovered, this, &MenuBarBridge::OnBarHovered);
    m_bar.installEventFilter(this);
    InstallAccessibility();
    Sync();
}

QString MenuBarBridge::PathTo(const QString& parentPath, const QString& text) {
    const QString mnemonic = MenuMnemonic(text);
    if (mnemonic.isEmpty())
        return {};
    if (parentPath.isEmpty())
        return QStringLiteral("<Alt>") + mnemonic;
    return parentPath + QLatin1Char(':') + mnemonic;
}

void MenuBarBridge::Describe(QAction& action, const CMenu::Item& item, const QString& parentPath) {
    const QString text = FromUtf8(item.text);
    const QString mnemonic = MenuMnemonic(text);
    MenuItemDescription description;
    description.name = MenuLabel(text);
    description.checkable = item.kind == MenuTemplateItem::CheckCommand;
    // A title of the bar is reached with Alt and its letter; an entry of a
    // pop-up with its letter alone, or with the path of letters from the bar.
    const QString ownKey =
        parentPath.isEmpty() && !mnemonic.isEmpty() ? QStringLiteral("<Alt>") + mnemonic : mnemonic;
    const QString path = parentPath.isEmpty() ? QString() : PathTo(parentPath, text);
    const QString accelerator =
        item.id != 0 ? AcceleratorName(m_frame.GetAccelTable(), item.id) : QString();
    if (!ownKey.isEmpty() || !accelerator.isEmpty())
        description.keyBinding = ownKey + QLatin1Char(';') + path + QLatin1Char(';') + accelerator;
    DescribeMenuItem(action, description);
}

void MenuBarBridge::AddPopup(QMenu& popup, CMenu& model, CMenu& parentModel, int position,
                             bool topLevel, const QString& path) {
    m_popups[&popup] = Popup{&model, &parentModel, position, topLevel};
    connect(&popup, &QMenu::aboutToShow, this, [this, p = &popup] { OnAboutToShow(p); });
    connect(&popup, &QMenu::hovered, this,
            [this, p = &popup](QAction* action) { OnHovered(p, action); });
    if (topLevel) {
        connect(&popup, &QMenu::aboutToHide, this, [this] {
            // Another pop-up may be taking over; look once the switch is done.
            QTimer::singleShot(0, this, &MenuBarBridge::CheckMenusClosed);
        });
    }
    Fill(popup, model, path);
}

void MenuBarBridge::Fill(QMenu& popup, CMenu& model, const QString& path) {
    for (int position = 0; position < model.GetMenuItemCount(); ++position) {
        const CMenu::Item& item = model.ItemAt(position);
        switch (item.kind) {
        case MenuTemplateItem::Separator:
            m_entries.push_back({popup.addSeparator(), &model, position});
            break;
        case MenuTemplateItem::Popup: {
            QMenu* nested = popup.addMenu(FromUtf8(item.text));
            m_entries.push_back({nested->menuAction(), &model, position});
            Describe(*nested->menuAction(), item, path);
            AddPopup(*nested, *item.popup, model, position, false,
                     path.isEmpty() ? QString() : PathTo(path, FromUtf8(item.text)));
            break;
        }
        case MenuTemplateItem::Command:
        case MenuTemplateItem::CheckCommand: {
            QAction* action = popup.addAction(FromUtf8(item.text));
            m_entries.push_back({action, &model, position});
            Describe(*action, item, path);
            const UINT id = item.id;
            connect(action, &QAction::triggered, this, [this, id] { OnTriggered(id); });
            break;
        }
        }
    }
}

void MenuBarBridge::Sync() {
    for (const Entry& entry : m_entries) {
        const CMenu::Item& item = entry.menu->ItemAt(entry.position);
        if (item.kind == MenuTemplateItem::Separator)
            continue;
        const bool wasEnabled = entry.action->isEnabled();
        const bool wasChecked = entry.action->isChecked();
        entry.action->setEnabled((item.state & (MF_GRAYED | MF_DISABLED)) == 0);
        const bool checked = (item.state & MF_CHECKED) != 0;
        // Items made to carry a check mark show it as checkable, so a screen
        // reader can tell "not checked" too.
        entry.action->setCheckable(item.kind == MenuTemplateItem::CheckCommand || checked);
        entry.action->setChecked(checked);
        // A screen reader keeps what it was told; tell it every change.
        NotifyMenuItemStateChanged(*entry.action, wasEnabled != entry.action->isEnabled(),
                                   wasChecked != entry.action->isChecked());
    }
}

bool MenuBarBridge::PopupOpen() const {
    for (const auto& [popup, where] : m_popups) {
        if (popup->isVisible())
            return true;
    }
    return false;
}

bool MenuBarBridge::MenusInUse() const {
    // The bar with the focus is being worked from the keyboard.
    return m_bar.hasFocus() || PopupOpen();
}

void MenuBarBridge::BeginMenuMode() {
    if (m_inMenuMode)
        return;
    m_inMenuMode = true;
    m_lastMenu = nullptr;
    HandlerScope scope;
    m_frame.OnInitMenu(m_model);
}

void MenuBarBridge::Select(UINT item, UINT flags, CMenu* menu) {
    if (menu == m_lastMenu && item == m_lastItem)
        return;
    m_lastItem = item;
    m_lastMenu = menu;
    HandlerScope scope;
    m_frame.OnMenuSelect(item, flags, menu);
}

void MenuBarBridge::OnAboutToShow(QMenu* popup) {
    const Popup& where = m_popups.at(popup);
    BeginMenuMode();
    if (where.topLevel)
        Select(static_cast<UINT>(where.position), MF_POPUP | MF_HILITE, where.parentModel);
    {
        HandlerScope scope;
        m_frame.OnInitMenuPopup(where.model, static_cast<UINT>(where.position), false);
    }
    Sync();
}

void MenuBarBridge::OnHovered(QMenu* popup, QAction* action) {
    // Qt repeats a highlight to every menu above the one holding the item;
    // only that one's own counts.
    const int position = action != nullptr ? PositionOf(popup->actions(), action) : -1;
    if (!m_inMenuMode || position < 0 || action->isSeparator())
        return;
    const Popup& where = m_popups.at(popup);
    const UINT state = where.model->GetMenuState(static_cast<UINT>(position), MF_BYPOSITION);
    const UINT flags = MF_HILITE | (state & (MF_GRAYED | MF_DISABLED | MF_POPUP));
    // An entry that opens a pop-up is named by its position, an item by its command.
    Select(action->menu() != nullptr ? static_cast<UINT>(position)
                                     : where.model->GetMenuItemID(position),
           flags, where.model);
}

void MenuBarBridge::OnBarHovered(QAction* action) {
    // The mouse passing over the bar is no use of the menus; the bar taken
    // from the keyboard is. Highlights in the pop-ups come here too.
    const int position = action != nullptr ? PositionOf(m_bar.actions(), action) : -1;
    if (position < 0 || !m_bar.hasFocus())
        return;
    BeginMenuMode();
    Select(static_cast<UINT>(position), MF_POPUP | MF_HILITE, m_model);
}

void MenuBarBridge::OnTriggered(UINT id) {
    // Qt has turned a checkable item's check round; the model decides.
    Sync();
    // Keys typed after the choice wait for its command, as they would
    // behind a posted command message.
    HoldKeys();
    // The command comes once the menus have closed, as a message posted to
    // the window, and like any handler waits for one that runs.
    QMetaObject::invokeMethod(
        this,
        [this, id] {
            HandlerScope::RunWhenIdle(this, [this, id] {
                CheckMenusClosed();
                {
                    HandlerScope scope;
                    m_frame.OnCmdMsg(id);
                }
                ReleaseHeldKeys();
            });
        },
        Qt::QueuedConnection);
}

void MenuBarBridge::TakeKeyboard() {
    if (MenusInUse() || !m_bar.isVisible())
        return;
    // As in GTK programs, F10 opens the first menu; Escape leaves it for
    // the bar with its title highlighted, and Escape again for the board.
    // The menu opens on its first item, as it does when its title's letter
    // opens it, so that a screen reader names it.
    const QList<QAction*> titles = m_bar.actions();
    if (titles.isEmpty())
        return;
    m_bar.setActiveAction(titles.first());
    QMenu* menu = titles.first()->menu();
    if (menu == nullptr || !menu->isVisible())
        return;
    for (QAction* item : menu->actions()) {
        if (!item->isSeparator() && item->isVisible()) {
            menu->setActiveAction(item);
            return;
        }
    }
}

void MenuBarBridge::CheckMenusClosed() {
    // However the menus closed, the keyboard goes back to where the player
    // plays; Qt leaves it on a pop-up that has gone when the bar was taken
    // to the keyboard from one.
    if (!MenusInUse() && m_keyboardHome && m_bar.window()->isActiveWindow() && !BoxRunning() &&
        !m_keyboardHome->hasFocus())
        m_keyboardHome->setFocus(Qt::OtherFocusReason);
    if (!m_inMenuMode || MenusInUse())
        return;
    m_inMenuMode = false;
    m_lastMenu = nullptr;
    HandlerScope scope;
    m_frame.OnMenuSelect(0, kMenusClosedFlags, nullptr);
}

bool MenuBarBridge::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_bar && event->type() == QEvent::FocusIn) {
        // The bar taken to the keyboard has highlighted its title before it
        // got the focus; with a pop-up open, the pop-up's highlight counts.
        if (!PopupOpen())
            OnBarHovered(m_bar.activeAction());
    } else if (watched == &m_bar && event->type() == QEvent::FocusOut) {
        QTimer::singleShot(0, this, &MenuBarBridge::CheckMenusClosed);
    }
    return QObject::eventFilter(watched, event);
}
