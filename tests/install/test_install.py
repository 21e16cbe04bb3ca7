"""`cmake --install` into a temporary prefix: every file lands in its XDG place
and passes its own validator, the pictures are the sizes their folders say and
agree with the program's own icon, and the version is one everywhere.
Installing needs nothing built but the program. The .deb that cpack makes
passes lintian."""
import argparse
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest

ARGS = None
APP_ID = 'example.kestrun.Tolvane'
SIZES = (16, 22, 24, 32, 48, 64, 128, 256)


def run(*cmd, **kw):
    return subprocess.run(list(cmd), capture_output=True, text=True, **kw)


def png_header(path):
    with open(path, 'rb') as f:
        head = f.read(29)
    assert head[:8] == b'\x89PNG\r\n\x1a\n', path
    width, height, depth, colour = struct.unpack('>IIBB', head[16:26])
    return width, height, depth, colour


class Installed(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.prefix = tempfile.mkdtemp(prefix='tolvane-install-')
        result = run('cmake', '--install', ARGS.build, '--prefix', cls.prefix)
        if result.returncode != 0:
            raise AssertionError(result.stdout + result.stderr)
        cls.share = os.path.join(cls.prefix, 'share')

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.prefix, ignore_errors=True)

    def path(self, *parts):
        return os.path.join(self.prefix, *parts)

    def test_every_file_in_its_place_and_nothing_else(self):
        expected = {'bin/tolvane', f'share/applications/{APP_ID}.desktop', f'share/metainfo/{APP_ID}.metainfo.xml',
                    'share/man/man1/tolvane.1.gz', 'share/doc/tolvane/copyright', 'share/doc/tolvane/changelog.gz',
                    'share/doc/tolvane/examples/tolvane-autostart.desktop', 'share/lintian/overrides/tolvane',
                    f'share/icons/hicolor/scalable/apps/{APP_ID}.svg'}
        expected |= {f'share/icons/hicolor/{s}x{s}/apps/{APP_ID}.png' for s in SIZES}
        found = {os.path.relpath(os.path.join(d, f), self.prefix) for d, _, fs in os.walk(self.prefix) for f in fs}
        self.assertEqual(found, expected)
        self.assertTrue(os.access(self.path('bin/tolvane'), os.X_OK))

    def test_desktop_entries_validate_and_name_what_is_installed(self):
        for entry, exec_line in ((f'share/applications/{APP_ID}.desktop', 'tolvane'),
                                 ('share/doc/tolvane/examples/tolvane-autostart.desktop', 'tolvane -ns')):
            with self.subTest(entry=entry):
                result = run('desktop-file-validate', self.path(entry))
                self.assertEqual((result.returncode, result.stdout + result.stderr), (0, ''))
                with open(self.path(entry)) as f:
                    keys = dict(re.findall(r'^(\w+)=(.*)$', f.read(), re.M))
                self.assertEqual(keys['Exec'], exec_line)
                self.assertEqual(keys['Icon'], APP_ID)
        with open(self.path(f'share/applications/{APP_ID}.desktop')) as f:
            self.assertNotIn('NoDisplay', f.read(), 'the menu entry must be shown')

    def test_metainfo_validates_and_points_at_the_desktop_entry(self):
        path = self.path(f'share/metainfo/{APP_ID}.metainfo.xml')
        result = run('appstreamcli', 'validate', '--no-net', path)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertNotRegex(result.stdout, r'(?m)^[EW]:')
        with open(path) as f:
            text = f.read()
        self.assertIn(f'<id>{APP_ID}</id>', text)
        self.assertIn(f'<launchable type="desktop-id">{APP_ID}.desktop</launchable>', text)

    def test_manual_page_formats_cleanly_and_documents_the_switch_and_settings(self):
        result = run('man', '--warnings', '-l', self.path('share/man/man1/tolvane.1.gz'),
                     env=dict(os.environ, MANWIDTH='80', MANPAGER='cat', LC_ALL='C.UTF-8'))
        self.assertEqual(result.returncode, 0)
        self.assertEqual(result.stderr, '')
        for text in ('-ns', '--help', '--version', 'Tolvane.reg', 'REGEDIT4', '"Splash"="YES"', 'autostart'):
            self.assertIn(text, result.stdout)

    def test_icons_are_their_folders_size_and_agree_with_each_other(self):
        for size in SIZES:
            width, height, depth, colour = png_header(
                self.path(f'share/icons/hicolor/{size}x{size}/apps/{APP_ID}.png'))
            self.assertEqual((width, height, depth, colour), (size, size, 8, 6), size)
        tmp = tempfile.mkdtemp(prefix='tolvane-icons-')
        try:
            # The small pictures are the program's own, pixel for pixel.
            for size in (16, 32):
                xpm = os.path.join(ARGS.source, 'resources', f'tolvane{size}.xpm')
                png = self.path(f'share/icons/hicolor/{size}x{size}/apps/{APP_ID}.png')
                result = run('compare', '-metric', 'AE', xpm, png, os.path.join(tmp, 'diff.png'))
                self.assertEqual(result.stderr.strip(), '0', f'{size}x{size} differs from the program icon')
            # The scalable picture draws the same shapes as the raster ones.
            rendered = os.path.join(tmp, 'svg.png')
            svg = self.path(f'share/icons/hicolor/scalable/apps/{APP_ID}.svg')
            self.assertEqual(run('rsvg-convert', '-w', '256', '-h', '256', svg, '-o', rendered).returncode, 0)
            result = run('compare', '-metric', 'RMSE', rendered,
                         self.path(f'share/icons/hicolor/256x256/apps/{APP_ID}.png'), os.path.join(tmp, 'diff.png'))
            normalised = float(re.search(r'\(([\d.e-]+)\)', result.stderr).group(1))
            self.assertLess(normalised, 0.03, 'the SVG and the 256-pixel picture differ')
        finally:
            shutil.rmtree(tmp, ignore_errors=True)

    def test_one_version_everywhere(self):
        result = run(self.path('bin/tolvane'), '--version', env={'PATH': '/usr/bin:/bin'})
        self.assertEqual(result.returncode, 0, result.stderr)
        version = re.fullmatch(r'Kestrun Tolvane! (\S+)\n', result.stdout).group(1)
        with open(self.path(f'share/metainfo/{APP_ID}.metainfo.xml')) as f:
            self.assertIn(f'<release version="{version}"', f.read())
        with open(os.path.join(ARGS.source, 'packaging', 'tolvane.1')) as f:
            self.assertIn(f'"Kestrun Tolvane! {version}"', f.readline())


