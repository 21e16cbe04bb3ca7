#!/usr/bin/env python3
"""How tolvane holds up under faults: kills while Apply writes the settings
file, a running copy that is stopped, floods of connections that say nothing,
and later starts from other environments. See bench/README.md.

Each figure runs on a desktop of its own (tests/e2e/desktop.py: Xvfb, trayer,
a private session bus) with its own XDG_CONFIG_HOME and HOME. Progress goes to
stderr, the table to stdout. Exit status: 0 when every figure was measured and
no fault was seen, 1 when a fault was seen or a figure could not be measured,
2 when the set-up failed."""

import argparse
import collections
import ctypes
import ctypes.util
import errno
import os
import random
import re
import select
import shutil
import signal
import socket
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

BENCH = Path(__file__).resolve().parent
REPO = BENCH.parent
sys.path.insert(0, str(REPO / 'tests' / 'e2e'))
import desktop  # noqa: E402  (the tests' desktop, reused as it is)
from desktop import wait_for  # noqa: E402

TITLE = 'Kestrun Tolvane!'
SETTINGS_TITLE = 'Settings'
APPLY, YAHOO = 'SpeedButton1', 'RadioButton1'  # the dialog's Apply and its first engine
# The order in which Apply writes the values: the six program paths, then the six engine flags.
PATHS = ['Email', 'Browser', 'ICQ', 'AOL', 'Telnet', 'NetApp']
ENGINES = ['Yahoo', 'HotBot', 'AltaVista', 'Lycos', 'InfoSeek', 'Webcrawler']
# Lines that no write may change.
KEPT = ['; notes of my own, kept by every write', '"Splash"="NO"', '"Extra"=dword:00000007']
TEMP = re.compile(r'^\.Tolvane\.reg\.tmp-[a-z0-9]{6}$')
KEPT_FILES = {'Tolvane.reg', 'Tolvane.reg.lock'}  # the lock file stays for good


def log(message):
    print(message, file=sys.stderr, flush=True)


def ms(seconds):
    return f'{seconds * 1000:.0f}'


def spread(values, unit=ms):
    """median (min to max) of a list of seconds."""
    if not values:
        return 'n/a'
    return f'{unit(statistics.median(values))} ({unit(min(values))} to {unit(max(values))})'


# ---- X input and maps, timed ------------------------------------------------

class MapEvent(ctypes.Structure):
    _fields_ = [('type', ctypes.c_int), ('serial', ctypes.c_ulong), ('send_event', ctypes.c_int),
                ('display', ctypes.c_void_p), ('event', ctypes.c_ulong), ('window', ctypes.c_ulong),
                ('override_redirect', ctypes.c_int)]


class XHand:
    """Clicks through XTEST and the moment a popup menu is mapped, read from the
    root window's events, without a program started in between."""
    MAP_NOTIFY = 19
    SUBSTRUCTURE_NOTIFY = 1 << 19

    def __init__(self, display):
        x11 = self.x11 = ctypes.CDLL(ctypes.util.find_library('X11'))
        xtst = self.xtst = ctypes.CDLL(ctypes.util.find_library('Xtst'))
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XDefaultRootWindow.restype = ctypes.c_ulong
        x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        for name in ('XFlush', 'XPending', 'XConnectionNumber', 'XCloseDisplay'):
            getattr(x11, name).argtypes = [ctypes.c_void_p]
        x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        x11.XGetGeometry.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_void_p] * 7
        xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                              ctypes.c_ulong]
        xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.dpy = x11.XOpenDisplay(display.encode())
        if not self.dpy:
            raise RuntimeError(f'cannot open display {display}')
        self.root = x11.XDefaultRootWindow(self.dpy)
        x11.XSelectInput(self.dpy, self.root, self.SUBSTRUCTURE_NOTIFY)
        x11.XFlush(self.dpy)
        self.fd = x11.XConnectionNumber(self.dpy)

    def close(self):
        self.x11.XCloseDisplay(self.dpy)

    def drain(self):
        event = (ctypes.c_long * 24)()
        while self.x11.XPending(self.dpy):
            self.x11.XNextEvent(self.dpy, event)

    def click(self, x, y, button=1):
        """Moves there and clicks; returns the time right before the button goes down."""
        self.xtst.XTestFakeMotionEvent(self.dpy, -1, x, y, 0)
        self.x11.XFlush(self.dpy)
        time.sleep(0.02)
        t = time.monotonic()
        self.xtst.XTestFakeButtonEvent(self.dpy, button, 1, 0)
        self.xtst.XTestFakeButtonEvent(self.dpy, button, 0, 0)
        self.x11.XFlush(self.dpy)
        return t

    def height(self, window):
        root, x, y = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_int()
        w, h, border, depth = ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint()
        ok = self.x11.XGetGeometry(self.dpy, window, *(ctypes.byref(v) for v in (root, x, y, w, h, border, depth)))
        return h.value if ok else 0

    def wait_popup(self, timeout, min_height=100):
        """The time a popup menu (an override-redirect window on the root, taller than min_height) is mapped."""
        deadline = time.monotonic() + timeout
        event = (ctypes.c_long * 24)()
        while True:
            while self.x11.XPending(self.dpy):
                self.x11.XNextEvent(self.dpy, event)
                t = time.monotonic()
                m = MapEvent.from_buffer(event)
                if m.type == self.MAP_NOTIFY and m.override_redirect and self.height(m.window) > min_height:
                    return t
            left = deadline - time.monotonic()
            if left <= 0:
                return None
            select.select([self.fd], [], [], left)


