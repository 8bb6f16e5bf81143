#pragma once

#include <QProxyStyle>

// The desktop's style, with one change: Alt pressed and released alone takes
// the menu bar to the keyboard, its first title highlighted, as on the
// desktop the program was first made for. Arrow keys then go along the
// titles and open them; Escape or Alt again leaves the bar. A title of the
// bar that holds the keyboard is drawn highlighted, as an open title is,
// so that a player who sees the screen sees where the keys go. And the
// arrow keys stop on grayed items, drawn highlighted and grayed, as they do
// on that desktop: a player who cannot see the menu learns from a screen
// reader that the item is there and cannot be chosen now.
class MenuKeyStyle : public QProxyStyle {
public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
};
