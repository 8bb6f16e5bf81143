#pragma once

#include <functional>

class QDialog;
class QEvent;
class QWidget;

// Input that waits: the keys, clicks and wheel turns held back while the
// program cannot take them yet, in one queue, oldest first, handed on as if
// they had come just then. What holds input, and what it holds:
//  - a play that waits while input may cut speech short (InputHeldForPlay):
//    every key, click and wheel turn, on any window, as the window system
//    sent it;
//  - input so held and not yet handed on: whatever input comes next waits
//    behind it (keys held for a command hold back nothing else);
//  - a command chosen from the menus (HoldKeys until ReleaseHeldKeys): the
//    keys typed after the choice, at the widget Qt gave them to, while no
//    box runs;
//  - a box answered but not yet gone: a key read then, for the window the box
//    belongs to, until the handler that ran the box has returned;
//  - a handler that runs outside a box: a key that comes meanwhile, as sent
//    (the accessibility bridge hands keys on late, as posted events, which
//    the wait of a clip would deliver in the middle of the handler).
// Where a held event goes, when it is handed on:
//  - a key, while a box runs: to that box;
//  - a key held for a command: to the widget Qt gave it to, if still shown,
//    else to the widget with the keyboard in that window;
//  - any other key: to the window (or widget) with the keyboard by then;
//  - a click or a wheel turn: to the window it was made on, unless a box has
//    come up over it since (then it is dropped, as the box's modality would);
//  - a key press first gets the shortcut check it missed while held.
// When: oldest first, one at a time, each once nothing holds it back: no play
// waits; no handler runs, unless a box runs and is still unanswered (the box
// takes the input in its own loop); and a key waits while keys are held for
// a command and no box runs. Held input is handed on from the event loop, at
// once when keys for a command are released, and as a box opens.

// From now on a key's shortcut (a menu's Alt+letter, a button's letter) is
// looked up as the key reaches its widget, in order with the keys before
// it, not as the window system hands the key over; and keys that come while
// a handler runs outside a box wait for it, as input held as sent.
void KeepShortcutsInOrder();

// While one lives, a play waits with the window's input taken: every key,
// click and wheel turn is held, on any window.
class InputHeldForPlay {
public:
    InputHeldForPlay();
    ~InputHeldForPlay();
    InputHeldForPlay(const InputHeldForPlay&) = delete;
    InputHeldForPlay& operator=(const InputHeldForPlay&) = delete;
};

// Whether any event held as the window system sent it (a key held for a
// command aside) passes `test`.
bool AnyHeldInput(const std::function<bool(const QEvent&)>& test);

// Holds back the keys typed from now on (a command chosen from the menus is
// about to run); a box that the command opens gets them first, and the rest
// go on once released, in order.
void HoldKeys();
void ReleaseHeldKeys();

// Takes `key`, sent to `receiver` after `box` was answered and before it has
// gone: for the window the box belongs to, held until the handler that ran
// the box has returned (or with the keys held for a command). False when the
// key may go on to `receiver` as it is.
bool TakeKeyAfterAnswer(QDialog& box, QWidget* receiver, const QEvent& key);

// Hands held input on now, as far as nothing holds it back; a box calls it
// once it shows.
void HandOnHeldInput();

// Drops whatever is held.
void DropHeldInput();
