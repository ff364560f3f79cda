#!/usr/bin/env bash
# clockdemo-quick --screenshot, as docs/CLOCK.md makes its pictures, on a
# private X server of its own: once bare, with no window manager, and once
# under openbox. Each run must write a PNG of the window and exit 0 (on a
# bare server it once crashed in Qt's render thread on the way out).
#
#   clockdemo-quick-screenshot-e2e.sh <clockdemo-quick> <artifact dir>
#
# The pictures stay in the artifact dir. Exit 77 when the X tools are
# missing (CTest reports the test as skipped).
set -euo pipefail
demo=$1 artifacts=$2
for tool in Xvfb openbox identify; do
	command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
rm -rf "$artifacts"
mkdir -p "$artifacts"
work=$(mktemp -d)
pids=()
cleanup() {
	local pid
	for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
	for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
	rm -rf "$work"
}
trap cleanup EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export LANG=C LC_ALL=C QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY

failed=0
for session in bare openbox; do
	# A display of its own: Xvfb picks a free number and says which.
	exec {dfd}>"$work/display-$session"
	Xvfb -displayfd "$dfd" -screen 0 640x400x24 -nolisten tcp -noreset >"$work/xvfb-$session.log" 2>&1 &
	pids+=($!)
	exec {dfd}>&-
	n=0
	until [ -s "$work/display-$session" ]; do
		((n++ < 100)) || { echo "Xvfb did not start" >&2; exit 1; }
		sleep 0.05
	done
	export DISPLAY=":$(head -n 1 "$work/display-$session")"
	if [ "$session" = openbox ]; then
		env HOME="$work/wm" XDG_CONFIG_HOME="$work/wm" XDG_CACHE_HOME="$work/wm" \
			openbox --sm-disable >"$work/openbox.log" 2>&1 &
		pids+=($!)
		sleep 1
	fi
	shot=$artifacts/$session.png
	status=0
	timeout 60 "$demo" --time 10:10:00 --screenshot "$shot" >"$work/$session.log" 2>&1 || status=$?
	if [ "$status" -ne 0 ]; then
		echo "FAIL: clockdemo-quick --screenshot on the $session server exited with $status:" >&2
		cat "$work/$session.log" >&2
		failed=1
		continue
	fi
	if ! size=$(identify -format '%m %w %h' "$shot" 2>/dev/null) || [ "${size%% *}" != PNG ]; then
		echo "FAIL: the $session server's screenshot is no PNG: ${size:-nothing}" >&2
		failed=1
		continue
	fi
	read -r _ w h <<<"$size"
	if [ "$w" -lt 100 ] || [ "$h" -lt 100 ]; then
		echo "FAIL: the $session server's screenshot is ${w}x$h" >&2
		failed=1
		continue
	fi
	echo "$session X server: exit 0, a ${w}x$h PNG"
done
exit "$failed"
