#!/usr/bin/env python3
"""The layer check refuses each wrong-way include with its file and line, and
lets the right-way ones through: run on small trees made for each case."""
import pathlib
import re
import subprocess
import sys
import tempfile

CHECK = pathlib.Path(__file__).resolve().parents[2] / "cmake" / "checklayers.cmake"

# (file under src/, its lines after the first, fault expected or None, and the
# fault's line when not the second)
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
    ("platform/headless/x.cpp", '#include "platform/winmodel/shellservices.h"', "layer headless includes"),
    ("platform/winmodel/x.cpp", '#include "platform/linux/names.h"', "layer winmodel includes"),
    ("launch/x.cpp", "#include <unistd.h>", "layer program is portable and includes <unistd.h>"),
    ("platform/vcl/x.cpp", "#include <QWidget>", "layer vcl is portable and includes <QWidget>"),
    ("platform/rtl/x.cpp", "#  include <sys/stat.h>", "layer rtl is portable and includes <sys/stat.h>"),
    ("other/x.cpp", "int x;", "this file is in no layer"),
    # Named from the including file's folder rather than from src/.
    ("launch/x.cpp", '#include "../platform/linux/singleinstance.h"',
     'layer program includes "../platform/linux/singleinstance.h" of layer linux'),
    ("launch/x.cpp", '#include "unistd.h"', 'layer program is portable and includes "unistd.h", which is no file'),
    ("platform/vcl/x.cpp", '#include "../../../outside.h"', 'layer vcl is portable and includes "../../../outside.h"'),
    # The right way round.
    ("shell/x.cpp", '#include "platform/services/services.h"', None),
    ("dock/x.cpp", '#include "forms/Dock.form.h"', None),
    ("windows/x.cpp", '#include "platform/win/winuser.h"', None),
    ("platform/linux/x.cpp", '#include "platform/vcl/forms.h"', None),
    # Both platforms' services make the shell's requests through the same base.
    ("platform/linux/x.cpp", '#include "platform/winmodel/shellservices.h"', None),
    ("platform/windows/x.cpp", '#include "platform/winmodel/shellservices.h"', None),
    ("platform/linux/x.cpp", "#include <sys/socket.h>", None),
    ("platform/qt/x.cpp", '#include "platform/linux/wmhints.h"', None),
    ("platform/qt/x.cpp", "#include <QWidget>", None),
    ("platform/headless/x.cpp", '#include "platform/services/services.h"', None),
    ("shell/main.cpp", '#include "platform/qt/qtbackend.h"', None),
    ("launch/x.cpp", "#include <string_view>", None),
    ("platform/linux/x.cpp", '#include "sys/socket.h"', None),
    # Windows' headers last: their macros would break the model's names.
    ("platform/windows/x.cpp", '#include <windows.h>\n#include "platform/win/registry.h"',
     'includes "platform/win/registry.h" after Windows\' <windows.h>', 3),
    ("platform/win32/x.cpp", '#include "platform/windows/winapi.h"\n#include "platform/vcl/forms.h"',
     'includes "platform/vcl/forms.h" after Windows\' "platform/windows/winapi.h"', 3),
    ("shell/winmain.cpp", '#include <windows.h>\n#include "shell/program.h"', 'includes "shell/program.h" after', 3),
    ("platform/win32/x.h", "#include <windows.h>", "a header includes Windows' <windows.h>"),
    ("platform/windows/x.h", '#include "platform/windows/winapi.h"', "a header includes Windows'"),
    ("platform/win32/x.cpp", '#include "platform/vcl/forms.h"\n\n#include <commctrl.h>\n#include <string>', None),
    ("platform/windows/winapi.h", "#include <windows.h>\n#include <shellapi.h>", None),
    ("shell/winmain.cpp", '#include "platform/win32/win32backend.h"\n#include "platform/windows/winapi.h"', None),
    ("platform/linux/x.cpp", '#include <sys/socket.h>\n#include "platform/linux/names.h"', None),
]


def run_check(tree):
    return subprocess.run(
        ["cmake", f"-DSOURCE_DIR={tree}", f"-DSTAMP={tree}/stamp", "-P", str(CHECK)],
        capture_output=True, text=True)


def main():
    failures = []
    for path, line, fault, *at in CASES:
        with tempfile.TemporaryDirectory() as tree:
            source = pathlib.Path(tree, "src", path)
            source.parent.mkdir(parents=True)
            source.write_text("// a file\n" + line + "\n")
            # A file of ours named from the includer's folder is there.
            for named in re.findall(r'#include "(\.\./[^"]+)"', line):
                target = (source.parent / named).resolve()
                if pathlib.Path(tree, "src").resolve() in target.parents:
                    target.parent.mkdir(parents=True, exist_ok=True)
                    target.write_text("// ours\n")
            result = run_check(tree)
            said = result.stdout + result.stderr
            if fault is None:
                if result.returncode != 0:
                    failures.append(f"{path}: {line!r} refused:\n{said}")
                continue
            number = at[0] if at else 1 if fault.startswith("this file") else 2
            where = f"src/{path}:{number}: error: "
            if result.returncode == 0 or where + fault not in said:
                failures.append(f"{path}: {line!r} not refused as {where + fault!r}:\n{said}")
    for failure in failures:
        print(failure)
    print(f"{len(CASES) - len(failures)} of {len(CASES)} cases as expected")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