def new_desktop(a11y=False):
    desk = desktop.Desktop(tray='trayer', a11y=a11y)
    desk.env['HOME'] = desk.tmp
    return desk


def icon_centre(desk):
    icon = wait_for(desk.tray_icon, 20, 'the docked tray icon')
    return icon['x'] + icon['w'] // 2, icon['y'] + icon['h'] // 2


def menu_open_time(desk, hand, timeout=10.0):
    """Right click on the icon until the menu is mapped, in seconds (None: not within timeout); closes it again."""
    x, y = icon_centre(desk)
    hand.drain()
    t = hand.click(x, y, 3)
    mapped = hand.wait_popup(timeout)
    desk.x('xdotool', 'key', 'Escape', check=False)
    wait_for(lambda: not [p for p in desk.popups() if p['h'] > 100], 10, 'the menu to close')
    return None if mapped is None else mapped - t


def copies_on(display, binary):
    """Processes of the program on that display, by their executable and environment."""
    real, found = os.path.realpath(binary), []
    for pid in filter(str.isdigit, os.listdir('/proc')):
        try:
            if os.readlink(f'/proc/{pid}/exe') != real:
                continue
            with open(f'/proc/{pid}/environ', 'rb') as f:
                if f'DISPLAY={display}'.encode() in f.read().split(b'\0'):
                    found.append(int(pid))
        except OSError:
            pass
    return found


def timed_start(desk, *args, env_changes=None, timeout=30):
    """A later start: (exit status, seconds until it ended, its stderr)."""
    t = time.monotonic()
    proc = desk.launch(*args, stderr=subprocess.PIPE, env_changes=env_changes)
    try:
        _, err = proc.communicate(timeout=timeout)
    except subprocess.TimeoutExpired:
        proc.kill()
        _, err = proc.communicate()
        return None, time.monotonic() - t, err.decode(errors='replace')
    return proc.returncode, time.monotonic() - t, err.decode(errors='replace')


# ---- 1. Kills while Apply writes ---------------------------------------------

def registry_text(paths, flags):
    lines = ['REGEDIT4', '', r'[HKEY_CURRENT_USER\Software\Kestrun\Tolvane]', KEPT[0]]
    lines += [f'"{n}"="{paths[n]}"' for n in PATHS] + [f'"{n}"="{flags[n]}"' for n in ENGINES] + KEPT[1:]
    return '\n'.join(lines) + '\n'


# What the dialog loads at start (Lycos chosen), what it holds once Yahoo is
# clicked, and the file put in place before Apply, whose every value differs
# from the dialog's, so that Apply replaces the file twelve times.
LOADED_PATHS = {n: f'/opt/applied/{n.lower()}' for n in PATHS}
LOADED_FLAGS = {n: 'YES' if n == 'Lycos' else 'NO' for n in ENGINES}
APPLIED = {**LOADED_PATHS, **{n: 'YES' if n == 'Yahoo' else 'NO' for n in ENGINES}}
BEFORE = {**{n: f'/opt/before/{n.lower()}' for n in PATHS}, **{n: 'NO' if n == 'Yahoo' else 'YES' for n in ENGINES}}


