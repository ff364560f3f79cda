#!/usr/bin/env bash
# check-abi.sh [--write] ABI_DIR LIBRARY_DIR
#
# Compares the ABI of every installed library in LIBRARY_DIR (each
# lib*.so.X.Y.Z) with its baseline ABI_DIR/<name>.abi. Both sides are
# written by abidw the same way (what ABI_DIR/suppressions.abignore names
# left out) and compared with abidiff. Additions are compatible: they are
# shown and pass. Anything removed or changed (a function's or a
# variable's type, a class's layout, a virtual table) is incompatible and
# fails, unless the library's soname differs from the baseline's: then
# the ABI was broken on purpose, and the baseline only needs writing anew.
# A library without a baseline fails.
#
# With --write, writes the baselines instead (tools/abi-baseline).
set -euo pipefail
write=0
if [ "${1:-}" = --write ]; then
	write=1
	shift
fi
abi=$1 libdir=$2
suppressions=$abi/suppressions.abignore
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# DEBUG_INFO_DIR: where the debug information of stripped libraries is
# (usr/lib/debug of unpacked -dbgsym packages).
debug=()
[ -n "${DEBUG_INFO_DIR:-}" ] && debug=(--debug-info-dir "$DEBUG_INFO_DIR")
# Each translation unit is named by its file name alone, so that the dump
# does not depend on where the tree was built.
dump() { # library output
	abidw "${debug[@]}" --no-corpus-path --no-comp-dir-path --no-show-locs --type-id-style hash \
		--suppressions "$suppressions" --out-file "$2" "$1"
	sed -i -E "s@(<abi-instr [^>]*path=')[^']*/@\1@" "$2"
}
mapfile -t libraries < <(find "$libdir" -maxdepth 1 -type f -name 'lib*.so.*.*.*' | sort)
[ ${#libraries[@]} -gt 0 ] || { echo "no libraries in $libdir" >&2; exit 1; }

failed=0
for lib in "${libraries[@]}"; do
	name=$(basename "${lib%%.so.*}")
	baseline=$abi/$name.abi
	soname=$(readelf -d "$lib" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
	if [ "$write" -eq 1 ]; then
		dump "$lib" "$baseline"
		echo "$name: wrote $baseline ($soname)"
		continue
	fi
	if [ ! -f "$baseline" ]; then
		echo "$name: no ABI baseline $baseline; write it with tools/abi-baseline" >&2
		failed=1
		continue
	fi
	was=$(sed -n "1s/.*soname='\([^']*\)'.*/\1/p" "$baseline")
	rc=0
	dump "$lib" "$work/$name.abi"
	report=$(abidiff --suppressions "$suppressions" "$baseline" "$work/$name.abi" 2>&1) || rc=$?
	# abidiff counts only removals as incompatible (status bit 8); a
	# changed type is as incompatible for the programs built on it.
	broken=$(sed -nE 's/.*summary: ([0-9]+) Removed, ([0-9]+) Changed.*/\1 \2/p' <<<"$report" |
		awk '{ n += $1 + $2 } END { print n + 0 }')
	[ "$broken" -gt 0 ] && rc=$((rc | 8))
	if [ $((rc & 3)) -ne 0 ]; then
		printf '%s: abidiff failed (status %d):\n%s\n' "$name" "$rc" "$report" >&2
		failed=1
	elif [ $((rc & 8)) -ne 0 ] && [ "$soname" = "$was" ]; then
		printf '%s: incompatible ABI change with the soname %s kept:\n%s\n' "$name" "$soname" "$report" >&2
		failed=1
	elif [ $((rc & 8)) -ne 0 ]; then
		printf '%s: incompatible ABI change, soname %s -> %s; write the baseline anew with tools/abi-baseline\n' \
			"$name" "$was" "$soname"
	elif [ $((rc & 4)) -ne 0 ]; then
		printf '%s: compatible ABI changes against the baseline:\n%s\n' "$name" "$report"
	else
		echo "$name: ABI as in the baseline ($soname)"
	fi
done
exit "$failed"
