#!/usr/bin/env python3
"""The layer check refuses each wrong-way include with its file and line, and
lets the right-way ones through: run on small trees made for each case."""
import pathlib
import subprocess
import sys
import tempfile

CHECK = pathlib.Path(__file__).resolve().parents[2] / "cmake" / "checklayers.cmake"

# (file under src/, line of it, fault expected or None)
CASES = [
    ("shell/x.cpp", '#include "platform/linux/singleinstance.h"', "layer program includes"),
    ("settings/x.cpp", '#include "platform/qt/qtbackend.h"', "layer program includes"),
    ("windows/x.cpp", '#include "platform/headless/headless.h"', "layer program includes"),
    ("platform/rtl/x.cpp", '#include "platform/win/cmdline.h"', "layer rtl includes"),
    ("platform/win/x.h", '#include "platform/vcl/forms.h"', "layer win includes"),
    ("platform/win/x.h", '#include "platform/linux/regfile.h"', "layer win includes"),
    ("platform/vcl/x.cpp", '#include "platform/services/services.h"', "layer vcl includes"),
    ("platform/vcl/x.cpp", '#include "shell/mainwindow.h"', "layer vcl includes"),
    ("platform/vcl/x.h", '#include "platform/win/shellapi.h"', "layer vcl includes"),
    ("platform/services/x.h", '#include "platform/rtl/types.h"', "layer services includes"),
    ("platform/headless/x.h", '#include "platform/qt/qtpeers.h"', "layer headless includes"),
    ("platform/linux/x.cpp", '#include "platform/qt/qtpeers.h"', "layer linux includes"),
    ("launch/x.cpp", "#include <unistd.h>", "layer program is portable and includes <unistd.h>"),
    ("platform/vcl/x.cpp", "#include <QWidget>", "layer vcl is portable and includes <QWidget>"),
    ("platform/rtl/x.cpp", "#  include <sys/stat.h>", "layer rtl is portable and includes <sys/stat.h>"),
    ("other/x.cpp", "int x;", "this file is in no layer"),
    # The right way round.
    ("shell/x.cpp", '#include "platform/services/services.h"', None),
    ("dock/x.cpp", '#include "forms/Dock.form.h"', None),
    ("windows/x.cpp", '#include "platform/win/winuser.h"', None),
    ("platform/linux/x.cpp", '#include "platform/vcl/forms.h"', None),
    ("platform/linux/x.cpp", "#include <sys/socket.h>", None),
    ("platform/qt/x.cpp", '#include "platform/linux/wmhints.h"', None),
    ("platform/qt/x.cpp", "#include <QWidget>", None),
    ("platform/headless/x.cpp", '#include "platform/services/services.h"', None),
    ("shell/main.cpp", '#include "platform/qt/qtbackend.h"', None),
    ("launch/x.cpp", "#include <string_view>", None),
]


def run_check(tree):
    return subprocess.run(
        ["cmake", f"-DSOURCE_DIR={tree}", f"-DSTAMP={tree}/stamp", "-P", str(CHECK)],
        capture_output=True, text=True)


def main():
    failures = []
    for path, line, fault in CASES:
        with tempfile.TemporaryDirectory() as tree:
            source = pathlib.Path(tree, "src", path)
            source.parent.mkdir(parents=True)
            source.write_text("// a file\n" + line + "\n")
            result = run_check(tree)
            said = result.stdout + result.stderr
            if fault is None:
                if result.returncode != 0:
                    failures.append(f"{path}: {line!r} refused:\n{said}")
                continue
            where = f"src/{path}:{1 if fault.startswith('this file') else 2}: error: "
            if result.returncode == 0 or where + fault not in said:
                failures.append(f"{path}: {line!r} not refused as {where + fault!r}:\n{said}")
    for failure in failures:
        print(failure)
    print(f"{len(CASES) - len(failures)} of {len(CASES)} cases as expected")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
