"""The signals that ask a program to end (a session ending or kill: SIGTERM;
Ctrl+C: SIGINT; a closed terminal: SIGHUP) end it as "E&xit" does, whatever is
open at that moment: the icon goes, the hand-over socket goes, exit status 0.
So do they from the moment the socket exists, while the program is still
starting up; one that comes before the program claimed anything ends it by
the signal's own default action, with nothing to clean up. A start that cannot
open its display, and a copy whose X server goes away (status 1), leave no
socket behind either."""
import os
import signal
import subprocess
import tempfile
import time

import desktop
from desktop import DesktopTest, wait_for
from test_command_line import unused_display


class Ending(DesktopTest):
    def sockets(self):
        return self.desk.instance_sockets()

    def test_signals_end_the_program_as_exit_does(self):
        # Each with something else open: nothing, the tray menu, a modal dialog.
        cases = [(signal.SIGTERM, None), (signal.SIGINT, 'menu'), (signal.SIGHUP, 'dialog')]
        for sig, opened in cases:
            with self.subTest(signal=sig.name, opened=opened):
                program = self.desk.start('-ns')
                wait_for(self.desk.tray_icon, what='the tray icon')
                wait_for(self.sockets, what='the hand-over socket')
                if opened == 'menu':
                    self.desk.open_tray_menu()
                elif opened == 'dialog':
                    self.desk.menu_command(['s'], '_Search the Net')
                    wait_for(lambda: self.desk.viewable('Search the internet!'), what='the search dialog')
                self.desk.screenshot(f'ending-{sig.name}-before')
                program.send_signal(sig)
                self.assertEqual(program.wait(timeout=10), 0, f'{sig.name} did not end the program as Exit does')
                self.assertEqual(self.sockets(), [])
                wait_for(lambda: not self.desk.tray_icon(), what='the icon to go')
                self.assertEqual(self.desk.popups(), [])
                self.desk.program = None

    def test_a_signal_that_meets_a_tray_click_ends_the_program(self):
        # The click waits in the queue while the program is stopped; the signal comes before it runs. The order
        # the two are taken in differs from run to run, so several runs.
        for run in range(8):
            with self.subTest(run=run):
                program = self.desk.start('-ns')
                icon = wait_for(self.desk.tray_icon, what='the tray icon')
                wait_for(self.sockets, what='the hand-over socket')
                program.send_signal(signal.SIGSTOP)
                self.desk.click(icon['x'] + icon['w'] // 2, icon['y'] + icon['h'] // 2, 3)
                time.sleep(0.2)
                program.send_signal(signal.SIGTERM)
                program.send_signal(signal.SIGCONT)
                try:
                    status = program.wait(timeout=3)
                except subprocess.TimeoutExpired:
                    self.desk.screenshot(f'ending-click-{run}')
                    program.kill()
                    program.wait()
                    self.desk.program = None
                    self.fail('the program did not end within 3 s of the signal')
                self.desk.program = None
                self.assertEqual(status, 0)
                self.assertEqual(self.desk.popups(), [])
                self.assertEqual(self.sockets(), [])

    def test_a_signal_while_starting_up_leaves_no_socket(self):
        # Seconds after the program was started (its exec done); where the socket is bound in that time depends
        # on the machine, so the last case waits for the socket itself and signals right after it appears.
        for delay in (0, 0.005, 0.01, 0.015, 0.02, 0.05, 0.1, 0.3, None):
            with self.subTest(delay=delay):
                program = self.desk.start('-ns')
                if delay is None:
                    deadline = time.monotonic() + 10
                    while not self.sockets() and program.poll() is None and time.monotonic() < deadline:
                        pass  # no sleep: the moment right after the socket is bound is the one that matters
                    self.assertTrue(self.sockets(), 'the socket never appeared')
                else:
                    time.sleep(delay)
                program.send_signal(signal.SIGTERM)
                status = program.wait(timeout=10)
                self.desk.program = None
                # Before the claim, SIGTERM's default action; once the socket exists, the end Exit gives.
                allowed = (0,) if delay is None else (0, -signal.SIGTERM)
                self.assertIn(status, allowed)
                self.assertEqual(self.sockets(), [])

    def test_a_lost_x_server_leaves_no_socket(self):
        program = self.desk.start('-ns')
        wait_for(self.desk.tray_icon, what='the tray icon')
        wait_for(self.sockets, what='the hand-over socket')
        xvfb = self.desk.procs[0]
        xvfb.terminate()
        xvfb.wait(timeout=10)
        self.assertEqual(program.wait(timeout=10), 1)
        self.desk.program = None
        self.assertEqual(self.sockets(), [])

    def test_a_start_without_its_display_leaves_no_socket(self):
        with tempfile.TemporaryDirectory() as runtime:
            os.chmod(runtime, 0o700)
            env = {k: v for k, v in os.environ.items() if k not in ('WAYLAND_DISPLAY', 'QT_QPA_PLATFORM')}
            display = unused_display()
            env.update(DISPLAY=display, XDG_RUNTIME_DIR=runtime)
            result = subprocess.run([desktop.ARGS.binary, '-ns'], env=env, capture_output=True, text=True,
                                    timeout=30)
            self.assertEqual(result.returncode, 1, result.stderr)
            self.assertEqual(os.listdir(runtime), [])
            self.assertEqual(desktop.instance_sockets(display), [])


if __name__ == '__main__':
    desktop.main()
