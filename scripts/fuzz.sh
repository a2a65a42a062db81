#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each from its seed corpus: one
# press for VELMORA_FUZZ_SECONDS (default 60), setup files for
# VELMORA_SETUP_FUZZ_SECONDS (default 20). Fails on any crash, leak,
# sanitizer report or timeout; the input that did it is left in the build folder.
#
# A press must end within 2 s, and here, sanitized and under libFuzzer, the
# slowest presses that draw (1500 x 1500 meshes) take about 1 s. libFuzzer
# looks at the running input every timeout/2 + 1 s: with -timeout=2, an input
# running 4 s is always reported and one under 2 s never. The seed
# dense_flat_huge_radius is a flat 1500 x 1500 sphere of radius 1e120: when
# its polygons, all off the picture, still went to QPainter, it ran 3 s here
# and every run of this script reported it.
set -euo pipefail
cd "$(dirname "$0")/.."

# With a build folder as argument (one configured with clang,
# -DVELMORA_FUZZ=ON and -DVELMORA_SANITIZE=ON, as scripts/test.sh's
# sanitizer build is), the targets come from there.
build=${1:-build-fuzz}
if [ $# -eq 0 ]; then
  cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVELMORA_FUZZ=ON -DVELMORA_SANITIZE=ON -DVELMORA_TESTS=OFF -DVELMORA_BENCH=OFF >/dev/null
fi
cmake --build "$build" --target velmora-fuzz velmora-setup-fuzz -j "$(nproc)"

# fuzz TARGET SEEDS SECONDS MAX_LEN TIMEOUT: works on a copy of the seeds, so
# the corpus in the repository stays as committed.
fuzz() {
  local work="$build/corpus-$1"
  rm -rf "$work" && mkdir -p "$work" && cp "$2"/* "$work/"
  (cd "$build" && "./fuzz/$1" "corpus-$1" -max_total_time="$3" -timeout="$5" -rss_limit_mb=2048 \
    -max_len="$4" -print_final_stats=1 2>&1 | { grep -vE "^#[0-9]+" || true; } | tail -n 15
   exit "${PIPESTATUS[0]}")
}
fuzz velmora-fuzz fuzz/corpus "${VELMORA_FUZZ_SECONDS:-60}" 256 2
fuzz velmora-setup-fuzz fuzz/setup_corpus "${VELMORA_SETUP_FUZZ_SECONDS:-20}" 4096 5
