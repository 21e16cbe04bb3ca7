#!/usr/bin/env python3
"""Draws the button glyphs and the settings dialog's pictures as XPM files in
resources/. Glyphs are 16x16 pictures in the 16 standard colours, written as a
pair side by side (normal, then a greyed twin for the disabled state, drawn
from the normal one). Rerun after changing a drawing."""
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


OUT = pathlib.Path(__file__).resolve().parent.parent / 'resources'
glyph('find', FIND)
glyph('door', DOOR)
glyph('write', WRITE)
glyph('prohibit', prohibition())
