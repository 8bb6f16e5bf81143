#pragma once

#include <QString>

class QAction;
class QWidget;

// What a screen reader is told about the program's windows, over Qt's
// accessibility bridge (AT-SPI on Linux), beyond what Qt says by itself:
//  - a menu item is named by its text without the shortcut column, the
//    mnemonic mark and the dots of an item that opens a box
//    ("黒先手で開始\tCtrl+B(&B)" is "黒先手で開始"); its key
//    binding names the mnemonic, the mnemonic path from the menu bar and the
//    accelerator, as GTK programs give them ("b;<Alt>g:b;<Control>b"); an
//    item made to carry a check mark is checkable; its enabled and checked
//    states are those of the QAction, and every change of them is told;
//    each entry, a check item too, has its place among its menu's entries;
//    an entry that opens a pop-up is expandable, and when the pop-up
//    closes again the entry is told to have the keyboard once more;
//  - a view is a focusable canvas named by its window text.
// Install once a QApplication exists; installing again does nothing.
void InstallAccessibility();

// The accessible description of one menu item, kept on its QAction.
struct MenuItemDescription {
    QString name;
    QString keyBinding;
    bool checkable = false;
};
void DescribeMenuItem(QAction& action, const MenuItemDescription& description);

// Tells a screen reader that the action's enabled or checked state changed.
void NotifyMenuItemStateChanged(QAction& action, bool enabledChanged, bool checkedChanged);

// Parts of a menu text: its label (no shortcut column, no mnemonic mark, no
// closing dots), and its mnemonic letter in lower case (empty when it has none).
QString MenuLabel(const QString& text);
QString MenuMnemonic(const QString& text);

// The view widgets: named by their window text, with the canvas role.
void MarkAsView(QWidget& view);

// A dialog of texts and a button that answers them, read as a message box
// is: its title, then every one of its texts, once each. (A screen reader
// reads of a plain dialog only the texts that look like sentences to it,
// which Japanese texts, written without spaces, seldom do.)
void MarkAsNotice(QWidget& dialog);
