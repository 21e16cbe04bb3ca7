#!/usr/bin/env bash
# Installs what building and running need (only what is missing), builds the
# program and starts it in your tray. Arguments go to the program (e.g. -ns).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps
[ -f build/build.ninja ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target tolvane
exec build/tolvane "$@"
