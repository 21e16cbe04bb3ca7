#!/usr/bin/env python3
"""The list of form classes (cmake/formindex.cmake) is found from the
descriptions and the headers that include their designs: a description that
no header, or two, includes is refused with "file:1: error: ...", and a
header left as it was is not written again."""
import pathlib
import subprocess
import sys
import tempfile

INDEX = pathlib.Path(__file__).resolve().parents[2] / "cmake" / "formindex.cmake"

# (descriptions {stem: class}, headers {path under src/: text}, faults expected
# in order, or the header's includes and class list when none)
CASES = [
    ({"Alpha": "TAlpha", "Beta": "TBeta"},
     {"a/alpha.h": '#include "forms/Alpha.form.h"', "b/beta.h": '#pragma once\n#  include "forms/Beta.form.h"'},
     None, (['#include "a/alpha.h"', '#include "b/beta.h"'], "TFormClasses<TAlpha, TBeta>")),
    # A form's design included by a source file does not declare its class.
    ({"Alpha": "TAlpha"}, {"a/alpha.h": '#include "forms/Other.form.h"', "a/alpha.cpp": ""},
     ['resources/forms/Alpha.dfm:1: error: no header under src/ includes "forms/Alpha.form.h"'], None),
    ({"Alpha": "TAlpha"}, {"a/alpha.h": '#include "forms/Alpha.form.h"', "b/other.h": '#include "forms/Alpha.form.h"'},
     ['resources/forms/Alpha.dfm:1: error: "forms/Alpha.form.h" is included by more than one header (a/alpha.h, '
      'b/other.h)'], None),
    # Every fault, not only the first.
    ({"Alpha": "TAlpha", "Beta": "TBeta"}, {},
     ['resources/forms/Alpha.dfm:1: error: no header', 'resources/forms/Beta.dfm:1: error: no header'], None),
    # A comment naming the design is no include.
    ({"Alpha": "TAlpha"}, {"a/alpha.h": '// #include "forms/Alpha.form.h"'},
     ['resources/forms/Alpha.dfm:1: error: no header'], None),
]


def make_tree(tree, descriptions, headers):
    forms = tree / "resources" / "forms"
    forms.mkdir(parents=True)
    for stem, cls in descriptions.items():
        (forms / f"{stem}.dfm").write_text(f"object {stem}: {cls}\n  Left = 1\nend\n")
    for path, text in headers.items():
        source = tree / "src" / path
        source.parent.mkdir(parents=True, exist_ok=True)
        source.write_text(text + "\n")
    (tree / "src").mkdir(exist_ok=True)


def run_index(tree):
    return subprocess.run(["cmake", f"-DSOURCE_DIR={tree}", f"-DOUTPUT={tree}/allforms.h",
                           f"-DSTAMP={tree}/stamp", "-P", str(INDEX)], capture_output=True, text=True)


def main():
    failures = []
    for number, (descriptions, headers, faults, written) in enumerate(CASES):
        with tempfile.TemporaryDirectory() as name:
            tree = pathlib.Path(name)
            make_tree(tree, descriptions, headers)
            result = run_index(tree)
            said = result.stdout + result.stderr
            output = tree / "allforms.h"
            if faults is not None:
                lines = [line for line in said.splitlines() if ": error: " in line]
                if (result.returncode == 0 or output.exists() or len(lines) != len(faults)
                        or not all(line.startswith(fault) for line, fault in zip(lines, faults))):
                    failures.append(f"case {number}: wanted {faults}, exit {result.returncode}:\n{said}")
                continue
            includes, classes = written
            text = output.read_text() if output.exists() else ""
            found = [line for line in text.splitlines() if line.startswith("#include")]
            if result.returncode != 0 or found != includes or classes not in text:
                failures.append(f"case {number}: wanted {includes} and {classes}, exit {result.returncode}:\n"
                                f"{said}\n{text}")
                continue
            # Run again with nothing changed: the header is left alone, so
            # that what includes it is not built again.
            before = output.stat().st_mtime_ns
            (tree / "stamp").unlink()
            again = run_index(tree)
            if again.returncode != 0 or output.stat().st_mtime_ns != before or not (tree / "stamp").exists():
                failures.append(f"case {number}: the second run rewrote the header or made no stamp")
    for failure in failures:
        print(failure)
    print(f"{len(CASES) - len(failures)} of {len(CASES)} cases as expected")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
