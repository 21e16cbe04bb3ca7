"""A desktop without a notification area: the program says so on standard
error, and the about box stays reachable until a tray host docks the icon."""
import os
import time

import desktop
from desktop import DesktopTest, wait_for

TITLE = 'Kestrun Tolvane!'


class NoTrayHost(DesktopTest):
    tray = False
    a11y = True

    def test_about_box_stays_until_a_tray_host_docks_the_icon(self):
        errors = os.path.join(self.desk.tmp, 'stderr.txt')
        with open(errors, 'w') as f:
            self.desk.start('-ns', stderr=f)
        wait_for(lambda: self.desk.viewable(TITLE), what='the about box')
        time.sleep(1.0)  # many ticks of the hide timer
        self.assertTrue(self.desk.viewable(TITLE), 'the hide timer hid the only way to the menu')
        self.desk.screenshot('no-tray-host')
        with open(errors) as f:
            lines = [line for line in f.read().splitlines() if line.strip()]
        self.assertEqual(len(lines), 1, lines)
        self.assertIn('notification area', lines[0])

        self.desk.start_tray()
        wait_for(self.desk.tray_icon, what='the icon to dock in the tray host that started late')
        wait_for(lambda: not self.desk.viewable(TITLE), what='the hide timer to hide the about box')
        self.assertIsNone(self.desk.program.poll())

    def test_about_box_menu_works_without_a_tray(self):
        self.desk.start('-ns')
        wait_for(lambda: self.desk.viewable(TITLE), what='the about box')
        self.desk.click_control(TITLE, 'Label4', button=3)  # the empty line above the copyright
        wait_for(lambda: [p for p in self.desk.popups() if p['h'] > 100], 5, 'the popup menu')
        self.desk.screenshot('no-tray-host-menu')
        self.desk.key('Up', 'Return')  # the last item: "E&xit"
        self.assertEqual(self.desk.program.wait(timeout=10), 0)


if __name__ == '__main__':
    desktop.main()
