#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine if needed and makes the Debian package,
# build/velmora_VERSION_amd64.deb, for any x86-64 processor (no AVX2),
# installing under /usr.
#   scripts/package.sh [CMAKE_ARGS...]   builds the programs apart, in build-package/;
#                                        arguments go to CMake, e.g.
#                                        -DCPACK_PACKAGE_CONTACT="NAME <ADDRESS>"
#   scripts/package.sh --from BUILD_DIR  packs a build already made that way
#                                        (scripts/test.sh's release build is)
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" = --from ]; then
  from=${2:?"usage: scripts/package.sh --from BUILD_DIR"}
  cache="$from/CMakeCache.txt"
  if ! grep -qx 'VELMORA_AVX2:BOOL=OFF' "$cache" || ! grep -qx 'CMAKE_INSTALL_PREFIX:PATH=/usr' "$cache"; then
    echo "package: $from is not built for the package; configure it with -DVELMORA_AVX2=OFF -DCMAKE_INSTALL_PREFIX=/usr" >&2
    exit 1
  fi
  # Everything the package installs (icons, manual pages) is built by default.
  cmake --build "$from" -j "$(nproc)"
else
  scripts/setup.sh
  from=build-package
  cmake -S . -B "$from" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DVELMORA_AVX2=OFF -DVELMORA_TESTS=OFF -DVELMORA_BENCH=OFF "$@" >/dev/null
  cmake --build "$from" -j "$(nproc)"
fi

root=$PWD
mkdir -p build
rm -f build/velmora_*.deb
(cd "$from" && cpack -G DEB -B "$root/build" >/dev/null)
rm -rf build/_CPack_Packages
ls build/velmora_*.deb
