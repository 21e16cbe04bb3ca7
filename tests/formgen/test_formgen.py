#!/usr/bin/env python3
"""formgen refuses a bad form description with "file:line: message", a non-zero
exit and no header written; a good one becomes a header, written whole or not
at all."""

import subprocess
import sys
import tempfile
from pathlib import Path

FORMGEN = sys.argv[1]


def form(*body):
    """A small form: its own lines, then a button at line len(body) + 2."""
    return "\n".join(["object F: TF", *body,
                      "  object Button1: TButton", "    Left = 1", "  end", "end", ""])


# (description, [(line, message), ...]): every error of the description, in order.
BAD = [
    (form("  object B: TButton", "    Captoin = 'x'", "  end"),
     [(3, "unknown property Captoin of B (TButton)")]),
    (form("  Left = 99999999999999999999"), [(2, "number 99999999999999999999 out of range")]),
    (form("  Left = 2000000"), [(2, "Left: 2000000 out of range (-1000000 to 1000000)")]),
    (form("  Left = 'ten'"), [(2, "Left: number expected")]),
    (form("  object X: TFancyGrid", "  end"), [(2, "unknown class TFancyGrid")]),
    (form("  object X: TWinControl", "  end"), [(2, "TWinControl is no component a form can hold")]),
    (form("  object Button1: TLabel", "  end"), [(4, "duplicate name Button1 (first at line 2)")]),
    (form("  Caption = 'a'#0'b'"), [(2, "Caption: a text holds a character 0")]),
    (form("  Caption = 'a'#300"), [(2, "character code above 255")]),
    (form("  Caption = #99999999999999999999"), [(2, "character code above 255")]),
    (form("  Caption = 'open"), [(2, "unterminated string")]),
    (form("  Visible = Yes"), [(2, "Visible: True or False expected")]),
    (form("  Align = alMiddle"), [(2, "Align: unknown value alMiddle (one of alNone, alTop")]),
    (form("  BorderIcons = [biSystemMenu, biClose]"), [(2, "BorderIcons: unknown member biClose")]),
    (form("  PopupMenu = PopupMenu9"), [(2, "PopupMenu: unknown component PopupMenu9")]),
    (form("  PopupMenu = Button1"), [(2, "PopupMenu: Button1 is a TButton, not a TPopupMenu")]),
    (form("  object P: TPageControl", "    ActivePage = T2", "  end", "  object T2: TTabSheet", "  end"),
     [(3, "ActivePage: T2 is not inside P")]),
    (form("  object B: TButton", "    OnChange = BChange", "  end"), [(3, "unknown property OnChange of B (TButton)")]),
    (form("  OnCreate = 'FormCreate'"), [(2, "OnCreate: handler name expected")]),
    (form("  object B: TBitBtn", "    NumGlyphs = 5", "  end"), [(3, "NumGlyphs: 5 out of range (1 to 4)")]),
    (form("  object C: TComboBox", "    Sorted = True", "  end"), [(3, "Sorted: unknown value True (one of False)")]),
    (form("  Caption = 'a'", "  Caption = 'b'"), [(3, "duplicate property Caption (first at line 2)")]),
    (form("  object T: TTreeView", "    Items = <", "      item", "        Txt = 'x'", "      end>", "  end"),
     [(5, "unknown property Txt of an item of Items")]),
    (form("  object Bad.Name: TButton", "  end"), [(2, "'Bad.Name' is no name a member can have")]),
    # Every fault of a description is reported, not only the first.
    (form("  Captoin = 'x'", "  Top = -", "  end"), [(3, "number expected")]),
    (form("  Captoin = 'x'", "  Width = True", "  object L: TLable", "  end"),
     [(4, "unknown class TLable"), (2, "unknown property Captoin of F (TF)"), (3, "Width: number expected")]),
]

GOOD = form("  Caption = 'It''s ?? \\ \"fine\"'#9'x'", "  Font.Style = [fsItalic, fsBold]", "  OnCreate = FormCreate",
            "  object T: TTreeView", "    Items = <", "      item", "        Text = 'n'", "        ImageIndex = 0",
            "      end>", "  end")


def cut_write_failures(tmp, header):
    """A write that fails half-way (here: a file size limit of 1 KiB, under
    the header's size) leaves the header as it was, never a cut one that the
    next build would take as up to date, and no stray file beside it."""
    before = header.read_bytes()
    dfm = tmp / "changed.dfm"
    dfm.write_text(GOOD.replace("It''s", "It is"), encoding="latin-1")
    limited = subprocess.run(["bash", "-c", 'trap "" XFSZ; ulimit -f 1; exec "$@"', "formgen", FORMGEN, str(dfm),
                              str(header)], capture_output=True, text=True)
    failures = []
    if limited.returncode == 0:
        failures.append("a write cut by the file size limit was reported as done")
    if header.read_bytes() != before:
        failures.append(f"a cut write changed the header: {len(before)} bytes before, {header.stat().st_size} after")
    strays = sorted(p.name for p in tmp.iterdir() if p.name.startswith(header.name + "."))
    if strays:
        failures.append(f"a cut write left {strays}")
    return failures


def main():
    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        for i, (text, expected) in enumerate(BAD):
            dfm = Path(tmp) / f"bad{i}.dfm"
            header = Path(tmp) / f"bad{i}.form.h"
            dfm.write_text(text, encoding="latin-1")
            run = subprocess.run([FORMGEN, str(dfm), str(header)], capture_output=True, text=True)
            lines = run.stderr.splitlines()
            want = [f"{dfm}:{line}: {message}" for line, message in expected]
            ok = (run.returncode != 0 and not header.exists() and len(lines) == len(want)
                  and all(got.startswith(w) for got, w in zip(lines, want)))
            if not ok:
                failures.append(f"case {i}: exit {run.returncode}, header written: {header.exists()}\n"
                                f"  wanted: {want}\n  got:    {lines}\n  text:\n{text}")
        dfm = Path(tmp) / "good.dfm"
        header = Path(tmp) / "good.form.h"
        dfm.write_text(GOOD, encoding="latin-1")
        run = subprocess.run([FORMGEN, str(dfm), str(header)], capture_output=True, text=True)
        if run.returncode != 0 or run.stderr or not header.exists():
            failures.append(f"good description: exit {run.returncode}, {run.stderr}")
        else:
            code = header.read_text()
            for part in ['this->SetCaption("It\'s \\077\\077 \\\\ \\"fine\\"\\011x")',
                         "this->SetFont({.Bold = true, .Italic = true})",
                         'this->OnCreate = vcl::Handler(form, &TOwnerForm::FormCreate)',
                         '{ [[maybe_unused]] vcl::TTreeNode* n = T->Add("n"); n->ImageIndex = 0; }',
                         f'#line 3 "{dfm}"']:
                if part not in code:
                    failures.append(f"good description: {part!r} missing from\n{code}")
        failures += cut_write_failures(Path(tmp), header)
    for f in failures:
        print(f)
    print(f"{len(BAD)} bad descriptions, 1 good: {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
