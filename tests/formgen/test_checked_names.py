#!/usr/bin/env python3
"""Names that must match between a description and the code fail the build,
not the program: compiled against what formgen writes, a form class named
otherwise than its description names it, a launching menu item whose
handler no row of the launch table gives, a row whose item runs another
handler or whose handler another component runs too, and a kind of
control that the model's list and formgen's schema do not both name are each
refused by the compiler with a message that says which; what matches compiles.

    test_checked_names.py <formgen> <source dir> <generated dir> <c++ compiler>...

Every compiler given is tried: each must refuse and accept the same.
"""
import re
import subprocess
import sys
import tempfile
from pathlib import Path

FORMGEN, SOURCE, GENERATED = sys.argv[1:4]
COMPILERS = sys.argv[4:]

SMALL_FORM = """object F: TF
  OnCreate = Go
  object A: TButton
    OnClick = Go
  end
  object B: TButton
    OnClick = Go
  end
  object C: TButton
    OnClick = Other
  end
end
"""

# (what is compiled after the small form's design, what the compiler must say (every pattern, in any order), or
# None when it must compile)
SMALL_CASES = [
    ("class TF : public TFDesign<TF> {\npublic:\n    void Go(vcl::TObject*) {}\n    void Other(vcl::TObject*) {}\n};\n"
     "// The components each handler runs, the form itself aside, in the description's order.\n"
     "static_assert(std::tuple_size_v<std::remove_cvref_t<decltype(TF::DesignSendersOf_Go)>> == 2);\n"
     "static_assert(std::get<0>(TF::DesignSendersOf_Go) == &TF::A && std::get<1>(TF::DesignSendersOf_Go) == &TF::B);\n"
     "static_assert(std::tuple_size_v<std::remove_cvref_t<decltype(TF::DesignSendersOf_Other)>> == 1);\n"
     "// The form's variable: the description's name, of its class.\n"
     "static_assert(std::is_same_v<decltype(F), TF*>);\n"
     "void Make() { F = new TF; F->LoadDesign(); }\n", None),
    ("class TG : public TFDesign<TG> {\npublic:\n    void Go(vcl::TObject*) {}\n    void Other(vcl::TObject*) {}\n};\n"
     "void Make() { TG g; g.LoadDesign(); }\n",
     [r"F\.dfm:1:\d+: error: ", r"the form class deriving from TFDesign must be the class the description names, TF"]),
]

# Changes to the program's own Form1.dfm: (old text, new text, what the compiler must say, or None).
NEW_ITEM = """      object Yahoo2: TMenuItem
        Caption = '&Yahoo again'
        OnClick = Yahoo2Click
      end
      object ZDNet1: TMenuItem"""
LAUNCH_CASES = [
    (None, None, None),
    # An item whose handler no row gives.
    ("      object ZDNet1: TMenuItem", NEW_ITEM, [r"Form1\.dfm:\d+", r"Yahoo2Click"]),
    # A row whose item runs another handler.
    ("        OnClick = ZDNet1Click", "        OnClick = Credits1Click", [r"DesignSendersOf_ZDNet1Click"]),
    # A row's handler run by another item as well.
    ("      OnClick = Credits1Click", "      OnClick = Yahoo1Click",
     [r"Yahoo1Click must be the OnClick of Yahoo1 and of no other component"]),
]


# Changes to the model's list of kinds (platform/vcl/formclasses.h), compiled
# with the build's check of it against the schema: (old, new, what the compiler must say, or None).
KIND_CASES = [
    (None, None, None),
    ("    X(TSplitter)      \\\n", "",
     [r"TSplitter is placeable in tools/formschema\.cpp but missing from VCL_CONTROL_KINDS"]),
    ("#define VCL_CONTROL_KINDS(X) \\\n", "#define VCL_CONTROL_KINDS(X) \\\n    X(TWinControl) \\\n",
     [r"TWinControl is no class a description places \(tools/formschema\.cpp\) but is listed as a kind"]),
]


def formgen(dfm, out_dir):
    header = out_dir / "forms" / (dfm.stem + ".form.h")
    header.parent.mkdir(parents=True, exist_ok=True)
    run = subprocess.run([FORMGEN, str(dfm), str(header)], capture_output=True, text=True)
    if run.returncode != 0:
        raise RuntimeError(f"formgen refused {dfm}: {run.stderr}")


def check(what, source, include_dirs, expected, failures):
    flags = ["-std=c++20", "-fsyntax-only", *[f"-I{d}" for d in include_dirs]]
    for compiler in COMPILERS:
        run = subprocess.run([compiler, *flags, str(source)], capture_output=True, text=True)
        said = run.stdout + run.stderr
        if expected is None:
            if run.returncode != 0:
                failures.append(f"{what}, {compiler}: does not compile:\n{said[:3000]}")
        elif run.returncode == 0 or "error" not in said or not all(re.search(e, said) for e in expected):
            failures.append(f"{what}, {compiler}: wanted {expected}, exit {run.returncode}:\n{said[:3000]}")


def main():
    failures = []
    with tempfile.TemporaryDirectory() as name:
        tmp = Path(name)
        dfm = tmp / "F.dfm"
        dfm.write_text(SMALL_FORM)
        formgen(dfm, tmp / "small")
        for number, (code, expected) in enumerate(SMALL_CASES):
            source = tmp / f"small{number}.cpp"
            source.write_text('#include "forms/F.form.h"\n\n' + code)
            check(f"small form case {number}", source, [tmp / "small", SOURCE], expected, failures)
        original = (Path(SOURCE).parent / "resources" / "forms" / "Form1.dfm").read_text(encoding="latin-1")
        for number, (old, new, expected) in enumerate(LAUNCH_CASES):
            text = original
            if old is not None:
                if text.count(old) < 1:
                    failures.append(f"launch case {number}: {old!r} is not in Form1.dfm")
                    continue
                text = text.replace(old, new, 1)
            out = tmp / f"launch{number}"
            dfm = out / "Form1.dfm"
            out.mkdir()
            dfm.write_text(text, encoding="latin-1")
            formgen(dfm, out)
            check(f"launch case {number}", Path(SOURCE) / "shell" / "mainwindow.cpp", [out, SOURCE, GENERATED], expected,
                  failures)
        listed = (Path(SOURCE) / "platform" / "vcl" / "formclasses.h").read_text()
        for number, (old, new, expected) in enumerate(KIND_CASES):
            text = listed
            if old is not None:
                if old not in text:
                    failures.append(f"kind case {number}: {old!r} is not in formclasses.h")
                    continue
                text = text.replace(old, new, 1)
            out = tmp / f"kinds{number}"
            (out / "platform" / "vcl").mkdir(parents=True)
            (out / "platform" / "vcl" / "formclasses.h").write_text(text)
            check(f"kind case {number}", Path(GENERATED) / "formkinds.cpp", [out, SOURCE], expected, failures)
    cases = len(SMALL_CASES) + len(LAUNCH_CASES) + len(KIND_CASES)
    for failure in failures:
        print(failure)
    print(f"{cases - len(failures)} of {cases} cases as expected")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
