#!/usr/bin/env python3
"""Draws the button glyphs and the settings dialog's pictures as XPM files in
resources/. Glyphs are 16x16 pictures in the 16 standard colours, written as a
pair side by side (normal, then a greyed twin for the disabled state, drawn
from the normal one). The pictures of the Net Apps page are drawn from simple
shapes at each size they come in. Rerun after changing a drawing."""
import math
import pathlib

# The 16 standard colours; ' ' is transparent.
PALETTE = {
    ' ': 'None', 'k': '#000000', 'r': '#800000', 'g': '#008000', 'o': '#808000',
    'n': '#000080', 'p': '#800080', 't': '#008080', 's': '#C0C0C0',
    'd': '#808080', 'R': '#FF0000', 'G': '#00FF00', 'Y': '#FFFF00',
    'B': '#0000FF', 'F': '#FF00FF', 'A': '#00FFFF', 'w': '#FFFFFF',
}
LIGHT = set(' wYAsG')  # colours that vanish in the greyed twin

# A magnifying glass with a red plus in its lens.
FIND = [
    "                ",
    "   kkkkkk       ",
    "  kkwwAAkk      ",
    " kkwARRAAkk     ",
    " kwAARRAAAk     ",
    " kARRRRRRAk     ",
    " kARRRRRRAk     ",
    " kAAARRAAAk     ",
    " kkAARRAAkk     ",
    "  kkAAAAkkk     ",
    "   kkkkkkkrk    ",
    "          krk   ",
    "           krk  ",
    "            krk ",
    "             krk",
    "              kk",
]

# An open door: the leaf swung out on its hinge, light in the doorway.
DOOR = [
    "                ",
    "    kkkkkkkkk   ",
    "   kkYYYYYYYk   ",
    "  krkYYYYYYYk   ",
    " krrkYYYYYYYk   ",
    " krrkYYYYYYYk   ",
    " krrkYYYYYYYk   ",
    " kYrkYYYYYYYk   ",
    " krrkYYYYYYYk   ",
    " krrkYYYYYYYk   ",
    " krrkYYYYYYYk   ",
    " krrkYYYYYYYk   ",
    " krrkYYYYYYYk   ",
    "  krkYYYYYYYk   ",
    "   kkkkkkkkkkk  ",
    "                ",
]

# A hand writing with a pen on a sheet of paper.
WRITE = [
    "            kk  ",
    "           kwwk ",
    "          kwwwwk",
    " kkkkkkkkkwwwwk ",
    " kwwwwwwkwwwwk  ",
    " kwddddkwwwwk   ",
    " kwwwwkBkkkk    ",
    " kwdddkBkwk     ",
    " kwwwkBkwwk     ",
    " kwddkBkdwk     ",
    " kwwwkkwwwk     ",
    " kwddkdddwk     ",
    " kwwwwwwwwk     ",
    " kwddddddwk     ",
    " kkkkkkkkkk     ",
    "                ",
]


def prohibition():
    """A red prohibition sign over a black exclamation mark."""
    rows = []
    for y in range(16):
        row = ''
        for x in range(16):
            dx, dy = x - 7.5, y - 7.5
            d = math.hypot(dx, dy)
            slash = abs(dx - dy) <= 1.0 and d < 6.5
            mark = x in (7, 8) and (3 <= y <= 9 or 11 <= y <= 12)
            if 5.4 <= d <= 7.6 or slash:
                row += 'R'
            elif mark:
                row += 'k'
            elif d < 5.4:
                row += 'w'
            else:
                row += ' '
        rows.append(row)
    return rows


def greyed(rows):
    """The disabled twin: dark shapes in grey over a white shadow, light ones gone."""
    h, w = len(rows), len(rows[0])
    out = [[' '] * w for _ in range(h)]
    for y in range(h):
        for x in range(w):
            if rows[y][x] not in LIGHT and y + 1 < h and x + 1 < w:
                out[y + 1][x + 1] = 'w'
    for y in range(h):
        for x in range(w):
            if rows[y][x] not in LIGHT:
                out[y][x] = 'd'
    return [''.join(r) for r in out]


def write_xpm(name, rows):
    used = sorted({c for row in rows for c in row})
    lines = [f'"{len(rows[0])} {len(rows)} {len(used)} 1",'] + [f'"{c} c {PALETTE[c]}",' for c in used]
    lines += [f'"{row}",' for row in rows]
    lines[-1] = lines[-1].rstrip(',')
    text = '/* XPM */\nstatic const char *' + name.replace('-', '_') + '[] = {\n' + '\n'.join(lines) + '\n};\n'
    (OUT / f'{name}.xpm').write_text(text)


def glyph(name, rows):
    assert len(rows) == 16 and all(len(r) == 16 for r in rows), name
    write_xpm(name, [a + b for a, b in zip(rows, greyed(rows))])


