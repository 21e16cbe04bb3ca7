"""The hand-over between copies under faults: a running copy that is stopped
holds no later start past its deadline, clients that connect and say nothing
do not freeze the running copy's windows, and a socket that another user
bound to the copies' meeting name first is not used, and the program says
that the one-copy rule is off."""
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

    def socket_address(self):
        """The hand-over socket's abstract address, once it is there."""
        wait_for(self.desk.instance_sockets, what='the hand-over socket')
        return '\0' + desktop.instance_name(self.desk.display)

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
        self.socket_address()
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
            s.connect(self.socket_address())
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

    def test_a_socket_of_another_user_is_not_used_and_said_so(self):
        if os.getuid() != 0:
            self.skipTest('only root can act as another user')
        # Nobody binds the name this display's copies meet at, listens, and answers "ok" to anything.
        squatter = subprocess.Popen([desktop.A11Y_PYTHON, '-c', SQUATTER, desktop.instance_name(self.desk.display)],
                                    user=65534, group=65534, stdout=subprocess.PIPE)
        self.addCleanup(lambda: (squatter.kill(), squatter.wait(), squatter.stdout.close()))
        self.assertEqual(squatter.stdout.readline(), b'listening\n')
        program = self.desk.start('-ns', stderr=subprocess.PIPE)
        wait_for(self.desk.tray_icon, what='the tray icon')
        program.kill()
        program.wait()
        err = program.stderr.read().decode()
        program.stderr.close()
        self.assertIn('belongs to user 65534', err)
        self.assertIn('more than one copy may run', err)


SQUATTER = """
import socket, sys
s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
s.bind('\\0' + sys.argv[1])
s.listen(8)
print('listening', flush=True)
while True:
    c, _ = s.accept()
    c.recv(300)
    c.sendall(b'ok\\n')
    c.close()
"""


if __name__ == '__main__':
    desktop.main()
