"""The Windows figures of bench/run (12 to 14): tolvane.exe beside a minimal
Win32 program (baseline/tray_win32.c), both built in the same run by the
project's Windows build and run under wine on the bench's own display and
tray. See bench/README.md."""

import fcntl
import re
import shutil
import struct
import subprocess
import sys
import time
from pathlib import Path

FIGURES = (12, 13, 14, 16)
WINE_FIGURES = (12, 13, 16)  # the ones that run the programs
# Each way the program may be started for figure 16: its arguments and the
# setting written before it starts.
IDLE_WAYS = (("plain", [], None), ("-ns", ["-ns"], None), ("Splash YES", [], "Splash"),
             ("AutoDock YES, -ns", ["-ns"], "AutoDock"))
SETTINGS_KEY = r"HKCU\Software\Kestrun\Tolvane"
COMPILER = "x86_64-w64-mingw32-g++-posix"  # the one cmake/mingw-w64-x86_64.cmake names
WAIT_S = 30  # longest wait for an icon to dock under wine
# With no window manager on the bench's display, wine's X11 driver waits up to
# 2 s for each window it hides to be confirmed withdrawn, polling the display
# meanwhile; the about box and then the application's window are hidden in
# turn after start, so a program is not idle until those waits are over.
QUIET_S = 3.0  # no wake-up for this long (longer than one such wait): the start is over
SETTLE_LIMIT_S = 15.0  # a program that never goes quiet is measured after this


class Unavailable(Exception):
    """The Windows figures cannot be measured here; the Linux ones still can."""


def log(message):
    print(message, file=sys.stderr, flush=True)


# ---- Building ---------------------------------------------------------------

def find_build_dir(requested, repo):
    """The Windows build folder: the one asked for, else the preset's
    (build-windows in this work tree), configured when it is not yet."""
    if requested:
        build_dir = Path(requested).resolve()
        if not (build_dir / "CMakeCache.txt").is_file():
            raise Unavailable(f"{build_dir} is not a configured build folder")
        return build_dir
    build_dir = repo / "build-windows"
    if not (build_dir / "CMakeCache.txt").is_file():
        if not shutil.which(COMPILER):
            raise Unavailable(f"no Windows toolchain ({COMPILER}; Debian: mingw-w64)")
        log(f"configuring {build_dir} (cmake --preset windows)")
        result = subprocess.run(["cmake", "--preset", "windows"], cwd=repo, stdout=subprocess.PIPE,
                                stderr=subprocess.STDOUT, text=True)
        if result.returncode != 0:
            log("\n".join(result.stdout.splitlines()[-20:]))
            raise Unavailable(f"could not configure {build_dir}")
    return build_dir


def cache_value(build_dir, name):
    for line in (build_dir / "CMakeCache.txt").read_text().splitlines():
        if line.startswith(name + ":"):
            return line.split("=", 1)[1]
    return None


class Programs:
    """Copies of tolvane.exe and of the baselines, as built and stripped as
    shipped (the package strips tolvane.exe with --strip-all), each under its
    own name in a folder of its own, so that the stripped copy runs as
    tolvane.exe too. "baseline cc6" is the baseline with the manifest that
    asks for common controls 6, as tolvane.exe's does."""

    def __init__(self, build_dir, work):
        log(f"building tolvane.exe and the Win32 baseline in {build_dir}")
        result = subprocess.run(["cmake", "--build", str(build_dir), "-j2", "--target", "tolvane",
                                 "bench_windows_programs"], stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                text=True)
        if result.returncode != 0:
            log("\n".join(result.stdout.splitlines()[-30:]))
            raise Unavailable(f"could not build tolvane.exe in {build_dir}")
        strip = cache_value(build_dir, "CMAKE_STRIP") or "x86_64-w64-mingw32-strip"
        self.built, self.shipped = {}, {}
        for name, source in (("tolvane", build_dir / "tolvane.exe"),
                             ("baseline", build_dir / "bench/bin/tray_win32.exe"),
                             ("baseline cc6", build_dir / "bench/bin/tray_win32_cc6.exe")):
            for kind, found in (("built", self.built), ("shipped", self.shipped)):
                folder = work / "windows" / kind / name.replace(" ", "-")
                folder.mkdir(parents=True)
                found[name] = folder / source.name
                shutil.copy2(source, found[name])
            subprocess.run([strip, "--strip-all", str(self.shipped[name])], check=True)
        self.build_dir = build_dir

    def sizes_kib(self):
        """The programs' sizes, as built and as shipped, in KiB."""
        return {kind: {name: path.stat().st_size / 1024 for name, path in found.items()}
                for kind, found in (("built", self.built), ("shipped", self.shipped))}


