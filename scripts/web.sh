#!/usr/bin/env bash
# Builds Velmora for the browser into build/web/, a folder any static web
# server can serve, then serves it on 127.0.0.1 (port VELMORA_WEB_PORT,
# default 8000) until stopped. With --build it only builds.
# VELMORA_WERROR=ON in the environment makes every warning an error.
# Installs what it needs on a fresh Debian 12 machine: emscripten, Node.js
# and npm, Debian's fast_float, and Chromium for the browser tests.
set -euo pipefail
cd "$(dirname "$0")/.."

only_build=0
case "${1:-}" in
  --build) only_build=1 ;;
  "") ;;
  *) echo "usage: scripts/web.sh [--build]" >&2; exit 2 ;;
esac

packages=(emscripten libfast-float-dev chromium cmake ninja-build)
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "web: installing ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# emcc's optimiser is a node script that needs Debian's acorn, which a node
# from elsewhere does not look for.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
out=$PWD/build/web
emcmake cmake -S . -B build/web-wasm -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_QT=OFF -DVELMORA_TESTS=OFF \
  -DVELMORA_BENCH=OFF -DVELMORA_WERROR="${VELMORA_WERROR:-OFF}" -DVELMORA_WEB_DIR="$out" >/dev/null
cmake --build build/web-wasm -j "$(nproc)"
# The browser tests' driver, at the version the lockfile names.
(cd web && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
echo "web: the page is in $out ($(cat "$out"/* | wc -c) bytes)"

if [ "$only_build" -eq 0 ]; then
  exec node web/serve.mjs "$out" "${VELMORA_WEB_PORT:-8000}"
fi
