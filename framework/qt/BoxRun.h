#pragma once

class QDialog;

// Runs a box (a message box, a dialog) until the player ends it, and
// answers its result, as a modal box on the desktop the program was first
// made for: while it shows, the program's other windows take no clicks, and
// every key typed, on any of its windows, goes to the box, in order. Keys
// typed before the box appeared (while a square was still spoken, or just
// ahead of the key that opened it) wait in the queue and reach the box too,
// so Escape and Enter typed together answer the question Escape asks.
// Qt's own modality would drop the keys that were meant for the window it
// blocks; the box is shown without it and the keys are led to it instead.
int RunBox(QDialog& box);

// True while a box runs.
bool BoxRunning();
// The innermost box that runs, or nullptr.
QDialog* RunningBox();
