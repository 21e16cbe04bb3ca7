#!/usr/bin/env python3
"""Draws the pictures of the dock bar, the credits, the greeting and the ping
window as XPM files under resources/ (their Close buttons share the door that
make-glyphs.py draws). Button glyphs are 32x16: the normal
picture, then the greyed one shown while the button is disabled. The greeting's
logo is rendered with ImageMagick. Rerun after changing a drawing."""
import math
import pathlib
import re
import subprocess

OUT = pathlib.Path(__file__).resolve().parent.parent / 'resources'

# The 16 colours of the classic palette, plus two for the true-colour pictures.
PALETTE = {
    ' ': None, 'k': '#000000', 'r': '#800000', 'g': '#008000', 'y': '#808000', 'n': '#000080',
    'p': '#800080', 't': '#008080', 's': '#C0C0C0', 'd': '#808080', 'R': '#FF0000', 'G': '#00FF00',
    'Y': '#FFFF00', 'B': '#0000FF', 'M': '#FF00FF', 'C': '#00FFFF', 'w': '#FFFFFF', 'h': '#F0C090',
}


def canvas():
    return [[' '] * 16 for _ in range(16)]


def seg_dist(px, py, ax, ay, bx, by):
    vx, vy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy)))
    return math.hypot(px - (ax + t * vx), py - (ay + t * vy))


def stroke(img, a, b, radius, fill, outline='k'):
    """A thick line from a to b (pixel units), with a one-pixel outline."""
    for j in range(16):
        for i in range(16):
            d = seg_dist(i + 0.5, j + 0.5, *a, *b)
            if d <= radius:
                img[j][i] = fill
            elif outline and d <= radius + 0.9:
                img[j][i] = outline


def rect(img, x0, y0, x1, y1, fill, outline='k'):
    for j in range(y0, y1 + 1):
        for i in range(x0, x1 + 1):
            edge = i in (x0, x1) or j in (y0, y1)
            img[j][i] = outline if (edge and outline) else fill


def from_rows(rows):
    assert len(rows) == 16 and all(len(r) == 16 for r in rows), rows
    return [list(r) for r in rows]


# ---- the drawings -------------------------------------------------------------

def globe():
    img = canvas()
    cx, cy, r = 8.0, 8.0, 7.2
    for j in range(16):
        for i in range(16):
            x, y = i + 0.5 - cx, j + 0.5 - cy
            d = math.hypot(x, y)
            if d > r:
                continue
            if d > r - 1.0:
                img[j][i] = 'n'
            elif abs(y) < 0.6 or abs(x) < 0.6 or abs(math.hypot(x * 2.0, y) - r) < 0.9:
                img[j][i] = 'C'
            elif (x < -1 and y < 2 and y > -5) or (x > 1.5 and y > 1):
                img[j][i] = 'g'
            else:
                img[j][i] = 'B'
    return img


def envelope():
    img = canvas()
    rect(img, 0, 3, 15, 13, 'w')
    for i in range(1, 15):  # the flap's two edges meet in the middle
        j = 3 + min(i, 15 - i)
        if j <= 9:
            img[j][i] = 'd'
    rect(img, 11, 4, 14, 7, 'R', 'r')  # the stamp
    img[5][12] = img[6][13] = 'Y'
    return img


def tools():
    img = canvas()
    stroke(img, (13.5, 2.5), (8.0, 8.0), 0.5, 's')      # screwdriver shaft
    stroke(img, (7.5, 8.5), (3.0, 13.0), 1.4, 'R')      # its handle
    stroke(img, (6.0, 6.0), (13.5, 13.5), 1.0, 'y')     # hammer handle
    stroke(img, (1.5, 7.5), (7.5, 1.5), 1.5, 'd')       # hammer head
    return img


def pencil():
    img = canvas()
    stroke(img, (5.0, 11.0), (12.0, 4.0), 1.6, 'Y')     # body
    stroke(img, (12.0, 4.0), (13.8, 2.2), 1.6, 'M')     # eraser
    stroke(img, (2.2, 13.8), (4.6, 11.4), 0.8, 'h')     # sharpened wood
    img[14][1] = img[13][2] = 'k'                        # lead
    return img


def computers():
    """Two small computers joined by a red line (the ping glyph)."""
    img = canvas()
    for x0, y0 in ((0, 1), (9, 8)):
        rect(img, x0, y0, x0 + 6, y0 + 4, 't')
        rect(img, x0 + 2, y0 + 5, x0 + 4, y0 + 6, 'd')
    for i, j in ((7, 4), (8, 5), (8, 6), (8, 7), (9, 7), (6, 6), (7, 6)):
        img[j][i] = 'R'
    return img


def computer():
    """A computer: monitor on a desktop case (credits tree)."""
    img = canvas()
    rect(img, 2, 1, 13, 9, 't')
    rect(img, 4, 3, 11, 7, 'C', 'n')
    rect(img, 6, 10, 9, 10, 'd', None)
    rect(img, 0, 11, 15, 14, 's')
    img[12][12] = 'G'
    img[12][2] = img[12][3] = img[12][4] = 'd'
    return img


def writing():
    """A hand writing on a page with a pencil (credits tree)."""
    img = canvas()
    rect(img, 1, 2, 11, 15, 'w')
    for j in (5, 7, 9, 11):
        for i in range(3, 10 if j < 11 else 6):
            img[j][i] = 'n'
    stroke(img, (8.0, 12.0), (14.0, 1.5), 0.9, 'Y')     # pencil
    img[13][7] = 'k'
    stroke(img, (9.5, 12.5), (13.0, 13.5), 1.5, 'h')    # the hand holding it
    return img


