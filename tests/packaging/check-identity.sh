#!/usr/bin/env bash
# check-identity.sh RESINFO LIBRARY [CLOCKDEMO]
#
# Reads the identity resources back from the given files with the
# dorvane-resinfo program RESINFO and compares each value byte for byte
# with what the library and clockdemo must carry.
set -euo pipefail
resinfo=$1
library=$2
clockdemo=${3:-}

failed=0
expect() { # file what bytes
	local got
	if ! got=$("$resinfo" --get "$2" "$1" | od -An -c); then
		failed=1
		return
	fi
	if [ "$got" != "$(printf '%s' "$3" | od -An -c)" ]; then
		printf '%s: %s is\n%s\nnot\n%s\n' "$1" "$2" "$got" "$(printf '%s' "$3" | od -An -c)" >&2
		failed=1
	fi
}

expect "$library" signature "application/x-vnd.Vantre-Dorvane"
expect "$library" file_type "application/x-vnd.Be-elfexecutable"
expect "$library" version "0.9.0"
expect "$library" variety "beta"
expect "$library" internal "1"
expect "$library" short "Library for Date & Time"
expect "$library" long "This library makes calculation with date & time an ease and also provides BControls you can use to get userinput
"
if [ -n "$clockdemo" ]; then
	expect "$clockdemo" signature "application/x-vnd.Kesk-Generic"
fi

[ "$failed" -eq 0 ] || exit 1
echo "identity resources of $(basename "$library")${clockdemo:+ and $(basename "$clockdemo")} match"
