#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine if needed, builds Velmora and opens its
# window. Without a display it renders the four default pictures instead.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc)" >/dev/null

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/app/velmora "$@"
fi

out=${VELMORA_PICTURES:-pictures}
mkdir -p "$out"
echo "No display found (DISPLAY is not set), so the window cannot open; rendering the four default pictures instead:"
for mode in wireframe flat gouraud phong; do
  build/app/velmora-render --mode "$mode" --output "$out/$mode.png"
  echo "  $out/$mode.png"
done
