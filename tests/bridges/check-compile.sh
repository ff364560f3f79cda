#!/usr/bin/env bash
# check-compile.sh CXX SNIPPET_DIR INCLUDE_DIRS
#
# Compiles (syntax only) each snippet in SNIPPET_DIR with CXX, the include
# folders of the colon-separated INCLUDE_DIRS and the flags of the
# snippet's "// flags:" line, and
# checks the outcome its first line names: "// expect: ok", or "// expect:
# error REGEX", a compile error whose messages match the extended REGEX.
set -euo pipefail
cxx=$1 dir=$2
includes=()
IFS=: read -ra dirs <<<"$3"
for d in "${dirs[@]}"; do
	[ -n "$d" ] && includes+=(-I "$d")
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
for snippet in "$dir"/*.cpp; do
	name=$(basename "$snippet" .cpp)
	expect=$(sed -n '1s@^// expect: @@p' "$snippet")
	read -ra flags <<<"$(sed -n '2s@^// flags: @@p' "$snippet")"
	status=0
	"$cxx" -fsyntax-only -Wall -Wextra -Werror "${includes[@]}" "${flags[@]}" "$snippet" >"$work/$name.log" 2>&1 ||
		status=$?
	case "$expect" in
	ok)
		if [ "$status" -ne 0 ]; then
			echo "FAIL: $name should compile:" >&2
			cat "$work/$name.log" >&2
			failed=1
		else
			echo "$name: compiles"
		fi
		;;
	error\ *)
		if [ "$status" -eq 0 ] || ! grep -qE "${expect#error }" "$work/$name.log"; then
			echo "FAIL: $name should fail to compile with '${expect#error }':" >&2
			cat "$work/$name.log" >&2
			failed=1
		else
			echo "$name: does not compile, as it should"
		fi
		;;
	*)
		echo "FAIL: $name has no '// expect:' line" >&2
		failed=1
		;;
	esac
done
exit "$failed"
