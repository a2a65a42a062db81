#!/usr/bin/env bash
# The real program on a real X server: start velmora under Xvfb, click each
# button where it stands, and compare the picture area of a screenshot pixel
# for pixel with what velmora-render draws for the same mode; then type a
# new radius into its box and see the new picture drawn with no button
# pressed, and see a message's tooltip. Then a click made during a long
# press must overtake it, a pinned pixel must open the Inspector, and the
# process must end when another program destroys its window. The axis
# marker's corner, drawn over the picture, is left out of every picture
# comparison.
# With a third argument, a library that refuses every thread (LD_PRELOAD),
# the window must first refuse to start in exactly one line, Qt's own event
# thread refused too.
# Usage: window_e2e.sh PATH/velmora PATH/velmora-render [PATH/no_threads.so]
set -euo pipefail
velmora=$1
render=$2
no_threads=${3:-}
work=$(mktemp -d)
pids=()
# shellcheck disable=SC2317  # run by the trap
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# shellcheck source=tests/xvfb.sh
source "$(dirname "$0")/xvfb.sh"
start_xvfb

if [ -n "$no_threads" ]; then
  status=0
  LD_PRELOAD=$no_threads timeout -s KILL 30 "$velmora" 2>"$work/refused.log" || status=$?
  if [ "$status" -ne 1 ] || [ "$(wc -l <"$work/refused.log")" -ne 1 ] ||
    ! grep -q '^velmora: cannot open the window: the system refuses to start a thread' "$work/refused.log"; then
    echo "threads refused: status $status, not one line saying why:"
    cat "$work/refused.log"
    exit 1
  fi
  echo "threads refused: $(cat "$work/refused.log")"
fi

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
marker=(-fill magenta -draw "rectangle 4,480 63,539")
matches() { # $1 picture name, $2 panel top: does the picture area show the expected picture?
  convert "$work/window.png" -crop "624x544+8+$(($2 + 8))" +repage "${marker[@]}" "$work/$1-shot.png"
  compare -metric AE "$work/$1-shot.png" "$work/$1-expected.png" null: 2>/dev/null
}
expect() { # $1 picture name, then velmora-render's arguments
  local name=$1
  shift
  "$render" "$@" --output "$work/$name-rendered.png"
  convert "$work/$name-rendered.png" "${marker[@]}" "$work/$name-expected.png"
}
status=0

# Waits until the picture area shows $1 (a PNG), for up to 10 s.
shows() {
  for _ in $(seq 50); do
    sleep 0.2
    xwd -id "$wid" -silent | convert xwd:- -crop "624x544+8+$((top + 8))" +repage "${marker[@]}" "$work/shot.png"
    if compare -metric AE "$work/shot.png" "$1" null: 2>/dev/null; then
      return 0
    fi
  done
  return 1
}

for mode in wireframe flat gouraud phong; do
  expect "$mode" --mode "$mode"
  read -r cx cy <<<"${centre[$mode]}"
  same=no
  for _ in $(seq 50); do
    sleep 0.2
    if [ -z "$top" ]; then
      # Click at every candidate height until the button is hit.
      for t in $(seq 0 80); do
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
[ -n "$top" ] || exit 1

# Phong is on screen: a new radius typed into its box redraws it as it is
# typed, with no button pressed.
expect typed --mode phong --set r=100
xdotool mousemove --window "$wid" 688 "$((34 + top))" click 1
xdotool key --window "$wid" ctrl+a
xdotool type --window "$wid" --delay 50 100
same=no
for _ in $(seq 50); do
  sleep 0.1
  xwd -id "$wid" -silent | convert xwd:- "$work/window.png"
  if matches typed "$top"; then same=yes; break; fi
done
if [ "$same" = yes ]; then
  echo "typing 100 as the radius: picture area matches velmora-render pixel for pixel"
else
  echo "typing 100 as the radius: $(compare -metric AE "$work/typed-shot.png" "$work/typed-expected.png" null: 2>&1 || true) pixels differ"
  status=1
