"""The credits and the greeting window of the real program, read off the
screen: the credits open on the "Programming" page (three groups of lines with
an empty line between them), and a greeting run types its line into the
label, growing leftwards, step by step while the run lasts."""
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

    def test_credits_open_on_the_programming_page(self):
        self.desk.start('-ns')
        self.desk.menu_command(['c'], '&Credits')
        wid = wait_for(lambda: self.desk.viewable('Credits'), what='the credits window')[0]
        info = self.desk.info(wid)
        self.assertEqual((info['w'], info['h']), (416, 200))
        time.sleep(0.5)
        shot = self.desk.screenshot('credits')
        # The text box's inside, below the tool bar and right of the splitter.
        rows = self.profile(shot, info['x'] + 130, info['y'] + 36, 270, 160)
        runs = dark_runs(rows)
        self.assertTrue(runs, 'the text box is empty')
        lines = [runs[0]]  # a descender below the line is the same line
        for run in runs[1:]:
            if run[0] - lines[-1][1] <= 2:
                lines[-1] = (lines[-1][0], run[1])
            else:
                lines.append(run)
        pitch = sorted(b[0] - a[0] for a, b in zip(lines, lines[1:]))[0]
        # Eight lines of text: two empty lines split them three, three and two.
        blank = [i for i, (a, b) in enumerate(zip(lines, lines[1:])) if b[0] - a[0] > 1.5 * pitch]
        self.assertEqual(len(blank), 2, lines)
        groups = [lines[:blank[0] + 1], lines[blank[0] + 1:blank[1] + 1], lines[blank[1] + 1:]]
        self.assertEqual([len(g) for g in groups], [3, 3, 2], lines)

    def test_greeting_text_grows_on_screen_during_the_run(self):
        self.desk.start()
        about = wait_for(lambda: self.desk.viewable('Kestrun Tolvane!'), what='the about box')[0]
        a = self.desk.info(about)
        time.sleep(0.5)
        # A double click on the big title opens the greeting.
        self.desk.x('xdotool', 'mousemove', str(a['x'] + 100), str(a['y'] + 25), 'click', '--repeat', '2',
                    '--delay', '80', '1')
        wid = wait_for(lambda: self.desk.viewable('Tolvane!'), what='the greeting window')[0]
        g = self.desk.info(wid)
        self.assertEqual((g['w'], g['h']), (451, 175))
        time.sleep(0.5)
        self.desk.click(g['x'] + 37, g['y'] + 13)  # Start Text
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


if __name__ == '__main__':
    desktop.main()
