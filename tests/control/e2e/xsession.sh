# xsession.sh - a private X display with a window manager, for scripts that
# drive clockdemo as a person would. Source it, then call x_start.
#
#   x_start <work dir>      starts Xvfb and openbox, exports DISPLAY
#   x_bg <command...>       starts a command in the background, kept for cleanup
#   x_window <pid> <title>  waits for that process's window, prints its id
#   x_origin <window id>    prints the absolute "x y" of the window's contents
#   x_shot <file>           a screenshot of the whole screen as PNG
#   x_rgb <file> <x> <y>    the pixel there as "r g b"
#   x_stop                  ends everything started here (also on exit)
#
# Every step that waits has a time limit; x_watchdog <seconds> ends the
# whole script, and what it started, if it takes longer than that. Define
# x_cleanup to have it run on exit too.

x_pids=()

x_stop()
{
	local pid
	for ((i = ${#x_pids[@]} - 1; i >= 0; i--)); do
		pid=${x_pids[i]}
		kill "$pid" 2>/dev/null || true
		# libfaketime leaves these behind for a process that is killed.
		rm -f "/dev/shm/faketime_shm_$pid" "/dev/shm/sem.faketime_sem_$pid"
	done
	x_pids=()
}

x_bg()
{
	"$@" &
	x_pids+=("$!")
}

x_watchdog()
{
	local seconds=$1 main=$$
	(
		trap 'kill "$sleeper" 2>/dev/null; exit 0' TERM
		sleep "$seconds" &
		sleeper=$!
		wait "$sleeper"
		echo "watchdog: no result after ${seconds}s, giving up" >&2
		kill -TERM "$main" 2>/dev/null
	) &
	x_watchdog_pid=$!
}

x_start()
{
	local work=$1
	trap 'x_stop; [ -z "${x_watchdog_pid:-}" ] || kill "$x_watchdog_pid" 2>/dev/null; ! declare -F x_cleanup >/dev/null || x_cleanup' EXIT
	trap 'exit 1' TERM INT

	exec {dfd}>"$work/display"
	x_bg Xvfb -displayfd "$dfd" -screen 0 640x400x24 -nolisten tcp -noreset
	exec {dfd}>&-
	local n=0
	until [ -s "$work/display" ]; do
		((n++ < 100)) || { echo "Xvfb did not start" >&2; return 1; }
		sleep 0.05
	done
	export DISPLAY=":$(head -n1 "$work/display")"
	unset WAYLAND_DISPLAY

	mkdir -p "$work/wm"
	x_bg env HOME="$work/wm" XDG_CONFIG_HOME="$work/wm" XDG_CACHE_HOME="$work/wm" openbox --sm-disable
	# openbox takes the screen before it is ready to manage windows, and a
	# window mapped in between stays unmapped: wait until it frames a probe.
	local tries=0 probe id
	until ((tries++ >= 20)); do
		xlogo -geometry 20x20+0+0 2>/dev/null &
		probe=$!
		for ((n = 0; n < 20; n++)); do
			sleep 0.05
			id=$(xdotool search --class xlogo 2>/dev/null | head -n1) || true
			[ -n "$id" ] && xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '=' && break 2
		done
		kill "$probe" 2>/dev/null
		wait "$probe" 2>/dev/null || true
	done
	kill "$probe" 2>/dev/null
	wait "$probe" 2>/dev/null || true
	((tries <= 20)) || { echo "openbox did not start" >&2; return 1; }
}

x_window()
{
	local pid=$1 title=$2 id n=0
	# Polled: xdotool's own --sync can miss a window that maps while it looks.
	until id=$(xdotool search --all --onlyvisible --pid "$pid" --name "^$title\$" 2>/dev/null | head -n1) &&
		[ -n "$id" ]; do
		((n++ < 150)) || { echo "no window \"$title\" from process $pid" >&2; return 1; }
		sleep 0.1
	done
	echo "$id"
}

x_origin()
{
	timeout 5 xwininfo -id "$1" |
		awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF } END { print x, y }'
}

x_shot()
{
	timeout 10 import -window root "$1"
}

x_rgb()
{
	convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- |
		sed -n '2s/^[^(]*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p'
}
