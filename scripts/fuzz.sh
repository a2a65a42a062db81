#!/usr/bin/env bash
# Builds the fuzz target with clang and runs it for VELMORA_FUZZ_SECONDS
# (default 60) from the seed corpus. Fails on any crash, leak, sanitizer
# report or timeout; the input that did it is left in build-fuzz/.
#
# A press must end within 2 s; in this sanitized build the slowest presses
# that draw (1500 x 1500 meshes) take up to 2.5 s, so an input that runs
# longer than 4 s is a press that has lost its bound (a flat sphere of radius
# 1e90 handing 2.25 million off-picture polygons to QPainter took 6.7 s).
set -euo pipefail
cd "$(dirname "$0")/.."

cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELMORA_FUZZ=ON -DVELMORA_SANITIZE=ON -DVELMORA_TESTS=OFF -DVELMORA_BENCH=OFF >/dev/null
cmake --build build-fuzz --target velmora-fuzz -j "$(nproc)"

# Work on a copy: the corpus in the repository stays as committed.
work=build-fuzz/corpus
rm -rf "$work" && mkdir -p "$work" && cp fuzz/corpus/* "$work/"
cd build-fuzz
./fuzz/velmora-fuzz corpus -max_total_time="${VELMORA_FUZZ_SECONDS:-60}" -timeout=4 -rss_limit_mb=2048 \
  -max_len=256 -print_final_stats=1 2>&1 | { grep -vE "^#[0-9]+" || true; } | tail -n 15
exit "${PIPESTATUS[0]}"
