#!/usr/bin/env bash
# clockdemo-quick as a person uses it on a private X display with a window
# manager: the minute finger dragged with the pointer from 10:10:00 to a
# quarter past, the time copied with Ctrl+C and pasted into a line edit of
# another program; a time text dragged from that program onto the clock is
# taken (the source hears "copy"), a text that is no time refused (it
# hears "ignore"); the time dragged out of the clock lands in the line edit.
#
#   clockdemo-quick-e2e.sh <clockdemo-quick> <textfield> <artifact dir>
#
# The screenshots stay in the artifact dir. Exit 77 when the X tools are
# missing (CTest reports the test as skipped).
set -euo pipefail
demo=$1 textfield=$2 artifacts=$3
# The helpers of the clock control's end-to-end scripts.
helpers=$(cd "$(dirname "$0")/../../control/e2e" && pwd)

# shellcheck source=../../control/e2e/clock.sh
. "$helpers/clock.sh"
clock_session 100 "$artifacts" Xvfb openbox xdotool xwininfo import
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export LANG=C LC_ALL=C QT_QPA_PLATFORM=xcb

# The line edit first, so that the clock's window comes up on top with
# the keys.
text_start "$textfield"

step "start clockdemo-quick at 10:10:00"
x_bg "$demo" --time 10:10:00
demo_pid=$!
win=$(x_window "$demo_pid" "Clock Demo \\(Qt Quick\\)") # a pattern
timeout 5 xdotool windowmove "$win" 300 0
sleep 0.8
x_shot "$artifacts/1-start.png"

# The face: the clock fills the window less 12 units round it and the
# 36-unit text field below with its margin; the dial's radius is 0.92 of
# half the face square.
read -r ox oy < <(x_origin "$win")
read -r ww wh < <(timeout 5 xdotool getwindowgeometry --shell "$win" |
	awk -F= '/^WIDTH/ { w = $2 } /^HEIGHT/ { h = $2 } END { print w, h }')
read -r cx cy r < <(awk -v x="$ox" -v y="$oy" -v w="$ww" -v h="$wh" 'BEGIN {
	cw = w - 24; ch = h - 72; side = cw < ch ? cw : ch
	printf "%d %d %f\n", x + 12 + cw / 2, y + 12 + ch / 2, side / 2 * 0.92 }')
echo "window ${ww}x$wh at ($ox, $oy): face centre ($cx, $cy), radius $r"

# dial <degrees clockwise from 12> <parts of the radius>: the screen point.
dial() {
	awk -v cx="$cx" -v cy="$cy" -v r="$r" -v a="$1" -v d="$2" 'BEGIN {
		t = a * 3.14159265 / 180; printf "%d %d\n", cx + sin(t) * d * r, cy - cos(t) * d * r }'
}

step "drag the minute finger from 10 past to a quarter past"
read -r x y < <(dial 60 0.7)
xdotool mousemove "$x" "$y"
sleep 0.1
xdotool mousedown 1
for a in 66 72 78 84 90; do
	read -r x y < <(dial "$a" 0.7)
	xdotool mousemove "$x" "$y"
	sleep 0.05
done
sleep 0.2
xdotool mouseup 1
sleep 0.3
x_shot "$artifacts/2-dragged.png"

# copied_time: Ctrl+C on the clock, pasted into the line edit; prints what
# the line edit got.
copied_time() {
	: >"$work/text.log"
	# After a drag from another program the keys may still go to it.
	timeout 5 xdotool windowactivate --sync "$win" >/dev/null 2>&1 || true
	sleep 0.2
	xdotool key --window "$win" ctrl+c 2>/dev/null || xdotool key ctrl+c
	sleep 0.3
	read -r ex ey < <(x_origin "$wintext")
	xdotool mousemove $((ex + 40)) $((ey + 15)) click 1
	sleep 0.2
	xdotool key ctrl+a BackSpace ctrl+v
	await grep -q '^text .' "$work/text.log"
	sed -n 's/^text //p' "$work/text.log" | tail -n1 | xxd -r -p
	# The clock's window takes the keys again.
	timeout 5 xdotool windowactivate --sync "$win" >/dev/null 2>&1 || true
	sleep 0.3
}

# copies <time>: true once copied_time gives time, which on a slow
# machine (the sanitizer build) may take another try; else prints what
# the last try gave.
copies() {
	local got n=0
	while got=$(copied_time) && [ "$got" != "$1" ]; do
		((++n < 3)) || break
		sleep 0.5
	done
	[ "$got" = "$1" ] || { echo "$got"; return 1; }
}

