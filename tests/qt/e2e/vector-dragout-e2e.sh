#!/usr/bin/env bash
# The time dragged out of a vector-face DorvaneClockWidget on a private X
# display with a window manager, in each of the four directions, into a
# line edit of another program: the drag must start whichever way the
# first pixels of movement go.
#
#   vector-dragout-e2e.sh <vectorclock> <textfield> <artifact dir>
#
# Exit 77 when the X tools are missing (CTest reports the test as skipped).
set -euo pipefail
clock=$1 textfield=$2 artifacts=$3
helpers=$(cd "$(dirname "$0")/../../control/e2e" && pwd)

# shellcheck source=../../control/e2e/clock.sh
. "$helpers/clock.sh"
clock_session 90 "$artifacts" Xvfb openbox xdotool xwininfo import
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export LANG=C LC_ALL=C QT_QPA_PLATFORM=xcb

text_start "$textfield"

step "start a vector clock at 9:00:00"
x_bg "$clock"
clock_pid=$!
win=$(x_window "$clock_pid" vectorclock)
timeout 5 xdotool windowmove "$win" 320 0
sleep 0.8
read -r ox oy < <(x_origin "$win")
read -r ww wh < <(timeout 5 xdotool getwindowgeometry --shell "$win" |
	awk -F= '/^WIDTH/ { w = $2 } /^HEIGHT/ { h = $2 } END { print w, h }')
# The face fills the largest square of the clock, which the layout centres
# in the window; its radius is 0.92 of half that square, less the margins.
read -r cx cy r < <(awk -v x="$ox" -v y="$oy" -v w="$ww" -v h="$wh" 'BEGIN {
	side = (w < h ? w : h) - 22
	printf "%d %d %f\n", x + w / 2, y + h / 2, side / 2 * 0.92 }')
x_shot "$artifacts/1-start.png"

dial() {
	awk -v cx="$cx" -v cy="$cy" -v r="$r" -v a="$1" -v d="$2" 'BEGIN {
		t = a * 3.14159265 / 180; printf "%d %d\n", cx + sin(t) * d * r, cy - cos(t) * d * r }'
}

want=$(printf '9:00:00' | od -An -tx1 | tr -d ' \n')

# drag_out <name> <press angle> <dx> <dy>: a press where no finger lies
# (the hour finger at 270, the others at 0), the first 12 pixels of
# movement one way, a pixel at a time, then on to the line edit.
drag_out() {
	local name=$1 angle=$2 dx=$3 dy=$4 x y ex ey
	step "drag out $name"
	read -r ex ey < <(x_origin "$wintext")
	xdotool mousemove $((ex + 40)) $((ey + 15)) click 1
	sleep 0.2
	xdotool key ctrl+a BackSpace
	sleep 0.2
	: >"$work/text.log"
	read -r x y < <(dial "$angle" 0.5)
	xdotool mousemove "$x" "$y"
	sleep 0.1
	xdotool mousedown 1
	sleep 0.1
	# A pixel at a time, as a slow hand moves.
	for i in 1 2 3 4 5 6 7 8 9 10 11 12; do
		xdotool mousemove $((x + dx * i / 12)) $((y + dy * i / 12))
		sleep 0.02
	done
	sleep 0.2
	xdotool mousemove $((ex + 30)) $((ey + 15))
	sleep 0.5
	xdotool mousemove $((ex + 40)) $((ey + 15))
	sleep 0.3
	xdotool mouseup 1
	await grep -q "^text $want\$" "$work/text.log" ||
		fail "dragged out $name, the line edit got \"$(sed -n 's/^text //p' "$work/text.log" | tail -n1 | xxd -r -p)\", expected 9:00:00"
}

# Each press lies near the edge of the control's frame that its direction
# leaves by.
drag_out right 60 12 0
drag_out down 150 0 12
drag_out left 225 -12 0
drag_out up 330 0 -12
x_shot "$artifacts/2-end.png"
echo "PASS"
