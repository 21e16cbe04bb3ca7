"""The dock bar of the real program under a window manager: opened from the
tray menu with its frame at left 16, at the top of what panels leave free
(under XFCE's panel at the top, just below it); dragged down by its caption it
stays there, also across the settings dialog opened from it, which takes its
input away without greying it; closed and opened again it is back at the top
with the left kept; its buttons and Alt+S, Alt+E reach the recorder with the
boxes' texts, which survive closing; clicks on the tool bar's blank slots
leave a dragged dock where it is; iconified by openbox it comes back."""
import os
import re
import time

import desktop
from desktop import DesktopTest, wait_for

TITLE = 'Kestrun Tolvane! Dock it'
# The dock's tool bar: the door, the globe (the browser), the tools (settings),
# the logo (the maker's home page), the two boxes and the buttons beside them.
DOOR, GLOBE, TOOLS, LOGO = 'SpeedButton1', 'SpeedButton4', 'SpeedButton9', 'SpeedButton10'
SURF_BOX, SURF_TO, SEARCH_BOX, SEARCH = 'ComboBox1', 'SpeedButton2', 'ComboBox2', 'SpeedButton5'
# The blank slots between the groups (spacers that show nothing), by the controls on either side; the last one is
# the tool bar's own surface past the row's end.
BLANK_SLOTS = ((DOOR, GLOBE), (TOOLS, SURF_BOX), (SURF_TO, SEARCH_BOX), (SEARCH, LOGO), (LOGO, None))