def logo():
    """The maker's logo: a kestrel's wing over a sunset disc, in true colour."""
    img = canvas()
    colours = {}
    for j in range(16):
        for i in range(16):
            x, y = i + 0.5 - 8, j + 0.5 - 8
            d = math.hypot(x, y)
            if d > 7.6:
                continue
            band = y - (3.0 - 0.9 * x + 0.04 * x * x)
            if -1.2 < band < 0.9 and x > -6:
                rgb = (255, 255, 255) if band > 0 else (40, 40, 40)
            else:
                t = (y + 8) / 16
                rgb = (255, int(200 - 150 * t), int(40 + 30 * t))
            key = '#%02X%02X%02X' % rgb
            colours.setdefault(key, key)
            img[j][i] = key
    return img


# ---- greyed and outlined versions -------------------------------------------

def opaque(img, i, j):
    return 0 <= i < 16 and 0 <= j < 16 and img[j][i] != ' '


def greyed(img):
    """The disabled look: the shape in grey with a white shadow below right."""
    out = canvas()
    for j in range(16):
        for i in range(16):
            if opaque(img, i, j):
                out[j][i] = 'd'
            elif opaque(img, i - 1, j - 1):
                out[j][i] = 'w'
    return out


def outlined(img):
    """The same drawing in outline: its dark lines and its edge, nothing filled."""
    out = canvas()
    for j in range(16):
        for i in range(16):
            if not opaque(img, i, j):
                continue
            around = [(i + 1, j), (i - 1, j), (i, j + 1), (i, j - 1)]
            if img[j][i] in 'kn' or any(not opaque(img, a, b) for a, b in around):
                out[j][i] = 'k'
    return out


def side_by_side(*imgs):
    return [sum((img[j] for img in imgs), []) for j in range(16)]


# ---- XPM ---------------------------------------------------------------------

def colour_of(key):
    return PALETTE[key] if key in PALETTE else key


def write_xpm(name, rows):
    keys = sorted({k for row in rows for k in row}, key=str)
    cpp = 1 if len(keys) <= 60 else 2
    alphabet = '.#abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789@$%&*=-+'
    codes = {}
    for n, key in enumerate(keys):
        if key == ' ':
            codes[key] = ' ' * cpp
        elif cpp == 1 and len(key) == 1:
            codes[key] = key
        else:
            codes[key] = alphabet[n // len(alphabet)] + alphabet[n % len(alphabet)] if cpp == 2 else alphabet[n]
    width, height = len(rows[0]), len(rows)
    ident = name.replace('-', '_').replace('.xpm', '')
    lines = [f'"{width} {height} {len(keys)} {cpp}",']
    for key in keys:
        c = colour_of(key)
        lines.append(f'"{codes[key]} c {c if c else "None"}",')
    for row in rows:
        lines.append('"' + ''.join(codes[k] for k in row) + '",')
    lines[-1] = lines[-1].rstrip(',')
    text = '/* XPM */\nstatic const char *' + ident + '[] = {\n' + '\n'.join(lines) + '\n};\n'
    (OUT / name).write_text(text)


def glyph(name, img):
    write_xpm(name, side_by_side(img, greyed(img)))


def greeting_logo():
    """250x100, at most 256 colours: the program's name over a dusk sky."""
    icon = OUT / 'tolvane32.xpm'
    cmd = ['convert', '-size', '250x100', 'gradient:#000080-#008080',
           '(', str(icon), '-filter', 'point', '-resize', '64x64', ')', '-geometry', '+8+18', '-composite',
           '-font', 'Liberation-Serif-Bold-Italic', '-pointsize', '25',
           '-fill', '#000030', '-annotate', '+80+49', 'Kestrun',
           '-fill', '#FFD040', '-annotate', '+78+47', 'Kestrun',
           '-pointsize', '30', '-fill', '#000030', '-annotate', '+92+83', 'Tolvane!',
           '-fill', 'white', '-annotate', '+90+81', 'Tolvane!',
           '+dither', '-colors', '48', 'xpm:-']
    text = subprocess.run(cmd, check=True, capture_output=True, text=True).stdout
    # ImageMagick names the array after the output and writes 16-bit channels; give it
    # our name and the usual #RRGGBB.
    text = re.sub(r'static (const )?char \*[^\[]*\[\]', 'static const char *greeting_logo[]', text, count=1)
    text = re.sub(r'#([0-9A-F]{4})([0-9A-F]{4})([0-9A-F]{4})\b',
                  lambda m: '#' + ''.join(g[:2] for g in m.groups()), text)
    (OUT / 'greeting-logo.xpm').write_text(text)


glyph('glyph-globe.xpm', globe())
glyph('glyph-envelope.xpm', envelope())
glyph('glyph-tools.xpm', tools())
glyph('glyph-pencil.xpm', pencil())
glyph('glyph-ping.xpm', computers())
write_xpm('dock-logo.xpm', logo())
write_xpm('tree-computer.xpm', computer())
write_xpm('tree-computer-outline.xpm', outlined(computer()))
write_xpm('tree-writing.xpm', writing())
write_xpm('tree-writing-outline.xpm', outlined(writing()))
greeting_logo()
