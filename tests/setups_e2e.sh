#!/usr/bin/env bash
# A teacher's path through the real window under Xvfb: start velmora with a
# lesson, check the picture drawn at once, export it with Ctrl+E typed in a
# box, redraw the export with velmora-render, and quit with Ctrl+Q. The
# axis marker's corner, drawn over the picture on screen, is left out of the
# comparison with the screen.
# Usage: setups_e2e.sh PATH/velmora PATH/velmora-render LESSON.velmora
set -euo pipefail
velmora=$1
render=$2
lesson=$3
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "$*"; cat "$work/velmora.log" 2>/dev/null || true; exit 1; }

# shellcheck source=tests/xvfb.sh
source "$(dirname "$0")/xvfb.sh"
start_xvfb
export XDG_CONFIG_HOME="$work/config"

"$render" --setup "$lesson" --output "$work/expected.png"
marker=(-fill magenta -draw "rectangle 4,480 63,539")
convert "$work/expected.png" "${marker[@]}" "$work/expected-on-screen.png"
"$velmora" --setup "$lesson" >"$work/velmora.log" 2>&1 &
velmora_pid=$!
pids+=($velmora_pid)
wid=$(timeout 30 xdotool search --sync --name '^Form1$' | head -n 1)
[ -n "$wid" ] || fail "the window did not appear"

# The panel stands below the menu bar, whose height the font decides: find
# the offset at which the picture area shows the lesson's picture.
top=""
for _ in $(seq 30); do
  xwd -id "$wid" -silent | convert xwd:- "$work/window.png"
  for t in $(seq 0 80); do
    convert "$work/window.png" -crop "624x544+8+$((t + 8))" +repage "${marker[@]}" "$work/shot.png"
    if compare -metric AE "$work/shot.png" "$work/expected-on-screen.png" null: 2>/dev/null; then
      top=$t
      break
    fi
  done
  [ -n "$top" ] && break
  sleep 0.2
done
[ -n "$top" ] || fail "the lesson's picture was not drawn at start"
echo "start-up: the lesson's picture is drawn at once"

# Ctrl+E with the keyboard in the radius box, then the file dialog.
xdotool mousemove --window "$wid" 688 $((top + 34)) click 1
sleep 0.3
xdotool key ctrl+e
dialog=$(timeout 10 xdotool search --sync --name '^Export picture$' | head -n 1) || true
[ -n "$dialog" ] || fail "Ctrl+E in a box opened no Export picture dialog"
sleep 0.5
xdotool type --delay 10 "$work/exported.png"
xdotool key Return
for _ in $(seq 50); do [ -s "$work/exported.png" ] && break; sleep 0.1; done
[ -s "$work/exported.png" ] || fail "nothing was exported"
"$render" --setup "$work/exported.png" --output "$work/again.png"
for picture in exported again; do
  differing=$(compare -metric AE "$work/$picture.png" "$work/expected.png" null: 2>&1 || true)
  [ "$differing" = 0 ] || fail "$picture.png: $differing pixels differ from the lesson's picture"
done
echo "Ctrl+E: exported, and velmora-render --setup redraws the export pixel for pixel"

xdotool windowfocus --sync "$wid"
xdotool key ctrl+q
for _ in $(seq 50); do kill -0 "$velmora_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$velmora_pid" 2>/dev/null; then fail "Ctrl+Q left the window open"; fi
echo "Ctrl+Q: the window closed"
