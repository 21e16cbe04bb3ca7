"""The hand-over between copies under faults: a running copy that is stopped
holds no later start past its deadline, clients that connect and say nothing
do not freeze the running copy's windows, and a fallback folder that another
user made first is not used, and the program says that the one-copy rule is
off."""
import glob
import os
import signal
import socket
import subprocess
import time

import desktop
from desktop import DesktopTest, wait_for

TITLE = 'Kestrun Tolvane!'


class HandOverFaults(DesktopTest):
    a11y = True

    def socket_path(self):
        return wait_for(lambda: glob.glob(os.path.join(self.desk.tmp, 'Kestrun-Tolvane-*.socket')),
                        what='the hand-over socket')[0]

    def start_and_hide(self):
        """The running copy, its about box hidden by "&Ok" (with "-ns" a timer would hide it again at once)."""
        program = self.desk.start()
        wait_for(self.desk.tray_icon, what='the tray icon')
        self.hide_about()
        return program

    def hide_about(self):
        wait_for(lambda: self.desk.viewable(TITLE), what='the about box')
        self.desk.click_control(TITLE, 'Button1')  # "&Ok"
        wait_for(lambda: not self.desk.viewable(TITLE), what='"&Ok" to hide the about box')

    def launch(self, *args):
        proc = self.desk.launch(*args, stderr=subprocess.PIPE)
        self.addCleanup(proc.stderr.close)
        self.addCleanup(lambda: proc.poll() is None and (proc.kill(), proc.wait()))
        return proc

    def test_a_stopped_copy_holds_no_later_start(self):
        program = self.start_and_hide()
        self.socket_path()
        program.send_signal(signal.SIGSTOP)
        self.addCleanup(lambda: program.poll() is None and program.send_signal(signal.SIGCONT))
        start = time.monotonic()
        later = [self.launch('-ns') for _ in range(6)]
        for proc in later:
            self.assertEqual(proc.wait(timeout=15), 1)
            self.assertIn('does not answer', proc.stderr.read().decode())
        elapsed = time.monotonic() - start
        self.assertLess(elapsed, 8.0, 'a later start waited past its deadline')
        # Going on again, the copy serves the next start at once.
        program.send_signal(signal.SIGCONT)
        again = self.launch()
        self.assertEqual(again.wait(timeout=10), 0)
        wait_for(lambda: self.desk.viewable(TITLE), what='the running copy to show its about box')
        self.assertEqual(self.desk.docked_icons(), 1)

    def test_silent_clients_do_not_freeze_the_running_copy(self):
        self.start_and_hide()
        silent = []
        for _ in range(20):
            s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            s.connect(self.socket_path())
            silent.append(s)
        self.addCleanup(lambda: [s.close() for s in silent])
        start = time.monotonic()
        later = self.launch()
        self.assertEqual(later.wait(timeout=10), 0, later.stderr.read().decode())
        wait_for(lambda: self.desk.viewable(TITLE), 3, 'the about box while silent clients are connected')
        self.assertLess(time.monotonic() - start, 3.0)
        # And the about box answers a person at once.
        self.hide_about()
        self.desk.screenshot('handover-silent-clients')

    def test_a_fallback_folder_of_another_user_is_not_used_and_said_so(self):
        tmp = os.path.join(self.desk.tmp, 'tmp')
        taken = os.path.join(tmp, f'tolvane-{os.getuid()}')
        os.makedirs(taken)
        os.chmod(taken, 0o777)
        if os.getuid() == 0:
            os.chown(taken, 65534, 65534)
        self.desk.env.pop('XDG_RUNTIME_DIR')
        self.desk.env['TMPDIR'] = tmp
        program = self.desk.start('-ns', stderr=subprocess.PIPE)
        wait_for(self.desk.tray_icon, what='the tray icon')
        self.assertEqual(os.listdir(taken), [])
        program.kill()
        program.wait()
        err = program.stderr.read().decode()
        program.stderr.close()
        self.assertIn(taken, err)
        self.assertIn('more than one copy may run', err)


if __name__ == '__main__':
    desktop.main()
