"""Under real window managers: the frame a form asks for, the about box centred
by its whole frame, and an about box that a window manager iconified coming
back by itself. openbox draws the buttons of its theme whatever a window asks
for (it reads only the frame parts of the Motif hints), so there the asked-for
hints are checked and an iconify, which the about box undoes, is tried; xfwm4
(XFCE) honours them, so there the actions it then offers are checked."""
import re
import time

import desktop
from desktop import DesktopTest, wait_for, SCREEN_W, SCREEN_H

TITLE = 'Kestrun Tolvane!'


class WindowManager(DesktopTest):
    wm = 'openbox'
    a11y = True

    def allowed(self, wid):
        return set(re.findall(r'_NET_WM_ACTION_(\w+)', self.prop(wid, '_NET_WM_ALLOWED_ACTIONS')))

    def prop(self, wid, name):
        return self.desk.x('xprop', '-id', wid, name, check=False)

    def motif_hints(self, wid):
        """(flags, functions, decorations) as the program asked for them."""
        values = re.findall(r'0x[0-9a-f]+|\d+', self.prop(wid, '_MOTIF_WM_HINTS').split('=', 1)[-1])
        return tuple(int(v, 0) for v in values[:3])

    def test_about_box_is_centred_by_its_frame_and_asks_for_no_border_icons(self):
        self.desk.start()
        wid = wait_for(lambda: self.desk.viewable(TITLE), what='the about box')[0]
        # Move only: no close, minimise or maximise box, no window menu, no resizing.
        self.assertEqual(self.motif_hints(wid), (0x3, 0x4, 0x2 | 0x8))
        frame = self.desk.frame(wid)
        self.assertGreater(frame['top'], 0, 'no frame: the window manager did not manage the window')
        self.assertLessEqual(abs(frame['x'] + frame['w'] / 2 - SCREEN_W / 2), 1, frame)
        self.assertLessEqual(abs(frame['y'] + frame['h'] / 2 - SCREEN_H / 2), 1, frame)
        self.desk.screenshot('openbox-aboutbox')

    def test_an_iconified_about_box_comes_back_by_itself(self):
        # openbox iconifies any window, whatever its hints; the about box has
        # no minimise box, so it does not stay iconified.
        self.desk.write_settings({})
        self.desk.start()
        wid = wait_for(lambda: self.desk.viewable(TITLE), what='the about box')[0]
        before = self.desk.info(wid)
        self.desk.x('xdotool', 'windowminimize', wid)
        time.sleep(1)
        wait_for(lambda: self.desk.viewable(TITLE) and 'Normal' in self.prop(wid, 'WM_STATE'), 5,
                 'the about box to come back')
        self.assertEqual(self.desk.viewable(TITLE), [wid])
        # "&Ok" hides it; "&About" shows it again where it was.
        self.desk.click_control(TITLE, 'Button1')
        wait_for(lambda: not self.desk.viewable(TITLE), what='"&Ok" to hide the about box')
        self.desk.open_tray_menu()
        self.desk.key('a')
        wait_for(lambda: self.desk.viewable(TITLE), what='"&About" after "&Ok"')
        after = self.desk.info(wid)
        self.assertEqual((after['x'], after['y']), (before['x'], before['y']))

    def test_a_fixed_size_about_box_leaves_fullscreen_and_maximised(self):
        # A task bar's or window menu's "Fullscreen" and "Maximize" reach
        # windows whatever their hints; the about box has a fixed size.
        self.desk.write_settings({})
        self.desk.start()
        wid = wait_for(lambda: self.desk.viewable(TITLE), what='the about box')[0]
        time.sleep(0.5)
        before = self.desk.info(wid)
        for state in ('FULLSCREEN', 'MAXIMIZED_VERT|MAXIMIZED_HORZ'):
            with self.subTest(state=state):
                self.desk.request_state(wid, state)
                time.sleep(1)
                wait_for(lambda: self.desk.info(wid)['w'] == before['w'] and self.desk.info(wid)['h'] == before['h'],
                         5, f'the about box to leave {state}')
                self.assertNotIn('FULLSCREEN', self.prop(wid, '_NET_WM_STATE'))
                self.assertNotIn('MAXIMIZED', self.prop(wid, '_NET_WM_STATE'))
                after = self.desk.info(wid)
                self.assertEqual((after['x'], after['y']), (before['x'], before['y']))

    def test_a_dialog_asks_for_a_close_box_only(self):
        self.desk.write_settings({})
        self.desk.start('-ns')
        self.desk.menu_command(['t'], 'Se_ttings')
        wid = wait_for(lambda: self.desk.viewable('Settings'), what='the settings dialog')[0]
        flags, functions, decorations = self.motif_hints(wid)
        self.assertEqual(functions, 0x4 | 0x20)  # move, close
        self.assertEqual(decorations & (0x20 | 0x40 | 0x4), 0)  # no minimise, maximise or resize handle
        self.desk.screenshot('openbox-dialog')


class XfceWindowManager(WindowManager):
    """XFCE as people run it: xfwm4 and the panel's StatusNotifierItem tray."""
    tray = 'xfce'
    wm = 'xfwm4'

    def test_an_iconified_about_box_comes_back_by_itself(self):
        self.skipTest('xfwm4 offers no iconify for the about box (see the next test)')

    def test_the_window_manager_offers_what_the_forms_ask_for(self):
        self.desk.start()
        about = wait_for(lambda: self.desk.viewable(TITLE), what='the about box')[0]
        actions = wait_for(lambda: self.allowed(about), what='the allowed actions')
        # (xfwm4 keeps "close" in the list for every window; it draws no close box here.)
        self.assertTrue({'MINIMIZE', 'MAXIMIZE_HORZ', 'RESIZE'}.isdisjoint(actions), actions)
        self.assertIn('MOVE', actions)
        self.desk.click_control(TITLE, 'Button1')  # "&Ok"
        wait_for(lambda: not self.desk.viewable(TITLE), what='"&Ok" to hide the about box')
        self.desk.menu_command(['t'], 'Se_ttings')
        dialog = wait_for(lambda: self.desk.viewable('Settings'), what='the settings dialog')[0]
        actions = wait_for(lambda: self.allowed(dialog), what='the allowed actions')
        self.assertIn('CLOSE', actions)
        self.assertTrue({'MINIMIZE', 'MAXIMIZE_HORZ', 'RESIZE'}.isdisjoint(actions), actions)
        self.desk.screenshot('xfwm4-dialog')


if __name__ == '__main__':
    desktop.main()
