#include "framework/qt/MenuKeyStyle.h"

#include <QMenuBar>
#include <QStyleOptionMenuItem>

void MenuKeyStyle::drawControl(ControlElement element, const QStyleOption* option,
                               QPainter* painter, const QWidget* widget) const {
    const auto* bar = qobject_cast<const QMenuBar*>(widget);
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (element == CE_MenuBarItem && bar != nullptr && item != nullptr && bar->hasFocus() &&
        (item->state & State_Selected)) {
        // The styles highlight only a title whose pop-up is open (selected
        // and sunken); the bar worked from the keyboard is drawn so too.
        QStyleOptionMenuItem highlighted = *item;
        highlighted.state |= State_Sunken;
        QProxyStyle::drawControl(element, &highlighted, painter, widget);
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

int MenuKeyStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* returnData) const {
    if (hint == SH_MenuBar_AltKeyNavigation || hint == SH_Menu_AllowActiveAndDisabled)
        return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}
