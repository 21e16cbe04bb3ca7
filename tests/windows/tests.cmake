# The tests of the Windows build, run as Windows programs under wine (the
# toolchain file names scripts/wine-run as the emulator). None yet.
