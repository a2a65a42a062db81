#!/usr/bin/env bash
# The manual pages format without a warning, carry the release, and the page
# of velmora-render has an entry (a .TP paragraph) for every option its --help
# lists.
# Usage: manual_check.sh VERSION PATH/velmora-render PAGE.1...
set -euo pipefail
version=$1
render=$2
shift 2
status=0
for page in "$@"; do
  warnings=$(LC_ALL=C.UTF-8 groff -man -ww -wmac -z -Tutf8 "$page" 2>&1)
  if [ -n "$warnings" ]; then
    echo "$page: groff warns: $warnings"
    status=1
  fi
  if ! grep -q "^\.TH .* \"velmora $version\"" "$page"; then
    echo "$page: the title line does not carry \"velmora $version\""
    status=1
  fi
  if [ "$(basename "$page")" = velmora-render.1 ]; then
    # Long options as --help prints them, e.g. "  --mode <MODE>" or "  -h, --help".
    for option in $("$render" --help | grep -oE '^ +(-[a-zA-Z], )?--[a-z-]+' | grep -oE -- '--[a-z-]+'); do
      # In roff a dash is written "\-".
      if ! option=${option//-/\\-} awk 'previous == ".TP" && index($0, ENVIRON["option"]) { found = 1 }
                                        { previous = $0 } END { exit !found }' "$page"; then
        echo "$page: $option is in velmora-render --help but not in the manual page"
        status=1
      fi
    done
  fi
done
exit "$status"
