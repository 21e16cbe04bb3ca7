#!/usr/bin/env python3
"""What a person on Windows installs: the portable zip holds the program, the
users' read-me and LICENSE; the installer, run silently under wine in a
prefix of its own, puts the program and a Start-menu entry in place, starts
it with Windows only when asked, and its uninstaller takes away what it put
there and keeps the settings unless asked. A running copy is ended first, as
its "Exit" ends it; one that will not end stops both, changing nothing.
Installer, uninstaller and program carry one version; the installer's texts
neither advertise NSIS nor double the name's "!".

    test_installer.py <wine-run> <zip> <installer> <prefix> <stubborn.exe>
"""
import os
import pathlib
import re
import shutil
import signal
import subprocess
import sys
import time
import unittest
import zipfile

import nsistexts
import peversion
from looking import trayer_icon, wait_for

WINE_RUN, ZIP, INSTALLER, PREFIX, STUBBORN = sys.argv[1:6]
SETTINGS = r'HKCU\Software\Kestrun\Tolvane'
UNINSTALL = r'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kestrun Tolvane'
RUN = r'HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
# No blank in the folder: wine quotes an argument with one, which NSIS's /D= and _?= do not take.
FOLDER = 'C:\\tolvane-installed'
INSTALLED = ['LICENSE', 'README.txt', 'tolvane.exe', 'uninstall.exe']
ENV = dict(os.environ, WINEPREFIX=PREFIX)
# The installer's version text, from its file name (Kestrun-Tolvane-<version>.exe).
VERSION = re.fullmatch(r'Kestrun-Tolvane-(.+)\.exe', pathlib.Path(INSTALLER).name)[1]


def wine(*args, timeout=120):
    return subprocess.run([WINE_RUN, *args], env=ENV, capture_output=True, text=True, timeout=timeout)


def has(key, value=None):
    args = ['reg', 'query', key] + (['/v', value] if value else [])
    return wine(*args).returncode == 0


def drive_c(path):
    return pathlib.Path(PREFIX, 'drive_c', *path.split('\\')[1:])


def shortcuts():
    return list(pathlib.Path(PREFIX, 'drive_c', 'users').glob('*/AppData/Roaming/Microsoft/Windows/Start Menu/'
                                                               'Programs/Kestrun Tolvane!.lnk'))


def zipped(name):
    with zipfile.ZipFile(ZIP) as z:
        return z.read('Kestrun-Tolvane/' + name)


def install(*options):
    return wine(INSTALLER, '/S', *options, '/D=' + FOLDER)


def uninstall_in_place(*options):
    """The uninstaller run where it is, so that its exit status is the uninstall's."""
    return wine(str(drive_c(FOLDER) / 'uninstall.exe'), '/S', *options, '_?=' + FOLDER)


def folder_contents():
    folder = drive_c(FOLDER)
    return {p.name: p.read_bytes() for p in folder.iterdir()} if folder.exists() else {}


# A display with an XEmbed tray (wine docks its icons in no other kind) for
# the program's runs; the prefix's server starts on it (its windows stay on
# the display it first used).
DISPLAY = {}


