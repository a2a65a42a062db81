#!/usr/bin/env bash
# The real program on a real X server: start velmora under Xvfb, click each
# button where it stands, and compare the picture area of a screenshot pixel
# for pixel with what velmora-render draws for the same mode. Then a click
# made during a long press must not run, and the process must end when
# another program destroys its window.
# Usage: window_e2e.sh PATH/velmora PATH/velmora-render
set -euo pipefail
velmora=$1
render=$2
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display and writes its number to fd 3.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"

"$velmora" >"$work/velmora.log" 2>&1 &
velmora_pid=$!
pids+=($velmora_pid)
wid=$(timeout 30 xdotool search --sync --name '^Form1$' | head -n 1)
[ -n "$wid" ] || { echo "the window did not appear"; cat "$work/velmora.log"; exit 1; }

# Button centres in client pixels (no window manager: no decorations).
declare -A centre=([wireframe]="688 388" [flat]="688 436" [gouraud]="688 484" [phong]="688 532")
status=0

# Waits until the picture area shows $1 (a PNG), for up to 10 s.
shows() {
  for _ in $(seq 50); do
    sleep 0.2
    xwd -id "$wid" -silent | convert xwd:- -crop 624x544+8+8 +repage "$work/shot.png"
    if compare -metric AE "$work/shot.png" "$1" null: 2>/dev/null; then
      return 0
    fi
  done
  return 1
}

for mode in wireframe flat gouraud phong; do
  "$render" --mode "$mode" --output "$work/$mode-expected.png"
  # shellcheck disable=SC2086
  xdotool mousemove --window "$wid" ${centre[$mode]} click 1
  if shows "$work/$mode-expected.png"; then
    echo "$mode: picture area matches velmora-render pixel for pixel"
  else
    differing=$(compare -metric AE "$work/shot.png" "$work/$mode-expected.png" null: 2>&1 || true)
    echo "$mode: $differing pixels differ from velmora-render"
    status=1
  fi
done

# A dense mesh takes long enough to click into. The click on "flat" made
# while the wireframe is drawn must be dropped: the wireframe stays.
"$render" --mode wireframe --set m=1500 --set n=1500 --output "$work/dense-expected.png"
xdotool mousemove --window "$wid" 688 66 click 1 key ctrl+a type 1500
xdotool mousemove --window "$wid" 688 98 click 1 key ctrl+a type 1500
# shellcheck disable=SC2086
xdotool mousemove --window "$wid" ${centre[wireframe]} click 1
sleep 0.1
# shellcheck disable=SC2086
xdotool mousemove --window "$wid" ${centre[flat]} click 1
if shows "$work/dense-expected.png" && sleep 2 && shows "$work/dense-expected.png"; then
  echo "a click made during a press: dropped"
else
  echo "a click made during a press: it ran afterwards"
  status=1
fi

# Another program destroys the window: the process ends.
xdotool windowclose "$wid"
for _ in $(seq 50); do
  kill -0 "$velmora_pid" 2>/dev/null || break
  sleep 0.2
done
if kill -0 "$velmora_pid" 2>/dev/null; then
  echo "window destroyed by another program: the process keeps running"
  status=1
elif wait "$velmora_pid"; then
  echo "window destroyed by another program: the process ended"
else
  echo "window destroyed by another program: the process ended with status $?"
  status=1
fi
exit "$status"
