#!/usr/bin/env bash
# Builds and runs every test twice: a normal build (build/) and one with
# AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/). The
# end-to-end tests start their own X server, so no display is needed.
#
#   ./test.sh          everything, in both builds
#   ./test.sh --fast   the unit, scenario and generator tests of the normal
#                      build only (no display, no sanitizers): for the edit-
#                      build-test loop
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps --test
variants=(build build-asan)
labels=()
if [ "${1:-}" = --fast ]; then
  variants=(build)
  labels=(-L fast)
fi
jobs=${JOBS:-2}
for variant in "${variants[@]}"; do
  sanitize=OFF
  [ "$variant" = build-asan ] && sanitize=ON
  cmake -S . -B "$variant" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVANE_SANITIZE=$sanitize
  cmake --build "$variant" -j "$jobs"
  ctest --test-dir "$variant" --output-on-failure -j "$jobs" "${labels[@]}"
done
