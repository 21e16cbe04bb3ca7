#!/usr/bin/env python3
"""The real tolvane.exe under wine on a display of 120, 144 and 192 dots per
inch: the dock grows with the resolution, and so do its glyphs, which stay
as crisp as drawn: every colour in a glyph at a high resolution is one of
its colours at 96, and it covers the area its 96-dot self covers, grown by
the same factor. The screenshots stay in $TOLVANE_SHOTS when that is set."""
import os
import subprocess
import tempfile
from pathlib import Path

from winedesk import ITEM_H, SEPARATOR_H, TRAY_MENU, WINE_RUN, WineDesktopTest, main, wait_for

DOCK = 'Kestrun Tolvane! Dock it'
DESKTOP_KEY = 'HKCU\\Control Panel\\Desktop'
# The door's speed button in the dock's client area, in the design's units
# (Left 0, Top 2, 25 x 23), and the dock's client width.
DOOR = (0, 2, 25, 23)
DOCK_WIDTH = 613


def px(units, dpi):
    return units * dpi // 96


class HighDpi(WineDesktopTest):
    screen = '2048x1536x24'  # room for the dock at 192 dots per inch

    def tearDown(self):
        subprocess.run([WINE_RUN, 'reg', 'delete', DESKTOP_KEY, '/v', 'LogPixels', '/f'], env=self.env,
                       capture_output=True)
        super().tearDown()

    def shot_dir(self):
        wanted = os.environ.get('TOLVANE_SHOTS')
        path = Path(wanted) if wanted else Path(tempfile.mkdtemp(prefix='tolvane-dpi-'))
        path.mkdir(parents=True, exist_ok=True)
        return path

    def door_at(self, dpi, shots):
        """The door glyph's pixels on a display of that resolution: its
        colours and the size of the area that differs from the button."""
        self.reg('add', DESKTOP_KEY, '/v', 'LogPixels', '/t', 'REG_DWORD', '/d', str(dpi), '/f')
        self.first = self.start('-ns')
        wait_for(lambda: self.docked_icon() is not None, 90, 'the icon in the tray')
        _, (x, y, w, h) = self.docked_icon()
        self.click(x + w // 2, y + h // 2, button=3)
        wait_for(lambda: self.popup_menu() is not None, 10, 'the tray menu')
        # The menu's rows grow with the display: "&Dock" is the second, where
        # its share of the menu's height at 96 dots puts it.
        left, top, width, height = self.popup_menu()
        rows = [SEPARATOR_H if item == '-' else ITEM_H for item in TRAY_MENU]
        at = 3 + sum(rows[:TRAY_MENU.index('&Dock')]) + ITEM_H / 2
        self.click(left + width // 3, top + int(height * at / (sum(rows) + 6)))
        dock = self.wait_form(DOCK)
        self.click(900, 700)  # the pointer away, so that the flat button is drawn at rest
        left, top = dock.client
        frame_left, _, frame_right, _ = dock.frame
        self.assertGreaterEqual(frame_right - frame_left, px(DOCK_WIDTH, dpi), 'the dock did not grow')
        shot = shots / f'dock-{dpi}dpi.png'
        subprocess.run(['import', '-window', 'root', str(shot)], env=self.env, check=True)
        bx, by, bw, bh = (px(v, dpi) for v in DOOR)
        pixels = subprocess.run(['convert', str(shot), '-crop', f'{bw}x{bh}+{left + bx}+{top + by}', '+repage',
                                 'txt:-'], capture_output=True, text=True, check=True).stdout
        colours = {}
        for line in pixels.splitlines()[1:]:
            at, _, rest = line.partition(':')
            px_x, px_y = map(int, at.split(','))
            colours[(px_x, px_y)] = rest.split()[-1]
        # The button's face is the colour of its corners, clear of the glyph.
        face = colours[(2, 2)]
        glyph = [(gx, gy) for (gx, gy), c in colours.items() if c != face]
        self.assertTrue(glyph, f'no glyph on the door button at {dpi} dpi')
        xs, ys = [p[0] for p in glyph], [p[1] for p in glyph]
        self.end_programs()
        return {colours[p] for p in glyph}, (max(xs) - min(xs) + 1, max(ys) - min(ys) + 1)

    def test_glyphs_grow_with_the_display_and_stay_crisp(self):
        shots = self.shot_dir()
        drawn_colours, drawn_size = self.door_at(96, shots)
        for dpi in (120, 144, 192):
            with self.subTest(dpi=dpi):
                colours, size = self.door_at(dpi, shots)
                self.assertLessEqual(colours, drawn_colours, f'colours that the glyph does not have at {dpi} dpi')
                for grown, drawn in zip(size, drawn_size):
                    self.assertLessEqual(abs(grown - drawn * dpi / 96), 1.5, f'{size} at {dpi} dpi, {drawn_size} at 96')


if __name__ == '__main__':
    main()
