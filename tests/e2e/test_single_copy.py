"""One copy per person and display: a later start hands over to the running
copy, which shows its about box unless the later start was given "-ns",
whatever its environment says about runtime and temporary folders."""
import os
import tempfile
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

    def launch(self, *args, env_changes=None):
        """A later start, ended with the test whatever happens."""
        proc = self.desk.launch(*args, env_changes=env_changes)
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

    def test_a_later_start_from_another_environment_hands_over(self):
        # A terminal, cron, ssh or an autostart entry may lack the session's variables or point them elsewhere.
        self.start_and_hide()
        other = tempfile.mkdtemp(dir=self.desk.tmp)  # private, as mkdtemp makes it
        link = os.path.join(self.desk.tmp, 'runtime-link')
        os.symlink(self.desk.tmp, link)
        cases = [{'XDG_RUNTIME_DIR': None}, {'XDG_RUNTIME_DIR': None, 'TMPDIR': other},
                 {'XDG_RUNTIME_DIR': other}, {'XDG_RUNTIME_DIR': link}]
        for changes in cases:
            with self.subTest(env=changes):
                later = self.launch(env_changes=changes)
                self.assertEqual(later.wait(timeout=10), 0)
                wait_for(lambda: self.desk.viewable(TITLE), what='the running copy to show its about box')
                self.hide_about()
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
