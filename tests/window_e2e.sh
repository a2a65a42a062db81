#!/usr/bin/env bash
# The real program on a real X server: start velmora under Xvfb, click each
# button where it stands, and compare the picture area of a screenshot pixel
# for pixel with what velmora-render draws for the same mode; then pin a
# pixel and see the Inspector open. Then a click made during a long press
# must not run, and the process must end when another program destroys its
# window.
# Usage: window_e2e.sh PATH/velmora PATH/velmora-render
set -euo pipefail
velmora=$1
render=$2
work=$(mktemp -d)
pids=()
# shellcheck disable=SC2317  # run by the trap
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display and writes its number to fd 3.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
DISPLAY=":$(cat "$work/display")"
export DISPLAY

"$velmora" >"$work/velmora.log" 2>&1 &
velmora_pid=$!
pids+=($velmora_pid)
wid=$(timeout 30 xdotool search --sync --name '^Form1$' | head -n 1)
[ -n "$wid" ] || { echo "the window did not appear"; cat "$work/velmora.log"; exit 1; }

# Button centres in panel pixels (no window manager: no decorations). The
# panel stands below the menu bar, whose height the toolkit's font decides:
# the first picture found fixes it for the rest.
declare -A centre=([wireframe]="688 388" [flat]="688 436" [gouraud]="688 484" [phong]="688 532")
top=""
matches() { # $1 mode, $2 panel top: does the picture area show the expected picture?
  convert "$work/window.png" -crop "624x544+8+$(($2 + 8))" +repage "$work/$1-shot.png"
  compare -metric AE "$work/$1-shot.png" "$work/$1-expected.png" null: 2>/dev/null
}
status=0

# Waits until the picture area shows $1 (a PNG), for up to 10 s.
shows() {
  for _ in $(seq 50); do
    sleep 0.2
    xwd -id "$wid" -silent | convert xwd:- -crop "624x544+8+$((top + 8))" +repage "$work/shot.png"
    if compare -metric AE "$work/shot.png" "$1" null: 2>/dev/null; then
      return 0
    fi
  done
  return 1
}

for mode in wireframe flat gouraud phong; do
  "$render" --mode "$mode" --output "$work/$mode-expected.png"
  read -r cx cy <<<"${centre[$mode]}"
  same=no
  for _ in $(seq 50); do
    sleep 0.2
    if [ -z "$top" ]; then
      # Click at every candidate height until the button is hit.
      for t in $(seq 0 2 80); do
        xdotool mousemove --window "$wid" "$cx" "$((cy + t))" click 1
        sleep 0.05
        xwd -id "$wid" -silent | convert xwd:- "$work/window.png"
        if matches "$mode" "$t"; then top=$t; same=yes; break; fi
      done
      [ -n "$top" ] && break
      continue
    fi
    [ "$same" = clicked ] || xdotool mousemove --window "$wid" "$cx" "$((cy + top))" click 1
    same=clicked
    xwd -id "$wid" -silent | convert xwd:- "$work/window.png"
    if matches "$mode" "$top"; then
      same=yes
      break
    fi
  done
  if [ "$same" = yes ]; then
    echo "$mode: picture area matches velmora-render pixel for pixel"
  else
    differing=$(compare -metric AE "$work/$mode-shot.png" "$work/$mode-expected.png" null: 2>&1 || true)
    echo "$mode: $differing pixels differ from velmora-render"
    status=1
  fi
done

top=${top:-0}

# A dense mesh takes long enough to click into. The click on "flat" made
# while the wireframe is drawn must be dropped: the wireframe stays.
"$render" --mode wireframe --set m=1500 --set n=1500 --output "$work/dense-expected.png"
xdotool mousemove --window "$wid" 688 "$((66 + top))" click 1 key ctrl+a type 1500
xdotool mousemove --window "$wid" 688 "$((98 + top))" click 1 key ctrl+a type 1500
read -r cx cy <<<"${centre[wireframe]}"
xdotool mousemove --window "$wid" "$cx" "$((cy + top))" click 1
sleep 0.1
read -r cx cy <<<"${centre[flat]}"
xdotool mousemove --window "$wid" "$cx" "$((cy + top))" click 1
if shows "$work/dense-expected.png" && sleep 2 && shows "$work/dense-expected.png"; then
  echo "a click made during a press: dropped"
else
  echo "a click made during a press: it ran afterwards"
  status=1
fi

# A click on the picture pins the pixel: the Inspector opens beside the
# window, and a ring around the pixel marks it on screen.
if [ -n "$top" ]; then
  xdotool mousemove --window "$wid" 369 "$((267 + top))" click 1
  if timeout 10 xdotool search --sync --name '^Inspector$' >/dev/null; then
    sleep 0.3
    xwd -id "$wid" -silent | convert xwd:- "$work/window.png"
    ring=$(convert "$work/window.png" -format '%[pixel:p{371,'"$((267 + top))"'}]' info:)
    if [ "$ring" = "srgb(255,160,0)" ]; then
      echo "inspector: opened, and the pinned pixel is marked"
    else
      echo "inspector: opened, but the pinned pixel is not marked ($ring)"
      status=1
    fi
  else
    echo "inspector: no window appeared after a click on the picture"
    status=1
  fi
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
