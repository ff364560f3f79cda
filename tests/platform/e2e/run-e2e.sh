#!/usr/bin/env bash
# End-to-end test of the platform layer on a real X server, driven as a
# person would drive it: run-e2e.sh PROBE OUTDIR
#
# Starts its own Xvfb on a free display (and openbox when installed), runs
# two dvprobe programs side by side and uses xdotool for a real press, move
# and release, and a drag from one program's window into the other's.
# A watchdog ends everything after 100 seconds (status 124). Exit 77 (skipped) only
# when Xvfb or xdotool is not installed.
set -u
# The watchdog: the whole run is bounded; a hung step fails the test.
if [ -z "${DV_E2E_WATCHED:-}" ]; then
	DV_E2E_WATCHED=1 exec timeout -k 5 100 bash "$0" "$@"
fi
probe=$1
out=$2
mkdir -p "$out"
rm -f "$out"/*.log "$out"/*.png

for tool in Xvfb xdotool; do
	if ! command -v "$tool" >/dev/null; then
		echo "SKIP: $tool is not installed"
		exit 77
	fi
done

pids=()
cleanup() {
	for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
	wait 2>/dev/null
}
trap cleanup EXIT
trap 'echo "FAIL watchdog: the test took too long"; exit 124' TERM

fail=0
check() { # check DESCRIPTION COMMAND...
	if "${@:2}"; then
		echo "ok   $1"
	else
		echo "FAIL $1"
		fail=1
	fi
}
# wait_for FILE PATTERN: up to 10 s for a line matching PATTERN.
wait_for() {
	for _ in $(seq 100); do
		grep -Eq "$2" "$1" 2>/dev/null && return 0
		sleep 0.1
	done
	return 1
}

# Xvfb picks a free display itself and tells its number on a pipe.
exec 3< <(Xvfb -displayfd 1 -screen 0 640x400x24 -nolisten tcp 2>"$out/xvfb.log")
pids+=($!)
read -r -t 10 display <&3 || { echo "FAIL Xvfb did not start"; cat "$out/xvfb.log"; exit 1; }
export DISPLAY=":$display"
export QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=1 QT_SCREEN_SCALE_FACTORS= QT_AUTO_SCREEN_SCALE_FACTOR=0
unset XDG_SESSION_TYPE WAYLAND_DISPLAY
echo "display $DISPLAY"

# framed WINDOW: whether the window manager has put a frame round it.
framed() { xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '='; }

# openbox takes the screen before it is ready to manage windows, and a
# window mapped in between is framed late (and moved under the pointer
# events meant for it) or not at all: wait until it frames a probe window.
wm_ready() {
	local probe id n tries
	for ((tries = 0; tries < 20; tries++)); do
		xlogo -geometry 20x20+0+0 2>/dev/null &
		probe=$!
		for ((n = 0; n < 20; n++)); do
			sleep 0.05
			id=$(xdotool search --class xlogo 2>/dev/null | head -n1) || true
			if [ -n "$id" ] && framed "$id"; then
				kill "$probe" 2>/dev/null
				wait "$probe" 2>/dev/null
				return 0
			fi
		done
		kill "$probe" 2>/dev/null
		wait "$probe" 2>/dev/null
	done
	return 1
}

wm=0
if command -v openbox >/dev/null; then
	openbox --sm-disable >"$out/openbox.log" 2>&1 &
	pids+=($!)
	wm=1
	if command -v xlogo >/dev/null && command -v xprop >/dev/null; then
		wm_ready || { echo "FAIL openbox did not start managing windows"; exit 1; }
	else
		sleep 0.5
	fi
fi

"$probe" A 40 60 >"$out/a.log" 2>"$out/a.err" &
a_pid=$!
pids+=($a_pid)
"$probe" B 340 60 >"$out/b.log" 2>"$out/b.err" &
b_pid=$!
pids+=($b_pid)

wa=$(timeout 10 xdotool search --sync --name "dvprobe A" | head -1)
wb=$(timeout 10 xdotool search --sync --name "dvprobe B" | head -1)
if [ -z "$wa" ] || [ -z "$wb" ]; then
	echo "FAIL the windows did not appear"
	cat "$out"/*.err
	exit 1
fi
wait_for "$out/a.log" '^ready' && wait_for "$out/b.log" '^ready'
if [ "$wm" = 1 ] && command -v xprop >/dev/null; then
	for w in "$wa" "$wb"; do
		for _ in $(seq 100); do framed "$w" && break; sleep 0.1; done
	done
fi
sleep 0.5

# A press, a small move and a release inside A's view (the view is at
# (10, 10) of the window).
xdotool mousemove --window "$wa" 30 40
sleep 0.2
xdotool mousedown 1
sleep 0.1
xdotool mousemove --window "$wa" 34 43
sleep 0.1
xdotool mouseup 1
sleep 0.3
check "press reaches the view with the primary button" wait_for "$out/a.log" '^down 20 30 1 0$'
check "move while pressed" grep -Eq '^moved 24 33 1$' "$out/a.log"
check "release" grep -Eq '^up 24 33$' "$out/a.log"

# A control-click with the secondary button.
xdotool keydown ctrl
xdotool mousemove --window "$wa" 60 60 click 3
xdotool keyup ctrl
check "secondary button with the control key" wait_for "$out/a.log" '^down 50 50 2 4$'

# A drag from A's view into B's: press, pause, a move past the start
# distance, a move into the target, a pause, the release.
xdotool mousemove --window "$wa" 40 80
sleep 0.2
xdotool mousedown 1
sleep 0.1
xdotool mousemove --window "$wa" 60 80
sleep 0.3
xdotool mousemove --window "$wb" 50 70
sleep 0.3
xdotool mousemove --window "$wb" 55 72
sleep 0.3
xdotool mouseup 1
check "the drag started in A" wait_for "$out/a.log" '^drag started$'
check "B sees the drag enter" wait_for "$out/b.log" '^moved [0-9]+ [0-9]+ 0 drag$'
check "the message arrives whole in B" wait_for "$out/b.log" '^drop 0 12:34:56 45296 600 dropped$'
sleep 0.5

if command -v xwd >/dev/null && command -v convert >/dev/null; then
	xwd -root -silent >"$out/screen.xwd" && convert "xwd:$out/screen.xwd" "$out/screen.png" 2>/dev/null
	rm -f "$out/screen.xwd"
	[ -f "$out/screen.png" ] && echo "screenshot $out/screen.png"
fi

if command -v xprop >/dev/null; then
	hints=$(xprop -id "$wa" WM_NORMAL_HINTS)
	check "the window cannot be resized" \
		grep -q "minimum size: 160 by 120" <<<"$hints"
	check "  (maximum as minimum)" grep -q "maximum size: 160 by 120" <<<"$hints"
fi

# Closing the windows as a user does ends each program with status 0,
# after its view was destroyed. One at a time and by window id: looking a
# window up by its name reads every window's properties, and fails when
# another window goes away meanwhile.
if [ "$wm" = 1 ] && command -v wmctrl >/dev/null; then
	for name in A B; do
		pid=$a_pid win=$wa
		[ "$name" = B ] && pid=$b_pid win=$wb
		timeout 5 wmctrl -i -c "$(printf '0x%08x' "$win")"
		for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
		status=running
		if ! kill -0 "$pid" 2>/dev/null; then
			wait "$pid"
			status=$?
		fi
		check "closing $name ends it with status 0" test "$status" = 0
		check "  after destroying its view" grep -q '^view destroyed$' "$out/${name,,}.log"
	done
else
	echo "no window manager: closing not tested"
fi

if [ "$fail" != 0 ]; then
	for f in "$out"/a.log "$out"/b.log "$out"/a.err "$out"/b.err; do
		echo "--- $f"
		tail -n 40 "$f"
	done
	exit 1
fi
echo "all end-to-end checks passed"
