"""The conventional options and a missing display: answered on the terminal,
without a window, with the usual exit codes."""
import os
import re
import subprocess
import unittest

import desktop


def run(args, **env):
    base = {k: v for k, v in os.environ.items() if k not in ('DISPLAY', 'WAYLAND_DISPLAY', 'QT_QPA_PLATFORM')}
    base.update(env)
    return subprocess.run([desktop.ARGS.binary, *args], env=base, capture_output=True, text=True, timeout=30)


def unused_display():
    n = 90
    while os.path.exists(f'/tmp/.X11-unix/X{n}') or os.path.exists(f'/tmp/.X{n}-lock'):
        n += 1
    return f':{n}'


class CommandLine(unittest.TestCase):
    def test_help_and_version_print_and_end_without_a_display(self):
        cases = [
            (['--help'], r'^Usage: tolvane \[-ns\]\n(.*\n)*.*-ns.*\n(.*\n)*.*Tolvane\.reg'),
            (['-ns', '--help'], r'^Usage: tolvane'),
            (['--version'], r'^Kestrun Tolvane! \d+\.\d+\n$'),
            (['--version', '--help'], r'^Kestrun Tolvane! '),
        ]
        for args, pattern in cases:
            with self.subTest(args=args):
                result = run(args)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertRegex(result.stdout, re.compile(pattern))
                self.assertEqual(result.stderr, '')

    def test_no_display_prints_one_line_and_exits_1(self):
        cases = [
            ({}, 'DISPLAY'),
            ({'DISPLAY': unused_display()}, 'cannot open the display'),
            ({'DISPLAY': unused_display(), 'QT_QPA_PLATFORM': 'xcb'}, 'cannot open the display'),
        ]
        for env, text in cases:
            with self.subTest(env=env):
                result = run(['-ns'], **env)
                self.assertEqual(result.returncode, 1, 'not a plain exit 1 (a crash ends with a signal)')
                self.assertEqual(result.stdout, '')
                lines = result.stderr.splitlines()
                self.assertEqual(len(lines), 1, result.stderr)
                self.assertTrue(lines[0].startswith('tolvane: '), lines[0])
                self.assertIn(text, lines[0])

    def test_a_platform_that_fails_is_named_with_qts_reason_not_the_display(self):
        # DISPLAY names a display that works or not: the failure is the platform's.
        display = os.environ.get('DISPLAY') or unused_display()
        cases = [
            ('wayland', [r'"wayland"', r'[Ww]ayland']),
            ('xbc', [r'"xbc"', r'Could not find the Qt platform plugin "xbc"',
                     r'Available platform plugins are: .*\bxcb\b']),
        ]
        for platform, patterns in cases:
            with self.subTest(platform=platform):
                result = run(['-ns'], DISPLAY=display, QT_QPA_PLATFORM=platform)
                self.assertEqual(result.returncode, 1, result.stderr)
                lines = result.stderr.splitlines()
                self.assertEqual(len(lines), 1, result.stderr)
                self.assertTrue(lines[0].startswith(f'tolvane: cannot start Qt\'s platform "{platform}": '), lines[0])
                self.assertNotIn('cannot open', lines[0])
                self.assertNotIn('DISPLAY', lines[0])
                for pattern in patterns:
                    self.assertRegex(lines[0], pattern)


if __name__ == '__main__':
    desktop.main()
