"""A small desktop for end-to-end tests: Xvfb, a tray host (trayer, an XEmbed
tray; or xfce4-panel with its system-tray plugin on a private session bus, a
StatusNotifierItem host), optionally a window manager (openbox), the real
program, and xdotool as the hand. Python standard library only."""
import argparse
import ast
import ctypes
import ctypes.util
import json
import os
import re
import shutil
import signal
import subprocess
import tempfile
import time
import unittest

SCREEN_W, SCREEN_H = 1024, 768
ARGS = None
# The machines that run the tests are shared; starting an X server, a panel or
# a session bus can take many seconds under load. Waits for the desktop itself
# are generous; waits for the program keep their own, shorter limits.
SETUP_TIMEOUT = 60.0
PROGRAM_CLASS = r'\("tolvane" "[^"]*"\)'
# The system's Python, which has the AT-SPI bindings (the tests' own may be another one).
A11Y_PYTHON = '/usr/bin/python3'

XFCE_PANEL_CONFIG = """<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-panel" version="1.0">
  <property name="configver" type="int" value="2"/>
  <property name="panels" type="array">
    <value type="int" value="1"/>
    <property name="panel-1" type="empty">
      <property name="position" type="string" value="p=6;x=0;y=0"/>
      <property name="length" type="uint" value="20"/>
      <property name="position-locked" type="bool" value="true"/>
      <property name="size" type="uint" value="24"/>
      <property name="plugin-ids" type="array">
        <value type="int" value="1"/>
      </property>
    </property>
  </property>
  <property name="plugins" type="empty">
    <property name="plugin-1" type="string" value="systray"/>
  </property>
</channel>
"""


def parse_args():
    """Takes --binary and --tools from the command line; leaves the rest to unittest."""
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument('--binary', required=True)
    parser.add_argument('--tools', required=True)
    ARGS, rest = parser.parse_known_args()
    return rest


def gvariant(text):
    """gdbus prints GVariant text; the parts the tests read parse as a Python literal."""
    text = re.sub(r'@\w+ ', '', text)
    text = re.sub(r'\b(u?int32|byte|objectpath) ', '', text)
    text = text.replace('<', '').replace('>', '').replace('true', 'True').replace('false', 'False')
    return ast.literal_eval(text)


def instance_name(display):
    """The name where the program's copies on `display` meet: an abstract Unix socket's (no file), without the
    zero byte that starts its address."""
    return f'Kestrun-Tolvane-{os.geteuid()}-x11{display}'


def instance_sockets(display):
    """The program's sockets bound to that name, as the kernel lists them in /proc/net/unix (with a leading "@")."""
    with open('/proc/net/unix', encoding='utf-8', errors='replace') as f:
        return [line for line in f if line.split()[-1:] == ['@' + instance_name(display)]]


def wait_for(predicate, timeout=10.0, what='condition'):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = predicate()
        if value:
            return value
        time.sleep(0.05)
    raise AssertionError(f'timed out waiting for {what}')


