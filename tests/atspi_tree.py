#!/usr/bin/python3
"""Reads the accessible tree of a running tavro over AT-SPI, as a screen
reader (Orca) does: through libatspi and its cache, kept up to date by the
events the program sends. Keys are pressed with xdotool on the program's
window. Compares what a screen reader is told with what the window draws.

Usage: atspi_tree.py PID WINDOW CLIP_MATCH CAPTURE
CAPTURE is what the program played (SDL's disk driver), read with the clip
matcher CLIP_MATCH to know when the program has finished speaking.
Exit status 0 when everything matches, 1 otherwise; a line per check.
"""
import subprocess
import sys
import time

import pyatspi
from gi.repository import Atspi, GLib

pid, window, clip_match, capture = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
failures = []


def pump(seconds=0.0):
    """Lets libatspi take in the events that arrived, for `seconds` at least."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while True:
        while context.pending():
            context.iteration(False)
        if time.monotonic() >= end:
            return
        time.sleep(0.02)


def within(seconds, condition):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        pump()
        value = condition()
        if value:
            return value
        time.sleep(0.05)
    return condition()


def check(what, seen, expected):
    if seen == expected:
        print(f"ok: {what}: {seen!r}")
    else:
        print(f"FAILED: {what}: told {seen!r}, drawn {expected!r}")
        failures.append(what)


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "40", *names], check=True, timeout=10)


# Orca listens to these; libatspi's cache follows the program only through them.
# What was last said to take the keyboard, as Orca follows it: (role, name).
last_focus = [None]


def heard(event):
    if event.type == "object:state-changed:focused" and event.detail1 == 1:
        try:
            last_focus[0] = (event.source.getRoleName(), event.source.name)
        except Exception:
            pass


pyatspi.Registry.registerEventListener(heard, "object:state-changed",
                                       "object:children-changed", "window:activate",
                                       "focus:")


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:
            pass
    return None


def descendants(node, depth=0):
    if node is None or depth > 12:
        return
    yield node
    for child in node:
        yield from descendants(child, depth + 1)


def role(node):
    return node.getRoleName()


def states(node):
    return node.getState()


app = within(20, application)
if app is None:
    print("FAILED: the program never appeared on the accessibility bus")
    sys.exit(1)
# A screen reader keeps what it has been told, states included, and learns
# of changes only from the program's events.
Atspi.Accessible.set_cache_mask(app, Atspi.Cache.DEFAULT | Atspi.Cache.STATES)


def menu_bar():
    return next((n for n in descendants(app) if role(n) == "menu bar"), None)


def items_of(node, path=""):
    """Every menu item under `node` by its path of names: "ゲーム/黒先手で開始"."""
    found = {}
    for child in node:
        if child is None:
            continue
        if role(child) in ("menu item", "check menu item", "check box"):
            here = f"{path}/{child.name}" if path else child.name
            found[here] = child
            for menu in child:
                if menu is not None and role(menu) in ("menu", "popup menu"):
                    found.update(items_of(menu, here))
    return found


def binding(item):
    try:
        return item.queryAction().getKeyBinding(0)
    except NotImplementedError:
        return ""


bar = within(10, menu_bar)
if bar is None:
    print("FAILED: no menu bar in the tree")
    sys.exit(1)
items = items_of(bar)

# --- Names and key bindings: the texts without the shortcut column and the
# mnemonic mark; the mnemonic, its path from the bar, the accelerator.
expected_bindings = {
    "ゲーム": "<Alt>g;;",
    "ゲーム/黒先手で開始": "b;<Alt>g:b;<Control>b",
    "ゲーム/白後手で開始": "w;<Alt>g:w;<Control>w",
    "ゲーム/終了": "x;<Alt>g:x;",
    "音声": "<Alt>v;;",
    "音声/音量": "p;<Alt>v:p;",
    "音声/音量/上げる": "u;<Alt>v:p:u;<Control>u",
    "音声/音量/下げる": "d;<Alt>v:p:d;<Control>d",
    "音声/ラインガイド": "l;<Alt>v:l;",
    "音声/ラインガイド/上": ";;<Control>Up",
    "音声/ラインガイド/右斜め上": ";;<Control>F8",
    "音声/ラインガイド/右": ";;<Control>Right",
    "音声/ラインガイド/右斜め下": ";;<Control>F7",
    "音声/ラインガイド/下": ";;<Control>Down",
    "音声/ラインガイド/左斜め下": ";;<Control>F6",
    "音声/ラインガイド/左": ";;<Control>Left",
    "音声/ラインガイド/左斜め上": ";;<Control>F5",
    "音声/ラインガイド/最後までガイド": "e;<Alt>v:l:e;<Control>e",
    "音声/石情報のみガイド": ";;F4",
    "音声/キーで読み上げを中断": "i;<Alt>v:i;",
    "音声/詳しい読み上げ": "m;<Alt>v:m;",
    "設定": "<Alt>s;;",
    "設定/レベル": "l;<Alt>s:l;",
    "設定/レベル/最強": "",
    "設定/レベル/強い": "",
    "設定/レベル/普通": "",
    "設定/レベル/弱い": "",
    "設定/カーソル移動を許可": ";;F3",
    "ヘルプ": "<Alt>h;;",
    "ヘルプ/バージョン情報": "a;<Alt>h:a;",
    "ヘルプ/遊び方": ";;F1",
    "棋譜": "<Alt>k;;",
    "棋譜/元に戻す": "u;<Alt>k:u;<Control>z",
    "棋譜/やり直し": "r;<Alt>k:r;<Control>y",
    "棋譜/ヒント": "h;<Alt>k:h;<Control>h",
    "棋譜/棋譜を聞く": "k;<Alt>k:k;<Control>k",
    "棋譜/最近の4手を聞く": "l;<Alt>k:l;<Control>l",
    "棋譜/棋譜をコピー": "c;<Alt>k:c;",
    "棋譜/棋譜を貼り付け": "p;<Alt>k:p;",
}
check("the menu items, by name", sorted(items), sorted(expected_bindings))
for path, expected in expected_bindings.items():
    if path in items:
        check(f"key binding of {path}", binding(items[path]), expected)

# Each entry has its place in its menu: Orca takes one without (index -1)
# for a stale object and never speaks it.
for path, item in items.items():
    parent = item.parent
    place = next((i for i, child in enumerate(parent) if child == item), None)
    if item.getIndexInParent() != place:
        check(f"the place of {path} in its menu", item.getIndexInParent(), place)
print("ok: every menu entry has its place in its menu")
# An entry that opens a menu says so.
for path in ("音声/音量", "音声/ラインガイド", "設定/レベル"):
    check(f"{path} opens a menu", states(items[path]).contains(pyatspi.STATE_EXPANDABLE), True)

CHECKABLE = {"音声/ラインガイド/最後までガイド", "音声/石情報のみガイド", "音声/キーで読み上げを中断",
             "音声/詳しい読み上げ", "設定/カーソル移動を許可"}


def shown(paths):
    """What a screen reader is told of the items: enabled? checkable? checked?"""
    told = {}
    for path in paths:
        s = states(items[path])
        # Qt's bridge of this generation has no checkable state; an item that
        # can carry a check mark says so by its role, as a check box does.
        checkable = (s.contains(pyatspi.STATE_CHECKABLE) or
                     role(items[path]) in ("check box", "check menu item"))
        told[path] = (s.contains(pyatspi.STATE_ENABLED) and s.contains(pyatspi.STATE_SENSITIVE),
                      checkable, s.contains(pyatspi.STATE_CHECKED))
    return told


def expect_states(when, enabled, checked):
    """`enabled` and `checked`: the items drawn so; every other item is not."""
    paths = [p for p in expected_bindings if p in items]
    drawn = {p: (p in enabled, p in CHECKABLE, p in checked) for p in paths}
    within(5, lambda: shown(paths) == drawn)
    told = shown(paths)
    for p in paths:
        if told[p] != drawn[p]:
            check(f"{when}: {p} (enabled, checkable, checked)", told[p], drawn[p])
    if all(told[p] == drawn[p] for p in paths):
        print(f"ok: {when}: every item's enabled, checkable and checked state as drawn")


everything = set(expected_bindings)
# Before the first refresh every item is drawn enabled and none checked.
expect_states("before any menu is opened", everything, set())

# --- The board: a focusable canvas named 盤, holding the keyboard.
board = within(5, lambda: next((n for n in descendants(app) if role(n) == "canvas"), None))
if board is None:
    check("the board", None, "a canvas")
else:
    check("the board's name", board.name, "盤")
    s = states(board)
    check("the board is focusable and focused",
          (s.contains(pyatspi.STATE_FOCUSABLE), s.contains(pyatspi.STATE_FOCUSED)), (True, True))


def menu_shown():
    return any(menu is not None and role(menu) in ("menu", "popup menu") and
               states(menu).contains(pyatspi.STATE_SHOWING) for title in bar for menu in title)


def menu_bar_has_keyboard():
    return any(title is not None and states(title).contains(pyatspi.STATE_FOCUSED) for title in bar)


def wait_for(what, condition, seconds=10):
    """Each key waits for what the one before did: a key that came too early,
    on a busy machine, would reach the board instead (Escape ends the program)."""
    if not within(seconds, condition):
        titles = [(t.name, states(t).contains(pyatspi.STATE_FOCUSED)) for t in bar if t is not None]
        shown = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                               capture_output=True, text=True, timeout=10).stdout.split()
        print(f"FAILED: waited {seconds} s for {what}; menu titles (name, focused): {titles};"
              f" the program's shown windows: {shown}")
        sys.exit(1)


def heard_seconds():
    """How long the program has been heard so far."""
    sounds = subprocess.run([clip_match, "--sounds", capture], capture_output=True, text=True,
                            timeout=10).stdout.split()
    # The last line reads "heard SECONDS s"; nothing yet before the first sound.
    return float(sounds[-2]) if len(sounds) >= 3 and sounds[-3] == "heard" else 0.0


def quiet():
    said = heard_seconds()
    pump(0.5)
    return heard_seconds() == said


def speaking_key(key, what):
    """Presses a key that makes the program speak, and waits until it has spoken,
    so that what the next key makes the tree say is told apart from the speech
    (a key typed meanwhile would only wait its turn)."""
    said = heard_seconds()
    keys(key)
    wait_for(f"{what} to be heard", lambda: heard_seconds() > said)
    wait_for(f"{what} to end", quiet)


def open_and_close(title_key):
    """Opens a menu from the keyboard and closes it, so it is refreshed."""
    keys(title_key)
    wait_for(f"{title_key} to open its menu", menu_shown)
    keys("Escape")
    wait_for("Escape to close the menu", lambda: not menu_shown())
    keys("Escape")
    wait_for("a second Escape to leave the menu bar", lambda: not menu_bar_has_keyboard())


# Outside a game: opening the Voice menu grays Volume and Line guide; the
# Settings menu checks cursor-follow.
open_and_close("alt+v")
open_and_close("alt+s")
open_and_close("alt+g")
open_and_close("alt+k")
# Before the first game the record's items cannot act, but for pasting.
RECORD_ITEMS_OF_A_MOVE = {"棋譜/元に戻す", "棋譜/やり直し", "棋譜/棋譜を聞く", "棋譜/最近の4手を聞く",
                          "棋譜/棋譜をコピー"}
outside = everything - {"音声/音量", "音声/ラインガイド", "棋譜/ヒント"} - RECORD_ITEMS_OF_A_MOVE
expect_states("outside a game, the menus refreshed", outside, {"設定/カーソル移動を許可"})

# In a game: the start items and Level grayed, Volume and Line guide enabled;
# F4 and then the Voice menu checks stone-only.
speaking_key("ctrl+b", "the announcement of the new game's cursor")
# The hint can act as soon as the game has begun, before its menu is opened.
expect_states("a new game, no menu opened since", outside | {"棋譜/ヒント"}, {"設定/カーソル移動を許可"})
keys("F4")
pump(1)
open_and_close("alt+k")
open_and_close("alt+g")
open_and_close("alt+v")
open_and_close("alt+s")
# Left out of a pop-up gives the keyboard back to the entry that opened it.
keys("alt+v")
wait_for("Alt+V to open the Voice menu on Volume", lambda: last_focus[0] == ("menu item", "音量"))
keys("Right")
wait_for("Right to open the volume menu", lambda: last_focus[0] == ("menu item", "上げる"))
keys("Left")
wait_for("Left to give the keyboard back to Volume", lambda: last_focus[0] == ("menu item", "音量"))
print("ok: Left out of a pop-up tells its entry has the keyboard again")
keys("Escape")
wait_for("Escape to close the menu", lambda: not menu_shown())
keys("Escape")
wait_for("a second Escape to leave the menu bar", lambda: not menu_bar_has_keyboard())
in_game = everything - {"ゲーム/黒先手で開始", "ゲーム/白後手で開始", "設定/レベル"} - RECORD_ITEMS_OF_A_MOVE
expect_states("in a game, after F4, the menus refreshed", in_game,
              {"設定/カーソル移動を許可", "音声/石情報のみガイド"})


# --- The boxes: their texts reach the screen reader.
def box_texts():
    """The title, description and texts of the program's dialog, if one is open."""
    for frame in app:
        if frame is None or role(frame) not in ("dialog", "alert"):
            continue
        texts = [frame.name, frame.description]
        texts += [n.name for n in descendants(frame) if role(n) == "label"]
        texts += [f"{role(n)}: {n.name}" for n in descendants(frame) if role(n) == "push button"]
        return texts
    return None


def expect_box(what, *texts):
    told = within(10, box_texts)
    if told is None:
        print("the program's windows:", [(role(f), f.name) for f in app if f is not None])
        check(what, None, texts)
        return
    print(f"{what}: {told}")
    for text in texts:
        check(f"{what} tells {text}", any(text in t for t in told), True)


def expect_closed(what):
    if within(10, lambda: box_texts() is None):
        print(f"ok: {what} closed")
    else:
        print(f"FAILED: waited 10 s for {what} to close; it still tells {box_texts()!r}")
        failures.append(what)


keys("Escape")
expect_box("the question of Escape", "ゲーム中ですが終了しますか？")
keys("Escape")  # No
expect_closed("the question of Escape, answered No,")
# Without a window manager nobody gives the keyboard back to the window.
subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True, timeout=10)
keys("alt+h", "a")
expect_box("the About box", "ﾊﾞｰｼﾞｮﾝ情報", "タヴロ ～ Version 1.13 ～", "メール：", "ＵＲＬ：")
keys("Return")
expect_closed("the About box, answered Enter,")

print("passed" if not failures else f"{len(failures)} checks failed")
sys.exit(1 if failures else 0)
