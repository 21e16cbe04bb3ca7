"""A small desktop for the end-to-end tests of tolvane.exe under wine: Xvfb,
an XEmbed tray (trayer; wine docks its icons in no other kind), the program
started through scripts/wine-run in the tests' own prefix, and xdotool.
There is no window manager, so a top-level X window is the client area of
its Windows window, and the coordinates of the program's forms apply as
they stand. A test class may ask for openbox as well, or for wine's own
Windows-like desktop instead ("shell": a task bar with a Start button and a
notification area, all inside one X window at the screen's origin, so that
Windows' screen coordinates are the X screen's).

Each test script takes: <wine-run> <tolvane.exe> <wine prefix> <recorder.exe>.
"""
import faulthandler
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))  # tests/windows: what the tests there share
from looking import trayer_icon, wait_for  # noqa: E402,F401 (wait_for: for the tests)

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


# The three desktops a Windows person may meet under wine.
BARE, OPENBOX, SHELL = 'bare', 'openbox', 'shell'
DESKTOPS = (BARE, OPENBOX, SHELL)
EXPLORER_KEY = 'HKCU\\Software\\Wine\\Explorer'
INSPECT = str(Path(RECORDER).with_name('wininspect.exe'))


class Window:
    """A top-level window as Windows sees it (tests/windows/tools/wininspect.cpp)."""

    def __init__(self, line):
        f = line.split('\t')
        self.handle, self.cls = f[0], f[1]
        self.visible, self.enabled = f[2] == '1', f[3] == '1'
        self.owner = f[4]
        self.tool_window, self.app_window = f[5] == '1', f[6] == '1'
        self.frame = tuple(map(int, f[7].split(',')))
        self.client = tuple(map(int, f[8].split(',')))
        self.title = f[9] if len(f) > 9 else ''

    def __repr__(self):
        return f'<{self.cls} "{self.title}" visible={self.visible} enabled={self.enabled} owner={self.owner}>'


