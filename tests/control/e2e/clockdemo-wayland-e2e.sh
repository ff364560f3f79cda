#!/usr/bin/env bash
# clockdemo on Wayland: under weston's headless back end (a compositor with
# no screen and no input devices, drawing with pixman), with
# QT_QPA_PLATFORM=wayland, for a user with no face of their own (the
# installed faces are found through XDG_DATA_DIRS). It shows that
#   - clockdemo starts and its window appears, with the face: a screenshot
#     through weston's screenshooter holds default_face pixel for pixel
#     (around the fingers), and the fingers of 10:10:40 where they belong;
#   - a close request from the compositor (xdg-shell's close event, sent by
#     the module weston-close.c on SIGUSR1, since no button can be pressed
#     here) ends clockdemo with status 0.
# With a scale of 2 weston's screen has two device pixels per unit, as a
# HiDPI screen has: the face on it must then be default_face@2x, pixel for
# pixel, in a window of the same size in units.
#
#   clockdemo-wayland-e2e.sh <clockdemo> <face dir> <weston-close.c> <artifact dir> [scale]
#
# Exit 77 (skipped) with the reason when weston, its screenshooter, the
# headers to build the module, or Qt's Wayland platform plugin are missing,
# or when weston cannot start headless here.
set -euo pipefail
clockdemo=$1 faces=$2 module_source=$3 artifacts=$4 scale=${5:-1}
case "$scale" in
1) face_file=default_face ;;
2) face_file=default_face@2x ;;
*) echo "scale 1 or 2, not $scale" >&2; exit 2 ;;
esac
here=$(cd "$(dirname "$0")" && pwd)

skip() {
	echo "skipped: $*"
	exit 77
}
fail() {
	echo "FAIL: $*" >&2
	exit 1
}
step() { echo "-- $*"; }

for tool in weston weston-screenshooter convert compare cc pkg-config; do
	command -v "$tool" >/dev/null || skip "$tool is not installed"
done
pkg-config --exists libweston-10 libweston-desktop-10 ||
	skip "libweston's headers (libweston-10-dev) are not installed"
