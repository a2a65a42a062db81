#!/usr/bin/env bash
# The window on Xvfb when the system refuses one of its threads: each
# thread a start asks for is refused in turn (the first, the second, ...,
# and one more than there are). Every start either opens a window that
# answers (it ends when its window is closed) or says why in exactly one
# line with exit status 1; none may hang.
# Usage: threads_e2e.sh PATH/velmora PATH/no_threads.so
set -euo pipefail
velmora=$1
shim=$2
work=$(mktemp -d)
pids=()
# shellcheck disable=SC2317  # run by the trap
cleanup() {
  for pid in "${pids[@]}"; do kill -9 "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# shellcheck source=tests/xvfb.sh
source "$(dirname "$0")/xvfb.sh"
start_xvfb

# Starts the window with the N-th thread refused (0: none); sets `pid`.
start() {
  rm -f "$work/threads"
  VELMORA_REFUSED_THREAD=$1 VELMORA_THREAD_LOG="$work/threads" LD_PRELOAD=$shim "$velmora" 2>"$work/err" &
  pid=$!
  pids+=("$pid")
}

# Whether the window of `pid` is shown; sets `wid`.
shown() {
  wid=$(xdotool search --pid "$pid" --name '^Form1$' 2>/dev/null | head -n 1 || true)
  [ -n "$wid" ]
}

# Closes the shown window as another program would; true when the process then ends.
answers() {
  xdotool windowclose "$wid" 2>/dev/null || true
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.1
  done
  return 1
}

# A start with none refused: how many threads it asks for.
start 0
for _ in $(seq 300); do shown && break; sleep 0.1; done
shown || { echo "the window did not appear with every thread given"; cat "$work/err"; exit 1; }
sleep 1
count=$(wc -l <"$work/threads")
answers || { echo "the window did not end when closed"; exit 1; }
echo "a start asks for $count threads"

failed=0
for n in $(seq 1 $((count + 1))); do
  start "$n"
  outcome=hangs
  for _ in $(seq 300); do
    if ! kill -0 "$pid" 2>/dev/null; then
      status=0
      wait "$pid" || status=$?
      if [ "$status" -eq 1 ] && [ "$(wc -l <"$work/err")" -eq 1 ] &&
        grep -q '^velmora: cannot open the window: the system refuses to start a thread (' "$work/err"; then
        outcome="says why: $(cat "$work/err")"
      else
        outcome="ends with status $status without one line saying why"
      fi
      break
    fi
    if shown; then
      sleep 0.5
      if answers; then outcome="opens and answers"; else outcome="opens, then hangs"; fi
      break
    fi
    sleep 0.1
  done
  echo "thread $n refused: $outcome"
  case $outcome in
    "opens and answers" | "says why: "*) ;;
    *) failed=1; cat "$work/err" ;;
  esac
  { kill -9 "$pid" && wait "$pid"; } 2>/dev/null || true
done
exit $failed
