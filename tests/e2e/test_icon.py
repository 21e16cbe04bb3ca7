"""The program icon where a person sees it: an XEmbed tray shows the largest
picture drawn that fits its slot, pixel for pixel and centred (22 pixels; a
slot of 22 by 28 shows it centred, one of 18 the 16-pixel picture), never a
larger one smoothed down, and at a scale factor of 2 the slot's 44 device
pixels show the 32-pixel picture with 6 around it; a StatusNotifierItem
host is offered every drawn size up to 64 pixels, and the icon's name once a
theme holds it; windows carry the same sizes and the class that ties them to
the menu entry."""
import os
import re
import struct
import time
import zlib

import desktop
from desktop import DesktopTest, gvariant, wait_for

SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')
APP_ID = 'example.kestrun.Tolvane'
SIZES = [16, 22, 24, 32, 48, 64]


def png_rgba(size):
    """The desktop's picture of that size (resources/icons), as RGBA rows."""
    with open(os.path.join(SOURCE, 'resources', 'icons', f'tolvane-{size}.png'), 'rb') as f:
        data = f.read()
    pos, idat = 8, b''
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        if kind == b'IHDR':
            width, height, depth, colour = struct.unpack('>IIBB', data[pos + 8:pos + 18])
            assert (width, height, depth, colour) == (size, size, 8, 6)
        elif kind == b'IDAT':
            idat += data[pos + 8:pos + 8 + length]
        pos += 12 + length
    raw, rows, stride = zlib.decompress(idat), [], size * 4
    previous = bytearray(stride)
    for y in range(size):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0
            b, c = previous[i], previous[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        previous = line
    return rows


def opaque_mismatches(size, shown):
    """Pixels where the drawn picture is opaque and the screen, in the middle of the slot, shows another colour;
    and how many are opaque."""
    width, height, rgb = shown
    left, top = (width - size) // 2, (height - size) // 2
    wrong, opaque = 0, 0
    for y, row in enumerate(png_rgba(size)):
        for x in range(size):
            r, g, b, a = row[x * 4:x * 4 + 4]
            if a == 255:
                opaque += 1
                at = ((top + y) * width + left + x) * 3
                wrong += rgb[at:at + 3] != bytes((r, g, b))
    return wrong, opaque


def colours_outside(size, shown):
    """The colours on screen that are neither one the drawn picture, centred in the slot, has where it is opaque
    nor the tray's background (the slot's corner, which the centred picture leaves bare): those made by smoothing
    it. Where the picture is half transparent the screen mixes it with the background, as it should, and is not
    looked at."""
    width, height, rgb = shown
    rows = png_rgba(size)
    left, top = (width - size) // 2, (height - size) // 2
    palette = {bytes(row[x * 4:x * 4 + 3]) for row in rows for x in range(size) if row[x * 4 + 3] == 255}
    palette.add(rgb[0:3])
    seen = set()
    for y in range(height):
        for x in range(width):
            inside = 0 <= y - top < size and 0 <= x - left < size
            if inside and 0 < rows[y - top][(x - left) * 4 + 3] < 255:
                continue
            seen.add(rgb[(y * width + x) * 3:(y * width + x) * 3 + 3])
    return seen - palette


class XEmbedTray(DesktopTest):
    tray = None

    def test_each_tray_size_shows_its_drawn_picture_and_windows_carry_every_size(self):
        # trayer makes a slot as high as the tray less two pixels, and as wide as Qt asks (22 pixels, 44 at a
        # scale factor of 2): (tray height, scale factor, the slot in device pixels, the picture it shows)
        cases = [(24, None, (22, 22), 22), (30, None, (22, 28), 22), (20, None, (22, 18), 16),
                 (46, '2', (44, 44), 32)]
        for height, scale, slot, size in cases:
            with self.subTest(height=height, scale=scale):
                if self.desk.tray:
                    self.desk.close()
                    self.desk = desktop.Desktop(tray=None)
                self.desk.start_tray(height)
                if scale:
                    self.desk.env['QT_SCALE_FACTOR'] = scale
                self.desk.start()  # with the about box: a window to read the icon of
                icon = wait_for(self.desk.tray_icon, what='the docked tray icon')
                self.assertEqual((icon['w'], icon['h']), slot)
                time.sleep(0.5)  # painted
                self.desk.screenshot(f'tray-icon-{slot[0]}x{slot[1]}' + (f'-scale-{scale}' if scale else ''))
                shown = self.desk.pixels(icon['id'])
                wrong, opaque = opaque_mismatches(size, shown)
                self.assertGreater(opaque, size * size // 3)
                self.assertEqual(wrong, 0, f'{wrong} of {opaque} opaque pixels are not the drawn picture')
                self.assertEqual(colours_outside(size, shown), set(), 'colours the drawn picture does not have')
                if scale:
                    continue
                about = wait_for(lambda: self.desk.forms('Kestrun Tolvane!'), what='the about box')[0]
                props = self.desk.x('xprop', '-id', about, '_NET_WM_ICON', 'WM_CLASS')
                self.assertEqual(sorted({int(w) for w, h in re.findall(r'Icon \((\d+) x (\d+)\)', props)}), SIZES)
                # Docks and task bars tie the windows to the menu entry by their class.
                klass = re.search(r'WM_CLASS\(STRING\) = "([^"]*)", "([^"]*)"', props).group(2)
                with open(os.path.join(SOURCE, 'packaging', f'{APP_ID}.desktop')) as f:
                    self.assertIn(f'\nStartupWMClass={klass}\n', f.read())


class StatusNotifierItem(DesktopTest):
    tray = 'xfce'

    def icon_property(self, name):
        service, path = self.desk.sni_item()
        return gvariant(self.desk.gdbus('--dest', service, '--object-path', path, '--method',
                                        'org.freedesktop.DBus.Properties.Get', 'org.kde.StatusNotifierItem',
                                        name))[0]

    def test_every_drawn_size_is_offered_and_the_name_once_a_theme_holds_it(self):
        themes = os.path.join(self.desk.tmp, 'share')
        self.desk.env['XDG_DATA_DIRS'] = themes  # nothing of the machine's own installs
        self.desk.start('-ns')
        pixmaps = wait_for(lambda: self.icon_property('IconPixmap'), what='the icon pixmaps')
        self.assertEqual([(w, h) for w, h, _ in pixmaps], [(s, s) for s in SIZES])
        for (w, h, argb), size in zip(pixmaps, SIZES):
            rows = png_rgba(size)
            expected = bytes(v for row in rows for x in range(size) for v in (row[x * 4 + 3], *row[x * 4:x * 4 + 3]))
            self.assertEqual(bytes(argb), expected, f'the {size}-pixel picture is not the drawn one')
        self.assertEqual(self.icon_property('IconName'), '')
        self.desk.screenshot('sni-icon')
        self.assertEqual(self.desk.program.poll(), None)
        self.desk.program.terminate()
        self.desk.program.wait(timeout=10)

        # Installed into the theme: the host may take the theme's icon, SVG and large sizes included.
        folder = os.path.join(themes, 'icons', 'hicolor', 'scalable', 'apps')
        os.makedirs(folder)
        with open(os.path.join(SOURCE, 'resources', 'icons', 'tolvane.svg'), 'rb') as src, \
                open(os.path.join(folder, f'{APP_ID}.svg'), 'wb') as dst:
            dst.write(src.read())
        wait_for(lambda: not self.desk.sni_property('RegisteredStatusNotifierItems'), what='the item to go')
        self.desk.start('-ns')
        self.assertEqual(wait_for(lambda: self.icon_property('IconName'), what='the icon name'), APP_ID)


if __name__ == '__main__':
    desktop.main()
