#!/usr/bin/env python3
"""The ways Windows ends a program, on the real tolvane.exe under wine: a task
manager's "End task" (taskkill without /F: WM_CLOSE to the program's
top-level windows), a close of the application's window alone, and the end
of the session (log-off, shut-down). Each ends the program as "E&xit" does:
the icon goes, the one-copy guard is released, so that a later start runs a
copy of its own rather than handing over, and the status is 0. With no window
manager and on wine's own desktop with its task bar, and with a form showing
as well as with only the icon."""
import subprocess

from winedesk import BARE, SHELL, WINE_RUN, WineDesktopTest, main, wait_for


class Ending:
    def start_in_tray(self, *args):
        self.first = self.start('-ns', *args)
        wait_for(lambda: self.docked_icon() is not None, 90, 'the icon in the tray')

    def app_window(self):
        apps = [w for w in self.windows() if w.cls == 'KestrunTolvaneBackend']
        self.assertEqual(len(apps), 1, self.windows())
        return apps[0]

    def ended_as_exit_does(self):
        code = self.first.wait(timeout=30)
        self.first = None
        self.assertEqual(code, 0)
        wait_for(lambda: self.docked_icon() is None, 10, 'the icon to go')
        # The guard is free: a later start is the one copy and shows its icon.
        self.first = self.start('-ns')
        wait_for(lambda: self.docked_icon() is not None, 90, 'a new copy in the tray')
        self.assertIsNone(self.first.poll(), 'the later start handed over to a copy that should have ended')

    def test_end_task(self):
        for with_form in (False, True):
            with self.subTest(with_form=with_form):
                self.start_in_tray()
                if with_form:
                    self.choose_from_tray_menu('&Dock')
                    self.wait_form('Kestrun Tolvane! Dock it')
                done = subprocess.run([WINE_RUN, 'taskkill', '/IM', 'tolvane.exe'], env=self.env,
                                      capture_output=True, text=True, timeout=60)
                self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
                self.ended_as_exit_does()
                self.end_programs()

    def test_close_of_the_application_window(self):
        self.start_in_tray()
        self.inspect('close', self.app_window().handle)
        self.ended_as_exit_does()

    def test_end_of_session(self):
        self.start_in_tray()
        subprocess.run([WINE_RUN, 'wineboot', '--end-session'], env=self.env, capture_output=True, timeout=60)
        self.ended_as_exit_does()


class Ending_bare(Ending, WineDesktopTest):
    desktop = BARE


class Ending_shell(Ending, WineDesktopTest):
    desktop = SHELL


if __name__ == '__main__':
    main()
