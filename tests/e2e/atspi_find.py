"""Finds controls of a running program over the accessibility bus (AT-SPI) and
prints where they are on screen, as JSON. Run with the system's Python, which
has the AT-SPI bindings (gir1.2-atspi-2.0); the tests' own Python may not.

    atspi_find.py CAPTION NAME [ITEM]

The window of that caption that is on screen (of any program on the bus); in it
the control on screen whose accessible description is NAME (the program
describes each control by its component's name); with ITEM the part of that
control (a node of a tree) whose accessible name is ITEM.
Prints {"x", "y", "w", "h"} in screen coordinates and "enabled" (whether it
takes input), or null when not (yet) there."""
import json
import sys

import gi
gi.require_version('Atspi', '2.0')
from gi.repository import Atspi, GLib  # noqa: E402


def children(node):
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield child


def showing(node):
    return node.get_state_set().contains(Atspi.StateType.SHOWING)


def descendants(node):
    for child in children(node):
        yield child
        yield from descendants(child)


def find(caption, name, item):
    desktop = Atspi.get_desktop(0)
    for app in children(desktop):
        for window in children(app):
            if window.get_name() != caption or not showing(window):
                continue
            for node in descendants(window):
                if node.get_description() == name and showing(node):
                    if item is not None:
                        node = next((n for n in descendants(node) if n.get_name() == item and showing(n)), None)
                        if node is None:
                            continue
                    box = node.get_extents(Atspi.CoordType.SCREEN)
                    enabled = node.get_state_set().contains(Atspi.StateType.ENABLED)
                    return {'x': box.x, 'y': box.y, 'w': box.width, 'h': box.height, 'enabled': enabled}
    return None


def main():
    caption, name = sys.argv[1], sys.argv[2]
    item = sys.argv[3] if len(sys.argv) > 3 else None
    try:
        found = find(caption, name, item)
    except GLib.Error:  # a window that went away while it was read
        found = None
    print(json.dumps(found))


if __name__ == '__main__':
    main()
