#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine if needed, builds Velmora and runs every
# check: the page built for the browser; the whole suite under
# AddressSanitizer and UndefinedBehaviorSanitizer; the fuzz targets (clang)
# for a minute and a third; the Qt-free suite under ThreadSanitizer; the
# whole suite in the release build (with the valgrind and Xvfb checks, and the
# page in headless Chromium); then the Debian package made from that release
# build: installed into this system, run and removed again.
#
# Each stage prints its wall time and the processor time it used. Builds go
# through ccache, so a second run compiles only what changed.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
jobs=$(nproc)
TIMEFORMAT="   %R s wall, %U s user + %S s system"
compile=(-G Ninja -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# Hits from any clone of the tree, also for files that use precompiled headers.
export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
# The sanitizer builds: line tables are enough for their reports.
debug_info=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_BENCH=OFF)

page() {
  # Built before the release build is configured, which then requires it.
  scripts/web.sh --build
}

asan() {
  cmake -S . -B build-asan "${compile[@]}" "${debug_info[@]}" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
    -DVELMORA_SANITIZE=ON >/dev/null
  cmake --build build-asan -j "$jobs"
  # Qt's X11 platform leaves a one-off allocation in libdbus; nothing of ours.
  LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" \
    ctest --test-dir build-asan --output-on-failure -j "$jobs"
}

fuzz() {
  VELMORA_FUZZ_SECONDS=${VELMORA_FUZZ_SECONDS:-60} scripts/fuzz.sh
}

tsan() {
  # -O2 and the building machine's AVX2, as a developer's build: the pinned
  # pictures are checked on the vectorised rows here, the release build
  # below being made for any x86-64 processor.
  cmake -S . -B build-tsan "${compile[@]}" "${debug_info[@]}" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
    -DVELMORA_TSAN=ON -DVELMORA_QT=OFF >/dev/null
  cmake --build build-tsan -j "$jobs"
  TSAN_OPTIONS="halt_on_error=1" ctest --test-dir build-tsan --output-on-failure -j "$jobs"
}

release() {
  # Made as the package is made (any x86-64 processor, installed under
  # /usr), so that the package comes from this very build.
  cmake -S . -B build "${compile[@]}" -DCMAKE_BUILD_TYPE=Release -DVELMORA_AVX2=OFF -DCMAKE_INSTALL_PREFIX=/usr \
    -DVELMORA_REQUIRE_PAGE=ON >/dev/null
  cmake --build build -j "$jobs"
  ctest --test-dir build --output-on-failure -j "$jobs"
}

package() {
  tests/package_check.sh build
}

all() {
  for stage in page asan fuzz tsan release package; do
    echo "== $stage"
    time "$stage"
  done
  echo "== every stage"
}
time all
