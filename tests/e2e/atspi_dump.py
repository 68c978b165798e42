#!/usr/bin/python3
# Prints what the accessibility bus shows of one process: "role<TAB>name" for
# every object on screen, depth first. Used to read text that only pixels
# carry otherwise: the tray's tooltip, a message box.
import sys

import pyatspi

pid = int(sys.argv[1])


def walk(node, depth):
    try:
        showing = node.getState().contains(pyatspi.STATE_SHOWING)
        if showing or depth == 0:
            print(f"{node.getRoleName()}\t{node.name}")
        if depth > 6 or (depth > 0 and not showing):
            return
        for i in range(node.childCount):
            walk(node.getChildAtIndex(i), depth + 1)
    except Exception:  # an object that went away meanwhile
        pass


desktop = pyatspi.Registry.getDesktop(0)
for i in range(desktop.childCount):
    app = desktop.getChildAtIndex(i)
    try:
        if app is not None and app.get_process_id() == pid:
            walk(app, 0)
    except Exception:
        pass
