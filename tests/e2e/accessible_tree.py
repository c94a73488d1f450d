#!/usr/bin/python3
# Reads the game's accessible tree through the accessibility bus (AT-SPI)
# and prints, one a line, each place of the board as
#   place<TAB>name<TAB>focused (1 or 0)
# in the tree's order, and the status line as
#   status<TAB>text
# usage: accessible_tree.py PID  (the game's process)
# Exit 1 when the game is not on the bus (yet).
#
# SPDX-License-Identifier: GPL-3.0-or-later
import sys

import pyatspi

# The places are named "<place>: <what lies there>".
PLACES = ("колода", "склад", "резервная стопка", "внутренняя стопка", "внешняя стопка", "дом")


def walk(node, depth, out):
    if node is None or depth > 12:
        return
    role = node.getRole()
    name = node.name or ""
    if role == pyatspi.ROLE_PUSH_BUTTON and name.split(":")[0].rstrip(" 0123456789") in PLACES:
        focused = node.getState().contains(pyatspi.STATE_FOCUSED)
        out.append("place\t%s\t%d" % (name, 1 if focused else 0))
    elif role == pyatspi.ROLE_LABEL and name.startswith("Расклад #"):
        out.append("status\t%s" % name)
    for i in range(node.childCount):
        walk(node.getChildAtIndex(i), depth + 1, out)


def main():
    pid = int(sys.argv[1])
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is None or app.get_process_id() != pid:
            continue
        out = []
        walk(app, 0, out)
        if out:
            print("\n".join(out))
            return 0
    return 1


sys.exit(main())
