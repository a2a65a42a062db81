#!/usr/bin/env bash
# The Debian package as a user gets it: pack it from a release build, install it into this
# system with apt-get, check what it put where, run both installed programs
# (the window on Xvfb), and remove it again, also when a check fails.
# Needs root or sudo; refuses to touch a velmora package installed before.
# Usage: package_check.sh BUILD_DIR
#   BUILD_DIR: a release build of this tree configured for the package
#   (-DVELMORA_AVX2=OFF -DCMAKE_INSTALL_PREFIX=/usr): the package is made
#   from it, its velmora-render draws the reference pictures, its
#   close_window closes the window.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "$1")
app_id=org.velmora.Velmora

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi

if dpkg-query -W -f='${Status}' velmora 2>/dev/null | grep -q "ok installed"; then
  echo "package check: velmora is already installed on this machine; this check installs and removes"
  echo "its own package, so remove that one first (apt-get remove velmora)"
  exit 1
fi

work=$(mktemp -d)
pids=()
installed=no
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  if [ "$installed" = yes ]; then
    "${as_root[@]}" dpkg --purge velmora >/dev/null || echo "package check: could not remove velmora; remove it by hand"
  fi
  rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
pass() { echo "ok: $*"; }

echo "== building the package"
scripts/package.sh --from "$build" >"$work/package.log" 2>&1 || { cat "$work/package.log"; exit 1; }
deb=$(ls build/velmora_*_amd64.deb)
version=$(dpkg-deb -f "$deb" Version)
[ "$deb" = "build/velmora_${version}_amd64.deb" ] || fail "package file $deb does not carry the version $version"
depends=$(dpkg-deb -f "$deb" Depends)
echo "$deb: version $version, $(stat -c %s "$deb") bytes"
echo "Depends: $depends"
# Package names without their versions, one a line.
depends_names=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//')
for needed in libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins libc6 libstdc++6; do
  grep -qx "$needed" <<<"$depends_names" || fail "Depends lacks $needed"
done

# The package goes to other machines: none of the AVX the development build may use.
dpkg-deb -x "$deb" "$work/unpacked"
for program in velmora velmora-render; do
  # grep -c reads to the end: with pipefail, an early exit would fail objdump instead.
  if [ "$(objdump -d --no-show-raw-insn "$work/unpacked/usr/bin/$program" | grep -c '%ymm')" -ne 0 ]; then
    fail "$program in the package uses AVX registers; it would not start on every x86-64 processor"
  fi
done

echo "== installing it"
installed=yes
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
  apt-get install -y -qq --no-install-recommends "$PWD/$deb" >"$work/apt.log" 2>&1 ||
  { cat "$work/apt.log"; exit 1; }
pass "apt-get install ./$deb"

for path in /usr/bin/velmora /usr/bin/velmora-render \
  /usr/share/applications/$app_id.desktop /usr/share/metainfo/$app_id.metainfo.xml \
  /usr/share/mime/packages/$app_id.xml /usr/share/icons/hicolor/scalable/apps/$app_id.svg \
  /usr/share/icons/hicolor/{16x16,32x32,48x48,64x64,128x128,256x256}/apps/$app_id.png \
  /usr/share/man/man1/velmora.1.gz /usr/share/man/man1/velmora-render.1.gz; do
  [ -f "$path" ] || fail "$path is not installed"
done
for size in 16 48 256; do
  file "/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png" | grep -q "PNG image data, $size x $size," ||
    fail "the ${size}x${size} icon is not a $size x $size PNG"
done

if desktop-file-validate "/usr/share/applications/$app_id.desktop" >"$work/desktop.log" 2>&1 &&
  ! grep -qE "error|warning" "$work/desktop.log"; then
  pass "desktop-file-validate"
else
  fail "desktop-file-validate: $(cat "$work/desktop.log")"
fi
if appstreamcli validate --no-net "/usr/share/metainfo/$app_id.metainfo.xml" >"$work/appstream.log" 2>&1; then
  pass "appstreamcli validate --no-net"
