"""What the Windows tests share to look at a program under wine on an X
display: waiting for something to show, and where trayer shows an icon (wine's
explorer.exe makes an X window for each icon it docks in an XEmbed tray)."""
import re
import subprocess
import time


def wait_for(predicate, timeout, what):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        if predicate():
            return
        time.sleep(0.1)
    raise AssertionError(f'timed out waiting for {what}')


def trayer_icon(env):
    """The X window of the first icon viewable in trayer's panel, with its root
    position and size: (id, (x, y, w, h)); None while there is none."""
    lines = subprocess.run(['xwininfo', '-root', '-tree'], env=env, capture_output=True, text=True).stdout.splitlines()
    for i, line in enumerate(lines):
        if '"panel": ("panel" "trayer")' not in line:
            continue
        depth = len(line) - len(line.lstrip())
        for inner in lines[i + 1:]:
            if len(inner) - len(inner.lstrip()) <= depth:
                break
            found = re.search(r'(0x[0-9a-f]+) .*"explorer\.exe"\)\s+(\d+)x(\d+)\S*\s+\+(-?\d+)\+(-?\d+)', inner)
            if found and 'IsViewable' in subprocess.run(['xwininfo', '-id', found[1]], env=env, capture_output=True,
                                                        text=True).stdout:
                w, h, x, y = map(int, found.groups()[1:])
                return found[1], (x, y, w, h)
    return None
