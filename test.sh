#!/usr/bin/env bash
# Builds and runs every test twice: a normal build (build/) and one with
# AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/). The
# end-to-end tests start their own X server, so no display is needed.
#
# Then the Windows build (build-windows/, MinGW-w64) and its tests, run as
# Windows programs under wine.
#
#   ./test.sh           everything: both Linux builds, then Windows
#   ./test.sh --fast    the unit, scenario and generator tests of the normal
#                       build only (no display, no sanitizers, no Windows):
#                       for the edit-build-test loop
#   ./test.sh --windows the Windows build and its tests only
set -euo pipefail
cd "$(dirname "$0")"
variants=(build build-asan)
labels=()
windows=yes
case "${1:-}" in
  --fast) variants=(build); labels=(-L fast); windows=no ;;
  --windows) variants=() ;;
  "") ;;
  *) echo "usage: $0 [--fast | --windows]" >&2; exit 2 ;;
esac
if [ "${1:-}" = --fast ]; then scripts/install-deps --fast; else scripts/install-deps --test; fi
jobs=${JOBS:-2}
for variant in "${variants[@]}"; do
  sanitize=OFF
  [ "$variant" = build-asan ] && sanitize=ON
  cmake -S . -B "$variant" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVANE_SANITIZE=$sanitize
  cmake --build "$variant" -j "$jobs"
  ctest --test-dir "$variant" --output-on-failure -j "$jobs" "${labels[@]}"
done
if [ "$windows" = yes ]; then
  cmake --preset windows
  cmake --build --preset windows -j "$jobs"
  ctest --preset windows -j "$jobs"
fi
