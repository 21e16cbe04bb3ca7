"""The real program's about box: centred at its size, stays until "&Ok", and
hidden right after start by "-ns" or the "Splash" switch; Enter presses its
focused "&Ok", also once the greeting opened over it has closed."""
import time

import desktop
from desktop import DesktopTest, wait_for, SCREEN_W, SCREEN_H

TITLE = 'Kestrun Tolvane!'


class AboutBox(DesktopTest):
    a11y = True
    def about(self):
        return wait_for(lambda: self.desk.viewable(TITLE), what='the about box')[0]

    def test_shown_centred_at_its_size_and_stays_until_ok(self):
        self.desk.start()
        info = self.desk.info(self.about())
        self.assertEqual((info['w'], info['h']), (284, 134))
        self.assertEqual((info['x'], info['y']), ((SCREEN_W - 284) // 2, (SCREEN_H - 134) // 2))
        time.sleep(1.5)
        self.assertTrue(self.desk.viewable(TITLE), 'the about box went away by itself')
        self.desk.screenshot('aboutbox')
        self.desk.click_control(TITLE, 'Button1')  # "&Ok"
        wait_for(lambda: not self.desk.viewable(TITLE), what='"&Ok" to hide the about box')
        self.assertIsNone(self.desk.program.poll(), 'the program ended')
        self.assertIsNotNone(self.desk.tray_icon(), 'hiding the about box removed the tray icon')

    def test_hidden_right_after_start(self):
        cases = [(['-ns'], {}), (['-NS'], {}), (['"-ns"'], {}), ([], {'Splash': '"YES"'})]
        for args, settings in cases:
            with self.subTest(args=args, settings=settings):
                self.desk.write_settings(settings)
                proc = self.desk.start(*args)
                wait_for(self.desk.tray_icon, what='the tray icon')
                time.sleep(0.5)
                self.assertFalse(self.desk.viewable(TITLE))
                self.assertIsNone(proc.poll())
                proc.kill()
                proc.wait()
                wait_for(lambda: not self.desk.tray_icon(), what='the icon of the killed program to go')

    def test_alt_o_presses_ok(self):
        self.desk.start()
        wid = self.about()
        self.desk.x('xdotool', 'windowfocus', '--sync', wid)
        self.desk.key('alt+o')
        wait_for(lambda: not self.desk.viewable(TITLE), what='Alt+O to hide the about box')

    def test_enter_presses_the_focused_ok(self):
        self.desk.start()
        wid = self.about()
        self.desk.x('xdotool', 'windowfocus', '--sync', wid)
        self.desk.key('Return')
        wait_for(lambda: not self.desk.viewable(TITLE), what='Enter to press the focused "&Ok"')

    def test_ok_has_the_focus_again_after_the_greeting(self):
        self.desk.start()
        wid = self.about()
        time.sleep(0.5)
        # A double click on the big title opens the greeting, which has no control that takes the focus.
        title = self.desk.control(TITLE, 'Label1')
        self.desk.x('xdotool', 'mousemove', str(title['cx']), str(title['cy']), 'click', '--repeat', '2',
                    '--delay', '80', '1')
        wait_for(lambda: self.desk.viewable('Tolvane!'), what='the greeting window')
        time.sleep(0.5)
        self.desk.click_control('Tolvane!', 'SpeedButton1')  # its close button
        wait_for(lambda: not self.desk.viewable('Tolvane!'), what='the greeting to close')
        self.desk.x('xdotool', 'windowfocus', '--sync', wid)
        self.desk.key('Return')
        wait_for(lambda: not self.desk.viewable(TITLE), what='Enter to reach "&Ok" again')

    def test_other_switches_leave_it_shown(self):
        self.desk.write_settings({'Splash': '"yes"'})
        self.desk.start('--ns', '/ns')
        self.about()
        time.sleep(1.0)
        self.assertTrue(self.desk.viewable(TITLE))


if __name__ == '__main__':
    desktop.main()
