#!/usr/bin/env python3
"""The real tolvane.exe under wine on a display of its own (Xvfb, with an
XEmbed tray): one copy per session. The first start shows the about box,
which "&Ok" hides; a later start with -ns ends at once with status 0 and
shows nothing; a later start without it ends the same way, and the running
copy shows its about box again.

    test_single_copy.py <wine-run> <tolvane.exe> <wine prefix>
"""
import os
import subprocess
import sys
import time
import unittest

WINE_RUN, PROGRAM, PREFIX = sys.argv[1:4]
ABOUT = '^Kestrun Tolvane!$'


def wait_for(predicate, timeout, what):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        if predicate():
            return
        time.sleep(0.1)
    raise AssertionError(f'timed out waiting for {what}')


class SingleCopyUnderWine(unittest.TestCase):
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
        if self.first:
            subprocess.run(['wineserver', '-k'], env=self.env)  # this prefix's programs only
            self.first.wait(timeout=30)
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

    def test_later_starts_hand_over_and_end(self):
        self.first = self.start()
        # The first start in a new prefix makes the prefix too.
        wait_for(self.about_shown, 90, 'the about box at the start')
        time.sleep(1)  # the icon docks meanwhile
        self.press_ok()
        wait_for(lambda: not self.about_shown(), 10, '"&Ok" to hide the about box')

        code, took = self.later_start('-ns')
        self.assertEqual(code, 0)
        self.assertLess(took, 10)
        time.sleep(1)
        self.assertFalse(self.about_shown(), 'a later start with -ns showed the about box')

        code, took = self.later_start()
        self.assertEqual(code, 0)
        self.assertLess(took, 10)
        wait_for(self.about_shown, 10, 'the running copy to show its about box')
        self.assertEqual(len(self.about_windows()), 1, 'a second about box')
        self.assertIsNone(self.first.poll(), 'the running copy ended')


if __name__ == '__main__':
    unittest.main(argv=sys.argv[:1])