# ---- Wine -------------------------------------------------------------------

class WineDesk:
    """Wine on the bench's display: a prefix of its own, kept from run to run
    under the Windows build folder (a new one takes 7 to 26 s and 700 MB; the
    tests' prefix beside it is not shared, since a tolvane.exe the tests run
    there would take over ours), locked for the run; a persistent wineserver
    and a resident console program, so that the server and wine's desktop
    process (explorer.exe, which owns the tray icons' X windows) stay up
    between the programs: each start measures the program, not wine's own
    start."""

    def __init__(self, session, build_dir):
        for tool in ("wine", "wineserver", "wineboot"):
            if not shutil.which(tool):
                raise Unavailable(f"no {tool} (Debian: wine, wine64)")
        self.session = session
        self.prefix = build_dir / "wineprefix-bench"
        self.lock = open(f"{self.prefix}.lock", "w")
        try:
            fcntl.flock(self.lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
        except BlockingIOError:
            self.lock.close()
            raise Unavailable(f"{self.prefix} is in use by another bench run")
        self.env = dict(session.env, WINEPREFIX=str(self.prefix), WINEDEBUG="-all",
                        WINEDLLOVERRIDES="mscoree,mshtml=", WINEARCH="win64")
        self.holder = None
        try:
            # A server left from an earlier run would hold its desktop on another display.
            self.run(["wineserver", "-k"])
            if not (self.prefix / "system.reg").is_file():
                log(f"making the wine prefix {self.prefix} (once)")
                self.run(["wineboot", "--init"], timeout=300)
                self.run(["wineserver", "-w"], timeout=300)
            self.run(["wineserver", "-p"])
            # The defaults: nothing of an earlier run's settings.
            self.run(["wine", "reg", "delete", SETTINGS_KEY, "/f"])
            self.holder = subprocess.Popen(["wine", "cmd"], env=self.env, stdin=subprocess.PIPE,
                                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        except (OSError, subprocess.SubprocessError) as e:
            self.close()
            raise Unavailable(f"wine did not come up: {e}")

    def run(self, cmd, timeout=60):
        return subprocess.run(cmd, env=self.env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL, timeout=timeout).returncode

    def start(self, exe, *args):
        proc = subprocess.Popen(["wine", str(exe), *args], env=self.env, cwd=exe.parent, stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.session.procs.append(proc)
        return proc

    def close(self):
        if self.holder:
            self.holder.stdin.close()  # cmd reads its end and leaves
            try:
                self.holder.wait(10)
            except subprocess.TimeoutExpired:
                self.holder.kill()
                self.holder.wait()
        try:
            self.run(["wineserver", "-k"])  # this prefix's server, and whatever still runs in it
        except subprocess.TimeoutExpired:
            pass
        self.lock.close()


def image_range(exe):
    """Where a 64-bit exe asks to be loaded: ImageBase to ImageBase + SizeOfImage."""
    head = exe.read_bytes()[:4096]
    pe = struct.unpack_from("<I", head, 0x3C)[0]
    optional = pe + 24
    if head[pe:pe + 4] != b"PE\0\0" or struct.unpack_from("<H", head, optional)[0] != 0x20B:
        raise Unavailable(f"{exe} is not a 64-bit Windows program")
    base = struct.unpack_from("<Q", head, optional + 24)[0]
    return base, base + struct.unpack_from("<I", head, optional + 56)[0]


def private_kib(pid, exe):
    """Private_Clean + Private_Dirty of the process that runs `exe` (pages no
    other process maps), in all and outside the exe's own image. Wine reads
    an image whose sections are not aligned to pages in the file into memory
    of the process's own, where Windows maps it from the file and counts it
    shared; the second figure leaves out what wine did there. `wine` execs
    its loader, which runs the program in the same process and names it as
    the process's first argument: checked, so that a launcher that forked
    instead reads as not measured."""
    try:
        first = Path(f"/proc/{pid}/cmdline").read_bytes().split(b"\0")[0].decode(errors="replace")
        if not first.replace("\\", "/").endswith(exe.name):
            log(f"  process {pid} runs {first!r}, not {exe.name}")
            return None
        start, end = image_range(exe)
        total = in_image = 0
        inside = False
        for line in Path(f"/proc/{pid}/smaps").read_text().splitlines():
            span = re.match(r"([0-9a-f]+)-([0-9a-f]+) ", line)
            if span:
                inside = int(span[1], 16) < end and int(span[2], 16) > start
            elif line.startswith(("Private_Clean:", "Private_Dirty:")):
                kib = int(line.split()[1])
                total += kib
                in_image += kib if inside else 0
        return total, total - in_image
    except (FileNotFoundError, ProcessLookupError):
        return None


def docked_ms(desk, xwatch, exe, *args):
    """Starts `exe` under wine with xwatch listening for a tray icon to dock;
    ms until it docked (None if it did not) and the running process."""
    watch = subprocess.Popen([str(xwatch), "docked", str(WAIT_S)], env=desk.env, stdout=subprocess.PIPE, text=True)
    if watch.stdout.readline().strip() != "ready":
        watch.wait()
        raise Unavailable("xwatch could not listen to the display")
    t0 = time.monotonic_ns()
    proc = desk.start(exe, *args)
    fields = watch.stdout.readline().split()
    watch.wait()
    if watch.returncode != 0 or not fields:
        return None, proc
    return (int(fields[0]) - t0) / 1e6, proc


def wine_figures(desk, xwatch, programs, runs, settle_s, memory):
    """For each program (name -> exe): ms from start until its tray icon
    docked and, with `memory`, its private KiB `settle_s` seconds after.
    Runs interleaved, one unrecorded run of each first; each program is
    stopped before the next starts (tolvane.exe would hand over to a running
    copy)."""
    samples = {name: {"docked": [], "private": [], "outside": []} for name in programs}
    for i in range(runs + 1):
        for name, exe in programs.items():
            ms, proc = docked_ms(desk, xwatch, exe)
            try:
                if ms is None:
                    log(f"  {name}: the tray icon did not dock within {WAIT_S} s")
                    continue
                kib = None
                if memory:
                    time.sleep(settle_s)
                    kib = private_kib(proc.pid, exe)
                if i > 0:
                    samples[name]["docked"].append(ms)
                    if kib is not None:
                        samples[name]["private"].append(kib[0])
                        samples[name]["outside"].append(kib[1])
            finally:
                desk.session.stop(proc)
            time.sleep(0.3)
    return samples


def quiet_after(pid, wakeups):
    """Waits until the process has not woken for QUIET_S (at most
    SETTLE_LIMIT_S), so that what follows counts idle wake-ups, not the end of
    its start."""
    deadline = time.monotonic() + SETTLE_LIMIT_S
    last = wakeups(pid)
    while time.monotonic() < deadline:
        time.sleep(QUIET_S)
        now = wakeups(pid)
        if now == last:
            return
        last = now


def idle_wakeups(desk, xwatch, tolvane, baseline, runs, settle_s, cpu_s, wakeups):
    """Wake-ups per second (voluntary context switches of all the process's
    threads; `wakeups(pid)` counts them) over `cpu_s` idle seconds, from
    `settle_s` after the tray icon docked and once the start has gone quiet
    (quiet_after): tolvane.exe each way of IDLE_WAYS, the
    baseline as it is. wine's own server is left out: it is the same for
    every program."""
    samples = {label: [] for label, _, _ in IDLE_WAYS}
    samples["baseline"] = []
    ways = [(label, tolvane, args, setting) for label, args, setting in IDLE_WAYS]
    ways.append(("baseline", baseline, [], None))
    for _ in range(runs):
        for label, exe, args, setting in ways:
            if setting:
                desk.run(["wine", "reg", "add", SETTINGS_KEY, "/v", setting, "/d", "YES", "/f"])
            ms, proc = docked_ms(desk, xwatch, exe, *args)
            try:
                if ms is None:
                    log(f"  {label}: the tray icon did not dock within {WAIT_S} s")
                    continue
                time.sleep(settle_s)
                quiet_after(proc.pid, wakeups)
                before = wakeups(proc.pid)
                time.sleep(cpu_s)
                samples[label].append((wakeups(proc.pid) - before) / cpu_s)
            except FileNotFoundError:
                log(f"  {label}: the process ended while idle")
            finally:
                desk.session.stop(proc)
                if setting:
                    desk.run(["wine", "reg", "delete", SETTINGS_KEY, "/v", setting, "/f"])
            time.sleep(0.3)
    return samples


def measure(session, repo, build_dir, work, runs, settle_s, figures, cpu_s=10.0, wakeups=None):
    """The Windows figures asked for: {"sizes": ..., "built": samples,
    "shipped": samples}, and "missing" saying why 12 and 13 were not
    measured when wine cannot run here; raises Unavailable when nothing can
    be measured."""
    build_dir = find_build_dir(build_dir, repo)
    programs = Programs(build_dir, work)
    result = {"sizes": programs.sizes_kib(), "build_dir": build_dir}
    if not set(figures) & set(WINE_FIGURES):
        return result
    try:
        desk = WineDesk(session, build_dir)
    except Unavailable as e:
        result["missing"] = str(e)
        return result
    try:
        xwatch = work / "bin/xwatch"
        if 16 in figures and wakeups:
            log(f"16. under wine: idle wake-ups over {cpu_s:.0f} s ({runs} runs of each way of starting)")
            result["idle"] = idle_wakeups(desk, xwatch, programs.shipped["tolvane"], programs.shipped["baseline"],
                                          runs, settle_s, cpu_s, wakeups)
        if not set(figures) & {12, 13}:
            return result
        log(f"12./13. under wine: start until the tray icon docks"
            + (f", private memory {settle_s:.0f} s after" if 13 in figures else "")
            + f" ({runs} runs of each, as built and as shipped)")
        # The baseline with common controls 6 only as shipped: it is there to
        # split the shipped program's figures into the controls' and its own.
        runs_of = {f"{name} {kind}": found[name] for name in ("tolvane", "baseline")
                   for kind, found in (("built", programs.built), ("shipped", programs.shipped))}
        runs_of["baseline cc6 shipped"] = programs.shipped["baseline cc6"]
        samples = wine_figures(desk, xwatch, runs_of, runs, settle_s, 13 in figures)
    finally:
        desk.close()
    for kind in ("built", "shipped"):
        result[kind] = {name: samples[f"{name} {kind}"] for name in ("tolvane", "baseline")}
    result["shipped"]["baseline cc6"] = samples["baseline cc6 shipped"]
    return result


def add_rows(table, figures, measured):
    """The Windows figures' rows; not measured ones as n/a."""
    empty = {"docked": [], "private": [], "outside": []}
    within = lambda m, ratio: ratio is not None and ratio <= 1.1
    mib = lambda kib: [k / 1024 for k in kib]
    rows = [("built", "baseline", "as built", "<= 1.1x baseline", within),
            ("shipped", "baseline", "stripped, as shipped", "<= 1.1x baseline", within),
            ("shipped", "baseline cc6", "shipped, vs baseline + common controls 6", "(reference)", None)]
    for figure, key, label, digits, scale in ((12, "docked", "start -> tray icon docked", 1, lambda v: v),
                                              (13, "private", "settled private memory", 2, mib)):
        if figure not in figures:
            continue
        unit = "ms" if figure == 12 else "MiB"
        for kind, base, what, target, judge in rows:
            got = (measured or {}).get(kind, {})
            ours, theirs = got.get("tolvane", empty), got.get(base, empty)
            table.add(f"{figure} wine: {label}, {what} ({unit})", scale(ours[key]), scale(theirs[key]), digits,
                      target, judge, needs_base=True)
    if 13 in figures:
        # What Windows would count: the program's image is mapped from its
        # file there, and the manifest's common controls 6 are the program's
        # to load, so the baseline with the same manifest is the one to match.
        got = (measured or {}).get("shipped", {})
        for base, what, target, judge in (("baseline cc6", "vs baseline + common controls 6", "<= 1.1x baseline",
                                           within),
                                          ("baseline", "vs baseline", "(reference)", None)):
            table.add(f"13 wine: settled private memory outside the exe's image, shipped, {what} (MiB)",
                      mib(got.get("tolvane", empty)["outside"]), mib(got.get(base, empty)["outside"]), 2, target,
                      judge, needs_base=True)
    if 16 in figures:
        idle = (measured or {}).get("idle", {})
        for label, _, _ in IDLE_WAYS:
            table.add(f"16 wine: idle wake-ups, {label} (/s)", idle.get(label, []), idle.get("baseline", []), 1,
                      "0 /s", lambda m, ratio: m < 0.5)
    if 14 in figures:
        sizes = (measured or {}).get("sizes")
        for kind, what in (("built", "as built"), ("shipped", "stripped, as shipped")):
            ours = [sizes[kind]["tolvane"]] if sizes else []
            theirs = [sizes[kind]["baseline"]] if sizes else []
            table.add(f"14 tolvane.exe size, {what} (KiB)", ours, theirs, 0, "(reference)", None)
