#!/usr/bin/env bash
# clockdemo from the keyboard, as a person uses it on a private X display
# with a decorating window manager: the window's content lands where the
# program put it; Tab gives the clock the focus and its ring (and a click
# beside the fingers gives it back after another program had the keys);
# Page Up, Shift+Up and Down move the time; Ctrl+C copies it into
# another program's line edit, and Ctrl+V takes a time copied from there
# (and nothing else); the menu key and Shift+F10 open the am/pm menu, whose
# mark agrees with the time shown; closing the window while the menu is
# open ends the program with status 0.
#
#   clockdemo-keyboard-e2e.sh <clockdemo> <textfield> <face picture> <artifact dir>
#
# The screenshots stay in the artifact dir. Exit 77 when the X tools are
# missing (CTest reports the test as skipped).
set -euo pipefail
clockdemo=$1 textfield=$2 face=$3 artifacts=$4
here=$(cd "$(dirname "$0")" && pwd)

# shellcheck source=clock.sh
. "$here/clock.sh"
clock_session 100 "$artifacts" Xvfb openbox xdotool wmctrl xwininfo xprop import convert
clock_user "$face"

# The colour of the focus ring, and whether the pixel at ($2, $3) of shot
# $1 has it.
ring_at() {
	local rgb
	rgb=$(x_rgb "$1" "$2" "$3")
	set -- $rgb
	[ "$1" -lt 70 ] && [ "$2" -gt 80 ] && [ "$2" -lt 140 ] && [ "$3" -gt 180 ]
}

# How many pixels of the area $2 (WxH+X+Y) of shot $1 are dark.
dark_pixels() {
	convert "$1" -crop "$2" -colorspace Gray -depth 8 txt:- |
		sed -n 's/^[^(]*(\([0-9]*\).*/\1/p' | awk '$1 < 110 { n++ } END { print n + 0 }'
}