class Desktop:
    """One X server with a tray host at the top-left corner, so that menus open
    at the cursor without being pushed back by the screen's edges.

    tray: 'trayer' (or True), 'xfce', 'wm' (the window manager's own tray:
    icewm's task bar, fluxbox's tool bar) or None (or False); wm: None,
    'openbox', 'xfwm4', 'icewm', 'fluxbox' (its tool bar at the top),
    'fluxbox-bottom' or 'centring' (centring_wm.py: places windows itself, as
    sway does through XWayland) (the xfce panel always runs under a window manager, xfwm4
    unless told);
    a11y: the accessibility bus up and the program told to use it, so that
    control() finds its controls by their names."""

    def __init__(self, tray='trayer', wm=None, a11y=False):
        if tray is True:
            tray = 'trayer'
        self.kind = tray or None
        self.tmp = tempfile.mkdtemp(prefix='tolvane-e2e-')
        os.chmod(self.tmp, 0o700)
        self.procs = []
        self.program = None
        self.started = 0.0
        self.wm = None
        self.tray = None
        self.record = os.path.join(self.tmp, 'record.jsonl')
        self.a11y = a11y
        if self.kind == 'xfce':
            wm = wm or 'xfwm4'  # XFCE's own window manager
        # A desktop that fails to come up on a loaded machine (a server that
        # vanishes under its first clients, a panel that never registers) is
        # taken down and built once more from a new X server.
        for attempt in range(2):
            try:
                self._start_desktop(wm)
                break
            except RuntimeError:
                self._stop_processes()
                self.procs = []
                if attempt == 1:
                    shutil.rmtree(self.tmp, ignore_errors=True)
                    raise
            except BaseException:
                self.close()
                raise

    def _start_desktop(self, wm):
        self._start_x()
        # Every desktop session has a session bus (xfwm4 and the panel read their settings over it). Without one,
        # the program's D-Bus library would start one through dbus-launch, bound to the X server, outliving the test.
        self._start_bus()
        if self.a11y:
            self._start_a11y_bus()
        if wm:
            self._start_wm(wm)
        self.wm = wm
        if self.kind == 'trayer':
            self.start_tray()
        elif self.kind == 'xfce':
            self._start_xfce_panel()

    def _start_x(self):
        """An X server of our own. A display number that another server on the
        machine has just given up can come back unreachable (the old server,
        shutting down, removes the socket the new one made); such a server is
        replaced by the next one."""
        for attempt in range(4):
            read_fd, write_fd = os.pipe()
            xvfb = subprocess.Popen(
                # -noreset: by default the server resets when its last client leaves (our readiness probe), and
                # a client connecting during that reset is turned away.
                ['Xvfb', '-displayfd', str(write_fd), '-screen', '0', f'{SCREEN_W}x{SCREEN_H}x24', '-nolisten', 'tcp',
                 '-noreset'],
                pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            self.procs.append(xvfb)
            os.close(write_fd)
            with os.fdopen(read_fd) as f:
                number = f.readline().strip()
            if number and self._reachable(':' + number):
                break
            xvfb.kill()
            xvfb.wait()
        else:
            raise RuntimeError('no reachable X server')
        self.display = ':' + number
        self.env = dict(os.environ, DISPLAY=self.display, XDG_CONFIG_HOME=os.path.join(self.tmp, 'config'),
                        XDG_CACHE_HOME=os.path.join(self.tmp, 'cache'), XDG_RUNTIME_DIR=self.tmp,
                        QT_QPA_PLATFORM='xcb')
        for name in ('WAYLAND_DISPLAY', 'DBUS_SESSION_BUS_ADDRESS', 'SESSION_MANAGER', 'XDG_CURRENT_DESKTOP'):
            self.env.pop(name, None)  # nothing of the machine's own session

    @staticmethod
    def _reachable(display):
        for _ in range(20):
            if subprocess.run(['xprop', '-root', '-display', display, '_NET_SUPPORTED'], stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL).returncode == 0:
                return True
            time.sleep(0.1)
        return False

    def start_tray(self, height=24):
        """The XEmbed tray host, at the top-left corner (also later, for a program already running); its icons are
        two pixels less than its height."""
        self.kind = 'trayer'
        log = open(os.path.join(self.tmp, 'trayer.log'), 'w')
        self.tray = self._spawn(
            ['trayer', '--edge', 'top', '--align', 'left', '--widthtype', 'pixel', '--width', '100',
             '--heighttype', 'pixel', '--height', str(height), '--transparent', 'false'], stderr=log)
        try:
            wait_for(lambda: self.window_ids('panel', klass=None) or self.tray.poll() is not None, SETUP_TIMEOUT,
                     'the tray host')
        finally:
            log.close()
        if self.tray.poll() is not None:
            with open(os.path.join(self.tmp, 'trayer.log')) as f:
                raise RuntimeError(f'trayer ended with {self.tray.returncode}: {f.read()[-2000:]}')

    def _spawn(self, cmd, stderr=subprocess.DEVNULL, env=None, **kwargs):
        p = subprocess.Popen(cmd, env=env or self.env, stdout=subprocess.DEVNULL, stderr=stderr, **kwargs)
        self.procs.append(p)
        return p

    def _fluxbox_config(self, placement):
        """A fluxbox of its own: the tool bar with its tray at the top or the bottom, and a background setter that
        does nothing (Debian's style names a picture that Xvfb's fluxbox fails to set, in a message box)."""
        # Its own folder under the HOME it is given: without one, fluxbox makes it and writes Debian's defaults
        # over the file it is told to read.
        folder = os.path.join(self.tmp, '.fluxbox')
        os.makedirs(folder, exist_ok=True)
        setter = os.path.join(folder, 'fbsetbg')
        with open(setter, 'w') as f:
            f.write('#!/bin/sh\nexit 0\n')
        os.chmod(setter, 0o755)
        init = os.path.join(folder, 'init')
        with open(init, 'w') as f:
            f.write('session.configVersion: 13\n'
                    f'session.screen0.toolbar.placement: {placement}\n'
                    'session.screen0.toolbar.visible: true\n'
                    'session.screen0.toolbar.tools: iconbar, systemtray, clock\n')
        return ['fluxbox', '-rc', init]

    def _start_wm(self, wm):
        cmd = {'openbox': lambda: ['openbox', '--sm-disable'],
               'xfwm4': lambda: ['xfwm4', '--compositor=off', '--sm-client-disable'],
               'icewm': lambda: ['icewm'],
               'fluxbox': lambda: self._fluxbox_config('TopCenter'),
               'fluxbox-bottom': lambda: self._fluxbox_config('BottomCenter'),
               'centring': lambda: [A11Y_PYTHON, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                            'centring_wm.py')]}[wm]()
        # Window managers that read the person's own settings read ours instead.
        os.makedirs(os.path.join(self.tmp, 'icewm'), exist_ok=True)
        env = dict(self.env, HOME=self.tmp, ICEWM_PRIVCFG=os.path.join(self.tmp, 'icewm'),
                   PATH=os.path.join(self.tmp, '.fluxbox') + os.pathsep + self.env.get('PATH', ''))
        for attempt in range(2):
            log = open(os.path.join(self.tmp, f'{wm}.log'), 'w')
            p = self._spawn(cmd, stderr=log, env=env)
            log.close()
            try:
                wait_for(lambda: self._wm_running() or p.poll() is not None, SETUP_TIMEOUT, 'the window manager')
            except AssertionError:
                p.kill()
                raise
            if p.poll() is None:
                return
        with open(os.path.join(self.tmp, f'{wm}.log')) as f:
            raise RuntimeError(f'{wm} did not start: {f.read()[-2000:]}')

    def _wm_running(self):
        out = subprocess.run(['xprop', '-root', '_NET_SUPPORTING_WM_CHECK'], env=self.env, capture_output=True,
                             text=True).stdout
        return 'window id' in out

    def _start_bus(self):
        # A session of its own, so that the services the bus starts on demand (xfconfd, the accessibility bus)
        # end with it instead of outliving the test.
        bus = subprocess.Popen(['dbus-daemon', '--session', '--nofork', '--nopidfile', '--print-address=1'],
                               env=self.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                               start_new_session=True)
        bus.own_group = True
        self.procs.append(bus)
        address = bus.stdout.readline().strip()
        if not address:
            raise RuntimeError('dbus-daemon did not start')
        self.env['DBUS_SESSION_BUS_ADDRESS'] = address

    def _start_a11y_bus(self):
        """The accessibility bus, started through the session bus (which also ends it). Qt looks for it once, when
        the program starts, and then only if told to: no screen reader announces itself here."""
        subprocess.run(['gdbus', 'call', '--session', '--dest', 'org.a11y.Bus', '--object-path', '/org/a11y/bus',
                        '--method', 'org.a11y.Bus.GetAddress'], env=self.env, capture_output=True, check=True,
                       timeout=SETUP_TIMEOUT)
        self.env['QT_LINUX_ACCESSIBILITY_ALWAYS_ON'] = '1'

    def _start_xfce_panel(self):
        """The panel with only its tray plugin, on the private session bus, and a
        wait until it is registered as a StatusNotifierItem host: a program
        started before that falls back to XEmbed."""
        folder = os.path.join(self.env['XDG_CONFIG_HOME'], 'xfce4', 'xfconf', 'xfce-perchannel-xml')
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, 'xfce4-panel.xml'), 'w', encoding='utf-8') as f:
            f.write(XFCE_PANEL_CONFIG)
        self.tray = self._spawn(['xfce4-panel', '--disable-wm-check'])
        wait_for(lambda: self.sni_property('IsStatusNotifierHostRegistered') == 'true', SETUP_TIMEOUT,
                 'the StatusNotifierItem host')
        wait_for(self.xfce_panel, SETUP_TIMEOUT, 'the panel window')

    def sni_property(self, name):
        """A property of the StatusNotifierWatcher, as dbus-send prints it, or None."""
        out = subprocess.run(
            ['dbus-send', '--session', '--print-reply', '--dest=org.kde.StatusNotifierWatcher',
             '/StatusNotifierWatcher', 'org.freedesktop.DBus.Properties.Get',
             'string:org.kde.StatusNotifierWatcher', f'string:{name}'],
            env=self.env, capture_output=True, text=True)
        if out.returncode != 0:
            return None
        m = re.search(r'variant\s+boolean (\w+)', out.stdout)
        if m:
            return m.group(1)
        return re.findall(r'string "([^"]*)"', out.stdout)

    def gdbus(self, *args):
        return subprocess.run(['gdbus', 'call', '--session', *args], env=self.env, capture_output=True,
                              text=True, check=True).stdout

    def sni_item(self):
        """The bus name and object path of the program's StatusNotifierItem."""
        items = wait_for(lambda: self.sni_property('RegisteredStatusNotifierItems'), what='a registered item')
        service, path = items[0].split('/', 1)
        return service, '/' + path

    def exported_menu_path(self):
        service, path = self.sni_item()
        menu = self.gdbus('--dest', service, '--object-path', path, '--method', 'org.freedesktop.DBus.Properties.Get',
                          'org.kde.StatusNotifierItem', 'Menu')
        return service, gvariant(menu)[0]

    def exported_menu(self, ids=None):
        """The exported menu as (label, visible, children); `ids` collects label -> item id."""
        service, menu_path = self.exported_menu_path()
        layout = gvariant(self.gdbus('--dest', service, '--object-path', menu_path, '--method',
                                     'com.canonical.dbusmenu.GetLayout', '--', '0', '-1', '@as []'))

        def walk(node):
            item_id, props, children = node
            label = '-' if props.get('type') == 'separator' else props.get('label', '')
            if ids is not None:
                ids[label] = item_id
            return (label, props.get('visible', True), [walk(c) for c in children])
        return [walk(c) for c in layout[1][2]]

    def click_exported(self, label):
        """Chooses an item of the exported menu as a host reports a click on it."""
        ids = {}
        self.exported_menu(ids)
        service, menu_path = self.exported_menu_path()
        self.gdbus('--dest', service, '--object-path', menu_path, '--method', 'com.canonical.dbusmenu.Event',
                   '--', str(ids[label]), 'clicked', '<int32 0>', '0')

    def menu_command(self, keys, label):
        """Runs a command of the tray menu: in an XEmbed tray by its accelerator
        keys in the popped-up menu; with a StatusNotifierItem host by a click on
        the exported item (test_statusnotifier drives the host's own menu)."""
        if self.kind == 'xfce':
            self.click_exported(label)
        else:
            self.open_tray_menu()
            self.key(*keys)

    def xfce_panel(self):
        """The panel's bar (not its 10x10 helper window): viewable, 24 high or so."""
        for wid in self.window_ids('xfce4-panel', klass=r'\("xfce4-panel" "Xfce4-panel"\)'):
            info = self.info(wid)
            if info['viewable'] and info['w'] > 100 and 20 <= info['h'] <= 40:
                return info
        return None


    def _stop_processes(self):
        for p in [self.program] + self.procs[::-1]:
            if not p:
                continue
            if p.poll() is None:
                p.kill()
                p.wait()
            if getattr(p, 'own_group', False):
                try:
                    os.killpg(p.pid, signal.SIGKILL)  # what it started on its own
                except ProcessLookupError:
                    pass
            if p.stdout:
                p.stdout.close()
        self.program = None

    def close(self):
        self._stop_processes()
        shutil.rmtree(self.tmp, ignore_errors=True)

    # ---- the program -------------------------------------------------------

    def write_settings(self, values):
        """values: dict of name -> registry data text, e.g. {'Browser': '"/bin/x"'}."""
        folder = os.path.join(self.env['XDG_CONFIG_HOME'], 'Kestrun')
        os.makedirs(folder, exist_ok=True)
        lines = ['REGEDIT4', '', r'[HKEY_CURRENT_USER\Software\Kestrun\Tolvane]']
        lines += [f'"{name}"={data}' for name, data in values.items()]
        with open(os.path.join(folder, 'Tolvane.reg'), 'w', encoding='latin-1') as f:
            f.write('\n'.join(lines) + '\n')

    def recorder(self):
        return os.path.join(ARGS.tools, 'recorder')

    def choose_recorder_as_default_application(self):
        """Makes the recorder the desktop's application for addresses, mail, documents and folders, the way a
        person chooses one (mimeapps.list and a .desktop file), so that xdg-open starts it; returns what the
        program's environment needs for that. Without a desktop session xdg-open takes its generic path, which
        follows that choice; XDG_CURRENT_DESKTOP keeps it from guessing another desktop, and BROWSER would come
        first."""
        data = os.path.join(self.tmp, 'data')
        apps = os.path.join(data, 'applications')
        if not os.path.isdir(apps):
            os.makedirs(apps)
            with open(os.path.join(apps, 'tolvane-recorder.desktop'), 'w') as f:
                f.write(f'[Desktop Entry]\nType=Application\nName=Recorder\nExec={self.recorder()} %u\n'
                        'NoDisplay=true\n')
            os.makedirs(self.env['XDG_CONFIG_HOME'], exist_ok=True)
            types = ['x-scheme-handler/http', 'x-scheme-handler/https', 'x-scheme-handler/mailto', 'text/plain',
                     'text/html', 'inode/directory']
            with open(os.path.join(self.env['XDG_CONFIG_HOME'], 'mimeapps.list'), 'w') as f:
                f.write('[Default Applications]\n' + ''.join(f'{t}=tolvane-recorder.desktop\n' for t in types))
        return {'XDG_DATA_HOME': data, 'XDG_CURRENT_DESKTOP': 'X-Generic'}

    def start(self, *args, stderr=subprocess.DEVNULL):
        self.program = self.launch(*args, stderr=stderr)
        self.started = time.monotonic()
        return self.program

    def launch(self, *args, stderr=subprocess.DEVNULL, env_changes=None):
        """Starts the program without taking it as the one under test (a later start). env_changes: variables to
        set, or with None to remove, for this start only."""
        env = dict(self.env, TOLVANE_RECORD=self.record, **self.choose_recorder_as_default_application())
        env.pop('BROWSER', None)
        for name, value in (env_changes or {}).items():
            if value is None:
                env.pop(name, None)
            else:
                env[name] = value
        return subprocess.Popen([ARGS.binary, *args], env=env, stdout=subprocess.DEVNULL, stderr=stderr)

    def records(self):
        if not os.path.exists(self.record):
            return []
        with open(self.record, encoding='ascii') as f:
            return [json.loads(line) for line in f if line.strip()]

    def wait_records(self, count, timeout=10.0):
        return wait_for(lambda: len(self.records()) >= count and self.records(), timeout,
                        f'{count} recorded program start(s)')

    # ---- what is on screen -------------------------------------------------

    def request_state(self, wid, state):
        """Asks the window manager to add a _NET_WM_STATE (FULLSCREEN,
        MAXIMIZED_VERT|MAXIMIZED_HORZ...) to the window, as a task bar's or
        window menu's command does: a client message to the root window."""
        x11 = ctypes.CDLL(ctypes.util.find_library('X11'))
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XInternAtom.restype = ctypes.c_ulong
        x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x11.XDefaultRootWindow.restype = ctypes.c_ulong
        x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

        class ClientMessage(ctypes.Structure):
            _fields_ = [('type', ctypes.c_int), ('serial', ctypes.c_ulong), ('send_event', ctypes.c_int),
                        ('display', ctypes.c_void_p), ('window', ctypes.c_ulong), ('message_type', ctypes.c_ulong),
                        ('format', ctypes.c_int), ('data', ctypes.c_long * 5), ('pad', ctypes.c_long * 12)]

        display = x11.XOpenDisplay(self.display.encode())
        atoms = [x11.XInternAtom(display, f'_NET_WM_STATE_{name}'.encode(), 0) for name in state.split('|')]
        event = ClientMessage(type=33, send_event=1, window=int(wid, 0), format=32,
                              message_type=x11.XInternAtom(display, b'_NET_WM_STATE', 0))
        event.data[0], event.data[1] = 1, atoms[0]  # 1: add
        event.data[2] = atoms[1] if len(atoms) > 1 else 0
        event.data[3] = 1  # from an application
        # SubstructureRedirectMask | SubstructureNotifyMask, as the window manager listens.
        x11.XSendEvent(display, x11.XDefaultRootWindow(display), 0, (1 << 20) | (1 << 19), ctypes.byref(event))
        x11.XCloseDisplay(display)

    def x(self, *cmd, check=True):
        return subprocess.run(list(cmd), env=self.env, capture_output=True, text=True, check=check).stdout

    def tree(self):
        # The walk fails when a window goes away under it; look again.
        for _ in range(20):
            result = subprocess.run(['xwininfo', '-root', '-tree'], env=self.env, capture_output=True, text=True)
            if result.returncode == 0:
                return result.stdout
            time.sleep(0.05)
        raise AssertionError('xwininfo cannot read the window tree')

    def window_ids(self, name=None, klass=PROGRAM_CLASS):
        """Windows of the program (or of the class given) by name, any name when None."""
        title = r'"[^"\n]*"' if name is None else '"' + re.escape(name) + '"'
        return re.findall(r'^\s*(0x[0-9a-f]+) ' + title + ': ' + (klass or ''), self.tree(), re.M)

    def parent(self, wid):
        m = re.search(r'Parent window id: (0x[0-9a-f]+)', self.x('xwininfo', '-children', '-id', wid, check=False))
        return m and m.group(1)

    def root(self):
        if not getattr(self, '_root', None):
            self._root = re.search(r'Window id: (0x[0-9a-f]+)', self.x('xwininfo', '-root')).group(1)
        return self._root

    def info(self, wid):
        out = self.x('xwininfo', '-id', wid, check=False)
        if 'Absolute upper-left X' not in out:  # the window went away meanwhile
            return {'id': wid, 'x': 0, 'y': 0, 'w': 0, 'h': 0, 'viewable': False, 'override': False, 'on_root': False}
        geo = {k: int(v) for k, v in re.findall(r'(Absolute upper-left [XY]|Width|Height):\s+(-?\d+)', out)}
        return {'id': wid, 'x': geo['Absolute upper-left X'], 'y': geo['Absolute upper-left Y'], 'w': geo['Width'],
                'h': geo['Height'], 'viewable': 'IsViewable' in out,
                'override': re.search(r'Override Redirect State:\s+yes', out) is not None,
                'on_root': self.parent(wid) == self.root()}

    def frame(self, wid):
        """The outer rectangle of a form with the frame the window manager drew (x, y, w, h), the frame's top
        (the caption's height) and the client area's corner (cx, cy); waits until the window manager says how
        large the frame is."""
        extents = wait_for(lambda: re.findall(r'\d+', self.x('xprop', '-id', wid, '_NET_FRAME_EXTENTS',
                                                             check=False).split('=', 1)[-1]),
                           what='the frame extents')
        left, right, top, bottom = map(int, extents)
        info = self.info(wid)
        return {'x': info['x'] - left, 'y': info['y'] - top, 'w': info['w'] + left + right,
                'h': info['h'] + top + bottom, 'top': top, 'cx': info['x'], 'cy': info['y']}

    def work_top(self):
        """The top of the area the panels leave free (_NET_WORKAREA): below a panel or bar at the top; trayer
        reserves none."""
        area = re.findall(r'\d+', self.x('xprop', '-root', '_NET_WORKAREA', check=False).split('=', 1)[-1])
        return int(area[1]) if len(area) >= 4 else 0

    def viewable(self, name):
        """The program's forms of that caption that are on screen. Menus, tips
        and the icon a tray host embeds bypass the window manager; forms do not."""
        found = []
        for wid in self.window_ids(name):
            info = self.info(wid)
            if info['viewable'] and not info['override']:
                found.append(wid)
        return found

    def forms(self, name):
        """The program's forms of that caption, shown or not (not its menus, tips or tray icon)."""
        return [w for w in self.window_ids(name) if not self.info(w)['override']]

    def docked_icons(self):
        """How many icons of the program the XEmbed tray holds."""
        text = self.tree()
        panel = text.find('"panel"')
        return 0 if panel < 0 else len(re.findall(PROGRAM_CLASS, text[panel:]))

    def popups(self):
        """Viewable menus and tips of the program: override-redirect windows
        straight on the root window (the docked icon sits inside the tray)."""
        found = []
        for info in map(self.info, self.window_ids()):
            if info['viewable'] and info['override'] and info['w'] > 1 and info['on_root']:
                found.append(info)
        return found

    def host_menus(self):
        """Menus that a StatusNotifierItem host draws itself (windows of the panel
        or of the wrapper process its tray plugin runs in)."""
        found = []
        for wid in self.window_ids(klass=r'\("(?:xfce4-panel|wrapper-2\.0)" "[^"]*"\)'):
            info = self.info(wid)
            if info['viewable'] and info['h'] > 100:
                found.append(info)
        return found

    def instance_sockets(self):
        return instance_sockets(self.display)

    def tray_icon(self):
        """Where the program's icon is on screen, or None while it is not docked."""
        if self.kind == 'xfce':
            # The host draws a StatusNotifierItem itself, in its first slot.
            panel = self.xfce_panel()
            if not panel or not self.sni_property('RegisteredStatusNotifierItems'):
                return None
            return {'id': None, 'x': panel['x'] + 1, 'y': panel['y'] + 1, 'w': 22, 'h': 22}
        if self.kind == 'wm':
            # Embedded in the window manager's own bar: the program's one small window that bypasses the window
            # manager and is not on the root window.
            for wid in self.window_ids():
                info = self.info(wid)
                if info['viewable'] and info['override'] and not info['on_root'] and 0 < info['w'] <= 64:
                    return {'id': wid, 'x': info['x'], 'y': info['y'], 'w': info['w'], 'h': info['h']}
            return None
        text = self.tree()
        panel = text.find('"panel"')
        if panel < 0:
            return None
        m = re.search(r'(0x[0-9a-f]+) "[^"\n]*": ' + PROGRAM_CLASS + r'\s+(\d+)x(\d+)\+\d+\+\d+\s+\+(\d+)\+(\d+)',
                      text[panel:])
        if not m:
            return None
        wid, w, h, x, y = m.groups()
        return {'id': wid, 'x': int(x), 'y': int(y), 'w': int(w), 'h': int(h)}

    def pixels(self, wid):
        """A window's pixels as they are on screen: (width, height, RGB bytes row by row)."""
        info = self.info(wid)
        data = subprocess.run(['import', '-window', wid, '-depth', '8', 'rgb:-'], env=self.env, capture_output=True,
                              check=True).stdout
        assert len(data) == info['w'] * info['h'] * 3, (len(data), info)
        return info['w'], info['h'], data

    def screenshot(self, name):
        folder = os.path.join(ARGS.tools, 'e2e-shots')
        os.makedirs(folder, exist_ok=True)
        path = os.path.join(folder, name + '.png')
        self.x('import', '-window', 'root', path, check=False)
        return path

    def control(self, form_caption, name, item=None, timeout=10.0):
        """Where a control of the program is on screen, found over the accessibility bus by its component's name
        in the form of that caption on screen (with item: the part of it of that accessible name, a node of a tree):
        {x, y, w, h, cx, cy, enabled}, cx and cy its centre. Needs a Desktop made with a11y=True."""
        assert self.a11y, 'control() needs Desktop(a11y=True)'
        script = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'atspi_find.py')
        cmd = [A11Y_PYTHON, script, form_caption, name] + ([item] if item else [])

        def look():
            out = subprocess.run(cmd, env=self.env, capture_output=True, text=True, timeout=30)
            if out.returncode != 0:
                raise AssertionError(f'{script} failed: {out.stderr[-2000:]}')
            box = json.loads(out.stdout)
            return box if box and box['w'] > 0 and box['h'] > 0 else None
        box = wait_for(look, timeout, f'{name!r}{" " + repr(item) if item else ""} in {form_caption!r}')
        return dict(box, cx=box['x'] + box['w'] // 2, cy=box['y'] + box['h'] // 2)

    def click_control(self, form_caption, name, button=1, item=None):
        """A click at the centre of a control found by its component's name."""
        box = self.control(form_caption, name, item)
        self.click(box['cx'], box['cy'], button)
        return box

    # ---- the hand ----------------------------------------------------------

    def click(self, x, y, button=1):
        self.x('xdotool', 'mousemove', str(x), str(y), 'click', str(button))

    def drag(self, x, y, dx, dy, steps=10):
        """Button 1 pressed at x, y and moved by dx, dy in small steps, as a hand moves, then released."""
        self.x('xdotool', 'mousemove', str(x), str(y), 'mousedown', '1')
        for step in range(1, steps + 1):
            self.x('xdotool', 'mousemove', str(x + dx * step // steps), str(y + dy * step // steps))
            time.sleep(0.05)
        self.x('xdotool', 'mouseup', '1')

    def key(self, *keys):
        for k in keys:
            self.x('xdotool', 'key', k)
            time.sleep(0.3 if self.kind == 'xfce' else 0.15)

    def open_tray_menu(self):
        """Right click on the icon; the menu that opens: the program's own, or the
        one a StatusNotifierItem host draws from the exported menu. A click that
        lands while a loaded machine is still settling the tray is repeated, as a
        person would."""
        if self.wm:
            # A window manager still busy with the about box that the program
            # showed and hid at start may move the focus while the menu opens,
            # and the menu closes again: a person does not click that early.
            time.sleep(max(0.0, self.started + 1.5 - time.monotonic()))
        if self.kind == 'xfce':
            # Taller than the panel's own menu, which a click lands on while the
            # host has not yet drawn the item's button.
            menus = lambda: [m for m in self.host_menus() if m['h'] > 250]
        else:
            menus = lambda: [p for p in self.popups() if p['h'] > 100]
        for attempt in range(3):
            icon = wait_for(self.tray_icon, what='the docked tray icon')
            cx, cy = icon['x'] + icon['w'] // 2, icon['y'] + icon['h'] // 2
            self.click(cx, cy, 3)
            try:
                menu = wait_for(menus, 5 if attempt < 2 else 10, 'the popup menu')[0]
                break
            except AssertionError:
                if attempt == 2:
                    raise
                self.x('xdotool', 'key', 'Escape')
        # Mapped is not yet holding the keyboard; a host's menu (another process,
        # GTK) takes longer to grab it than our own.
        time.sleep(0.8 if self.kind == 'xfce' else 0.3)
        return menu, (cx, cy)


class DesktopTest(unittest.TestCase):
    tray = 'trayer'
    wm = None
    a11y = False

    def setUp(self):
        self.desk = Desktop(tray=self.tray, wm=self.wm, a11y=self.a11y)

    def tearDown(self):
        self.desk.close()


def main():
    rest = parse_args()
    unittest.main(argv=['e2e'] + rest, verbosity=2)