class WineDesktopTest(unittest.TestCase):
    window_manager = False  # True: openbox frames, places and focuses the windows
    desktop = None  # BARE, OPENBOX or SHELL; None: as window_manager says
    screen = '1024x768x24'  # Xvfb's screen; wine's desktop stays 1024 x 768

    def setUp(self):
        read, write = os.pipe()
        self.xvfb = subprocess.Popen(['Xvfb', '-displayfd', str(write), '-screen', '0', self.screen, '-nolisten',
                                      'tcp'], pass_fds=(write,), stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as f:
            display = f.readline().strip()
        self.records_file = Path(tempfile.mkdtemp(prefix='tolvane-e2e-')) / 'records.txt'
        # The recorder, started by the program, appends how it was started here.
        self.env = dict(os.environ, DISPLAY=':' + display, WINEPREFIX=PREFIX,
                        TOLVANE_RECORD=windows_path(self.records_file))
        self.first = None
        if self.desktop is None:
            self.desktop = OPENBOX if self.window_manager else BARE
        self.window_manager = self.desktop == OPENBOX
        # Every test starts from no settings: the prefix is shared.
        subprocess.run([WINE_RUN, 'reg', 'delete', SETTINGS_KEY, '/f'], env=self.env, capture_output=True)
        # Wine's own desktop for every program of the prefix while the test
        # runs, or none: the prefix is shared.
        if self.desktop == SHELL:
            self.reg('add', EXPLORER_KEY, '/v', 'Desktop', '/d', 'shell', '/f')
            self.reg('add', EXPLORER_KEY + '\\Desktops', '/v', 'shell', '/d', '1024x768', '/f')
        else:
            subprocess.run([WINE_RUN, 'reg', 'delete', EXPLORER_KEY, '/v', 'Desktop', '/f'], env=self.env,
                           capture_output=True)
        self.tray = self.wm = None
        if self.desktop == SHELL:
            return
        # An XEmbed tray, the kind wine docks its icons in: without a tray the
        # program keeps its about box open.
        self.tray = subprocess.Popen(['trayer', '--edge', 'top', '--align', 'left', '--widthtype', 'pixel', '--width',
                                      '100', '--heighttype', 'pixel', '--height', '24'], env=self.env,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for(lambda: subprocess.run(['xdotool', 'search', '--name', 'panel'], env=self.env,
                                        capture_output=True).returncode == 0, 60, 'the tray')
        if self.window_manager:
            self.wm = subprocess.Popen(['openbox', '--sm-disable'], env=self.env, stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)
            wait_for(lambda: subprocess.run(['xprop', '-root', '_NET_SUPPORTING_WM_CHECK'], env=self.env,
                                            capture_output=True, text=True).stdout.count('window id') > 0, 30,
                     'openbox')

    def tearDown(self):
        self.end_programs()
        subprocess.run(['wineserver', '-w'], env=self.env, timeout=60)
        if self.desktop == SHELL:
            subprocess.run([WINE_RUN, 'reg', 'delete', EXPLORER_KEY, '/v', 'Desktop', '/f'], env=self.env,
                           capture_output=True)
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
        """The about box's X windows that show. The application's window has
        the same title and an X window too, of one pixel: not counted."""
        found = subprocess.run(['xdotool', 'search', '--onlyvisible', '--name', ABOUT], env=self.env,
                               capture_output=True, text=True)
        return [w for w in found.stdout.split() if (self.geometry(w) or (0, 0, 0, 0))[2] > 1]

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
        position and size, once it is viewable inside trayer's panel; else None.
        On wine's desktop: its place in the task bar's notification area, the
        last 16 pixels before the right end, once the program has a window."""
        if self.desktop == SHELL:
            bars = [w for w in self.windows('explorer.exe') if w.cls == 'Shell_TrayWnd' and w.visible]
            if not bars or not self.windows():
                return None
            left, top, right, bottom = bars[0].frame
            size = 16
            return bars[0].handle, (right - size - 3, top + (bottom - top - size) // 2, size, size)
        return trayer_icon(self.env)

    def inspect(self, *args):
        """wininspect.exe's answer (lines), empty when the program is not running."""
        # Into a file, not a pipe: the first wine program of a display may
        # start wine's desktop process, which inherits its output and would
        # hold a pipe open for as long as it runs.
        with tempfile.TemporaryFile(mode='w+') as out:
            done = subprocess.run([WINE_RUN, INSPECT, *args], env=self.env, stdout=out, stderr=subprocess.DEVNULL,
                                  timeout=60)
            out.seek(0)
            return out.read().splitlines() if done.returncode == 0 else []

    def windows(self, exe='tolvane.exe'):
        """The program's top-level windows as Windows sees them, in z-order."""
        return [Window(line) for line in self.inspect('windows', exe)]

    def forms(self):
        """The program's forms that show, by title."""
        return {w.title: w for w in self.windows() if w.visible and w.cls == 'KestrunTolvaneForm'}

    def active_window(self):
        """The handle of the program's active window, and of its focused control."""
        lines = self.inspect('focus', 'tolvane.exe')
        return tuple(lines[0].split('\t')[:2]) if lines else (None, None)

    def focus(self):
        """The focused control's class and text, and the page the active window's tab control shows (-1: none)."""
        lines = self.inspect('focus', 'tolvane.exe')
        if not lines:
            return None, None, -1
        f = lines[0].split('\t')
        return f[2], f[3], int(f[4])

    def wait_form(self, title, timeout=20):
        wait_for(lambda: title in self.forms(), timeout, f'the window "{title}"')
        return self.forms()[title]

    def click_form(self, title, x, y, button=1):
        """Clicks at (x, y) of the client area of the form with that title."""
        left, top = self.forms()[title].client
        self.click(left + x, top + y, button)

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
        """Clicks at (x, y) of the client area of the window with that title,
        once it shows (a window that a box blocked may be remapped as the box
        closes)."""
        wait_for(lambda: self.window(title) and self.geometry(self.window(title)), 10, f'the window "{title}"')
        left, top, _, _ = self.geometry(self.window(title))
        self.click(left + x, top + y)

    def key(self, *keys):
        subprocess.run(['xdotool', 'key', *keys], env=self.env, check=True)

    def type(self, text):
        subprocess.run(['xdotool', 'type', '--delay', '30', text], env=self.env, check=True)

    def popup_menu(self):
        """The program's popup menu while it is open: an unnamed window of
        tolvane.exe as tall as the tray menu. Its geometry, or None."""
        if self.desktop == SHELL:
            for w in self.windows():
                left, top, right, bottom = w.frame
                if w.cls == '#32768' and w.visible and bottom - top > 100:
                    return left, top, right - left, bottom - top
            return None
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
        # A program the last command started may take the focus as its
        # window comes up, which closes a menu just opened: open it again.
        for attempt in range(3):
            _, (x, y, w, h) = self.docked_icon()
            self.click(x + w // 2, y + h // 2, button=3)
            wait_for(lambda: self.popup_menu() is not None, 10, 'the tray menu')
            time.sleep(0.2)
            menu = self.popup_menu()
            if menu is not None:
                self.click_menu_row(*menu, caption)
                return
        raise AssertionError('the tray menu closed each time it opened')

    def click_menu_row(self, left, top, width, height, caption):
        """Clicks the item with that caption in the open tray menu (the about
        box's is the same), once its height shows it holds the rows it should."""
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
    # A test that hangs says where: kill -USR1 shows every thread's stack.
    faulthandler.register(signal.SIGUSR1)
    # Arguments after the four name tests to run, e.g. StackedWindows_shell.test_three_deep_from_the_tray.
    unittest.main(argv=sys.argv[:1] + sys.argv[5:], verbosity=2)
