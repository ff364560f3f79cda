#!/usr/bin/env bash
# check-consumer.sh PREFIX WORK_DIR
#
# Builds the example programs in examples/ (countdown, and clockform with
# the Qt widget) against the Dorvane installed under PREFIX twice, once as
# a CMake project with find_package(Dorvane) and once with bare compiler
# lines from pkg-config (dorvane; dorvane-qt with Qt6Widgets), checks that
# each build loads the libraries from PREFIX, and runs them all on Qt's
# offscreen platform: they must print the expected text and exit with
# status 0. CXXFLAGS and LDFLAGS from the environment go to every build.
set -euo pipefail
prefix=$(cd "$1" && pwd)
work=$2
examples=$(cd "$(dirname "$0")/../../examples" && pwd)
rm -rf "$work"
mkdir -p "$work"
# The programs' runtime directory, not one under TMPDIR that stays behind.
runtime=$work/runtime
mkdir -m 700 "$runtime"

expected="Saturday, 9 November 2024
Easter Sunday was Sun 31 Mar, 223 days earlier
One shift: 7:45
Five shifts: 38:45
A third of one: 2:35:00
The clock shows 15:45:00"
expected_form="The alarm is set for 06:45:00"

run() { # label command...
	local log=$work/$1.log
	shift
	if ! "$@" >"$log" 2>&1; then
		echo "failed: $*" >&2
		cat "$log" >&2
		exit 1
	fi
}

check_program() { # label program expected [environment...]
	local label=$1 program=$2 expected=$3
	shift 3
	# Every Dorvane library the program loads comes from PREFIX.
	local foreign
	foreign=$(env "$@" ldd "$program" | grep -F libDorvane | grep -vF " $prefix/" || true)
	if [ -n "$foreign" ]; then
		printf '%s loads Dorvane from outside %s:\n%s\n' "$label" "$prefix" "$foreign" >&2
		exit 1
	fi
	local output
	output=$(env QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$runtime" "$@" "$program" --quit 2>"$work/$label.stderr") || {
		echo "$label exited with status $?" >&2
		cat "$work/$label.stderr" >&2
		exit 1
	}
	if [ "$output" != "$expected" ]; then
		printf '%s printed\n%s\ninstead of\n%s\n' "$label" "$output" "$expected" >&2
		exit 1
	fi
	echo "$label: builds, runs and prints the expected text"
}

# find_package: the package must be the one under PREFIX.
run cmake-configure cmake -S "$examples" -B "$work/cmake" -DCMAKE_PREFIX_PATH="$prefix" \
	-DCMAKE_BUILD_TYPE=Release -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
found=$(sed -n 's/^Dorvane_DIR:PATH=//p' "$work/cmake/CMakeCache.txt")
case "$found" in
"$prefix"/*) ;;
*)
	echo "find_package(Dorvane) found $found, not the package under $prefix" >&2
	exit 1
	;;
esac
run cmake-build cmake --build "$work/cmake"
check_program find_package "$work/cmake/countdown" "$expected"
check_program find_package-qt "$work/cmake/clockform" "$expected_form"

# pkg-config: only the dorvane.pc under PREFIX is visible.
pc=$(find "$prefix" -name dorvane.pc -path '*/pkgconfig/*' | head -n 1)
[ -n "$pc" ] || { echo "no dorvane.pc under $prefix" >&2; exit 1; }
export PKG_CONFIG_LIBDIR
PKG_CONFIG_LIBDIR=$(dirname "$pc")
read -ra pcflags <<<"$(pkg-config --cflags --libs dorvane)"
libdir=$(pkg-config --variable=libdir dorvane)
read -ra cxxflags <<<"${CXXFLAGS:-}"
read -ra ldflags <<<"${LDFLAGS:-}"
run pkg-config-build "${CXX:-c++}" -std=c++17 -Wall -Wextra -pedantic -Werror "${cxxflags[@]}" \
	"$examples/countdown.cpp" -o "$work/countdown-pc" "${pcflags[@]}" "${ldflags[@]}"
check_program pkg-config "$work/countdown-pc" "$expected" LD_LIBRARY_PATH="$libdir"

# dorvane-qt from PREFIX, Qt6Widgets' own flags from the system.
read -ra qtpcflags <<<"$(pkg-config --cflags --libs dorvane-qt)"
read -ra qtflags <<<"$(env -u PKG_CONFIG_LIBDIR pkg-config --cflags --libs Qt6Widgets)"
run pkg-config-qt-build "${CXX:-c++}" -std=c++17 -Wall -Wextra -pedantic -Werror "${cxxflags[@]}" \
	"$examples/clockform.cpp" -o "$work/clockform-pc" "${qtpcflags[@]}" "${qtflags[@]}" "${ldflags[@]}"
check_program pkg-config-qt "$work/clockform-pc" "$expected_form" LD_LIBRARY_PATH="$libdir"
