# Sourced by the tests that drive a real window. start_xvfb starts an X
# server on a free display (Xvfb writes its number to fd 3), adds its
# process to the caller's `pids` and exports DISPLAY. Needs `work`, a
# folder of the caller's own.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  pids+=($!)
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  DISPLAY=":$(cat "$work/display")"
  export DISPLAY
}
