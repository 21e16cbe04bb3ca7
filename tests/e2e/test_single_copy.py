"""One copy per person and display: a later start hands over to the running
copy, which shows its about box unless the later start was given "-ns"."""
import time

import desktop
from desktop import DesktopTest, wait_for

TITLE = 'Kestrun Tolvane!'


class SingleCopy(DesktopTest):
    a11y = True

    def hide_about(self):
        wait_for(lambda: self.desk.viewable(TITLE), what='the about box')
        self.desk.click_control(TITLE, 'Button1')  # "&Ok"
        wait_for(lambda: not self.desk.viewable(TITLE), what='"&Ok" to hide the about box')

    def start_and_hide(self):
        self.desk.start()
        wait_for(self.desk.tray_icon, what='the tray icon')
        self.hide_about()

    def launch(self, *args):
        """A later start, ended with the test whatever happens."""
        proc = self.desk.launch(*args)
        self.addCleanup(lambda: proc.poll() is None and (proc.kill(), proc.wait()))
        return proc

    def test_later_start_hands_over_and_ends(self):
        self.start_and_hide()
        cases = [([], True), (['-ns'], False), (['other', 'words'], True), (['-NS'], False)]
        for args, shows_about in cases:
            with self.subTest(args=args):
                later = self.launch(*args)
                self.assertEqual(later.wait(timeout=10), 0)
                if shows_about:
                    wait_for(lambda: self.desk.viewable(TITLE), what='the running copy to show its about box')
                    self.assertEqual(len(self.desk.forms(TITLE)), 1, 'a second about box exists')
                    self.desk.screenshot('single-copy')
                    self.hide_about()
                else:
                    time.sleep(0.5)
                    self.assertFalse(self.desk.viewable(TITLE))
                self.assertIsNone(self.desk.program.poll(), 'the running copy ended')
                self.assertEqual(self.desk.docked_icons(), 1)

    def test_starts_at_the_same_moment_leave_one_copy(self):
        starts = [self.launch('-ns') for _ in range(4)]
        wait_for(lambda: sum(p.poll() is not None for p in starts) == 3, 15, 'all but one start to end')
        running = [p for p in starts if p.poll() is None]
        self.desk.program = running[0]  # ended with the desktop
        self.assertEqual([p.returncode for p in starts if p is not running[0]], [0, 0, 0])
        wait_for(self.desk.tray_icon, what='the tray icon')
        time.sleep(0.5)
        self.assertEqual(self.desk.docked_icons(), 1)

    def test_a_killed_copy_does_not_block_the_next_start(self):
        first = self.desk.start('-ns')
        wait_for(self.desk.tray_icon, what='the tray icon')
        first.kill()
        first.wait()
        wait_for(lambda: not self.desk.tray_icon(), what='the icon of the killed copy to go')
        self.desk.start()
        wait_for(self.desk.tray_icon, what='the icon of the new copy')
        wait_for(lambda: self.desk.viewable(TITLE), what='the new copy\'s about box')
        self.assertIsNone(self.desk.program.poll())


if __name__ == '__main__':
    desktop.main()
