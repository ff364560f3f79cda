#!/usr/bin/env bash
# check-headers.sh PREFIX_INCLUDE_DIR
#
# The installed headers, as a program sees them with nothing but a plain
# -I (not -isystem): every header in PREFIX_INCLUDE_DIR/Dorvane, found by
# listing the folder, compiles on its own and twice in one unit (include
# guards), as <Dorvane/X.h> with -I PREFIX_INCLUDE_DIR; all of them
# together compile both as <Dorvane/X.h> and as <X.h> with
# -I PREFIX_INCLUDE_DIR/Dorvane. Every compilation runs with g++ and
# clang++ (where installed), in C++17 and C++20, under the strict warnings
# a careful consumer builds with, as errors.
#
# In C++14 and C++11 every header fails, and its first error is Dorvane's
# own: "Dorvane needs C++17 or later".
#
# A header that includes a Qt header (an adapter for Qt programs), itself
# or through another Dorvane header, compiles with Qt's flags from
# pkg-config, Qt's folders as -isystem: Dorvane's headers are held to the
# warnings, Qt's are not. Every other header, and all of those together,
# compile without Qt.
set -euo pipefail
inc=$(cd "$1" && pwd)
[ -d "$inc/Dorvane" ] || { echo "no Dorvane folder in $inc" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

compilers=(g++)
command -v clang++ >/dev/null && compilers+=(clang++)
strict="-Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion -Wold-style-cast -Wcast-qual -Wundef -Werror"

mapfile -t headers < <(cd "$inc/Dorvane" && ls -- *.h)
[ ${#headers[@]} -gt 0 ] || { echo "no headers in $inc/Dorvane" >&2; exit 1; }

# needs_qt HEADER: whether HEADER includes a Qt header, itself or through
# the Dorvane headers it includes.
declare -A qt_memo=()
needs_qt() {
	local h=$1 dep
	[ -n "${qt_memo[$h]:-}" ] && { [ "${qt_memo[$h]}" = yes ]; return; }
	qt_memo[$h]=no
	if grep -qE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<Q' "$inc/Dorvane/$h"; then
		qt_memo[$h]=yes
	else
		for dep in $(sed -nE 's@^[[:space:]]*#[[:space:]]*include[[:space:]]*["<](Dorvane/)?([^">/]+\.h)[">].*@\2@p' \
			"$inc/Dorvane/$h"); do
			if [ -f "$inc/Dorvane/$dep" ] && needs_qt "$dep"; then
				qt_memo[$h]=yes
				break
			fi
		done
	fi
	[ "${qt_memo[$h]}" = yes ]
}
qt_flags=""
for h in "${headers[@]}"; do
	if needs_qt "$h"; then
		qt_flags=$(pkg-config --cflags Qt6Widgets | sed -E 's/(^| )-I/\1-isystem /g')
		qt_flags+=" -fPIC"
		break
	fi
done

# Each unit is a file in the work folder, named for what it includes; each
# line of jobs compiles one unit with one compiler and standard.
jobs=$work/jobs
: >"$jobs"
unit() { # name include-dir extra-flags text
	printf '%b' "$4" >"$work/$1.cpp"
	for cxx in "${compilers[@]}"; do
		for std in 17 20; do
			printf '%s\t%s\t%s\t%s\t%s\n' "$cxx" "$std" "$2" "$work/$1.cpp" "$3" >>"$jobs"
		done
	done
}
all_prefixed="" all_flat="" all_qt=""
for h in "${headers[@]}"; do
	flags=""
	if needs_qt "$h"; then
		flags=$qt_flags
		all_qt+="#include <Dorvane/$h>\n"
	else
		all_prefixed+="#include <Dorvane/$h>\n"
		all_flat+="#include <$h>\n"
	fi
	unit "${h%.h}" "$inc" "$flags" "#include <Dorvane/$h>\n#include <Dorvane/$h>\n"
done
# A header alone gives what its own examples use: the formatting classes
# their values.
unit "CDateString-example" "$inc" "" \
	"#include <Dorvane/CDateString.h>\nint main() { CDateString s; s.Format(CDate(9, 11, 2024), nullptr); return s.String()[0] == 0; }\n"
unit "CTimeString-example" "$inc" "" \
	"#include <Dorvane/CTimeString.h>\nint main() { CTimeString s; s.Format(CTime(0, 7, 45, 0), nullptr); return s.String()[0] == 0; }\n"
unit "all-headers-as-Dorvane-X.h" "$inc" "" "$all_prefixed"
unit "all-headers-as-X.h" "$inc/Dorvane" "" "$all_flat"
[ -n "$all_qt" ] && unit "all-headers-with-Qt" "$inc" "$qt_flags" "$all_prefixed$all_qt"

export strict
# shellcheck disable=SC2016
xargs -P "$(nproc)" -L 1 -a "$jobs" -d '\n' bash -c '
	IFS=$'"'"'\t'"'"' read -r cxx std dir unit extra <<<"$0"
	# shellcheck disable=SC2086
	if ! out=$("$cxx" -std=c++$std $strict -fsyntax-only -I "$dir" $extra "$unit" 2>&1); then
		printf "\n--- %s with %s, C++%s, -I %s:\n%s\n%s\n" "$(basename "$unit" .cpp)" "$cxx" "$std" "$dir" \
			"$(cat "$unit")" "$out"
		exit 1
	fi' || {
	echo "installed headers do not compile cleanly" >&2
	exit 1
}
# Too old a standard: the first error of each header is that it needs C++17.
old=0
for h in "${headers[@]}"; do
	flags=""
	needs_qt "$h" && flags=$qt_flags
	for cxx in "${compilers[@]}"; do
		for std in 11 14; do
			# shellcheck disable=SC2086
			if out=$("$cxx" -std=c++$std -fsyntax-only -I "$inc" $flags -x c++ - <<<"#include <Dorvane/$h>" 2>&1); then
				echo "<Dorvane/$h> compiles with $cxx in C++$std" >&2
				exit 1
			fi
			first=$(grep -m 1 -E 'error' <<<"$out" || true)
			if [[ "$first" != *"Dorvane needs C++17 or later"* ]]; then
				printf '<Dorvane/%s> with %s in C++%s: the first error is not that Dorvane needs C++17:\n%s\n' \
					"$h" "$cxx" "$std" "$out" | head -n 20 >&2
				exit 1
			fi
			old=$((old + 1))
		done
	done
done
echo "$old compilations in C++11 and C++14 stop first with \"Dorvane needs C++17 or later\""
with_qt=$(printf '%b' "$all_qt" | grep -c . || true)
echo "${#headers[@]} headers ($with_qt of them with Qt's flags) compile cleanly alone and together," \
	"as <Dorvane/X.h> and <X.h>," \
	"with ${compilers[*]} in C++17 and C++20 under $strict"
