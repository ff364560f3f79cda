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

# shellcheck source=clock.sh
. "$here/clock.sh"
clock_session 100 "$artifacts" Xvfb openbox xdotool wmctrl xwininfo import convert
clock_user "$face"

# Both clocks start at 10:10:40 (clock_start), with the wall clock stopped
# there; the monotonic clock, which drives the event loop's timers, runs on.

step "start clockdemo at a fixed 10:10:40"
clock_start "$clockdemo"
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
clock_start "$clockdemo"
clock2=$clock_pid
win2=$(x_window "$clock2" "Generic test window")
timeout 5 xdotool windowmove "$win2" 330 100
sleep 0.5
read -r cx2 cy2 < <(centre_of "$win2")
[ "$cx2" -gt $((cx + 100)) ] || fail "the second window did not move away ($cx2 vs $cx)"

# drag_time <from x> <from y> <to x> <to y> <shot while hovering> [<cx> <cy>
# <position> <radius> <colour>: shoot until that finger shows so]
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
	[ -z "$5" ] || await_finger "${@:5}"
	xdotool mouseup 1
	sleep 0.5
}

step "drag the time out of the first clock into the second"
# Pressed at the control's top-left corner, away from every finger, and
# dropped at the bottom-right one, the dragged outline (the face's square,
# held by that corner) leaves the target's fingers in sight.
fx=$((cx - 38)) fy=$((cy - 38))
tx=$((cx2 + 36)) ty=$((cy2 + 36))
drag_time "$fx" "$fy" "$tx" "$ty" "$artifacts/5-preview.png" "$cx2" "$cy2" 25 20 green
expect_finger "$artifacts/5-preview.png" "$cx2" "$cy2" 25 20 green "previewed minute finger"
expect_finger "$artifacts/5-preview.png" "$cx2" "$cy2" 52 12 green "previewed hour finger"
xdotool mousemove 600 380
sleep 0.3
x_shot "$artifacts/6-dropped.png"
expect_finger "$artifacts/6-dropped.png" "$cx2" "$cy2" 25 20 dark "dropped minute finger"
expect_finger "$artifacts/6-dropped.png" "$cx2" "$cy2" 10 20 face "the second clock's old minute"
expect_finger "$artifacts/6-dropped.png" "$cx2" "$cy2" 52 12 dark "dropped hour finger"

step "drag the time out as text into another program's line edit"
text_start "$textfield"
sleep 0.5
read -r ex ey < <(x_origin "$wintext")
drag_time "$fx" "$fy" $((ex + 40)) $((ey + 15)) ""
sleep 0.3
got=$(sed -n 's/^text //p' "$work/text.log" | tail -n1)
want=$(printf '22:25:40' | od -An -tx1 | tr -d ' \n')
[ "$got" = "$want" ] ||
	fail "the line edit holds \"$(echo "$got" | xxd -r -p | od -c | head -n2)\", expected 22:25:40 ($want, got $got)"
x_shot "$artifacts/7-text.png"

step "close both clocks as a user does"
clock_close "$win1" "$clock1"
clock_close "$win2" "$clock2"
echo "PASS"
