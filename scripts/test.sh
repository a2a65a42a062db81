#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine if needed, builds Velmora and runs every
# test. The last lines are CTest's summary of the main suite.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$jobs"

cd build
ctest --output-on-failure -j "$jobs"
