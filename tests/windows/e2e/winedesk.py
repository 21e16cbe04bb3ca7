"""A small desktop for the end-to-end tests of tolvane.exe under wine: Xvfb,
an XEmbed tray (trayer; wine docks its icons in no other kind), the program
started through scripts/wine-run in the tests' own prefix, and xdotool.

Each test script takes: <wine-run> <tolvane.exe> <wine prefix>.
"""
import os
import subprocess
import sys
import time
import unittest

WINE_RUN, PROGRAM, PREFIX = sys.argv[1:4]
ABOUT = '^Kestrun Tolvane!$'
SETTINGS_KEY = 'HKCU\\Software\\Kestrun\\Tolvane'


def wait_for(predicate, timeout, what):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        if predicate():
            return
        time.sleep(0.1)
    raise AssertionError(f'timed out waiting for {what}')


class WineDesktopTest(unittest.TestCase):
    def setUp(self):
        read, write = os.pipe()
        self.xvfb = subprocess.Popen(['Xvfb', '-displayfd', str(write), '-screen', '0', '1024x768x24', '-nolisten',
                                      'tcp'], pass_fds=(write,), stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as f:
            display = f.readline().strip()
        self.env = dict(os.environ, DISPLAY=':' + display, WINEPREFIX=PREFIX)
        self.first = None
        # An XEmbed tray, the kind wine docks its icons in: without a tray the
        # program keeps its about box open.
        self.tray = subprocess.Popen(['trayer', '--edge', 'top', '--align', 'left', '--widthtype', 'pixel', '--width',
                                      '100', '--heighttype', 'pixel', '--height', '24'], env=self.env,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for(lambda: subprocess.run(['xdotool', 'search', '--name', 'panel'], env=self.env,
                                        capture_output=True).returncode == 0, 60, 'the tray')

    def tearDown(self):
        self.end_programs()
        subprocess.run(['wineserver', '-w'], env=self.env, timeout=60)
        self.tray.terminate()
        self.tray.wait()
        self.xvfb.terminate()
        self.xvfb.wait()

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
        """Clicks "&Ok" where the about box's design puts it (Left 107, Top 104, 75 x 25); with no window
        manager the X window is the client area."""
        geometry = subprocess.run(['xdotool', 'getwindowgeometry', '--shell', self.about_windows()[0]],
                                  env=self.env, capture_output=True, text=True).stdout
        at = dict(line.split('=') for line in geometry.split())
        x, y = int(at['X']) + 107 + 37, int(at['Y']) + 104 + 12
        subprocess.run(['xdotool', 'mousemove', str(x), str(y), 'click', '1'], env=self.env, check=True)

    def later_start(self, *args):
        began = time.monotonic()
        code = self.start(*args).wait(timeout=60)
        return code, time.monotonic() - began

    def reg(self, *args):
        """wine's reg.exe on the tests' prefix; its output."""
        return subprocess.run([WINE_RUN, 'reg', *args], env=self.env, capture_output=True, text=True,
                              check=True).stdout

    def end_programs(self):
        """Ends every program of the tests' prefix (wineserver -k touches no other prefix)."""
        subprocess.run(['wineserver', '-k'], env=self.env)
        if self.first:
            self.first.wait(timeout=30)
            self.first = None


def main():
    unittest.main(argv=sys.argv[:1])
