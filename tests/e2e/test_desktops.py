"""The program on window managers that carry their own tray and answer for
their frames in their own ways: icewm (its task bar at the bottom) and
fluxbox (its tool bar at the top or the bottom; it sets a window's frame
extents only once the window is on screen). On each: the icon docks in the
bar's tray and shows a drawn picture unsmoothed, the about box's frame is
centred on the screen, the dock's frame sits at the top left of the area the
bar leaves free, a drag by its caption holds, and "E&xit" ends the program
with status 0."""
import time

import desktop
from desktop import DesktopTest, SCREEN_H, SCREEN_W, wait_for
from test_icon import colours_outside

ABOUT, DOCK = 'Kestrun Tolvane!', 'Kestrun Tolvane! Dock it'
DESKTOPS = ['icewm', 'fluxbox', 'fluxbox-bottom']
DRAWN = [16, 22, 24, 32, 48, 64]


class Desktops(DesktopTest):
    tray = 'wm'

    def setUp(self):
        pass  # each row of the table builds its own desktop

    def tearDown(self):
        pass

    def settled(self, wid, test, what):
        """The frame once it stopped moving and passes the test."""
        def still():
            first = self.desk.frame(wid)
            time.sleep(0.3)
            second = self.desk.frame(wid)
            return second if first == second and test(second) else None
        return wait_for(still, 5, f'{what}; the frame is at {self.desk.frame(wid)}')

    def test_icon_frames_dock_drag_and_exit_on_each_desktop(self):
        for wm in DESKTOPS:
            with self.subTest(wm=wm):
                self.desk = desktop.Desktop(tray='wm', wm=wm)
                try:
                    self.check_desktop(wm)
                finally:
                    self.desk.close()

    def check_desktop(self, wm):
        program = self.desk.start()
        icon = wait_for(self.desk.tray_icon, what='the icon in the bar')
        size = max(s for s in DRAWN if s <= min(icon['w'], icon['h']))
        shown = self.desk.pixels(icon['id'])
        self.assertEqual(colours_outside(size, shown), set(), f'the {size}-pixel picture smoothed in a slot of '
                                                              f'{icon["w"]}x{icon["h"]}')

        about = wait_for(lambda: self.desk.viewable(ABOUT), what='the about box')[0]
        centred = lambda f: (abs(f['x'] + f['w'] / 2 - SCREEN_W / 2) <= 1 and
                             abs(f['y'] + f['h'] / 2 - SCREEN_H / 2) <= 1)
        self.settled(about, centred, 'the about box centred by its frame')
        self.desk.screenshot(f'{wm}-aboutbox')
        self.desk.x('xdotool', 'windowactivate', '--sync', about, check=False)
        self.desk.key('Return')  # "&Ok" has the focus
        wait_for(lambda: not self.desk.viewable(ABOUT), what='"&Ok" to hide the about box')

        self.desk.menu_command(['d'], '_Dock')
        dock = wait_for(lambda: self.desk.viewable(DOCK), what='the dock')[0]
        top = self.desk.work_top()
        first = self.settled(dock, lambda f: (f['x'], f['y']) == (16, top), f'the dock at 16,{top}')
        self.desk.screenshot(f'{wm}-dock')
        # Dragged down by its caption, it stays where it was put.
        self.desk.drag(first['x'] + 300, first['y'] + first['top'] // 2, 100, 200)
        moved = self.settled(dock, lambda f: f['y'] >= top + 150, 'the dock dragged down')
        self.desk.x('xdotool', 'mousemove_relative', '--', '3', '1')
        time.sleep(0.5)
        self.settled(dock, lambda f: (f['x'], f['y']) == (moved['x'], moved['y']), 'the dock where it was dragged')

        self.desk.menu_command(['x'], 'E_xit')
        self.assertEqual(program.wait(timeout=10), 0)
        self.desk.program = None


if __name__ == '__main__':
    desktop.main()
