#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine if needed and makes the Debian package,
# build/velmora_VERSION_amd64.deb. The package is built apart, in
# build-package/, for any x86-64 processor (no AVX2), installing under /usr.
# Arguments go to CMake, e.g. -DCPACK_PACKAGE_CONTACT="NAME <ADDRESS>".
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DVELMORA_AVX2=OFF -DVELMORA_TESTS=OFF -DVELMORA_BENCH=OFF "$@" >/dev/null
cmake --build build-package -j "$(nproc)"

mkdir -p build
rm -f build/velmora_*.deb
(cd build-package && cpack -G DEB -B "$PWD/../build" >/dev/null)
rm -rf build/_CPack_Packages
ls build/velmora_*.deb
