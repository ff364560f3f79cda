# clock.sh - reading and pointing at a clockdemo window on the screen, for
# the end-to-end scripts. Sourcing it sources xsession.sh too.
#
#   clock_session <watchdog seconds> <artifact dir> <tool...>
#                                 exits 77 (skipped) when a tool or
#                                 libfaketime is missing; then empties the
#                                 artifact dir, makes $work (removed on
#                                 exit) and starts the X session
#   clock_user <face picture>     a private HOME, settings and runtime dir,
#                                 with that picture as the user's face
#   clock_start <clockdemo> [<var>=<value>...]
#                                 starts one at a fixed 10:10:40 (the wall
#                                 clock stopped there), with those variables
#                                 set too; sets clock_pid
#   clock_close <window id> <pid> [<when>]
#                                 closes the window as a user does and
#                                 expects the program to end with status 0
#   text_start <textfield>        the line edit program at (100, 300), what
#                                 it reports in $work/text.log; sets
#                                 text_pid and wintext
#   centre_of <window id>         the face centre "x y" on the screen
#   dial_point <cx> <cy> <p> <r>  the pixel at dial position p, radius r
#   point_at <cx> <cy> <p>        where to point for dial position p
#   finger_colour <shot> <x> <y>  "dark", "red", "blue", "green" or "face"
#   expect_finger <shot> <cx> <cy> <position> <radius> <colour> <what>
#   await_finger <shot> <cx> <cy> <position> <radius> <colour>
#                                 shoots until the finger shows so (10 s)
#   await <command...>            retries the command until it succeeds (10 s)
#   fail <message>, step <message>

# shellcheck source=xsession.sh
. "$(dirname "${BASH_SOURCE[0]}")/xsession.sh"

fail() {
	echo "FAIL: $*" >&2
	exit 1
}
step() { echo "-- $*"; }

clock_session() {
	local seconds=$1 dir=$2 tool
	shift 2
	for tool in "$@"; do
		command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
	done
	libfaketime=$(ls /usr/lib/*/faketime/libfaketime.so.1 2>/dev/null | head -n1)
	[ -n "$libfaketime" ] || { echo "skipped: faketime is not installed"; exit 77; }

	x_watchdog "$seconds"
	rm -rf "$dir"
	mkdir -p "$dir"
	work=$(mktemp -d)
	x_cleanup() { rm -rf "$work"; }
	x_start "$work"

	export TZ=UTC
	# The sanitizer build preloads libfaketime after its runtime.
	export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
}

clock_user() {
	export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
	mkdir -p "$HOME" "$XDG_CONFIG_HOME/Dorvane/faces" "$XDG_RUNTIME_DIR"
	chmod 700 "$XDG_RUNTIME_DIR"
	cp "$1" "$XDG_CONFIG_HOME/Dorvane/faces/default_face"
}

clock_start() {
	x_bg env LD_PRELOAD="$libfaketime" FAKETIME="2024-03-05 10:10:40" \
		FAKETIME_DONT_FAKE_MONOTONIC=1 "${@:2}" "$1"
	clock_pid=$!
}

clock_close() {
	local win=$1 pid=$2 when=${3:+ $3} status=0
	timeout 5 wmctrl -i -c "$(printf '0x%08x' "$win")"
	timeout 10 tail --pid="$pid" -f /dev/null ||
		fail "clockdemo $pid did not end after its window was closed$when"
	wait "$pid" || status=$?
	[ "$status" -eq 0 ] || fail "clockdemo ended with status $status"
}

text_start() {
	x_bg "$1" >"$work/text.log"
	text_pid=$!
	wintext=$(x_window "$text_pid" textfield)
	timeout 5 xdotool windowmove "$wintext" 100 300
}

# The control sits at (10, 10) of the window's contents and the face centre
# 41 pixels into the control.
centre_of() {
	local origin
	origin=$(x_origin "$1")
	set -- $origin
	echo "$(($1 + 51)) $(($2 + 51))"
}

dial_point() {
	awk -v cx="$1" -v cy="$2" -v p="$3" -v r="$4" 'BEGIN {
		a = p * 6 * 3.14159265358979 / 180
		printf "%d %d\n", cx + r * sin(a) + (sin(a) >= 0 ? 0.5 : -0.5), cy - r * cos(a) + (cos(a) >= 0 ? -0.5 : 0.5)
	}'
}

# Radius 30, half a step counter-clockwise of the position's own line, so
# that the whole pixel lies inside the step the control maps to it.
point_at() {
	awk -v cx="$1" -v cy="$2" -v p="$3" 'BEGIN {
		a = (p * 6 - 3) * 3.14159265358979 / 180
		printf "%d %d\n", cx + 30 * sin(a) + (sin(a) >= 0 ? 0.5 : -0.5), cy - 30 * cos(a) + (cos(a) >= 0 ? -0.5 : 0.5)
	}'
}

# Looks at the 3 x 3 pixels around the point.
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

expect_finger() {
	local pt got
	pt=$(dial_point "$2" "$3" "$4" "$5")
	got=$(finger_colour "$1" $pt)
	[ "$got" = "$6" ] || fail "$7: expected $6 at dial position $4, radius $5 ($pt), found $got (see $1)"
}

# await_finger <shot> <cx> <cy> <position> <radius> <colour>: shoots the
# screen into <shot> until the finger there has that colour, for at most
# 10 s; a machine under load may take a while to show a change. The checks
# that follow read the last shot and report what it shows.
await_finger() {
	local shot=$1 pt n=0
	pt=$(dial_point "$2" "$3" "$4" "$5")
	until x_shot "$shot" && [ "$(finger_colour "$shot" $pt)" = "$6" ]; do
		((n++ < 40)) || return 0
		sleep 0.25
	done
}

# await <command...>: runs it until it succeeds, for at most 10 s.
await() {
	local n=0
	until "$@"; do
		((n++ < 40)) || return 0
		sleep 0.25
	done
}