# Which item of the open am/pm menu of process $1 carries the mark, from
# shot $2: "am" or "pm" (the item whose indicator column holds more dark
# pixels), written to stdout; the menu's window is found among the
# process's windows as the one that is not its main window $3.
menu_mark() {
	local pid=$1 shot=$2 main=$3 id geometry
	for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
		[ "$id" -eq "$main" ] && continue
		geometry=$(xwininfo -id "$id" | awk '
			/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
			/Width:/ { w = $NF } /Height:/ { h = $NF }
			END { print x, y, w, h }')
		set -- $geometry
		[ "$3" -gt 20 ] && [ "$4" -gt 20 ] || continue
		local half=$(($4 / 2)) am pm
		am=$(dark_pixels "$shot" "24x$((half - 4))+$1+$(($2 + 2))")
		pm=$(dark_pixels "$shot" "24x$((half - 4))+$1+$(($2 + half + 2))")
		echo "menu at $1,$2 ${3}x$4: dark pixels am $am, pm $pm" >&2
		if [ "$am" -gt "$pm" ]; then echo am; elif [ "$pm" -gt "$am" ]; then echo pm; else echo none; fi
		return
	done
	echo "no menu"
}

# await_menu <shot>: shoots until the clock's menu is open, then says which
# item it marks (menu_mark).
await_menu() {
	local n=0 mark
	while :; do
		x_shot "$1"
		mark=$(menu_mark "$clock" "$1" "$win")
		[ "$mark" != "no menu" ] || ((n++ >= 40)) && break
		sleep 0.25
	done
	echo "$mark"
}

step "start clockdemo at a fixed 10:10:40"
clock_start "$clockdemo"
clock=$clock_pid
win=$(x_window "$clock" "Generic test window")
sleep 0.5
x_shot "$artifacts/1-start.png"

step "its content lands at (100, 100) inside a frame the window manager drew"
extents=$(xprop -id "$win" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p')
[ -n "$extents" ] && [ "$extents" != "0, 0, 0, 0" ] || fail "the window manager drew no frame ($extents)"
origin=$(x_origin "$win")
[ "$origin" = "100 100" ] || fail "the content is at ($origin), expected (100 100); frame extents $extents"
read -r cx cy < <(centre_of "$win")
# The control's top-left pixel and the one inside it: the ring's two rows.
rx=$((cx - 41)) ry=$((cy - 41))
ring_at "$artifacts/1-start.png" $((rx + 1)) $((ry + 1)) && fail "a focus ring before any focus"

step "Tab gives the clock the focus, shown by its ring"
xdotool mousemove 300 300
xdotool key Tab
ring_shown() { x_shot "$artifacts/2-focus.png" && ring_at "$artifacts/2-focus.png" "$rx" "$ry"; }
await ring_shown
for p in "$rx $ry" "$((rx + 1)) $((ry + 1))" "$((rx + 82)) $cy" "$cx $((ry + 81))"; do
	ring_at "$artifacts/2-focus.png" $p || fail "no focus ring at ($p): $(x_rgb "$artifacts/2-focus.png" $p) (see 2-focus.png)"
done
expect_finger "$artifacts/2-focus.png" "$cx" "$cy" 10 20 dark "the minute finger, unchanged by the focus"

step "Page Up three times, Shift+Up, then Down five times: 11:20:40"
xdotool key Prior Prior Prior
await_finger "$artifacts/3-page-up.png" "$cx" "$cy" 25 20 dark
expect_finger "$artifacts/3-page-up.png" "$cx" "$cy" 25 20 dark "minute after three Page Up"
expect_finger "$artifacts/3-page-up.png" "$cx" "$cy" 10 20 face "the minute's old place"
xdotool key shift+Up
sleep 0.2
xdotool key Down Down Down Down Down
await_finger "$artifacts/4-keys.png" "$cx" "$cy" 20 20 dark
expect_finger "$artifacts/4-keys.png" "$cx" "$cy" 20 20 dark "minute after five Down"
expect_finger "$artifacts/4-keys.png" "$cx" "$cy" 56 12 dark "hour after Shift+Up"
expect_finger "$artifacts/4-keys.png" "$cx" "$cy" 52 12 face "the hour's old place"

step "Ctrl+C copies the time; a line edit of another program pastes it"
xdotool key ctrl+c
text_start "$textfield"
sleep 0.5
read -r ex ey < <(x_origin "$wintext")
xdotool mousemove $((ex + 40)) $((ey + 15)) click 1
sleep 0.2
xdotool key ctrl+v
await grep -q '^text .' "$work/text.log"
got=$(sed -n 's/^text //p' "$work/text.log" | tail -n1 | xxd -r -p)
[ "$got" = "11:20:40" ] || fail "the line edit pasted \"$got\", expected 11:20:40"

# paste_into_clock <text>: the line edit copies the text; a click beside
# the fingers gives the clock the keys again, and it pastes.
paste_into_clock() {
	xdotool mousemove $((ex + 40)) $((ey + 15)) click 1
	sleep 0.2
	xdotool key ctrl+a BackSpace
	xdotool type --delay 20 "$1"
	await grep -q "^text $(printf '%s' "$1" | od -An -tx1 | tr -d ' \n')\$" "$work/text.log"
	xdotool key ctrl+a ctrl+c
	sleep 0.5
	read -r x y < <(dial_point "$cx" "$cy" 33 14)
	xdotool mousemove "$x" "$y" click 1
	sleep 0.2
	xdotool key ctrl+v
	sleep 0.4
}

step "Ctrl+V takes 15:03:55 copied in the line edit"
paste_into_clock "15:03:55"
await_finger "$artifacts/5-pasted.png" "$cx" "$cy" 55 20 red
expect_finger "$artifacts/5-pasted.png" "$cx" "$cy" 3 20 dark "pasted minute"
expect_finger "$artifacts/5-pasted.png" "$cx" "$cy" 55 20 red "pasted second"
expect_finger "$artifacts/5-pasted.png" "$cx" "$cy" 15 12 dark "pasted hour"

step "Ctrl+V refuses a text that is no time"
paste_into_clock "half past"
sleep 0.5
x_shot "$artifacts/6-refused.png"
expect_finger "$artifacts/6-refused.png" "$cx" "$cy" 3 20 dark "minute after the refused paste"
expect_finger "$artifacts/6-refused.png" "$cx" "$cy" 55 20 red "second after the refused paste"

step "the menu key opens the am/pm menu, marked pm for the pasted afternoon"
xdotool key Menu
mark=$(await_menu "$artifacts/7-menu-pm.png")
[ "$mark" = pm ] || fail "the menu marks $mark after 15:03:55 was pasted (see 7-menu-pm.png)"
# The first item, am, chosen from the keyboard.
xdotool key Down Return
sleep 0.3

step "Shift+F10 opens it too, marked am now"
xdotool key shift+F10
mark=$(await_menu "$artifacts/8-menu-am.png")
[ "$mark" = am ] || fail "the menu marks $mark after am was chosen (see 8-menu-am.png)"

step "closing the window while the menu is open ends clockdemo with status 0"
clock_close "$win" "$clock" "during the menu"
echo "PASS"