else
  fail "appstreamcli validate: $(cat "$work/appstream.log")"
fi
# shared-mime-info's trigger has read the new type into the database.
if grep -q '^[0-9]*:text/x-velmora:\*\.velmora$' /usr/share/mime/globs2; then
  pass "*.velmora is known as text/x-velmora"
else
  fail "*.velmora is not in the MIME database"
fi
page=$(MANWIDTH=80 man velmora-render 2>/dev/null || true)
if [ "$(man -w velmora-render)" = /usr/share/man/man1/velmora-render.1.gz ] && [[ "$page" == *--version* ]]; then
  pass "man velmora-render"
else
  fail "man velmora-render does not show the installed page"
fi

for program in velmora-render velmora; do
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "/usr/bin/$program" --version 2>&1) || true
  if [ "$out" = "velmora $version" ]; then
    pass "$program --version"
  else
    fail "/usr/bin/$program --version printed \"$out\", not \"velmora $version\""
  fi
done

# The installed renderer draws what the release build draws, bit for bit.
for mode in wireframe flat gouraud phong; do
  if /usr/bin/velmora-render --mode "$mode" --output "$work/installed-$mode.png" &&
    "$build/bin/velmora-render" --mode "$mode" --output "$work/built-$mode.png" &&
    cmp -s "$work/installed-$mode.png" "$work/built-$mode.png"; then
    pass "installed velmora-render draws $mode as the build does"
  else
    fail "the installed velmora-render draws $mode differently from the build"
  fi
done

# Every lesson is installed beside the programs, and the installed renderer
# draws it from there exactly as the build draws it from the source tree.
lessons=(lessons/*.velmora)
for lesson in "${lessons[@]}"; do
  name=$(basename "$lesson")
  installed=/usr/share/velmora/lessons/$name
  if [ -f "$installed" ] &&
    /usr/bin/velmora-render --setup "$installed" --output "$work/installed-$name.png" &&
    "$build/bin/velmora-render" --setup "$lesson" --output "$work/built-$name.png" &&
    cmp -s "$work/installed-$name.png" "$work/built-$name.png"; then
    pass "installed velmora-render draws the lesson $name from $installed"
  else
    fail "the lesson $name is not installed, or the installed velmora-render draws it differently"
  fi
done

echo "== the installed window on Xvfb"
# shellcheck source=tests/xvfb.sh
source tests/xvfb.sh
start_xvfb
/usr/bin/velmora >"$work/velmora.log" 2>&1 &
window_pid=$!
pids+=("$window_pid")
wid=$(timeout 30 xdotool search --sync --name '^Form1$' | head -n 1) || true
if [ -z "$wid" ]; then
  fail "the installed window did not open: $(cat "$work/velmora.log")"
else
  pass "the installed window opened"
  # The desktop entry's StartupWMClass names the window's class.
  xprop -id "$wid" WM_CLASS | grep -q '"velmora"' || fail "the window's WM_CLASS is not velmora"
  "$build/tests/close_window" "$wid" || fail "could not ask the window to close"
  for _ in $(seq 100); do
    kill -0 "$window_pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$window_pid" 2>/dev/null; then
    fail "velmora did not exit within 10 s of its window being closed"
  else
    status=0
    wait "$window_pid" || status=$?
    if [ "$status" -eq 0 ]; then
      pass "the window closed and velmora exited with 0"
    else
      fail "velmora exited with $status when its window was closed: $(cat "$work/velmora.log")"
    fi
  fi
fi

echo "== removing it"
"${as_root[@]}" dpkg --purge velmora >/dev/null
installed=no
[ ! -e /usr/bin/velmora ] && [ ! -e "/usr/share/applications/$app_id.desktop" ] ||
  fail "files are left after removing the package"
pass "dpkg --purge velmora"

if [ "$failures" -ne 0 ]; then
  echo "package check: $failures failed"
  exit 1
fi
echo "package check: all passed"
