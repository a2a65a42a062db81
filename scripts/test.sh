#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine if needed, builds Velmora and runs every
# check: the whole suite under AddressSanitizer and UndefinedBehaviorSanitizer,
# the Qt-free suite under ThreadSanitizer, a minute of fuzzing, the whole
# suite in the release build (with the valgrind and Xvfb checks, and the page
# built for the browser, in headless Chromium), then the
# Debian package: built, installed into this system, run and removed again.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
jobs=$(nproc)

echo "== sanitizer build: every test under ASan + UBSan"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_SANITIZE=ON -DVELMORA_BENCH=OFF >/dev/null
cmake --build build-asan -j "$jobs"
# Qt's X11 platform leaves a one-off allocation in libdbus; nothing of ours.
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
(cd build-asan && ctest --output-on-failure -j "$jobs")

echo "== thread sanitizer build: the Qt-free suite, split presses and the worker pool among it"
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_TSAN=ON -DVELMORA_QT=OFF >/dev/null
cmake --build build-tsan -j "$jobs"
(cd build-tsan && TSAN_OPTIONS="halt_on_error=1" ctest --output-on-failure -j "$jobs")

echo "== fuzzing one press for ${VELMORA_FUZZ_SECONDS:-60} s"
scripts/fuzz.sh

echo "== the page for the browser: built, so that the release build tests it in headless Chromium"
scripts/web.sh --build

echo "== release build: every test"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$jobs"
(cd build && ctest --output-on-failure -j "$jobs")

echo "== the Debian package: built, installed, run and removed"
tests/package_check.sh build
