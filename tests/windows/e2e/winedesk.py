"""A small desktop for the end-to-end tests of tolvane.exe under wine: Xvfb,
an XEmbed tray (trayer; wine docks its icons in no other kind), the program
started through scripts/wine-run in the tests' own prefix, and xdotool.
There is no window manager, so a top-level X window is the client area of
its Windows window, and the coordinates of the program's forms apply as
they stand.

Each test script takes: <wine-run> <tolvane.exe> <wine prefix> <recorder.exe>.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path

WINE_RUN, PROGRAM, PREFIX, RECORDER = sys.argv[1:5]
ABOUT = '^Kestrun Tolvane!$'
SETTINGS_KEY = 'HKCU\\Software\\Kestrun\\Tolvane'

# The tray menu's visible rows from the top, as wine draws them: an item is
# 16 pixels high, a separator 9.
TRAY_MENU = ['&Search the Net', '&Dock', '-', 'Load &browser', '&Load Email App', '&Net Apps', '-', '&Bookmarks', '-',
             'Se&ttings', 'S&end us feedback!', '&Credits', '&About', '-', 'E&xit']
ITEM_H, SEPARATOR_H = 16, 9


def windows_path(path):
    """A Unix path as the programs under wine name it (wine's Z: drive is /)."""
    return 'Z:' + str(path).replace('/', '\\')


def wait_for(predicate, timeout, what):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        if predicate():
            return
        time.sleep(0.1)
    raise AssertionError(f'timed out waiting for {what}')


class WineDesktopTest(unittest.TestCase):
    window_manager = False  # True: openbox frames, places and focuses the windows

    def setUp(self):
        read, write = os.pipe()
        self.xvfb = subprocess.Popen(['Xvfb', '-displayfd', str(write), '-screen', '0', '1024x768x24', '-nolisten',
                                      'tcp'], pass_fds=(write,), stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as f:
            display = f.readline().strip()
        self.records_file = Path(tempfile.mkdtemp(prefix='tolvane-e2e-')) / 'records.txt'
        # The recorder, started by the program, appends how it was started here.
        self.env = dict(os.environ, DISPLAY=':' + display, WINEPREFIX=PREFIX,
                        TOLVANE_RECORD=windows_path(self.records_file))
        self.first = None
        # Every test starts from no settings: the prefix is shared.
        subprocess.run([WINE_RUN, 'reg', 'delete', SETTINGS_KEY, '/f'], env=self.env, capture_output=True)
        # An XEmbed tray, the kind wine docks its icons in: without a tray the
        # program keeps its about box open.
        self.tray = subprocess.Popen(['trayer', '--edge', 'top', '--align', 'left', '--widthtype', 'pixel', '--width',
                                      '100', '--heighttype', 'pixel', '--height', '24'], env=self.env,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for(lambda: subprocess.run(['xdotool', 'search', '--name', 'panel'], env=self.env,
                                        capture_output=True).returncode == 0, 60, 'the tray')
        self.wm = None
        if self.window_manager:
            self.wm = subprocess.Popen(['openbox', '--sm-disable'], env=self.env, stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)
            wait_for(lambda: subprocess.run(['xprop', '-root', '_NET_SUPPORTING_WM_CHECK'], env=self.env,
                                            capture_output=True, text=True).stdout.count('window id') > 0, 30,
                     'openbox')

    def tearDown(self):
        self.end_programs()
        subprocess.run(['wineserver', '-w'], env=self.env, timeout=60)
        for helper in (self.wm, self.tray):
            if helper:
                helper.terminate()
                helper.wait()
        self.xvfb.terminate()
        self.xvfb.wait()
        shutil.rmtree(self.records_file.parent, ignore_errors=True)

    def start(self, *args):
        return subprocess.Popen([WINE_RUN, PROGRAM, *args], env=self.env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)

    def about_windows(self):
        found = subprocess.run(['xdotool', 'search', '--onlyvisible', '--name', ABOUT], env=self.env,
                               capture_output=True, text=True)
        return found.stdout.split()

    def about_shown(self):
        return bool(self.about_windows())

    def press_ok(self):
        """Clicks "&Ok" where the about box's design puts it (Left 107, Top 104, 75 x 25)."""
        x, y, _, _ = self.geometry(self.about_windows()[0])
        self.click(x + 107 + 37, y + 104 + 12)

    def later_start(self, *args):
        began = time.monotonic()
        code = self.start(*args).wait(timeout=60)
        return code, time.monotonic() - began

    def reg(self, *args):
        """wine's reg.exe on the tests' prefix; its output."""
        return subprocess.run([WINE_RUN, 'reg', *args], env=self.env, capture_output=True, text=True,
                              check=True).stdout

    def viewable(self, window):
        info = subprocess.run(['xwininfo', '-id', window], env=self.env, capture_output=True, text=True).stdout
        return 'IsViewable' in info

    def docked_icon(self):
        """The tray icon's X window (wine's explorer.exe makes it) with its root
        position and size, once it is viewable inside trayer's panel; else None."""
        tree = subprocess.run(['xwininfo', '-root', '-tree'], env=self.env, capture_output=True, text=True).stdout
        lines = tree.splitlines()
        for i, line in enumerate(lines):
            if '"panel": ("panel" "trayer")' not in line:
                continue
            depth = len(line) - len(line.lstrip())
            for inner in lines[i + 1:]:
                if len(inner) - len(inner.lstrip()) <= depth:
                    break
                found = re.search(r'(0x[0-9a-f]+) .*"explorer\.exe"\)\s+(\d+)x(\d+)\S*\s+\+(-?\d+)\+(-?\d+)', inner)
                if found and self.viewable(found[1]):
                    w, h, x, y = map(int, found.groups()[1:])
                    return found[1], (x, y, w, h)
        return None

    def geometry(self, window):
        """Root position and size of an X window, None once it is gone; under
        a window manager that is the client area inside the frame."""
        info = subprocess.run(['xwininfo', '-id', window], env=self.env, capture_output=True, text=True).stdout
        at = dict(re.findall(r'^\s*(Absolute upper-left X|Absolute upper-left Y|Width|Height):\s+(-?\d+)', info, re.M))
        if len(at) < 4:
            return None  # gone meanwhile
        return tuple(int(at[k]) for k in ('Absolute upper-left X', 'Absolute upper-left Y', 'Width', 'Height'))

    def window(self, title):
        """The viewable window of that exact title, or None."""
        found = subprocess.run(['xdotool', 'search', '--onlyvisible', '--name', f'^{re.escape(title)}$'],
                               env=self.env, capture_output=True, text=True).stdout.split()
        return found[0] if found else None

    def click(self, x, y, button=1):
        subprocess.run(['xdotool', 'mousemove', str(x), str(y), 'click', str(button)], env=self.env, check=True)

    def click_in(self, title, x, y):
        """Clicks at (x, y) of the client area of the window with that title."""
        left, top, _, _ = self.geometry(self.window(title))
        self.click(left + x, top + y)

    def key(self, *keys):
        subprocess.run(['xdotool', 'key', *keys], env=self.env, check=True)

    def type(self, text):
        subprocess.run(['xdotool', 'type', '--delay', '30', text], env=self.env, check=True)

    def popup_menu(self):
        """The program's popup menu while it is open: an unnamed window of
        tolvane.exe as tall as the tray menu. Its geometry, or None."""
        found = subprocess.run(['xdotool', 'search', '--onlyvisible', '--class', 'tolvane.exe'], env=self.env,
                               capture_output=True, text=True).stdout.split()
        for window in found:
            name = subprocess.run(['xdotool', 'getwindowname', window], env=self.env, capture_output=True,
                                  text=True).stdout.strip()
            at = self.geometry(window)
            if not name and at and at[3] > 100:
                return at
        return None

    def choose_from_tray_menu(self, caption):
        """Right-clicks the icon and clicks the menu item with that caption,
        as a person does (under a window manager wine loses typed menu keys)."""
        _, (x, y, w, h) = self.docked_icon()
        self.click(x + w // 2, y + h // 2, button=3)
        wait_for(lambda: self.popup_menu() is not None, 10, 'the tray menu')
        left, top, width, height = self.popup_menu()
        rows = [SEPARATOR_H if item == '-' else ITEM_H for item in TRAY_MENU]
        border = (height - sum(rows)) / 2
        self.assertIn(border, (2, 3, 4), f'the tray menu is {height} pixels high: not the rows {TRAY_MENU}')
        row = TRAY_MENU.index(caption)
        self.click(left + width // 3, top + int(border) + sum(rows[:row]) + rows[row] // 2)
        wait_for(lambda: self.popup_menu() is None, 10, 'the tray menu to close')

    def records(self):
        """Each start of the recorder: what followed its name on the command line."""
        if not self.records_file.exists():
            return []
        lines = self.records_file.read_text(encoding='utf-8').split('\n')
        return lines[0:-1:2]

    def wait_records(self, count):
        wait_for(lambda: len(self.records()) >= count, 20, f'{count} starts of the recorder')
        return self.records()

    def end_programs(self):
        """Ends every program of the tests' prefix (wineserver -k touches no other prefix)."""
        subprocess.run(['wineserver', '-k'], env=self.env)
        if self.first:
            self.first.wait(timeout=30)
            self.first = None


def main():
    unittest.main(argv=sys.argv[:1])
