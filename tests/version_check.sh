#!/usr/bin/env bash
# Both programs print "velmora VERSION" for --version, with the release set in
# project(), and the window answers it without a display.
# Usage: version_check.sh VERSION PATH/velmora PATH/velmora-render
set -euo pipefail
expected="velmora $1"
status=0
check() {  # check LABEL COMMAND...
  local label=$1 out rc=0
  shift
  out=$("$@" 2>&1) || rc=$?
  if [ "$rc" -ne 0 ] || [ "$out" != "$expected" ]; then
    echo "$label: exit $rc, printed \"$out\"; expected exit 0 and \"$expected\""
    status=1
  fi
}
check "velmora-render --version" "$3" --version
check "velmora --version without a display" env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$2" --version
exit "$status"