class Canvas:
    """A square grid of colour keys, drawn in unit coordinates (0..1)."""

    def __init__(self, size):
        self.n = size
        self.px = [[' '] * size for _ in range(size)]

    def put(self, x, y, c):
        if 0 <= x < self.n and 0 <= y < self.n:
            self.px[y][x] = c

    def each(self):
        for y in range(self.n):
            for x in range(self.n):
                yield x, y, (x + 0.5) / self.n, (y + 0.5) / self.n

    def disc(self, cx, cy, r, c):
        for x, y, u, v in self.each():
            if math.hypot(u - cx, v - cy) <= r:
                self.put(x, y, c)

    def box(self, x0, y0, x1, y1, c, edge=None):
        for x, y, u, v in self.each():
            if x0 <= u <= x1 and y0 <= v <= y1:
                border = edge and (u - x0 < 1 / self.n or x1 - u < 1 / self.n or
                                   v - y0 < 1 / self.n or y1 - v < 1 / self.n)
                self.put(x, y, edge if border else c)

    def line(self, x0, y0, x1, y1, width, c):
        for x, y, u, v in self.each():
            dx, dy = x1 - x0, y1 - y0
            t = max(0.0, min(1.0, ((u - x0) * dx + (v - y0) * dy) / (dx * dx + dy * dy)))
            if math.hypot(u - x0 - t * dx, v - y0 - t * dy) <= width / 2:
                self.put(x, y, c)

    def rows(self):
        return [''.join(r) for r in self.px]


def flower(size):
    """A many-coloured flower on a green stem."""
    c = Canvas(size)
    c.line(0.5, 0.5, 0.5, 0.97, 0.09, 'g')
    c.disc(0.34, 0.8, 0.09, 'g')
    c.disc(0.66, 0.74, 0.09, 'g')
    for i, colour in enumerate('RYBFAG'):
        a = i * math.pi / 3
        c.disc(0.5 + 0.22 * math.cos(a), 0.38 + 0.22 * math.sin(a), 0.14, colour)
    c.disc(0.5, 0.38, 0.1, 'r')
    c.disc(0.5, 0.38, 0.05, 'Y')
    return c.rows()


def runner(size):
    """A figure in mid-stride, running to the right."""
    c = Canvas(size)
    w = 0.13 if size > 16 else 0.16
    c.line(0.48, 0.58, 0.3, 0.74, w, 'n')   # back thigh
    c.line(0.3, 0.74, 0.12, 0.72, w, 'n')   # back shin
    c.line(0.48, 0.58, 0.66, 0.72, w, 'n')  # front thigh
    c.line(0.66, 0.72, 0.6, 0.94, w, 'n')   # front shin
    c.line(0.52, 0.3, 0.48, 0.58, w + 0.04, 'R')  # body
    c.line(0.52, 0.34, 0.34, 0.46, w * 0.8, 'R')  # back arm
    c.line(0.52, 0.34, 0.72, 0.4, w * 0.8, 'R')   # front arm
    c.line(0.72, 0.4, 0.82, 0.28, w * 0.8, 'o')
    c.disc(0.58, 0.16, 0.1, 'o')             # head
    c.line(0.05, 0.46, 0.22, 0.46, 0.05, 'd')  # speed lines
    c.line(0.08, 0.56, 0.26, 0.56, 0.05, 'd')
    return c.rows()


def terminal(size):
    """A terminal: a screen with a prompt, on a keyboard."""
    c = Canvas(size)
    c.box(0.1, 0.04, 0.9, 0.66, 's', 'k')
    c.box(0.18, 0.11, 0.82, 0.56, 'k')
    c.line(0.25, 0.2, 0.31, 0.25, 0.04, 'G')
    c.line(0.31, 0.25, 0.25, 0.3, 0.04, 'G')
    c.line(0.36, 0.3, 0.5, 0.3, 0.04, 'G')
    c.line(0.25, 0.42, 0.65, 0.42, 0.04, 'g')
    c.box(0.42, 0.66, 0.58, 0.72, 'd')
    c.box(0.04, 0.74, 0.96, 0.96, 's', 'k')
    for row, y in enumerate((0.8, 0.86)):
        for i in range(8):
            c.box(0.1 + i * 0.105 + row * 0.04, y, 0.16 + i * 0.105 + row * 0.04, y + 0.03, 'd')
    c.box(0.3, 0.91, 0.7, 0.93, 'd')
    return c.rows()


def network(size):
    """Two computers joined by a cable, with a check mark over them."""
    c = Canvas(size)
    for x0 in (0.02, 0.56):
        c.box(x0, 0.4, x0 + 0.42, 0.74, 's', 'k')
        c.box(x0 + 0.06, 0.45, x0 + 0.36, 0.67, 'B')
        c.box(x0 + 0.15, 0.74, x0 + 0.27, 0.8, 'd')
        c.box(x0 + 0.04, 0.8, x0 + 0.38, 0.86, 's', 'k')
    c.line(0.23, 0.86, 0.23, 0.94, 0.05, 'k')
    c.line(0.77, 0.86, 0.77, 0.94, 0.05, 'k')
    c.line(0.23, 0.94, 0.77, 0.94, 0.05, 'k')
    c.line(0.3, 0.2, 0.44, 0.32, 0.09, 'g')
    c.line(0.44, 0.32, 0.72, 0.04, 0.09, 'g')
    return c.rows()


OUT = pathlib.Path(__file__).resolve().parent.parent / 'resources'
glyph('find', FIND)
glyph('door', DOOR)
glyph('write', WRITE)
glyph('prohibit', prohibition())
write_xpm('flower32', flower(32))
write_xpm('runner16', runner(16))
write_xpm('runner32', runner(32))
write_xpm('terminal32', terminal(32))
write_xpm('network32', network(32))
