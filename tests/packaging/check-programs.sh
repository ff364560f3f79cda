#!/usr/bin/env bash
# check-programs.sh PREFIX
#
# The installed programs' command lines, without a display: --help prints
# the usage on standard output and exits 0, --version prints "NAME
# VERSION" and exits 0, an unknown option prints the usage on standard
# error and exits 2. Then every example of these programs' manual pages in
# PREFIX/share/man/man1 (compressed or not) runs as written, with /usr standing for PREFIX,
# and exits 0.
set -euo pipefail
prefix=$(cd "$1" && pwd)
bin=$prefix/bin
failed=0
fail() {
	echo "FAIL: $*" >&2
	failed=1
}
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT

# program | arguments | exit status | what standard output starts with | what standard error starts with
cases=()
for program in clockdemo clockdemo-quick dorvane-resinfo; do
	[ -x "$bin/$program" ] || continue
	cases+=(
		"$program|--help|0|usage: $program|"
		"$program|--version|0|$program |"
		"$program|--no-such-option|2||$program: "
		"$program|--help --no-such-option|2||$program: "
	)
done
[ "${#cases[@]}" -gt 0 ] || { echo "no program in $bin" >&2; exit 1; }
for case in "${cases[@]}"; do
	IFS='|' read -r program args want_status want_out want_err <<<"$case"
	read -ra argv <<<"$args"
	status=0
	env -u DISPLAY -u WAYLAND_DISPLAY "$bin/$program" "${argv[@]}" >"$out" 2>"$err" </dev/null || status=$?
	label="$program $args"
	[ "$status" -eq "$want_status" ] || fail "$label exited with $status, not $want_status: $(cat "$err")"
	if [ -n "$want_out" ]; then
		head -n 1 "$out" | grep -qiF -- "$want_out" || fail "$label printed '$(head -n 1 "$out")', not '$want_out...'"
		[ ! -s "$err" ] || fail "$label wrote to standard error: $(cat "$err")"
	else
		[ ! -s "$out" ] || fail "$label wrote to standard output: $(cat "$out")"
		grep -qF -- "$want_err" "$err" || fail "$label did not say '$want_err...' on standard error"
		grep -qi 'usage' "$err" || fail "$label gave no usage on standard error"
	fi
	[ "$failed" -ne 0 ] || echo "$label: exit $status"
done

# The manual pages' examples: the lines between .nf and .fi after .SH EXAMPLES.
libdir=$(dirname "$(find "$prefix" -name 'libDorvaneCore.so.*' ! -path '*/debug/*' | head -n 1)")
examples=0
shopt -s nullglob
pages=()
for program in clockdemo clockdemo-quick dorvane-resinfo; do
	pages+=("$prefix/share/man/man1/$program.1" "$prefix/share/man/man1/$program.1.gz")
done
for page in "${pages[@]}"; do
	[ -f "$page" ] || continue
	while IFS= read -r line; do
		command=$(sed -e 's/\\-/-/g' -e 's|/usr/lib/x86_64-linux-gnu|@LIBDIR@|g' -e 's|/usr/lib|@LIBDIR@|g' \
			-e 's|/usr/bin/|@BINDIR@/|g' -e "s|@LIBDIR@|$libdir|g" -e "s|@BINDIR@|$bin|g" <<<"$line")
		read -ra argv <<<"$command"
		status=0
		LD_LIBRARY_PATH=$libdir "$bin/${argv[0]}" "${argv[@]:1}" >"$out" 2>"$err" </dev/null || status=$?
		if [ "$status" -ne 0 ]; then
			fail "$(basename "$page"): '$line' exited with $status: $(cat "$err")"
		else
			echo "$(basename "$page"): '$line' works"
		fi
		examples=$((examples + 1))
	done < <(zcat -f "$page" | sed -n '/^\.SH EXAMPLES/,/^\.SH /{/^\.nf/,/^\.fi/{/^\./d;p}}')
done
[ "$examples" -gt 0 ] || fail "no example in the manual pages of $prefix/share/man/man1"
exit "$failed"