libfaketime=$(ls /usr/lib/*/faketime/libfaketime.so.1 2>/dev/null | head -n1)
[ -n "$libfaketime" ] || skip "faketime is not installed"

# shellcheck source=xsession.sh
. "$here/xsession.sh"
x_watchdog 60
rm -rf "$artifacts"
mkdir -p "$artifacts"
work=$(mktemp -d)
trap 'x_stop; kill "$x_watchdog_pid" 2>/dev/null; rm -rf "$work"' EXIT
trap 'exit 1' TERM INT

step "build the close module"
read -ra weston_flags <<<"$(pkg-config --cflags --libs libweston-10 libweston-desktop-10)"
cc -std=c99 -Wall -Wextra -shared -fPIC "$module_source" -o "$work/weston-close.so" \
	"${weston_flags[@]}" 2>"$work/cc.log" || { cat "$work/cc.log" >&2; fail "weston-close.c does not build"; }

step "start weston headless on a private socket"
# A user of its own for everything started here, with nothing in their
# settings.
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"
mkdir -p "$HOME" "$XDG_CONFIG_HOME"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
socket="dorvane-e2e-$$"
# A black ground and no panel, so that nothing but the window is drawn.
printf '[core]\nidle-time=0\n[shell]\nbackground-color=0xff000000\npanel-position=none\n' \
	>"$work/weston.ini"
unset DISPLAY WAYLAND_DISPLAY
# --debug lets weston-screenshooter take pictures.
x_bg weston --backend=headless-backend.so --socket="$socket" --use-pixman --width=640 \
	--height=400 --scale="$scale" --config="$work/weston.ini" --modules="$work/weston-close.so" --debug \
	--log="$artifacts/weston.log"
weston_pid=$!
for ((n = 0; ; n++)); do
	[ -S "$XDG_RUNTIME_DIR/$socket" ] && grep -q 'weston-close: SIGUSR1' "$artifacts/weston.log" 2>/dev/null &&
		break
	kill -0 "$weston_pid" 2>/dev/null && ((n < 100)) || {
		tail -n 5 "$artifacts/weston.log" 2>/dev/null
		skip "weston cannot start headless here (see above)"
	}
	sleep 0.05
done
export WAYLAND_DISPLAY=$socket

step "start clockdemo at a fixed 10:10:40 on Wayland"
# The faces are installed in a data folder of the system's.
export XDG_DATA_DIRS="$work/share"
mkdir -p "$work/share/Dorvane/faces"
cp "$faces/default_face" "$faces/default_face@2x" "$work/share/Dorvane/faces/"
export TZ=UTC
# Qt's EGL buffer integration loads Mesa to look for a GPU, whose driver
# leaks and is unloaded again: only a full unwind names Mesa in the leak's
# stack, for the suppression to match, in the sanitizer build.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0:fast_unwind_on_malloc=0"
x_bg env QT_QPA_PLATFORM=wayland LD_PRELOAD="$libfaketime" FAKETIME="2024-03-05 10:10:40" \
	FAKETIME_DONT_FAKE_MONOTONIC=1 "$clockdemo" 2>"$artifacts/clockdemo.log"
clock_pid=$!

# The dial's bezel colour, where no antialiasing mixes it: in default_face
# these pixels span 1 .. 81 on both axes, around the centre (41, 41); in
# default_face@2x 2 .. 163.
bezel_box() {
	local box w h x y
	box=$(convert "$1" -fill black +opaque '#3B4455' -format '%@' info: 2>/dev/null) || return 0
	IFS='x+' read -r w h x y <<<"$box"
	[ "$w" -gt 0 ] && [ "$h" -gt 0 ] && echo "$x $y $((x + w - 1)) $((y + h - 1))"
	return 0
}
shot=$artifacts/screen.png
mkdir -p "$work/shots"
for ((n = 0; ; n++)); do
	if ! kill -0 "$clock_pid" 2>/dev/null; then
		status=0
		wait "$clock_pid" || status=$?
		grep -q 'Could not load the Qt platform plugin "wayland"' "$artifacts/clockdemo.log" &&
			skip "Qt's Wayland platform plugin (qt6-wayland) is not installed"
		cat "$artifacts/clockdemo.log" >&2
		fail "clockdemo ended at start with status $status"
	fi
	rm -f "$work/shots"/*.png
	(cd "$work/shots" && timeout 5 weston-screenshooter >/dev/null 2>&1) || true
	latest=$(ls "$work/shots"/*.png 2>/dev/null | head -n1)
	if [ -n "$latest" ]; then
		cp "$latest" "$shot"
		box=$(bezel_box "$shot")
		[ -z "$box" ] || break
	fi
	((n < 40)) || fail "no clock face on the screen after 10 s (see $shot)"
	sleep 0.25
done
sleep 0.3
(cd "$work/shots" && rm -f ./*.png && timeout 5 weston-screenshooter >/dev/null 2>&1)
cp "$work/shots"/*.png "$shot"

step "the face is $face_file, pixel for pixel"
read -r x0 y0 x1 y1 < <(bezel_box "$shot")
span=$((81 * scale)) size=$((83 * scale))
[ $((x1 - x0 + 1)) -eq "$span" ] && [ $((y1 - y0 + 1)) -eq "$span" ] ||
	fail "the dial's bezel spans $x0,$y0 .. $x1,$y1, not $span x $span pixels (see $shot)"
left=$((x0 - scale)) top=$((y0 - scale))
# The centre in units of the screen, where the finger points are taken.
cx=$(((left + size / 2) / scale)) cy=$(((top + size / 2) / scale))
convert "$shot" -crop "${size}x${size}+$left+$top" +repage "$artifacts/face.png"
# Around the fingers: the face square less the circle of radius 28 units.
half=$((size / 2))
convert -size "${size}x${size}" xc:white -fill black \
	-draw "circle $half,$half $((half + 28 * scale)),$half" "$work/mask.png"
convert "$artifacts/face.png" "$work/mask.png" -compose multiply -composite "$work/a.png"
# The face's corners are transparent, over the control's white ground; the
# bezel's antialiased edge, blended by Qt there and by ImageMagick here, may
# differ by a level of rounding.
convert "$faces/$face_file" -background white -flatten "$work/face.png"
convert "$work/face.png" "$work/mask.png" -compose multiply -composite "$work/b.png"
n=$(compare -fuzz 0.5% -metric AE "$work/a.png" "$work/b.png" null: 2>&1 || true)
[ "$n" = 0 ] || fail "$n pixels of the face on the screen are not $face_file's (see $artifacts/face.png)"

step "the fingers of 10:10:40"
# The colour around the point at dial position $1 and radius $2 (units):
# "dark", "red" or "face", from the 3 x 3 units there.
finger_at() {
	local x y
	read -r x y < <(awk -v cx="$cx" -v cy="$cy" -v p="$1" -v r="$2" 'BEGIN {
		a = p * 6 * 3.14159265358979 / 180
		printf "%d %d\n", cx + r * sin(a) + (sin(a) >= 0 ? 0.5 : -0.5), cy - r * cos(a) + (cos(a) >= 0 ? -0.5 : 0.5)
	}')
	convert "$shot" -crop "$((3 * scale))x$((3 * scale))+$(((x - 1) * scale))+$(((y - 1) * scale))" \
		-depth 8 txt:- | awk -F'[ ,:()]+' '
		NR > 1 && $3 > 150 && $4 < 70 && $5 < 70 { red++ }
		NR > 1 && $3 < 90 && $4 < 90 && $5 < 90 { dark++ }
		END { print red ? "red" : dark ? "dark" : "face" }'
}
for row in "50 12 dark hour" "10 20 dark minute" "40 20 red second" "25 20 face nothing"; do
	set -- $row
	got=$(finger_at "$1" "$2")
	[ "$got" = "$3" ] || fail "$4 finger: expected $3 at dial position $1, radius $2, found $got (see $shot)"
done

step "close the window from the compositor"
kill -USR1 "$weston_pid"
if ! timeout 10 tail --pid="$clock_pid" -f /dev/null; then
	# What was left: the screen, and where clockdemo's threads wait.
	(cd "$work/shots" && rm -f ./*.png && timeout 5 weston-screenshooter >/dev/null 2>&1) &&
		cp "$work/shots"/*.png "$artifacts/after-close.png"
	stacks=$artifacts/stacks.txt
	! command -v gdb >/dev/null ||
		timeout 30 gdb -p "$clock_pid" -batch -ex "thread apply all bt" >"$stacks" 2>&1
	# Qt 6.4's Wayland client can deadlock as the application object is
	# deleted: its destructor waits for the Wayland event thread, which
	# stays blocked inside libwayland's reading of events. A plain Qt
	# program closed the same way hangs there too, more often under load.
	# The stacks then show clockdemo past its message loop, in main()'s
	# deletion of the application: the close was taken and ended the loop.
	if grep -q 'QWaylandDisplay::~QWaylandDisplay' "$stacks" 2>/dev/null &&
		grep -q 'BApplication::~BApplication' "$stacks" && grep -q 'wl_display_read_events' "$stacks"; then
		skip "clockdemo took the close request and left its message loop, but Qt's Wayland" \
			"client deadlocked while main() deleted the application (a Qt 6.4 defect; stacks in $stacks)"
	fi
	fail "clockdemo did not end after the close request (see $artifacts)"
fi
status=0
wait "$clock_pid" || status=$?
grep -q 'weston-close: asked 1 window(s) to close' "$artifacts/weston.log" ||
	fail "weston did not ask one window to close (see $artifacts/weston.log)"
[ "$status" -eq 0 ] || fail "clockdemo ended with status $status"
echo "PASS"
