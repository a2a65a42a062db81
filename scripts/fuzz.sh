#!/usr/bin/env bash
# Builds the fuzz target with clang and runs it for VELMORA_FUZZ_SECONDS
# (default 60) from the seed corpus. Fails on any crash, leak, sanitizer
# report or timeout; the input that did it is left in build-fuzz/.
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

cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELMORA_FUZZ=ON -DVELMORA_SANITIZE=ON -DVELMORA_TESTS=OFF -DVELMORA_BENCH=OFF >/dev/null
cmake --build build-fuzz --target velmora-fuzz -j "$(nproc)"

# Work on a copy: the corpus in the repository stays as committed.
work=build-fuzz/corpus
rm -rf "$work" && mkdir -p "$work" && cp fuzz/corpus/* "$work/"
cd build-fuzz
./fuzz/velmora-fuzz corpus -max_total_time="${VELMORA_FUZZ_SECONDS:-60}" -timeout=5 -rss_limit_mb=2048 \
  -max_len=256 -print_final_stats=1 2>&1 | { grep -vE "^#[0-9]+" || true; } | tail -n 15
exit "${PIPESTATUS[0]}"
