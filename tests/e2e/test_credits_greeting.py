"""The credits and the greeting window of the real program, read off the
screen: the credits open on the "Programming" page (three groups of lines with
an empty line between them), their splitter follows a drag and a click on a
node shows its page, and a greeting run types its line into the label, growing
leftwards, step by step while the run lasts."""
import subprocess
import time

import desktop
from desktop import DesktopTest, wait_for


def dark_runs(values):
    """Runs of indexes whose row (or column) holds dark pixels: [(first, last), ...]."""
    runs, start = [], None
    for i, v in enumerate(values + [0]):
        if v > 0 and start is None:
            start = i
        elif v == 0 and start is not None:
            runs.append((start, i - 1))
            start = None
    return runs


class Windows(DesktopTest):
    a11y = True

    def profile(self, shot, x, y, w, h, rows=True):
        """For each row (or column) of a rectangle of a screenshot, how much of it is
        dark (text): 0 for none."""
        scale = f'1x{h}!' if rows else f'{w}x1!'
        out = subprocess.run(['convert', shot, '-crop', f'{w}x{h}+{x}+{y}', '+repage', '-colorspace', 'gray',
                              '-threshold', '50%', '-negate', '-scale', scale, '-depth', '8', 'txt:-'],
                             capture_output=True, text=True, check=True).stdout
        values = []
        for line in out.splitlines()[1:]:
            values.append(int(line.split('(')[1].split(')')[0].split(',')[0]))
        return values

    def open_credits(self):
        self.desk.start('-ns')
        self.desk.menu_command(['c'], '&Credits')
        wid = wait_for(lambda: self.desk.viewable('Credits'), what='the credits window')[0]
        info = self.desk.info(wid)
        self.assertEqual((info['w'], info['h']), (416, 200))
        time.sleep(0.5)
        return info

    def text_lines(self, shot, info, left=130):
        """The rows (first, last) of each line of text in the text box, whose inside
        starts below the tool bar and right of the splitter and ends 6 px left of
        the window's right edge."""
        runs = dark_runs(self.profile(shot, info['x'] + left, info['y'] + 36, min(270, info['w'] - 6 - left), 160))
        lines = runs[:1]  # a descender below the line is the same line
        for run in runs[1:]:
            if run[0] - lines[-1][1] <= 2:
                lines[-1] = (lines[-1][0], run[1])
            else:
                lines.append(run)
        return lines

    def frame_columns(self, shot, info):
        """The columns of a row below the text where a box's frame is drawn: the
        tree's left and right edges, then the text box's."""
        out = subprocess.run(['convert', shot, '-crop', f'{info["w"]}x1+{info["x"]}+{info["y"] + 190}', '+repage',
                              '-colorspace', 'gray', '-depth', '8', 'txt:-'], capture_output=True, text=True,
                             check=True).stdout
        grey = [int(line.split('(')[1].split(')')[0].split(',')[0]) for line in out.splitlines()[1:]]
        return [x for x, v in enumerate(grey) if 100 < v < 215]

    def test_credits_open_on_the_programming_page(self):
        info = self.open_credits()
        shot = self.desk.screenshot('credits')
        lines = self.text_lines(shot, info)
        self.assertTrue(lines, 'the text box is empty')
        pitch = sorted(b[0] - a[0] for a, b in zip(lines, lines[1:]))[0]
        # Eight lines of text: two empty lines split them three, three and two.
        blank = [i for i, (a, b) in enumerate(zip(lines, lines[1:])) if b[0] - a[0] > 1.5 * pitch]
        self.assertEqual(len(blank), 2, lines)
        groups = [lines[:blank[0] + 1], lines[blank[0] + 1:blank[1] + 1], lines[blank[1] + 1:]]
        self.assertEqual([len(g) for g in groups], [3, 3, 2], lines)

    def test_splitter_follows_a_drag_and_a_node_click_shows_its_page(self):
        info = self.open_credits()
        self.assertEqual(self.frame_columns(self.desk.screenshot('credits-before-drag'), info), [0, 120, 124, 415])
        # Drag the bar 30 px to the right: the tree grows, the text box gives the room.
        bar = self.desk.control('Credits', 'Splitter1')
        self.desk.drag(bar['cx'], bar['cy'], 30, 0, steps=6)
        wait_for(lambda: self.frame_columns(self.desk.screenshot('credits-dragged'), info) == [0, 150, 154, 415],
                 what='the tree 30 px wider (e2e-shots/credits-dragged.png)')
        # "Beta Testing", the second node: a line of thanks and a line of names.
        self.desk.click_control('Credits', 'TreeView1', item='Beta Testing')
        wait_for(lambda: len(self.text_lines(self.desk.screenshot('credits-beta'), info, left=160)) == 2,
                 what='the beta testers page')

    def test_greeting_text_grows_on_screen_during_the_run(self):
        self.desk.start()
        wait_for(lambda: self.desk.viewable('Kestrun Tolvane!'), what='the about box')
        time.sleep(0.5)
        # A double click on the big title opens the greeting.
        title = self.desk.control('Kestrun Tolvane!', 'Label1')
        self.desk.x('xdotool', 'mousemove', str(title['cx']), str(title['cy']), 'click', '--repeat', '2',
                    '--delay', '80', '1')
        wid = wait_for(lambda: self.desk.viewable('Tolvane!'), what='the greeting window')[0]
        g = self.desk.info(wid)
        self.assertEqual((g['w'], g['h']), (451, 175))
        time.sleep(0.5)
        self.desk.click_control('Tolvane!', 'SpeedButton2')  # "Start Text"
        lefts = []
        for n in range(4):
            time.sleep(1.5)
            shot = self.desk.screenshot(f'greeting-{n}')
            columns = self.profile(shot, g['x'], g['y'] + 160, 449, 13, rows=False)
            runs = dark_runs(columns)
            self.assertTrue(runs, f'no text in the label after {1.5 * (n + 1)} s')
            lefts.append(runs[0][0])
            self.assertGreater(runs[-1][1], 420, 'the text does not end at the right edge')
        # Right-justified: the text grows leftwards while the run goes on.
        self.assertEqual(lefts, sorted(lefts, reverse=True))
        self.assertEqual(len(set(lefts)), len(lefts), lefts)

        # At the end the whole line is in the label, its first letter included:
        # the text starts well inside the label, and its first glyph is a "T"
        # (a bar across its top row, a narrow stem below), not the "h" that is
        # left when the line is wider than the label.
        seen = []

        def settled():
            """The screenshot and the label's dark column runs once the line's start
            stayed put across two looks (the run adds a character every 0.1 s)."""
            shot = self.desk.screenshot('greeting-end')
            runs = dark_runs(self.profile(shot, g['x'], g['y'] + 160, 449, 13, rows=False))
            seen.append(runs[0][0] if runs else None)
            time.sleep(0.3)
            return (shot, runs) if len(seen) > 1 and runs and seen[-2] == seen[-1] else None
        shot, runs = wait_for(settled, timeout=15, what='the greeting run to end')
        first, last = runs[0]
        self.assertGreaterEqual(first, 20, f'the line starts {first} px from the label\'s left edge')
        rows = [self.profile(shot, g['x'] + first, g['y'] + 160 + r, last - first + 1, 1, rows=False)
                for r in range(13)]
        inked = [r for r in rows if any(r)]
        self.assertTrue(inked)
        bar, stem = inked[0], inked[len(inked) // 2]
        self.assertEqual(sum(1 for v in bar if v), len(bar), f'no bar across the first glyph\'s top: {rows}')
        self.assertLessEqual(sum(1 for v in stem if v), 2, f'the first glyph has no narrow stem: {rows}')
        self.assertGreaterEqual(len(bar), 5, f'the first glyph is too narrow for a "T": {rows}')


if __name__ == '__main__':
    desktop.main()
