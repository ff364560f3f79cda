#!/usr/bin/env bash
# Dragging onto clockdemo as a person does, on a private X display with a
# window manager: the time dragged from one clock, hovering over the middle
# of another, leaves that clock's green preview in sight; a time text
# dragged from another program is taken (the source hears "copy") and any
# other text, a 4 MiB one too, is refused (the source hears "ignore") and
# changes nothing; closing a window while a drag from it runs ends its
# program with status 0.
#
#   clockdemo-drops-e2e.sh <clockdemo> <textfield> <face picture> <artifact dir>
#
# The screenshots stay in the artifact dir. Exit 77 when the X tools are
# missing (CTest reports the test as skipped).
set -euo pipefail
clockdemo=$1 textfield=$2 face=$3 artifacts=$4
here=$(cd "$(dirname "$0")" && pwd)

# shellcheck source=clock.sh
. "$here/clock.sh"
clock_session 120 "$artifacts" Xvfb openbox xdotool wmctrl xwininfo import convert
clock_user "$face"

# drag <from x> <from y> <to x> <to y> [<shot> <cx> <cy> <position> <radius>
# <colour> | hold]: press, move in steps, (shoot while hovering until that
# finger shows so, or hold a second), release.
drag() {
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
	if [ "${5:-}" = hold ]; then
		sleep 1 # nothing to see: give the source time for the answer
	elif [ -n "${5:-}" ]; then
		await_finger "${@:5}"
		# Once more, so that the source has the target's answer to the last
		# move before the release.
		xdotool mousemove "$(($3 + 1))" "$4"
		sleep 0.3
	fi
	xdotool mouseup 1
	sleep 0.5
}

# expect_time <shot> <cx> <cy> <hour position> <minute> <second> <what>
expect_time() {
	expect_finger "$1" "$2" "$3" "$4" 12 dark "$7: hour"
	expect_finger "$1" "$2" "$3" "$5" 20 dark "$7: minute"
	expect_finger "$1" "$2" "$3" "$6" 20 red "$7: second"
}

# A program that drags a text: its window at (100, 300); sets src_pid and
# the point to press, sx and sy.
drag_source() {
	x_bg "$textfield" "$@" >"$work/source.log"
	src_pid=$!
	local win
	win=$(x_window "$src_pid" dragsource)
	timeout 5 xdotool windowmove "$win" 100 300
	sleep 0.5
	read -r sx sy < <(x_origin "$win")
	sx=$((sx + 60)) sy=$((sy + 15))
}

# The source's last word on its drag.
drop_result() {
	local n=0
	until grep -q '^dropped ' "$work/source.log"; do
		((n++ < 50)) || { echo "none"; return; }
		sleep 0.1
	done
	sed -n 's/^dropped //p' "$work/source.log" | tail -n1
}

end_source() {
	kill "$src_pid" 2>/dev/null || true
	wait "$src_pid" 2>/dev/null || true
}

step "start two clocks at 10:10:40 and place them apart"
clock_start "$clockdemo"
clock1=$clock_pid
win1=$(x_window "$clock1" "Generic test window")
clock_start "$clockdemo"
clock2=$clock_pid
win2=$(x_window "$clock2" "Generic test window")
timeout 5 xdotool windowmove "$win2" 330 100
sleep 0.5
read -r cx cy < <(centre_of "$win1")
read -r cx2 cy2 < <(centre_of "$win2")
[ "$cx2" -gt $((cx + 100)) ] || fail "the second window did not move away ($cx2 vs $cx)"

step "the first clock goes to 10:25:40 by keys"
read -r x y < <(dial_point "$cx" "$cy" 33 14)
xdotool mousemove "$x" "$y" click 1
sleep 0.2
xdotool key Prior Prior Prior

step "its time, hovering over the middle of the second clock, shows there in green"
await_finger "$artifacts/0-keys.png" "$cx" "$cy" 25 20 dark
drag $((cx - 38)) $((cy - 38)) $((cx2 + 1)) $((cy2 + 1)) "$artifacts/1-preview.png" "$cx2" "$cy2" 25 20 green
for r in 6 9 12 14; do
	expect_finger "$artifacts/1-preview.png" "$cx2" "$cy2" 52 "$r" green "previewed hour finger"
