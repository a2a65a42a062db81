#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine if needed, builds Velmora and opens its
# window. Where no window can open (no display, or one that cannot be used)
# it renders the four default pictures instead.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc)" >/dev/null

# The window says in one line why it cannot open, and exits with status 1.
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
  status=0
  build/bin/velmora "$@" || status=$?
  [ "$status" -eq 1 ] || exit "$status"
else
  echo "No display is set (DISPLAY and WAYLAND_DISPLAY are empty), so the window cannot open."
fi

out=${VELMORA_PICTURES:-pictures}
mkdir -p "$out"
echo "Rendering the four default pictures instead:"
for mode in wireframe flat gouraud phong; do
  build/bin/velmora-render --mode "$mode" --output "$out/$mode.png"
  echo "  $out/$mode.png"
done
