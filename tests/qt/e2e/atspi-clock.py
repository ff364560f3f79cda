#!/usr/bin/python3
# atspi-clock.py <application name> [step]: the clock of a running program
# as a screen reader finds it over AT-SPI. Prints one "key value" line for
# each of its role, name, description, text, editable and enabled states,
# value interface and actions; with "step", does the increase action and
# prints the text after it.
import sys
import time

import pyatspi


def find_clock(node, depth=0):
    if node is None or depth > 12:
        return None
    if node.getRole() == pyatspi.ROLE_SPIN_BUTTON:
        return node
    for i in range(node.childCount):
        found = find_clock(node.getChildAtIndex(i), depth + 1)
        if found is not None:
            return found
    return None


def application(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == name:
            return app
    return None


def text_of(clock):
    t = clock.queryText()
    return t.getText(0, t.characterCount)


def main():
    name = sys.argv[1]
    clock = None
    for _ in range(50):
        app = application(name)
        clock = find_clock(app) if app is not None else None
        if clock is not None:
            break
        time.sleep(0.2)
    if clock is None:
        print("missing", name)
        return 1
    states = clock.getState()
    print("role", clock.getRoleName())
    print("name", clock.name)
    print("description", clock.description)
    print("text", text_of(clock))
    print("editable", states.contains(pyatspi.STATE_EDITABLE))
    print("enabled", states.contains(pyatspi.STATE_ENABLED))
    try:
        clock.queryValue()
        print("value-interface", True)
    except NotImplementedError:
        print("value-interface", False)
    try:
        clock.queryEditableText()
        print("editable-text-interface", True)
    except NotImplementedError:
        print("editable-text-interface", False)
    try:
        action = clock.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
    except NotImplementedError:
        action, names = None, []
    print("actions", ",".join(names))
    if len(sys.argv) > 2 and sys.argv[2] == "step" and action is not None:
        for i in range(action.nActions):
            if action.getName(i).lower() == "increase":
                action.doAction(i)
        time.sleep(0.5)
        print("stepped", text_of(clock))
    return 0


sys.exit(main())
