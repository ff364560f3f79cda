#!/usr/bin/env bash
# The Qt hosts of the clock as a screen reader finds them over AT-SPI, on a
# private X display with its own session bus: the widget (enabled and
# disabled) and clockdemo-quick's clock, in US English. Each is a spin
# button named "Clock" with a description, whose text is the time as the
# screen shows it ("10:10:40 PM"), not editable, without a value or
# editable text interface, with increase and decrease while enabled and
# no action while disabled.
#
#   clock-atspi-e2e.sh <vectorclock> <clockdemo-quick> <artifact dir>
#
# Exit 77 when the X tools, the session bus or pyatspi are missing.
set -euo pipefail
if [ -z "${DORVANE_ATSPI_BUS:-}" ]; then
	command -v dbus-run-session >/dev/null || { echo "skipped: dbus-run-session is not installed"; exit 77; }
	DORVANE_ATSPI_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
clock=$1 quick=$2 artifacts=$3
here=$(cd "$(dirname "$0")" && pwd)
helpers=$(cd "$here/../../control/e2e" && pwd)

# shellcheck source=../../control/e2e/clock.sh
. "$helpers/clock.sh"
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "skipped: pyatspi is not installed"; exit 77; }
clock_session 90 "$artifacts" Xvfb openbox
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export LANG=en_US.UTF-8 LC_ALL=en_US.UTF-8 QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

# expect <report> <key> <value>: the report's line for the key says value.
expect() {
	local got
	got=$(sed -n "s/^$2 //p" "$1")
	[ "$got" = "$3" ] || fail "$(basename "$1"): $2 is \"$got\", expected \"$3\""
}

# check <report> <text> <actions>: what every enabled or disabled clock says.
check() {
	expect "$1" role "spin button"
	expect "$1" name Clock
	expect "$1" description "Time of day, hours, minutes and seconds"
	expect "$1" text "$2"
	expect "$1" editable False
	expect "$1" value-interface False
	expect "$1" editable-text-interface False
	expect "$1" actions "$3"
}

step "the widget at 10:10:40 PM"
x_bg "$clock" 22:10:40
pid=$!
x_window "$pid" vectorclock >/dev/null
/usr/bin/python3 "$here/atspi-clock.py" vectorclock step >"$artifacts/widget.txt" ||
	fail "no clock over AT-SPI: $(cat "$artifacts/widget.txt")"
cat "$artifacts/widget.txt"
check "$artifacts/widget.txt" "10:10:40 PM" "Increase,Decrease,SetFocus"
expect "$artifacts/widget.txt" stepped "10:11:40 PM"
kill "$pid"

step "the widget, disabled"
x_bg "$clock" 22:10:40 --disabled
pid=$!
x_window "$pid" vectorclock >/dev/null
/usr/bin/python3 "$here/atspi-clock.py" vectorclock >"$artifacts/disabled.txt" ||
	fail "no clock over AT-SPI: $(cat "$artifacts/disabled.txt")"
cat "$artifacts/disabled.txt"
check "$artifacts/disabled.txt" "10:10:40 PM" ""
expect "$artifacts/disabled.txt" enabled False
kill "$pid"

step "clockdemo-quick's clock at 10:10:40 PM"
x_bg "$quick" --time 22:10:40
pid=$!
x_window "$pid" "Clock Demo \\(Qt Quick\\)" >/dev/null
/usr/bin/python3 "$here/atspi-clock.py" clockdemo-quick step >"$artifacts/quick.txt" ||
	fail "no clock over AT-SPI: $(cat "$artifacts/quick.txt")"
cat "$artifacts/quick.txt"
check "$artifacts/quick.txt" "10:10:40 PM" "Increase,Decrease,SetFocus"
expect "$artifacts/quick.txt" stepped "10:11:40 PM"
kill "$pid"
echo "PASS"
