#!/usr/bin/env bash
# check-core-startup.sh LIBRARY_DIR
#
# The core library keeps a program's start-up short: it needs no library
# but the C and C++ runtimes (no GUI library, nothing of Qt), and runs no
# constructor of its own when it is loaded. Its initialiser array holds at
# most the one entry that the compiler's start files put into every shared
# object (frame_dummy); a static object with a constructor anywhere in the
# core adds one more, and fails the check. Not for sanitizer builds, whose
# instrumentation adds constructors and libraries of its own.
set -euo pipefail
lib=$(find "$1" -maxdepth 1 -type f -name 'libDorvaneCore.so.*.*.*' | head -n 1)
[ -n "$lib" ] || { echo "no libDorvaneCore in $1" >&2; exit 1; }
failed=0

needed=$(readelf -d "$lib" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
others=$(grep -Ev '^(libc\.so\.6|libm\.so\.6|libstdc\+\+\.so\.6|libgcc_s\.so\.1|ld-linux-x86-64\.so\.2)$' <<<"$needed" || true)
if [ -n "$others" ]; then
	printf '%s needs more than the C and C++ runtimes:\n%s\n' "$(basename "$lib")" "$others" >&2
	failed=1
fi

bytes=$(readelf -d "$lib" | awk '/\(INIT_ARRAYSZ\)/ { print $(NF - 1) }')
entries=$(((${bytes:-0}) / 8))
if [ "$entries" -gt 1 ]; then
	echo "$(basename "$lib") runs $((entries - 1)) initialiser(s) of its own at load time:" >&2
	nm -C "$lib" | grep -E '_GLOBAL__sub_I|__static_initialization' >&2 || true
	failed=1
fi
[ "$failed" -eq 0 ] || exit 1
echo "$(basename "$lib"): needs $(tr '\n' ' ' <<<"$needed")and runs no initialiser of its own"
