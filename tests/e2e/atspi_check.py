#!/usr/bin/python3
"""Reads the running calendar through AT-SPI, as a screen reader would.

Usage: atspi_check.py english|arabic MAIN_WINDOW_ID

Checks the window's tree (the window's name, the step buttons' names, the
grid as a table of days with a selected cell), goes to 14 Ramadan 1446 with
Ctrl+G and Enter, tabs to the grid, and then checks the day announced (the
focus event's source) and the cell marked selected after each key.
"""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

EXPECTED = {
    "english": {
        "previous": "Previous month",
        "next_year": "Next year",
        "grid": "Ramadan 1446",
        "start": "Friday 14 Ramadan 1446, 14 March 2025",
        "steps": [
            ("Left", "Saturday 15 Ramadan 1446, 15 March 2025"),
            ("Up", "Saturday 8 Ramadan 1446, 8 March 2025"),
            ("Page_Down", "Sunday 8 Shawwal 1446, 6 April 2025"),
            ("Right", "Saturday 7 Shawwal 1446, 5 April 2025"),
            ("Right", "Friday 6 Shawwal 1446, 4 April 2025, holiday"),
        ],
        "day_label": "14",
    },
    "arabic": {
        "previous": "الشهر السابق",
        "next_year": "السنة التالية",
        "grid": "رمضان ١٤٤٦",
        "start": "الجمعة ١٤ رمضان ١٤٤٦، ١٤ مارس ٢٠٢٥",
        "steps": [
            ("Left", "السبت ١٥ رمضان ١٤٤٦، ١٥ مارس ٢٠٢٥"),
            ("Up", "السبت ٨ رمضان ١٤٤٦، ٨ مارس ٢٠٢٥"),
            ("Page_Down", "الأحد ٨ شوال ١٤٤٦، ٦ أبريل ٢٠٢٥"),
            ("Right", "السبت ٧ شوال ١٤٤٦، ٥ أبريل ٢٠٢٥"),
            ("Right", "الجمعة ٦ شوال ١٤٤٦، ٤ أبريل ٢٠٢٥، عطلة"),
        ],
        # This run's saved settings ask for Arabic-Indic digits.
        "day_label": "١٤",
    },
}

failures = []
announced = []  # names of the objects that took the focus, in order


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what, flush=True)
    if not ok:
        failures.append(what)


def pump(seconds):
    """Lets the accessibility events in for a while."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        time.sleep(0.02)


def wait_for(condition, seconds=10.0):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        value = condition()
        if value:
            return value
        pump(0.1)
    return condition()


def on_focus(event):
    if event.detail1 == 1:
        try:
            announced.append(event.source.name)
        except Exception:  # the object went away before it was read
            pass


def descendants(node, depth=0):
    if node is None or depth > 12:
        return
    yield node
    for i in range(node.childCount):
        yield from descendants(node.getChildAtIndex(i), depth + 1)


def dump(node, depth=0):
    """The tree as the client sees it, for a failure's log."""
    if node is None or depth > 6:
        return
    print("%s%s %r" % ("  " * depth, node.getRoleName(), node.name), flush=True)
    for i in range(node.childCount):
        dump(node.getChildAtIndex(i), depth + 1)


def key(window, *keys):
    subprocess.run(["xdotool", "key", "--clearmodifiers", *keys], check=True)
    pump(0.4)


def find_application():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == "Zelvo Calendar":
            return app
    return None


def main():
    language, window_id = sys.argv[1], sys.argv[2]
    expected = EXPECTED[language]
    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")

    app = wait_for(find_application)
    check(app is not None, "the calendar is on the accessibility bus")
    if app is None:
        return 1
    frame = wait_for(lambda: next((c for c in descendants(app) if c.getRole() == pyatspi.ROLE_FRAME), None))
    check(frame is not None and frame.name == "Zelvo Calendar", "the window is named Zelvo Calendar")

    nodes = list(descendants(frame))
    buttons = {n.name for n in nodes if n.getRole() == pyatspi.ROLE_PUSH_BUTTON}
    check(expected["previous"] in buttons and expected["next_year"] in buttons,
          "the step buttons say what they do: %s" % sorted(buttons))
    check("<" not in buttons and ">" not in buttons, "no button is announced as < or >")
    tables = [n for n in nodes if n.getRole() == pyatspi.ROLE_TABLE]
    check(len(tables) == 1, "the grid is one table")
    if len(tables) != 1:
        dump(app)
        return 1
    table = tables[0]
    shape = table.queryTable()
    check((shape.nRows, shape.nColumns) == (6, 7), "six weeks of seven days")

    # Ctrl+G, the date typed in Western digits whatever the setting, Enter.
    subprocess.run(["xdotool", "windowfocus", "--sync", window_id], check=True)
    pump(0.5)
    key(window_id, "ctrl+g")
    pump(1.0)
    subprocess.run(["xdotool", "type", "--delay", "50", "14"], check=True)
    key(window_id, "Tab")
    subprocess.run(["xdotool", "type", "--delay", "50", "09"], check=True)
    key(window_id, "Tab")
    subprocess.run(["xdotool", "type", "--delay", "50", "1446"], check=True)
    key(window_id, "Return")
    pump(1.0)
    # With no window manager, nobody hands the focus back to the main window.
    subprocess.run(["xdotool", "windowfocus", "--sync", window_id], check=True)
    pump(0.5)
    check(wait_for(lambda: table.name == expected["grid"]), "Enter went to the date: the grid reads %r" % table.name)
    labels = {n.name for n in descendants(frame) if n.getRole() == pyatspi.ROLE_LABEL}
    check(expected["day_label"] in labels, "the day numbers show in the chosen digits")

    # Tab until the grid has the focus: the selected day is announced.
    for _ in range(12):
        if table.getState().contains(pyatspi.STATE_FOCUSED):
            break
        key(window_id, "Tab")
    check(table.getState().contains(pyatspi.STATE_FOCUSED), "Tab reaches the grid")
    check(wait_for(lambda: expected["start"] in announced), "the selected day is announced: %r" % announced[-3:])

    for name, day in expected["steps"]:
        announced.clear()
        key(window_id, name)
        wait_for(lambda: day in announced, 5.0)
        check(bool(announced) and announced[-1] == day, "%s announces %r (heard %r)" % (name, day, announced))
        selected = [c.name for c in descendants(table)
                    if c.getRole() == pyatspi.ROLE_TABLE_CELL and c.getState().contains(pyatspi.STATE_SELECTED)]
        check(selected == [day], "%s leaves %r the one selected cell (%r)" % (name, day, selected))

    pyatspi.Registry.deregisterEventListener(on_focus, "object:state-changed:focused")
    print("%d failed" % len(failures), flush=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