fi

# A text that does not read: the message below "ambient color" names the
# box, and hovering over it shows the whole message in a tooltip, drawn
# light on the screen (not a black bar).
xdotool type --window "$wid" x
sleep 0.5
xdotool mousemove --window "$wid" 780 "$((450 + top))"
sleep 0.2
xdotool mousemove --window "$wid" 782 "$((452 + top))"
tip=""
for _ in $(seq 30); do
  sleep 0.2
  # A window may vanish while the tree is read: xwininfo then fails, and
  # the next round reads it again.
  tip=$({ xwininfo -root -tree 2>/dev/null || true; } | awk -v main="$(printf '0x%x' "$wid")" \
    '$1 ~ /^0x/ && $1 != main && $0 ~ /"velmora"/ && match($0, /[0-9]+x[0-9]+\+[0-9]+\+[0-9]+/) {
       split(substr($0, RSTART, RLENGTH), g, /[x+]/); if (g[1] > 20 && g[2] > 10) { print g[1] "x" g[2] "+" g[3] "+" g[4]; exit } }')
  [ -n "$tip" ] && break
done
if [ -z "$tip" ]; then
  echo "hovering over the message: no tooltip"
  status=1
else
  xwd -root -silent | convert xwd:- -crop "$tip" +repage "$work/tip.png"
  brightness=$(convert "$work/tip.png" -colorspace Gray -format "%[fx:mean]" info:)
  if awk -v b="$brightness" 'BEGIN { exit !(b > 0.5) }'; then
    echo "hovering over the message: a tooltip of $tip, brightness $brightness"
  else
    echo "hovering over the message: the tooltip is dark (brightness $brightness)"
    status=1
  fi
fi

# The View menu by its keyboard shortcut: Alt+V opens it on its first entry,
# live redraw; three down is the difference of two modes (gouraud against
# phong), one down the press's own picture.
if [ -n "$top" ]; then
  expect diff --view diff 2>/dev/null
  # The radius back to its default text.
  xdotool mousemove --window "$wid" 688 "$((34 + top))" click 1 key ctrl+a type 150
  same=no
  for _ in $(seq 10); do
    sleep 0.3
    xdotool key alt+v
    sleep 0.3
    xdotool key Down Down Down Return
    sleep 0.5
    xwd -id "$wid" -silent | convert xwd:- "$work/window.png"
    if matches diff "$top"; then same=yes; break; fi
    xdotool key Escape
  done
  if [ "$same" = yes ]; then
    echo "View, difference of two modes: picture area matches velmora-render --view diff"
  else
    echo "View, difference of two modes: the picture area does not show velmora-render --view diff"
    status=1
  fi
  # Back to the press's own picture for what follows.
  xdotool key alt+v
  sleep 0.3
  xdotool key Down Return
  sleep 0.5
fi

top=${top:-0}

# A dense mesh takes long enough to click into. The radius typed back to
# its default, a click on "flat" made while the dense wireframe is drawn
# overtakes it: the dense flat sphere is what the picture area shows.
expect dense --mode flat --set m=1500 --set n=1500
xdotool mousemove --window "$wid" 688 "$((34 + top))" click 1 key ctrl+a type 150
xdotool mousemove --window "$wid" 688 "$((66 + top))" click 1 key ctrl+a type 1500
xdotool mousemove --window "$wid" 688 "$((98 + top))" click 1 key ctrl+a type 1500
read -r cx cy <<<"${centre[wireframe]}"
xdotool mousemove --window "$wid" "$cx" "$((cy + top))" click 1
sleep 0.1
read -r cx cy <<<"${centre[flat]}"
xdotool mousemove --window "$wid" "$cx" "$((cy + top))" click 1
if shows "$work/dense-expected.png"; then
  echo "a click made during a press: it overtook the press"
else
  echo "a click made during a press: the picture area does not show its press"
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