class Dock(DesktopTest):
    wm = 'openbox'
    a11y = True

    def open_dock(self):
        self.desk.menu_command(['d'], '_Dock')
        return wait_for(lambda: self.desk.viewable(TITLE), what='the dock')[0]

    def settled(self, wid, where):
        """The frame's position once it stopped moving."""
        return wait_for(lambda: (lambda f: f if (f['x'], f['y']) == where else None)(self.desk.frame(wid)),
                        5, f'the dock at {where}, it is at {self.desk.frame(wid)}')

    def press(self, name):
        """A click on a control of the dock."""
        return self.desk.click_control(TITLE, name)

    def blank_slots(self):
        """The middle of each blank slot of the tool bar."""
        bar = self.desk.control(TITLE, 'ToolBar1')
        points = []
        for left, right in BLANK_SLOTS:
            left = self.desk.control(TITLE, left)
            end = self.desk.control(TITLE, right)['x'] if right else bar['x'] + bar['w']
            self.assertGreater(end, left['x'] + left['w'], f'no blank slot after {left}')
            points.append(((left['x'] + left['w'] + end) // 2, left['cy']))
        return points

    def type_into(self, name, text):
        self.press(name)
        time.sleep(0.2)
        self.desk.key('ctrl+a', 'BackSpace')
        self.desk.x('xdotool', 'type', '--delay', '20', text)

    def test_pinned_to_the_top_edge_and_dragged_down_for_one_opening(self):
        self.desk.write_settings({'Browser': f'"{self.desk.recorder()}"'})
        self.desk.start('-ns')
        wid = self.open_dock()
        first = self.settled(wid, (16, self.desk.work_top()))
        self.desk.screenshot('dock')
        # Drag it down and to the right by its caption bar.
        self.desk.drag(first['x'] + 300, first['y'] + first['top'] // 2, 100, 200)
        moved = wait_for(lambda: (lambda f: f if f['y'] >= 150 else None)(self.desk.frame(wid)), what='the drag')
        time.sleep(0.5)
        moved = self.settled(wid, (moved['x'], moved['y']))
        self.assertGreater(moved['x'], 16)
        # The tool bar's blank surface is its own: a click or a move on a spacer
        # slot or past the row's end is not the window's, and leaves it there.
        for point in self.blank_slots():
            self.desk.click(*point)
            self.desk.x('xdotool', 'mousemove_relative', '--', '3', '1')
        time.sleep(0.5)
        self.settled(wid, (moved['x'], moved['y']))
        # The settings dialog opened from the dock and closed again leaves it there.
        self.press(TOOLS)
        settings = wait_for(lambda: self.desk.viewable('Settings'), what='the settings dialog')[0]
        self.desk.x('xdotool', 'windowactivate', '--sync', settings, check=False)
        self.desk.key('alt+F4')
        wait_for(lambda: not self.desk.viewable('Settings'), what='the settings dialog to close')
        time.sleep(0.5)
        self.settled(wid, (moved['x'], moved['y']))
        # Closed with the door and opened again: back at the top, the left kept.
        self.press(DOOR)
        wait_for(lambda: not self.desk.viewable(TITLE), what='the dock to close')
        wid = self.open_dock()
        self.settled(wid, (moved['x'], self.desk.work_top()))

    def test_an_iconified_dock_comes_back_and_the_menu_works_after_it(self):
        # openbox iconifies any window, whatever its hints. The dock has no
        # minimise box and is modal: iconified, it would leave every other window
        # shut off and "&Dock" refused.
        self.desk.start('-ns')
        wid = self.open_dock()
        self.settled(wid, (16, self.desk.work_top()))
        self.desk.x('xdotool', 'windowminimize', wid)
        time.sleep(1)
        wait_for(lambda: self.desk.viewable(TITLE) and 'Normal' in self.desk.x('xprop', '-id', wid, 'WM_STATE'),
                 5, 'the dock to come back')
        self.desk.screenshot('dock-after-iconify')
        self.press(DOOR)               # the door still closes it
        wait_for(lambda: not self.desk.viewable(TITLE), what='the dock to close')
        self.desk.menu_command(['t'], 'Se_ttings')
        wait_for(lambda: self.desk.viewable('Settings'), what='the settings dialog from the menu')
        settings = self.desk.viewable('Settings')[0]
        self.desk.x('xdotool', 'windowactivate', '--sync', settings, check=False)
        self.desk.key('alt+F4')
        wait_for(lambda: not self.desk.viewable('Settings'), what='the settings dialog to close')
        self.settled(self.open_dock(), (16, self.desk.work_top()))

    def pixels(self, wid, width=140, height=25):
        """The raw pixels of the dock's buttons (door, globe, envelope, tools): greyed, they would differ."""
        path = os.path.join(self.desk.tmp, 'buttons.rgb')
        self.desk.x('import', '-window', wid, '-crop', f'{width}x{height}+0+0', '-depth', '8', f'rgb:{path}')
        with open(path, 'rb') as f:
            return f.read()

    def test_the_settings_dialog_takes_input_from_the_dock_without_greying_it(self):
        self.desk.start('-ns')
        wid = self.open_dock()
        self.settled(wid, (16, self.desk.work_top()))
        self.desk.x('xdotool', 'mousemove', '500', '500')  # no button raised under the pointer
        time.sleep(0.5)
        before = self.pixels(wid)
        self.press(TOOLS)              # the settings dialog, modal over the dock
        wait_for(lambda: self.desk.viewable('Settings'), what='the settings dialog')
        self.desk.x('xdotool', 'mousemove', '500', '500')
        time.sleep(0.5)
        self.desk.screenshot('dock-under-settings')
        self.assertEqual(self.pixels(wid), before, 'the dock changed its looks under the dialog')
        self.press(DOOR)               # the door does nothing while the dialog is open
        time.sleep(0.5)
        self.assertTrue(self.desk.viewable(TITLE), 'the dock took a click under the modal dialog')
        settings = self.desk.viewable('Settings')[0]
        self.desk.x('xdotool', 'windowactivate', '--sync', settings, check=False)
        self.desk.key('alt+F4')
        wait_for(lambda: not self.desk.viewable('Settings'), what='the settings dialog to close')
        self.press(DOOR)               # and closes the dock once it is gone
        wait_for(lambda: not self.desk.viewable(TITLE), what='the dock to close')

    def test_buttons_and_keys_launch_with_the_boxes_texts(self):
        browser = self.desk.recorder()
        self.desk.write_settings({'Browser': f'"{browser}"', 'Email': f'"{browser}"', 'Yahoo': '"YES"'})
        self.desk.start('-ns')
        wid = self.open_dock()
        self.settled(wid, (16, self.desk.work_top()))
        self.press(GLOBE)              # the browser alone
        self.assertEqual(self.desk.wait_records(1)[0]['argv'], [])
        self.press(LOGO)               # the maker's home page
        self.assertEqual(self.desk.wait_records(2)[1]['argv'], ['http://www.kestrun.example/'])
        self.type_into(SURF_BOX, 'my page')
        self.desk.key('Return')        # Enter in a box does nothing
        time.sleep(0.5)
        self.assertEqual(len(self.desk.records()), 2)
        self.desk.key('alt+s')
        # The text is the parameter text as typed: the browser gets it split at the blank.
        self.assertEqual(self.desk.wait_records(3)[2]['argv'], ['my', 'page'])
        self.type_into(SEARCH_BOX, 'cheap cars')
        self.desk.key('alt+e')
        self.assertEqual(self.desk.wait_records(4)[3]['argv'], ['http://search.yahoo.com/bin/search?p=cheap+cars'])
        self.assertTrue(self.desk.viewable(TITLE), 'the search closed the dock')
        self.desk.screenshot('dock-typed')
        # Closed and opened again, both boxes keep their texts.
        self.press(DOOR)
        wait_for(lambda: not self.desk.viewable(TITLE), what='the dock to close')
        self.settled(self.open_dock(), (16, self.desk.work_top()))
        self.press(SURF_TO)            # with the kept text
        self.assertEqual(self.desk.wait_records(5)[4]['argv'], ['my', 'page'])
        self.press(SEARCH)             # "S&earch" with the kept terms
        self.assertEqual(self.desk.wait_records(6)[5]['argv'], ['http://search.yahoo.com/bin/search?p=cheap+cars'])


class DockUnderTopPanel(Dock):
    """XFCE's panel along the top edge: the dock sits just below it, its caption free to drag."""
    tray = 'xfce'
    wm = 'xfwm4'

    def test_pinned_below_the_panel(self):
        panel = self.desk.xfce_panel()
        self.assertEqual(panel['y'], 0, 'the panel is not at the top')
        self.assertEqual(self.desk.work_top(), panel['h'], 'the panel reserves no room')
        self.desk.start('-ns')
        wid = self.open_dock()
        frame = self.settled(wid, (16, panel['h']))
        self.desk.screenshot('dock-under-top-panel')
        # Its caption can be taken: dragged down, it follows.
        self.desk.drag(frame['x'] + 300, frame['y'] + frame['top'] // 2, 0, 200)
        wait_for(lambda: self.desk.frame(wid)['y'] >= 150, what='the drag')

    # The tests of the class above, under openbox.
    test_pinned_to_the_top_edge_and_dragged_down_for_one_opening = None
    test_the_settings_dialog_takes_input_from_the_dock_without_greying_it = None
    test_buttons_and_keys_launch_with_the_boxes_texts = None
    test_an_iconified_dock_comes_back_and_the_menu_works_after_it = None


class DockPlacedByTheWindowManager(Dock):
    """A window manager that places windows itself (centring_wm.py, as sway does
    with X11 windows): the dock is where it put it, taller than the tool bar,
    and after a move of the window manager's a pointer over the strip below the
    tool bar (the form's own surface, which asks to pin it to the top) leaves it
    there, rather than asking again and being centred again; its buttons work
    where it is."""
    wm = 'centring'

    def info_at(self, wid, where):
        return wait_for(lambda: (lambda i: i if (i['x'], i['y']) == where else None)(self.desk.info(wid)), 5,
                        f'the dock at {where}, it is at {self.desk.info(wid)}')

    def test_a_place_the_window_manager_chose_is_kept(self):
        self.desk.start('-ns')
        wid = self.open_dock()
        shown = wait_for(lambda: (lambda i: i if i['h'] >= 50 else None)(self.desk.info(wid)), what='the dock placed')
        self.assertEqual((shown['x'], shown['y']), ((desktop.SCREEN_W - shown['w']) // 2,
                                                    (desktop.SCREEN_H - shown['h']) // 2))
        bar = self.desk.control(TITLE, 'ToolBar1')
        for where in ((100, 200), (300, 500)):
            with self.subTest(moved_to=where):
                # A move of the window manager's, as when a person drags the window there.
                self.desk.x('xprop', '-root', '-f', '_TEST_MOVE_TO', '32c', '-set', '_TEST_MOVE_TO',
                            f'{int(wid, 0)},{where[0]},{where[1]}')
                self.info_at(wid, where)
                # Over the strip below the tool bar, which is the form's own.
                strip_y = where[1] + bar['h'] + (shown['h'] - bar['h']) // 2
                self.desk.x('xdotool', 'mousemove', str(where[0] + 300), str(strip_y))
                self.desk.x('xdotool', 'mousemove_relative', '--', '3', '1')
                self.desk.click(where[0] + 300, strip_y)
                time.sleep(0.5)
                self.info_at(wid, where)
        self.press(DOOR)
        wait_for(lambda: not self.desk.viewable(TITLE), what='the dock to close by its door')

    # The tests of the class above, under openbox.
    test_pinned_to_the_top_edge_and_dragged_down_for_one_opening = None
    test_the_settings_dialog_takes_input_from_the_dock_without_greying_it = None
    test_buttons_and_keys_launch_with_the_boxes_texts = None
    test_an_iconified_dock_comes_back_and_the_menu_works_after_it = None


if __name__ == '__main__':
    desktop.main()
