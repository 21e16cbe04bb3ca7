#!/usr/bin/env python3
"""What a person on Windows installs: the portable zip holds the program,
README and LICENSE; the installer, run silently under wine in a prefix of its
own, puts the program and a Start-menu entry in place, starts it with Windows
only when asked, and its uninstaller takes away what it put there and keeps
the settings unless asked.

    test_installer.py <wine-run> <zip> <installer> <prefix>
"""
import os
import pathlib
import subprocess
import sys
import unittest
import zipfile

WINE_RUN, ZIP, INSTALLER, PREFIX = sys.argv[1:5]
SETTINGS = r'HKCU\Software\Kestrun\Tolvane'
UNINSTALL = r'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kestrun Tolvane'
RUN = r'HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
# No blank in the folder: wine quotes an argument with one, which NSIS's /D= and _?= do not take.
FOLDER = 'C:\\tolvane-installed'
ENV = dict(os.environ, WINEPREFIX=PREFIX)


def wine(*args):
    return subprocess.run([WINE_RUN, *args], env=ENV, capture_output=True, text=True, timeout=120)


def has(key, value=None):
    args = ['reg', 'query', key] + (['/v', value] if value else [])
    return wine(*args).returncode == 0


def drive_c(path):
    return pathlib.Path(PREFIX, 'drive_c', *path.split('\\')[1:])


def shortcuts():
    return list(pathlib.Path(PREFIX, 'drive_c', 'users').glob('*/AppData/Roaming/Microsoft/Windows/Start Menu/'
                                                               'Programs/Kestrun Tolvane!.lnk'))


class Packages(unittest.TestCase):
    def test_the_zip_holds_the_program_readme_and_licence(self):
        with zipfile.ZipFile(ZIP) as z:
            files = sorted(name for name in z.namelist() if not name.endswith('/'))
            self.assertEqual(files, ['Kestrun-Tolvane/LICENSE', 'Kestrun-Tolvane/README.md',
                                     'Kestrun-Tolvane/tolvane.exe'])

    def install(self, *options):
        r = wine(INSTALLER, '/S', *options, '/D=' + FOLDER)
        self.assertEqual(r.returncode, 0, r.stderr)

    def uninstall(self, *options):
        r = wine(str(drive_c(FOLDER) / 'uninstall.exe'), '/S', *options, '_?=' + FOLDER)
        self.assertEqual(r.returncode, 0, r.stderr)

    def test_install_and_uninstall(self):
        self.assertEqual(wine('reg', 'add', SETTINGS, '/v', 'Browser', '/d', 'C:\\x.exe', '/f').returncode, 0)

        # Without being asked, nothing starts with Windows.
        self.install()
        folder = drive_c(FOLDER)
        for name in ['tolvane.exe', 'README.md', 'LICENSE', 'uninstall.exe']:
            self.assertTrue((folder / name).is_file(), name)
        self.assertEqual(len(shortcuts()), 1)
        self.assertTrue(has(UNINSTALL, 'UninstallString'))
        self.assertFalse(has(RUN, 'Kestrun Tolvane'))

        # Asked, it does, with -ns: no about box at every log-in.
        self.install('/AUTOSTART')
        run = wine('reg', 'query', RUN, '/v', 'Kestrun Tolvane').stdout
        self.assertIn('tolvane.exe" -ns', run)

        # The uninstaller removes what the installer put there (itself aside,
        # which runs in place here); the settings stay.
        self.uninstall()
        self.assertEqual([p.name for p in folder.iterdir()], ['uninstall.exe'])
        self.assertEqual(shortcuts(), [])
        self.assertFalse(has(UNINSTALL))
        self.assertFalse(has(RUN, 'Kestrun Tolvane'))
        self.assertTrue(has(SETTINGS, 'Browser'))

        # Asked, it removes the settings too.
        self.install()
        self.uninstall('/REMOVESETTINGS')
        self.assertFalse(has(SETTINGS))


if __name__ == '__main__':
    unittest.main(argv=sys.argv[:1], verbosity=2)