def judge_file(data):
    """How many values Apply had written when the file was read, or why the file is not whole."""
    if not data.endswith(b'\n'):
        return None, 'does not end with a line end'
    lines = data.decode('latin-1').split('\n')[:-1]
    if lines[:3] != ['REGEDIT4', '', r'[HKEY_CURRENT_USER\Software\Kestrun\Tolvane]']:
        return None, 'header changed'
    for kept in KEPT:
        if lines.count(kept) != 1:
            return None, f'lost {kept!r}'
    new = []
    for name in PATHS + ENGINES:
        found = [m.group(1) for m in (re.fullmatch(rf'"{name}"="([^"]*)"', line) for line in lines) if m]
        if len(found) != 1 or found[0] not in (BEFORE[name], APPLIED[name]):
            return None, f'{name}: {found}'
        new.append(found[0] == APPLIED[name])
    if len(lines) != 3 + len(KEPT) + len(new):
        return None, f'{len(lines)} lines'
    count = sum(new)
    # Apply writes one value after the other, each write landing whole: what is new is a head of that order.
    if new != [True] * count + [False] * (len(new) - count):
        return None, f'values new out of order: {new}'
    return count, None


class ApplyRig:
    """One program per kill: started, its settings dialog opened from the tray
    menu, the file replaced under it, an engine clicked; then Apply."""

    def __init__(self, desk, hand):
        self.desk, self.hand = desk, hand
        self.folder = os.path.join(desk.env['XDG_CONFIG_HOME'], 'Kestrun')
        self.file = os.path.join(self.folder, 'Tolvane.reg')
        self.apply_at = self.engine_at = None

    def put(self, text):
        os.makedirs(self.folder, exist_ok=True)
        temp = os.path.join(self.folder, 'put.tmp')
        with open(temp, 'w', encoding='latin-1') as f:
            f.write(text)
        os.replace(temp, self.file)

    def read(self):
        with open(self.file, 'rb') as f:
            return f.read()

    def ready(self):
        """A program with its dialog loaded from the file and a change made, Apply enabled: its process."""
        self.put(registry_text(LOADED_PATHS, LOADED_FLAGS))
        program = self.desk.start('-ns')
        wait_for(self.desk.tray_icon, 30, 'the tray icon')
        self.desk.open_tray_menu()
        self.desk.key('t')  # "Se&ttings"
        wait_for(lambda: self.desk.viewable(SETTINGS_TITLE), 20, 'the settings dialog')
        if self.apply_at is None:  # the dialog opens centred, at the same place every time
            apply = self.desk.control(SETTINGS_TITLE, APPLY)
            engine = self.desk.control(SETTINGS_TITLE, YAHOO)
            self.apply_at, self.engine_at = (apply['cx'], apply['cy']), (engine['cx'], engine['cy'])
        self.put(registry_text({n: BEFORE[n] for n in PATHS}, {n: BEFORE[n] for n in ENGINES}))
        self.hand.click(*self.engine_at)
        wait_for(lambda: self.desk.control(SETTINGS_TITLE, APPLY)['enabled'], 10, 'Apply to be enabled')
        return program

    def apply(self):
        return self.hand.click(*self.apply_at)

    def stray(self):
        names = set(os.listdir(self.folder)) - KEPT_FILES
        return sorted(n for n in names if TEMP.match(n)), sorted(n for n in names if not TEMP.match(n))


def calibrate(rig, runs=3):
    """Click on Apply until the file first changes and until it holds every new value, in seconds."""
    first, done = [], []
    for _ in range(runs):
        program = rig.ready()
        before = os.stat(rig.file).st_ino
        t = rig.apply()
        changed = None
        deadline = t + 10
        while time.monotonic() < deadline:
            try:
                ino = os.stat(rig.file).st_ino
                if changed is None and ino != before:
                    changed = time.monotonic()
                if changed is not None and judge_file(rig.read())[0] == 12:
                    done.append(time.monotonic() - t)
                    first.append(changed - t)
                    break
            except FileNotFoundError:
                pass
        program.kill()
        program.wait()
        rig.desk.program = None
    if not done:
        raise RuntimeError('Apply never wrote the file')
    return statistics.median(first), statistics.median(done)