class InstallNeedsOnlyTheProgram(unittest.TestCase):
    """`./run.sh` builds the program alone; `cmake --install` and cpack must find
    everything else they copy in place already."""

    def test_no_installed_file_is_built_by_another_target(self):
        if not os.path.exists(os.path.join(ARGS.build, 'build.ninja')):
            self.skipTest('the build folder was not made by Ninja')
        with open(os.path.join(ARGS.build, 'cmake_install.cmake')) as f:
            script = f.read()
        files = [name for group in re.findall(r'\bFILES((?: "[^"]*")+)', script)
                 for name in re.findall(r'"([^"]*)"', group)]
        self.assertIn(os.path.join(os.path.realpath(ARGS.build), 'tolvane'), map(os.path.realpath, files))
        built = []
        for name in files:
            relative = os.path.relpath(os.path.realpath(name), os.path.realpath(ARGS.build))
            if relative.startswith('..'):
                continue  # a file of the source tree
            self.assertTrue(os.path.exists(name), name)
            if run('ninja', '-C', ARGS.build, '-t', 'query', relative).returncode == 0:
                built.append(relative)
        self.assertEqual(built, ['tolvane'], 'installing would need more than the program built')


class DebianPackage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix='tolvane-deb-')
        result = run('cpack', '-G', 'DEB', '--config', os.path.join(ARGS.build, 'CPackConfig.cmake'),
                     '-B', cls.folder)
        if result.returncode != 0:
            shutil.rmtree(cls.folder, ignore_errors=True)
            raise AssertionError(result.stdout + result.stderr)
        cls.deb = [os.path.join(cls.folder, f) for f in os.listdir(cls.folder) if f.endswith('.deb')][0]

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder, ignore_errors=True)

    def test_lintian_finds_nothing_but_what_the_package_overrides(self):
        # The overrides (packaging/lintian-overrides) say why each is kept.
        if not shutil.which('lintian'):
            self.skipTest('lintian is not installed (scripts/install-deps --test installs it)')
        if ARGS.sanitized:
            self.skipTest('a sanitizer build is not what a package carries')
        result = run('lintian', '--display-info', '--no-tag-display-limit', self.deb)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertEqual(re.findall(r'(?m)^[EWIXP]: .*', result.stdout), [])

    def test_changelog_and_copyright_are_debians(self):
        listing = run('dpkg-deb', '-c', self.deb).stdout
        for path in ('./usr/share/doc/tolvane/changelog.gz', './usr/share/doc/tolvane/copyright',
                     './usr/share/man/man1/tolvane.1.gz', './usr/bin/tolvane'):
            self.assertIn(path, listing)
        version = re.search(r'^ Version: (\S+)$', run('dpkg-deb', '-I', self.deb).stdout, re.M).group(1)
        with open(os.path.join(ARGS.source, 'packaging', 'changelog')) as f:
            self.assertTrue(f.readline().startswith(f'tolvane ({version}) '), 'the changelog names another version')


if __name__ == '__main__':
    parser = argparse.ArgumentParser()
    parser.add_argument('--build', required=True)
    parser.add_argument('--source', required=True)
    parser.add_argument('--sanitized', action='store_true')
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)
