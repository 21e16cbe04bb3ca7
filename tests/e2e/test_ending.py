"""The signals that ask a program to end (a session ending or kill: SIGTERM;
Ctrl+C: SIGINT; a closed terminal: SIGHUP) end it as "E&xit" does, whatever is
open at that moment: the icon goes, the hand-over socket goes, exit status 0.
A start that cannot open its display leaves no socket behind either."""
import glob
import os
import signal
import subprocess
import tempfile

import desktop
from desktop import DesktopTest, wait_for
from test_command_line import unused_display


class Ending(DesktopTest):
    def sockets(self):
        return glob.glob(os.path.join(self.desk.tmp, 'Kestrun-Tolvane-*.socket'))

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

    def test_a_start_without_its_display_leaves_no_socket(self):
        with tempfile.TemporaryDirectory() as runtime:
            os.chmod(runtime, 0o700)
            env = {k: v for k, v in os.environ.items() if k not in ('WAYLAND_DISPLAY', 'QT_QPA_PLATFORM')}
            env.update(DISPLAY=unused_display(), XDG_RUNTIME_DIR=runtime)
            result = subprocess.run([desktop.ARGS.binary, '-ns'], env=env, capture_output=True, text=True,
                                    timeout=30)
            self.assertEqual(result.returncode, 1, result.stderr)
            self.assertEqual(glob.glob(os.path.join(runtime, '*.socket')), [])


if __name__ == '__main__':
    desktop.main()