def figure_kills(opts, results):
    desk = new_desktop(a11y=True)
    hand = XHand(desk.display)
    try:
        rig = ApplyRig(desk, hand)
        first, done = calibrate(rig)
        window = done * 1.3
        log(f'1: Apply changes the file {ms(first)} ms after the click and is done after {ms(done)} ms; '
            f'kills at random in 0 to {window * 1000:.1f} ms')
        rng = random.Random(opts.seed)
        outcome = collections.Counter()
        torn, temps_left, strays, late_temps = [], 0, [], 0
        previous_temps = []
        for i in range(opts.kills):
            program = rig.ready()
            delay = rng.uniform(0, window)
            t = rig.apply()
            time.sleep(max(0.0, t + delay - time.monotonic()))
            program.kill()
            program.wait()
            desk.program = None
            try:
                count, why = judge_file(rig.read())
            except FileNotFoundError:
                count, why = None, 'the file is gone'
            if why:
                torn.append((i, delay, why))
                log(f'1: kill {i} after {delay * 1000:.1f} ms: the file is not whole: {why}')
            else:
                outcome[count] += 1
            temps, other = rig.stray()
            temps_left += bool(temps)
            if other:
                strays.append((i, other))
            # Temporary files of an earlier kill are gone once a later Apply has taken the lock.
            if count and set(previous_temps) & set(temps):
                late_temps += 1
            previous_temps = temps
            if (i + 1) % 25 == 0:
                log(f'1: {i + 1} kills')
        # A last Apply that runs to its end leaves no temporary file behind.
        program = rig.ready()
        rig.apply()
        wait_for(lambda: judge_file(rig.read())[0] == 12, 10, 'the last Apply')
        time.sleep(0.5)
        final_temps, final_other = rig.stray()
        program.kill()
        program.wait()
        desk.program = None
    finally:
        hand.close()
        desk.close()
    whole = opts.kills - len(torn)
    mid = sum(n for c, n in outcome.items() if 0 < c < 12)
    results.append(('1', f'SIGKILL at a random moment of Apply (0 to {window * 1000:.1f} ms after the click; '
                         f'Apply lands its 12 writes {ms(first)} to {ms(done)} ms after it)',
                    f'{opts.kills} kills: {whole} whole (old or new value for every one of the 12, kept lines kept, '
                    f'new values in write order), {len(torn)} torn'))
    results.append(('1', 'values new when killed (kills: before any write / mid-Apply / after all 12)',
                    f'{outcome[0]} / {mid} / {outcome[12]}; by count: '
                    + ', '.join(f'{c}:{outcome[c]}' for c in sorted(outcome))))
    results.append(('1', 'files beside Tolvane.reg and its lock after a kill',
                    f'a temporary file in {temps_left} of {opts.kills} (killed between its creation and its '
                    f'rename); other files {len(strays)}; an earlier kill\'s temporary file still there after the '
                    f'next writes {late_temps}; after a completed Apply: {len(final_temps) + len(final_other)}'))
    return not torn and not strays and not late_temps and not final_temps and not final_other


# ---- 2. A stopped copy -------------------------------------------------------

def figure_hung(opts, results):
    desk = new_desktop()
    try:
        program = desk.start('-ns')
        wait_for(desk.tray_icon, 30, 'the tray icon')
        wait_for(desk.instance_sockets, 10, 'the hand-over socket')
        program.send_signal(signal.SIGSTOP)
        alone, statuses, said = [], collections.Counter(), 0
        for _ in range(opts.hung_runs):
            rc, took, err = timed_start(desk, '-ns')
            alone.append(took)
            statuses[rc] += 1
            said += 'does not answer' in err
        t = time.monotonic()
        burst = [desk.launch('-ns', stderr=subprocess.DEVNULL) for _ in range(6)]
        burst_rc = []
        for proc in burst:
            try:
                burst_rc.append(proc.wait(timeout=30))
            except subprocess.TimeoutExpired:
                proc.kill()
                burst_rc.append(proc.wait())
        burst_took = time.monotonic() - t
        program.send_signal(signal.SIGCONT)
        rc_after, took_after, _ = timed_start(desk, '-ns')
    finally:
        desk.close()
    results.append(('2', f'a later start while the running copy is stopped (SIGSTOP), {opts.hung_runs} one '
                         'after the other: seconds until it gives up',
                    f'{spread(alone, lambda s: f"{s:.2f}")}; exit status {dict(statuses)}; '
                    f'"does not answer" said {said} times'))
    results.append(('2', 'six later starts at once against the stopped copy: until the last has ended',
                    f'{burst_took:.2f} s; exit status {dict(collections.Counter(burst_rc))}'))
    results.append(('2', 'after SIGCONT, a later start', f'exit status {rc_after} after {ms(took_after)} ms'))
    return (max(alone) < 6.0 and statuses == {1: opts.hung_runs} and said == opts.hung_runs
            and burst_took < 6.0 and rc_after == 0)