def setUpModule():
    read, write = os.pipe()
    DISPLAY['xvfb'] = subprocess.Popen(['Xvfb', '-displayfd', str(write), '-screen', '0', '800x600x24', '-nolisten',
                                        'tcp'], pass_fds=(write,), stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as f:
        ENV['DISPLAY'] = ':' + f.readline().strip()
    subprocess.run(['wineserver', '-k'], env=ENV, capture_output=True)
    DISPLAY['tray'] = subprocess.Popen(['trayer', '--edge', 'top', '--widthtype', 'pixel', '--width', '100'], env=ENV,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_for(lambda: subprocess.run(['xdotool', 'search', '--name', 'panel'], env=ENV,
                                    capture_output=True).returncode == 0, 60, 'the tray')


def tearDownModule():
    subprocess.run(['wineserver', '-k'], env=ENV, capture_output=True)
    subprocess.run(['wineserver', '-w'], env=ENV, timeout=60)
    for name in ('tray', 'xvfb'):
        DISPLAY[name].terminate()
        DISPLAY[name].wait()


def icon_docked():
    """Whether an icon (an X window of wine's explorer.exe) is shown in the tray."""
    return trayer_icon(ENV) is not None


def start(*args, **options):
    """A program under wine, in a process group of its own for end_all."""
    return subprocess.Popen([WINE_RUN, *args], env=ENV, start_new_session=True, **options)


def end_all(process):
    """Ends every program of the prefix (wineserver -k touches no other), so
    that a copy a failed test left running spoils no other test. Now and
    then a wine process outlives the server's kill: its group is ended."""
    for _ in range(3):
        if process.poll() is not None:
            return
        subprocess.run(['wineserver', '-k'], env=ENV, capture_output=True)
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            pass
    if process.poll() is None:
        os.killpg(process.pid, signal.SIGKILL)
        process.wait(timeout=30)


def start_program(test):
    """The installed program, started as its Run entry starts it; once its icon is in the tray."""
    program = start(FOLDER + '\\tolvane.exe', '-ns', stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    test.addCleanup(end_all, program)
    wait_for(icon_docked, 90, 'the icon of the running copy')
    return program


def assert_plain(test, texts, caption):
    """An installer's or uninstaller's texts: its caption whole, with no blank
    after it; no word of NSIS; the name, which ends in "!", never followed by
    more punctuation, written out or referred to."""
    test.assertIn('\x00' + caption + '\x00', texts)
    test.assertNotIn('Nullsoft', texts)
    test.assertEqual(re.findall(r'.{0,30}(?:Tolvane!|\x01.)[.!?,;:](?!lnk)', texts), [])


class Packages(unittest.TestCase):
    def test_the_zip_holds_the_program_the_users_readme_and_licence(self):
        with zipfile.ZipFile(ZIP) as z:
            files = sorted(name for name in z.namelist() if not name.endswith('/'))
        self.assertEqual(files, ['Kestrun-Tolvane/LICENSE', 'Kestrun-Tolvane/README.txt',
                                 'Kestrun-Tolvane/tolvane.exe'])
        readme = zipped('README.txt').decode()
        # For Windows' editors, with the version filled in and where the settings live.
        self.assertNotIn('\n', readme.replace('\r\n', ''))
        self.assertIn(f'Kestrun Tolvane! {VERSION}', readme)
        self.assertIn('HKEY_CURRENT_USER\\Software\\Kestrun\\Tolvane', readme)

    def test_the_installers_texts_neither_advertise_nor_double_punctuation(self):
        assert_plain(self, nsistexts.texts(INSTALLER), 'Kestrun Tolvane! Setup')


class Installed(unittest.TestCase):
    def setUp(self):
        # From nothing installed, without settings.
        if (drive_c(FOLDER) / 'uninstall.exe').exists():
            uninstall_in_place('/REMOVESETTINGS')
        # What an uninstaller run in place leaves: itself.
        shutil.rmtree(drive_c(FOLDER), ignore_errors=True)
        wine('reg', 'delete', SETTINGS, '/f')

    def install(self, *options):
        r = install(*options)
        self.assertEqual(r.returncode, 0, r.stderr)

    def uninstall(self, *options):
        r = uninstall_in_place(*options)
        self.assertEqual(r.returncode, 0, r.stderr)

    def test_install_and_uninstall(self):
        self.assertEqual(wine('reg', 'add', SETTINGS, '/v', 'Browser', '/d', 'C:\\x.exe', '/f').returncode, 0)

        # Without being asked, nothing starts with Windows.
        self.install()
        folder = drive_c(FOLDER)
        self.assertEqual(sorted(folder_contents()), INSTALLED)
        self.assertEqual((folder / 'README.txt').read_bytes(), zipped('README.txt'))
        self.assertEqual(len(shortcuts()), 1)
        self.assertTrue(has(UNINSTALL, 'UninstallString'))
        self.assertFalse(has(RUN, 'Kestrun Tolvane'))
        # The size "Apps" shows: the folder's, in KB.
        size = re.search(r'EstimatedSize\s+REG_DWORD\s+0x([0-9a-f]+)', wine('reg', 'query', UNINSTALL).stdout, re.I)
        self.assertIsNotNone(size, 'EstimatedSize')
        on_disk = sum(len(data) for data in folder_contents().values()) / 1024
        self.assertAlmostEqual(int(size[1], 16), on_disk, delta=4)

        # The uninstaller it wrote is as plain as the installer.
        assert_plain(self, nsistexts.texts(folder / 'uninstall.exe'), 'Kestrun Tolvane! Uninstall')

        # One version: the program's, the installer's and the uninstaller's
        # texts as the file name says, their four numbers made from it
        # ("1.01" is 1.1.0.0), one product, one holder of the copyright.
        major, minor = VERSION.split('.')
        programs = {'installer': INSTALLER, 'uninstaller': folder / 'uninstall.exe', 'program': folder / 'tolvane.exe'}
        companies = set()
        for role, path in programs.items():
            with self.subTest(role):
                found = peversion.read_version(path)
                self.assertIsNotNone(found, 'no version resource')
                numbers, texts = found
                self.assertEqual(numbers, (int(major), int(minor), 0, 0))
                self.assertEqual(texts.get('ProductName'), 'Kestrun Tolvane!')
                self.assertEqual(texts.get('ProductVersion'), VERSION)
                self.assertEqual(texts.get('FileVersion'), VERSION)
                self.assertTrue(texts.get('FileDescription', '').startswith('Kestrun Tolvane!'))
                self.assertRegex(texts.get('LegalCopyright', ''), r'^Copyright \(C\) \d{4}')
                self.assertTrue(texts['LegalCopyright'].endswith(' ' + texts.get('CompanyName', '?')))
                companies.add(texts['CompanyName'])
        self.assertEqual(len(companies), 1, companies)

        # Asked, it does, with -ns: no about box at every log-in.
        self.install('/AUTOSTART')
        run = wine('reg', 'query', RUN, '/v', 'Kestrun Tolvane').stdout
        self.assertIn('tolvane.exe" -ns', run)

        # The uninstaller removes what the installer put there (itself aside,
        # which runs in place here); the settings stay.
        self.uninstall()
        self.assertEqual(list(folder_contents()), ['uninstall.exe'])
        self.assertEqual(shortcuts(), [])
        self.assertFalse(has(UNINSTALL))
        self.assertFalse(has(RUN, 'Kestrun Tolvane'))
        self.assertTrue(has(SETTINGS, 'Browser'))

        # Asked, it removes the settings too.
        self.install()
        self.uninstall('/REMOVESETTINGS')
        self.assertFalse(has(SETTINGS))

    def test_the_title_bar_shows_the_caption_whole(self):
        self.install()
        uninstaller = str(drive_c(FOLDER) / 'uninstall.exe')
        for args, caption in [([INSTALLER], 'Kestrun Tolvane! Setup'),
                              ([uninstaller, '_?=' + FOLDER], 'Kestrun Tolvane! Uninstall')]:
            with self.subTest(caption):
                shown = start(*args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                titles = []

                def caption_shown():
                    found = subprocess.run(['xdotool', 'search', '--onlyvisible', '--name', '^' + caption],
                                           env=ENV, capture_output=True, text=True).stdout.split()
                    titles[:] = [subprocess.run(['xdotool', 'getwindowname', w], env=ENV, capture_output=True,
                                                text=True).stdout.rstrip('\n') for w in found]
                    return bool(titles)

                wait_for(caption_shown, 60, caption)
                self.assertEqual(titles, [caption])
                end_all(shown)

    def assert_ended_as_by_exit(self, program):
        self.assertEqual(program.wait(timeout=30), 0)
        wait_for(lambda: not icon_docked(), 10, 'the icon to go')

    def test_a_running_copy_is_ended_first(self):
        self.install()
        folder = drive_c(FOLDER)
        # Marked, to see them replaced: the program runs with bytes after its image.
        with open(folder / 'tolvane.exe', 'ab') as f:
            f.write(b'an older copy')
        (folder / 'README.txt').write_text('an older read-me')

        program = start_program(self)
        r = install()
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assert_ended_as_by_exit(program)
        self.assertEqual((folder / 'tolvane.exe').read_bytes(), zipped('tolvane.exe'))
        self.assertEqual((folder / 'README.txt').read_bytes(), zipped('README.txt'))

        # Uninstalled as Windows' "Apps" does it: the uninstaller goes to a
        # temporary folder first and works from there, so that the folder
        # goes as well.
        program = start_program(self)
        r = wine(str(folder / 'uninstall.exe'), '/S')
        self.assertEqual(r.returncode, 0, r.stderr)
        wait_for(lambda: not folder.exists(), 60, 'the program folder to go')
        self.assert_ended_as_by_exit(program)
        self.assertFalse(has(UNINSTALL))

    def test_a_copy_that_will_not_end_stops_install_and_uninstall(self):
        self.install()
        before = folder_contents()
        stubborn = start(STUBBORN, FOLDER + '\\tolvane.exe', stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self.addCleanup(end_all, stubborn)
        try:
            self.assertEqual(stubborn.stdout.readline().strip(), 'ready')
            for run in (install, uninstall_in_place):
                with self.subTest(run.__name__):
                    began = time.monotonic()
                    r = run()
                    self.assertNotEqual(r.returncode, 0)
                    # It waited for the copy to end before giving up.
                    self.assertGreater(time.monotonic() - began, 9)
                    self.assertEqual(folder_contents(), before)
                    self.assertTrue(has(UNINSTALL, 'UninstallString'))
                    self.assertEqual(len(shortcuts()), 1)
        finally:
            stubborn.stdin.close()  # it ends at the end of its input
            stubborn.wait(timeout=30)
            stubborn.stdout.close()
        # Once it has ended, the uninstall goes through.
        self.uninstall()
        self.assertEqual(list(folder_contents()), ['uninstall.exe'])


if __name__ == '__main__':
    unittest.main(argv=sys.argv[:1], verbosity=2)
