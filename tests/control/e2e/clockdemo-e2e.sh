#!/usr/bin/env bash
# clockdemo as a person uses it, on a private X display with a window
# manager: the clock shows the (fixed) time it was started at, a drag of the
# minute finger moves it, the pop-up menu switches to pm, the time dragged out
# of one clockdemo drops into a second one (previewed in green first) and, as
# text, into a line edit of another program, and closing a window ends its
# program with status 0.
#
#   clockdemo-e2e.sh <clockdemo> <textfield> <face picture> <artifact dir>
#
# The screenshots stay in the artifact dir. Exit 77 when the X tools are
# missing (CTest reports the test as skipped).
set -euo pipefail
clockdemo=$1 textfield=$2 face=$3 artifacts=$4
here=$(cd "$(dirname "$0")" && pwd)

for tool in Xvfb openbox xdotool wmctrl xwininfo import convert; do
	command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
libfaketime=$(ls /usr/lib/*/faketime/libfaketime.so.1 2>/dev/null | head -n1)
[ -n "$libfaketime" ] || { echo "skipped: faketime is not installed"; exit 77; }

# shellcheck source=xsession.sh
. "$here/xsession.sh"
x_watchdog 100

rm -rf "$artifacts"
mkdir -p "$artifacts"
work=$(mktemp -d)
x_cleanup() { rm -rf "$work"; }
x_start "$work"

fail() {
	echo "FAIL: $*" >&2
	exit 1
}
step() { echo "-- $*"; }

# A user with the known face and nothing else in their settings.
export HOME="$work/home" XDG_CONFIG_HOME="$work/config"
mkdir -p "$HOME" "$XDG_CONFIG_HOME/Dorvane/faces"
cp "$face" "$XDG_CONFIG_HOME/Dorvane/faces/default_face"
export TZ=UTC
# The sanitizer build preloads libfaketime after its runtime.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"

# Both clocks start at 10:10:40, with the wall clock stopped there (the
# monotonic clock, which drives the event loop's timers, runs on).
start_clock() {
	x_bg env LD_PRELOAD="$libfaketime" FAKETIME="2024-03-05 10:10:40" \
		FAKETIME_DONT_FAKE_MONOTONIC=1 "$clockdemo"
	clock_pid=$!
}

# Geometry of a clock window: the control sits at (10, 10) of the window's
# contents and the face centre 41 pixels into the control.
centre_of() {
	local origin
	origin=$(x_origin "$1")
	set -- $origin
	echo "$(($1 + 51)) $(($2 + 51))"
}

# The point at dial position $3 (0..59) and radius $4 around centre ($1, $2).
dial_point() {
	awk -v cx="$1" -v cy="$2" -v p="$3" -v r="$4" 'BEGIN {
		a = p * 6 * 3.14159265358979 / 180
		printf "%d %d\n", cx + r * sin(a) + (sin(a) >= 0 ? 0.5 : -0.5), cy - r * cos(a) + (cos(a) >= 0 ? -0.5 : 0.5)
	}'
}

# Where to point for dial position $3 around centre ($1, $2): radius 30,
# half a step counter-clockwise of the position's own line, so that the
# whole pixel lies inside the step the control maps to that position.
point_at() {
	awk -v cx="$1" -v cy="$2" -v p="$3" 'BEGIN {
		a = (p * 6 - 3) * 3.14159265358979 / 180
		printf "%d %d\n", cx + 30 * sin(a) + (sin(a) >= 0 ? 0.5 : -0.5), cy - 30 * cos(a) + (cos(a) >= 0 ? -0.5 : 0.5)
	}'
}

# What colour a finger has near a dial point: "dark", "red", "blue",
# "green" or "face" (looks at the 3 x 3 pixels around it).
finger_colour() {
	local shot=$1 x=$2 y=$3
	convert "$shot" -crop "3x3+$((x - 1))+$((y - 1))" -depth 8 txt:- |
		sed -n 's/^[^(]*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p' |
		awk '
			$1 < 90 && $2 < 90 && $3 < 90 { dark++ }
			$1 > 150 && $2 < 70 && $3 < 70 { red++ }
			$1 < 70 && $2 < 70 && $3 > 180 { blue++ }
			$1 < 70 && $2 > 90 && $2 < 170 && $3 < 70 { green++ }
			END {
				if (red) print "red"; else if (blue) print "blue"; else if (green) print "green";
				else if (dark) print "dark"; else print "face"
			}'
}

# expect_finger <shot> <cx> <cy> <position> <radius> <colour> <what>
# A busy machine may not have drawn yet what the shot should show: until
# the colour is there, the screen is shot again into the same file, for up
# to five seconds.
expect_finger() {
	local pt got tries
	pt=$(dial_point "$2" "$3" "$4" "$5")
	for ((tries = 0; ; tries++)); do
		got=$(finger_colour "$1" $pt)
		[ "$got" = "$6" ] && return 0
		((tries < 25)) || break
		sleep 0.2
		x_shot "$1"
	done
	fail "$7: expected $6 at dial position $4, radius $5 ($pt), found $got (see $1)"
}

step "start clockdemo at a fixed 10:10:40"
start_clock
clock1=$clock_pid
win1=$(x_window "$clock1" "Generic test window")
sleep 0.5
read -r cx cy < <(centre_of "$win1")
x_shot "$artifacts/1-start.png"
expect_finger "$artifacts/1-start.png" "$cx" "$cy" 50 12 dark "hour finger at 10:10"
expect_finger "$artifacts/1-start.png" "$cx" "$cy" 10 20 dark "minute finger at 10:10"
expect_finger "$artifacts/1-start.png" "$cx" "$cy" 40 20 red "second finger at :40"
expect_finger "$artifacts/1-start.png" "$cx" "$cy" 25 20 face "nothing at 25"

step "drag the minute finger from 10 to 25"
read -r x y < <(point_at "$cx" "$cy" 10)
xdotool mousemove "$x" "$y"
sleep 0.1
xdotool mousedown 1
sleep 0.1
for p in 12 15 18 21 24 25; do
	read -r x y < <(point_at "$cx" "$cy" "$p")
	xdotool mousemove "$x" "$y"
	sleep 0.05
done
x_shot "$artifacts/2-minute-held.png"
expect_finger "$artifacts/2-minute-held.png" "$cx" "$cy" 25 20 blue "held minute finger"
xdotool mouseup 1
sleep 0.3
x_shot "$artifacts/3-minute-moved.png"
expect_finger "$artifacts/3-minute-moved.png" "$cx" "$cy" 25 20 dark "minute finger after the drag"
expect_finger "$artifacts/3-minute-moved.png" "$cx" "$cy" 10 20 face "the minute finger's old place"

step "switch to pm from the pop-up menu"
read -r x y < <(dial_point "$cx" "$cy" 33 14)
xdotool mousemove "$x" "$y"
sleep 0.1
xdotool click 3
sleep 0.5
x_shot "$artifacts/4-menu.png"
xdotool key Down Down Return
sleep 0.3

step "start a second clockdemo and place the windows apart"
start_clock
clock2=$clock_pid
win2=$(x_window "$clock2" "Generic test window")
timeout 5 xdotool windowmove "$win2" 330 100
sleep 0.5
read -r cx2 cy2 < <(centre_of "$win2")
[ "$cx2" -gt $((cx + 100)) ] || fail "the second window did not move away ($cx2 vs $cx)"

# drag_time <from x> <from y> <to x> <to y> [command...]: the command runs
# while the drag hovers over the target, before the release.
drag_time() {
	xdotool mousemove "$1" "$2"
	sleep 0.1
	xdotool mousedown 1
	sleep 0.1
	xdotool mousemove $(($1 + 15)) $(($2 + 15))
	sleep 0.1
	xdotool mousemove $(($3 - 5)) $(($4 - 5))
	sleep 0.1
	xdotool mousemove "$3" "$4"
	sleep 0.4
	[ $# -lt 5 ] || "${@:5}"
	xdotool mouseup 1
	sleep 0.5
}

step "drag the time out of the first clock into the second"
# Pressed at the control's top-left corner, away from every finger, and
# dropped at the bottom-right one, the dragged outline (the face's square,
# held by that corner) leaves the target's fingers in sight.
fx=$((cx - 38)) fy=$((cy - 38))
tx=$((cx2 + 36)) ty=$((cy2 + 36))
expect_preview() {
	x_shot "$artifacts/5-preview.png"
	expect_finger "$artifacts/5-preview.png" "$cx2" "$cy2" 25 20 green "previewed minute finger"
	expect_finger "$artifacts/5-preview.png" "$cx2" "$cy2" 52 12 green "previewed hour finger"
}
drag_time "$fx" "$fy" "$tx" "$ty" expect_preview
xdotool mousemove 600 380
sleep 0.3
x_shot "$artifacts/6-dropped.png"
expect_finger "$artifacts/6-dropped.png" "$cx2" "$cy2" 25 20 dark "dropped minute finger"
expect_finger "$artifacts/6-dropped.png" "$cx2" "$cy2" 10 20 face "the second clock's old minute"
expect_finger "$artifacts/6-dropped.png" "$cx2" "$cy2" 52 12 dark "dropped hour finger"

step "drag the time out as text into another program's line edit"
x_bg "$textfield" >"$work/text.log"
text_pid=$!
wintext=$(x_window "$text_pid" textfield)
timeout 5 xdotool windowmove "$wintext" 100 300
sleep 0.5
read -r ex ey < <(x_origin "$wintext")
drag_time "$fx" "$fy" $((ex + 40)) $((ey + 15))
want=$(printf '22:25:40' | od -An -tx1 | tr -d ' \n')
for ((n = 0; n < 50; n++)); do
	got=$(sed -n 's/^text //p' "$work/text.log" | tail -n1)
	[ "$got" = "$want" ] && break
	sleep 0.1
done
[ "$got" = "$want" ] ||
	fail "the line edit holds \"$(echo "$got" | xxd -r -p | od -c | head -n2)\", expected 22:25:40 ($want, got $got)"
x_shot "$artifacts/7-text.png"

step "close both clocks as a user does"
for pair in "$win1:$clock1" "$win2:$clock2"; do
	win=${pair%%:*} pid=${pair##*:}
	timeout 5 wmctrl -i -c "$(printf '0x%08x' "$win")"
	status=0
	timeout 10 tail --pid="$pid" -f /dev/null || fail "clockdemo $pid did not end after its window closed"
	wait "$pid" || status=$?
	[ "$status" -eq 0 ] || fail "clockdemo ended with status $status"
done
echo "PASS"