# ---- 3. Silent clients -------------------------------------------------------

def flood(name, total, hold):
    """Connects to the abstract socket `name` `total` times and says nothing;
    keeps the newest `hold` connections open. Prints its progress."""
    address = '\0' + name
    held = collections.deque()
    made = full = 0
    start = last = time.monotonic()
    while made < total:
        s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM | socket.SOCK_NONBLOCK)
        try:
            s.connect(address)
        except OSError as e:
            s.close()
            if e.errno not in (errno.EAGAIN, errno.EINPROGRESS):
                raise
            full += 1  # the queue is full: the running copy has not accepted yet
            time.sleep(0.0002)
            continue
        made += 1
        held.append(s)
        if len(held) > hold:
            held.popleft().close()
        if time.monotonic() - last > 1.0:
            last = time.monotonic()
            print(f'progress {made} {full}', flush=True)
    print(f'done {made} {full} {time.monotonic() - start:.2f}', flush=True)
    sys.stdin.readline()  # holds the newest connections until told


class Flood:
    def __init__(self, desk, total, hold):
        self.proc = subprocess.Popen([sys.executable, __file__, '--flood', desktop.instance_name(desk.display),
                                      str(total), str(hold)], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        self.done = None
        self.unread = b''

    def running(self):
        """False once every connection is made."""
        # Read from the descriptor itself: a file object's buffer could hold the last line where select cannot see it.
        out = self.proc.stdout.fileno()
        while self.done is None and select.select([out], [], [], 0)[0]:
            chunk = os.read(out, 4096)
            if not chunk:
                raise RuntimeError(f'the flood ended with {self.proc.wait()}')
            self.unread += chunk
            *lines, self.unread = self.unread.split(b'\n')
            for line in lines:
                if line.startswith(b'done'):
                    _, made, full, took = line.split()
                    self.done = (int(made), int(full), float(took))
        return self.done is None

    def close(self):
        if self.proc.poll() is None:
            self.proc.kill()
        self.proc.wait()
        self.proc.stdin.close()
        self.proc.stdout.close()


def flooded_round(desk, hand, opts, ending):
    """One program flooded with silent connections; menu and hand-over times
    before, during and after; then ended by `ending` ('exit' or 'term')."""
    program = desk.start('-ns')
    wait_for(desk.tray_icon, 30, 'the tray icon')
    time.sleep(1.0)
    quiet_menu = [menu_open_time(desk, hand) for _ in range(3)]
    quiet_start = [timed_start(desk, '-ns')[:2] for _ in range(2)]
    flood_ = Flood(desk, opts.silent, opts.hold)
    try:
        busy_menu, busy_start = [], []
        while flood_.running():
            busy_menu.append(menu_open_time(desk, hand))
            if flood_.running():
                busy_start.append(timed_start(desk, '-ns')[:2])
        made, full, took = flood_.done
        after_menu = [menu_open_time(desk, hand) for _ in range(3)]
        alive = program.poll() is None
        t = time.monotonic()
        if ending == 'exit':
            desk.menu_command(['x'], 'E&xit')
        else:
            program.send_signal(signal.SIGTERM)
            t = time.monotonic()
        try:
            rc = program.wait(timeout=10)
        except subprocess.TimeoutExpired:
            rc = None
        ended = time.monotonic() - t
    finally:
        flood_.close()
        desk.program = None if program.poll() is not None else program
    return dict(quiet_menu=quiet_menu, quiet_start=quiet_start, busy_menu=busy_menu, busy_start=busy_start,
                after_menu=after_menu, made=made, full=full, took=took, alive=alive, rc=rc, ended=ended,
                socket_gone=not desk.instance_sockets())


def figure_silent(opts, results):
    desk = new_desktop()
    hand = XHand(desk.display)
    ok = True
    try:
        for ending in ('exit', 'term'):
            r = flooded_round(desk, hand, opts, ending)

            def menus(values):
                missed = sum(v is None for v in values)
                return spread([v for v in values if v is not None]) + (f', {missed} never opened' if missed else '')

            def starts(values):
                codes = dict(collections.Counter(rc for rc, _ in values))
                failed = [ms(s) for rc, s in values if rc != 0]
                return (f'{spread([s for _, s in values])} ms, exit status {codes}'
                        + (f' (not handed over after {", ".join(failed)} ms)' if failed else ''))

            results.append(('3', f'{r["made"]} silent connections in {r["took"]:.1f} s (keeping the newest '
                                 f'{opts.hold} open; the queue full {r["full"]} times), ended by '
                                 f'{"E&xit" if ending == "exit" else "SIGTERM"}: tray menu, click until mapped (ms)',
                            f'before {menus(r["quiet_menu"])}; during {menus(r["busy_menu"])} '
                            f'({len(r["busy_menu"])} opened); after {menus(r["after_menu"])}'))
            results.append(('3', '    a later start -ns: until it ended',
                            f'before {starts(r["quiet_start"])}; during {starts(r["busy_start"])}'))
            results.append(('3', '    the end', f'{"running" if r["alive"] else "ended"} after the flood; exit '
                                                f'status {r["rc"]} {ms(r["ended"])} ms after '
                                                f'{"the right click that opened the menu" if ending == "exit" else "the signal"}; socket '
                                                f'{"gone" if r["socket_gone"] else "still there"}'))
            every_menu = r['quiet_menu'] + r['busy_menu'] + r['after_menu']
            every_start = r['quiet_start'] + r['busy_start']
            ok = (ok and r['alive'] and r['rc'] == 0 and r['socket_gone'] and None not in every_menu
                  and all(rc == 0 for rc, _ in every_start))
    finally:
        hand.close()
        desk.close()
    return ok


# ---- 4. Later starts from other environments ---------------------------------

def figure_environments(opts, results):
    desk = new_desktop()
    ok = True
    try:
        other = tempfile.mkdtemp(dir=desk.tmp)
        link = os.path.join(desk.tmp, 'runtime-link')
        os.symlink(desk.tmp, link)
        runtime = desk.env['XDG_RUNTIME_DIR']
        cases = [('XDG_RUNTIME_DIR set', {}, 'without XDG_RUNTIME_DIR', {'XDG_RUNTIME_DIR': None}),
                 ('XDG_RUNTIME_DIR set', {}, 'without it, another TMPDIR', {'XDG_RUNTIME_DIR': None, 'TMPDIR': other}),
                 ('XDG_RUNTIME_DIR set', {}, 'another XDG_RUNTIME_DIR', {'XDG_RUNTIME_DIR': other}),
                 ('XDG_RUNTIME_DIR set', {}, 'XDG_RUNTIME_DIR through a symbolic link', {'XDG_RUNTIME_DIR': link}),
                 ('without XDG_RUNTIME_DIR', {'XDG_RUNTIME_DIR': None}, 'XDG_RUNTIME_DIR set',
                  {'XDG_RUNTIME_DIR': runtime})]
        for first_name, first_env, later_name, later_env in cases:
            program = desk.launch('-ns', env_changes=first_env)
            desk.program = program
            wait_for(desk.tray_icon, 30, 'the tray icon')
            one = 0
            for _ in range(opts.env_runs):
                rc, _, _ = timed_start(desk, '-ns', env_changes=later_env)
                time.sleep(0.2)
                one += (rc == 0 and program.poll() is None and copies_on(desk.display, desktop.ARGS.binary)
                        == [program.pid] and len(desk.instance_sockets()) == 1 and desk.docked_icons() == 1)
            results.append(('4', f'first started {first_name}, later {later_name}',
                            f'one copy after {one} of {opts.env_runs} later starts'))
            ok = ok and one == opts.env_runs
            program.kill()
            program.wait()
            wait_for(lambda: not desk.tray_icon(), 20, 'the killed copy\'s icon to go')
        # All at once, each from another environment: one stays, the others hand over to it.
        envs = [{}, {'XDG_RUNTIME_DIR': None}, {'XDG_RUNTIME_DIR': None, 'TMPDIR': other},
                {'XDG_RUNTIME_DIR': link}]
        one = 0
        for _ in range(opts.env_runs):
            starts = [desk.launch('-ns', env_changes=e) for e in envs]
            try:
                wait_for(lambda: sum(p.poll() is not None for p in starts) >= len(starts) - 1, 20,
                         'all but one start to end')
                wait_for(desk.tray_icon, 30, 'the tray icon')
                time.sleep(0.5)
                running = [p for p in starts if p.poll() is None]
                one += (len(running) == 1 and all(p.returncode == 0 for p in starts if p.poll() is not None)
                        and copies_on(desk.display, desktop.ARGS.binary) == [running[0].pid]
                        and desk.docked_icons() == 1)
            except AssertionError as e:
                log(f'4: {e}')
            for p in starts:
                if p.poll() is None:
                    p.kill()
                p.wait()
            wait_for(lambda: not desk.tray_icon(), 20, 'the icon to go')
        results.append(('4', f'{len(envs)} starts at the same moment, each from another of those environments',
                        f'one copy in {one} of {opts.env_runs} rounds'))
        ok = ok and one == opts.env_runs
    finally:
        desk.close()
    return ok


# ---- Running -----------------------------------------------------------------

FIGURES = {1: figure_kills, 2: figure_hung, 3: figure_silent, 4: figure_environments}


def default_binary():
    for candidate in (REPO / 'build' / 'tolvane', REPO.parent / 'build' / 'tolvane'):
        if candidate.is_file():
            return str(candidate)
    return str(REPO / 'build' / 'tolvane')


def main():
    if len(sys.argv) == 5 and sys.argv[1] == '--flood':
        flood(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]))
        return 0
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('--binary', default=default_binary(), help='the tolvane to measure')
    parser.add_argument('--figures', default='1,2,3,4', help='the figures to measure, by number')
    parser.add_argument('--kills', type=int, default=200, help='kills during Apply (1)')
    parser.add_argument('--seed', type=int, default=1, help='seed of the kills\' random moments (1)')
    parser.add_argument('--hung-runs', type=int, default=10, help='later starts against the stopped copy (2)')
    parser.add_argument('--silent', type=int, default=55000, help='silent connections per flood (3)')
    parser.add_argument('--hold', type=int, default=5000, help='of those, how many are kept open at a time (3)')
    parser.add_argument('--env-runs', type=int, default=10, help='later starts from each environment (4)')
    opts = parser.parse_args()
    if not os.access(opts.binary, os.X_OK):
        log(f'no program at {opts.binary}; build it or pass --binary')
        return 2
    tools = tempfile.mkdtemp(prefix='tolvane-faults-')
    try:
        # A copy, so that a rebuild of the shared build folder meanwhile does not pull the program away under us.
        binary = os.path.join(tools, 'tolvane')
        shutil.copy2(opts.binary, binary)
        desktop.ARGS = argparse.Namespace(binary=binary, tools=tools)
        results, status = [], 0
        for number in sorted(int(n) for n in opts.figures.split(',')):
            log(f'figure {number}')
            started = time.monotonic()
            try:
                if not FIGURES[number](opts, results):
                    status = 1
            except RuntimeError as e:  # the desktop did not come up
                log(f'{number}: set-up failed: {e}')
                return 2
            except AssertionError as e:
                log(f'{number}: not measured: {e}')
                results.append((str(number), 'not measured', str(e)))
                status = 1
            log(f'figure {number} took {time.monotonic() - started:.0f} s')
        print(f'tolvane: {opts.binary} of {time.ctime(os.stat(binary).st_mtime)}')
    finally:
        shutil.rmtree(tools, ignore_errors=True)
    print('| # | figure | result |\n|---|--------|--------|')
    for number, what, result in results:
        print(f'| {number} | {what} | {result} |')
    return status


if __name__ == '__main__':
    sys.exit(main())
