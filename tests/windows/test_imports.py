#!/usr/bin/env python3
"""Each Windows program of the build imports Windows' own DLLs only: the C++,
GCC and thread runtimes are linked in, so nothing needs to travel beside the
exe. Reads the import tables with MinGW's objdump.

    test_imports.py <objdump> <program.exe>...
"""
import subprocess
import sys

# DLLs that every Windows the program runs on has in its system folder.
WINDOWS_DLLS = {
    "advapi32.dll", "comctl32.dll", "comdlg32.dll", "gdi32.dll", "imm32.dll", "kernel32.dll", "msvcrt.dll",
    "ole32.dll", "oleaut32.dll", "shell32.dll", "shlwapi.dll", "user32.dll", "uxtheme.dll", "version.dll",
    "msftedit.dll", "riched20.dll", "winmm.dll", "dwmapi.dll",
}


def imports(objdump, program):
    out = subprocess.run([objdump, "-p", program], capture_output=True, text=True, check=True).stdout
    return [line.split("DLL Name:")[1].strip() for line in out.splitlines() if "DLL Name:" in line]


def main():
    objdump, programs = sys.argv[1], sys.argv[2:]
    faults = []
    for program in programs:
        names = imports(objdump, program)
        if not names:
            faults.append(f"{program}: no imports read")
        faults += [f"{program}: imports {name}, which is not Windows' own" for name in names
                   if name.lower() not in WINDOWS_DLLS]
    for fault in faults:
        print(fault)
    print(f"{len(programs)} programs checked, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