step "Ctrl+C copies 10:15:00, as the line edit pastes it"
timeout 5 xdotool windowactivate --sync "$win" >/dev/null 2>&1 || true
sleep 0.3
got=$(copied_time)
[ "$got" = "10:15:00" ] || fail "the line edit pasted \"$got\", expected 10:15:00 (see 2-dragged.png)"

step "a press on a finger gives the clock the keys back from the field"
timeout 5 xdotool windowactivate --sync "$win" >/dev/null 2>&1 || true
xdotool mousemove $((ox + ww / 2)) $((oy + wh - 30)) click 1   # into the field
sleep 0.2
read -r x y < <(dial 87 0.7)   # on the minute finger at a quarter past
xdotool mousemove "$x" "$y" click 1
sleep 0.2
xdotool key Up
sleep 0.2
got=$(copies 10:16:00) || fail "after a press on the finger and Up the clock copies \"$got\""

step "Tab reaches the field, a time typed there sets the clock, Shift+Tab goes back"
timeout 5 xdotool windowactivate --sync "$win" >/dev/null 2>&1 || true
sleep 0.2
xdotool key Tab
sleep 0.2
xdotool key ctrl+a
xdotool type --delay 40 "8:30:00"
sleep 0.2
xdotool key shift+Tab
sleep 0.2
x_shot "$artifacts/2b-typed.png"
xdotool key Down
sleep 0.2
got=$(copies 8:29:00) || fail "after typing 8:30:00, Shift+Tab and Down the clock copies \"$got\""

# drop_text <text>: another program drags the text onto the clock; prints
# what it was told.
drop_text() {
	x_bg "$textfield" --drag "$1" >"$work/source.log"
	local pid=$! src sx sy n=0
	src=$(x_window "$pid" dragsource)
	timeout 5 xdotool windowmove "$src" 20 300
	sleep 0.5
	read -r sx sy < <(x_origin "$src")
	xdotool mousemove $((sx + 60)) $((sy + 15))
	sleep 0.1
	xdotool mousedown 1
	sleep 0.1
	xdotool mousemove $((sx + 80)) $((sy + 30))
	sleep 0.1
	read -r x y < <(dial 200 0.5)
	xdotool mousemove $((x - 5)) $((y - 5))
	sleep 0.2
	xdotool mousemove "$x" "$y"
	sleep 0.5
	xdotool mousemove $((x + 1)) "$y"
	sleep 0.3
	xdotool mouseup 1
	until grep -q '^dropped ' "$work/source.log"; do
		((n++ < 50)) || break
		sleep 0.1
	done
	sed -n 's/^dropped //p' "$work/source.log" | tail -n1
	kill "$pid" 2>/dev/null || true
}

step "a dropped \"7:45 pm\" is taken"
said=$(drop_text "7:45 pm")
[ "$said" = copy ] || fail "the source of \"7:45 pm\" heard \"$said\", expected copy"
got=$(copies 19:45:00) || fail "after the drop of 7:45 pm the clock copies \"$got\""

step "a dropped \"half past\" is refused, and the time stays"
said=$(drop_text "half past")
[ "$said" = ignore ] || fail "the source of \"half past\" heard \"$said\", expected ignore"
got=$(copied_time)
[ "$got" = "19:45:00" ] || fail "after the refused drop the clock copies \"$got\""

step "the time dragged out of the clock lands in the line edit as text"
: >"$work/text.log"
read -r ex ey < <(x_origin "$wintext")
xdotool mousemove $((ex + 40)) $((ey + 15)) click 1
sleep 0.2
xdotool key ctrl+a BackSpace
read -r x y < <(dial 135 0.3)   # no finger there at 19:45:00
xdotool mousemove "$x" "$y"
sleep 0.1
xdotool mousedown 1
sleep 0.1
xdotool mousemove $((x - 20)) $((y + 20))
sleep 0.2
xdotool mousemove $((ex + 30)) $((ey + 15))
sleep 0.5
xdotool mousemove $((ex + 40)) $((ey + 15))
sleep 0.3
xdotool mouseup 1
await grep -q "^text $(printf '19:45:00' | od -An -tx1 | tr -d ' \n')\$" "$work/text.log" ||
	fail "the line edit got \"$(sed -n 's/^text //p' "$work/text.log" | tail -n1 | xxd -r -p)\", expected 19:45:00"
x_shot "$artifacts/3-end.png"
echo "PASS"