done
for r in 6 10 14 18 22 25; do
	expect_finger "$artifacts/1-preview.png" "$cx2" "$cy2" 25 "$r" green "previewed minute finger"
	expect_finger "$artifacts/1-preview.png" "$cx2" "$cy2" 40 "$r" green "previewed second finger"
done
await_finger "$artifacts/2-dropped.png" "$cx2" "$cy2" 25 20 dark
expect_time "$artifacts/2-dropped.png" "$cx2" "$cy2" 52 25 40 "dropped 10:25:40"

step "a time text dragged from another program is taken, and the source hears copy"
drag_source --drag "15:03:55"
# Previewed in green first, as a dragged time is.
drag "$sx" "$sy" "$cx2" "$((cy2 + 30))" "$artifacts/3-text-preview.png" "$cx2" "$cy2" 55 20 green
expect_finger "$artifacts/3-text-preview.png" "$cx2" "$cy2" 3 20 green "previewed minute of the text"
result=$(drop_result)
[ "$result" = copy ] || fail "the source heard \"$result\", expected copy"
await_finger "$artifacts/4-text-taken.png" "$cx2" "$cy2" 55 20 red
expect_time "$artifacts/4-text-taken.png" "$cx2" "$cy2" 15 3 55 "dropped 15:03:55"
end_source

step "any other text is refused, and the source hears ignore"
drag_source --drag "tea time"
drag "$sx" "$sy" "$cx2" "$((cy2 + 30))" hold
result=$(drop_result)
[ "$result" = ignore ] || fail "the source heard \"$result\" for a text that is no time"
x_shot "$artifacts/5-text-refused.png"
expect_time "$artifacts/5-text-refused.png" "$cx2" "$cy2" 15 3 55 "after the refused text"
end_source

# 4 MiB: more than a drop may carry (1 MiB), and as much as a toolkit
# program serves over X11 (at 16 MiB its connection breaks, a request too
# long). The clock's CPU time per entry shows what reading the offer costs.
step "a 4 MiB text over the clock, in and out three times, then dropped: refused"
drag_source --drag-size 4194304
cpu() { awk '{ print ($14 + $15) * 10 }' "/proc/$clock2/stat"; }
xdotool mousemove "$sx" "$sy"
sleep 0.1
xdotool mousedown 1
sleep 0.1
xdotool mousemove $((sx + 15)) $((sy + 15))
sleep 0.2
for round in 1 2 3; do
	before=$(cpu)
	xdotool mousemove "$cx2" "$((cy2 + 30))"
	sleep 0.5
	echo "entry $round: the clock spent $(($(cpu) - before)) ms of CPU"
	xdotool mousemove 300 360
	sleep 0.3
done
xdotool mousemove "$cx2" "$((cy2 + 30))"
sleep 0.3
xdotool mouseup 1
result=$(drop_result)
[ "$result" = ignore ] || fail "the source heard \"$result\" for a 4 MiB text"
end_source
# The clock answers at once afterwards.
read -r x y < <(dial_point "$cx2" "$cy2" 33 14)
xdotool mousemove "$x" "$y" click 1
sleep 0.2
xdotool key Prior
sleep 0.3
await_finger "$artifacts/6-after-big.png" "$cx2" "$cy2" 8 20 dark
expect_time "$artifacts/6-after-big.png" "$cx2" "$cy2" 15 8 55 "Page Up after the 4 MiB drag"

step "closing the first clock while a drag from it runs ends it with status 0"
xdotool mousemove $((cx - 38)) $((cy - 38))
sleep 0.1
xdotool mousedown 1
sleep 0.1
xdotool mousemove $((cx - 20)) $((cy - 20))
sleep 0.1
xdotool mousemove $((cx + 60)) $((cy + 150))
sleep 0.4
timeout 5 wmctrl -i -c "$(printf '0x%08x' "$win1")"
ended=0
timeout 10 tail --pid="$clock1" -f /dev/null && ended=1
xdotool mouseup 1
[ "$ended" -eq 1 ] || fail "clockdemo did not end after its window was closed during a drag"
status=0
wait "$clock1" || status=$?
[ "$status" -eq 0 ] || fail "clockdemo ended with status $status"

step "the second clock closes as usual"
clock_close "$win2" "$clock2"
echo "PASS"
