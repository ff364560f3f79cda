#!/usr/bin/env bash
# check-zone-consumer.sh PREFIX WORK_DIR
#
# Builds zone_program.cpp against the zone library installed under PREFIX
# in every way a user may: find_package(Dorvane COMPONENTS Zone) with
# Dorvane::Zone, and the flags of pkg-config's dorvane-zone; each with
# g++ and clang++ (where installed; g++ alone in a sanitizer build), as C++17 and C++20, with the headers
# included as <Dorvane/X.h> and as the flat <X.h>. Every build must load
# the zone library from PREFIX and print the expected text; no Abseil
# header may be needed (none is installed), and the core library must
# stay free of Abseil, the zone library export none of its symbols.
# CXXFLAGS and LDFLAGS from the environment go to every build.
set -euo pipefail
prefix=$(cd "$1" && pwd)
work=$2
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work"
mkdir -p "$work/prefixed" "$work/flat"
expected="Europe/Berlin 2024-11-09 14:05:09 CET 3600 skipped"

cp "$here/zone_program.cpp" "$work/prefixed/"
sed -E 's@^#include <Dorvane/@#include <@' "$here/zone_program.cpp" >"$work/flat/zone_program.cpp"
# The flat names are opt-in: Dorvane::Flat, and dorvane-flat beside
# dorvane-zone.
for form in prefixed flat; do
	flat=
	[ "$form" = flat ] && flat=Flat
	cat >"$work/$form/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(zone_consumer LANGUAGES CXX)
find_package(Dorvane 0.9 REQUIRED COMPONENTS Zone $flat)
add_executable(zone_program zone_program.cpp)
target_link_libraries(zone_program PRIVATE Dorvane::Zone ${flat:+Dorvane::$flat})
CMAKE
done

run() { # label command...
	local log=$work/$1.log
	shift
	if ! "$@" >"$log" 2>&1; then
		echo "failed: $*" >&2
		cat "$log" >&2
		exit 1
	fi
}

check_program() { # label program [environment...]
	local label=$1 program=$2 output libs
	shift 2
	libs=$(env "$@" ldd "$program")
	if ! grep -q "libDorvaneZone\.so\.[0-9]* => $prefix/" <<<"$libs"; then
		printf '%s does not load the zone library from %s:\n%s\n' "$label" "$prefix" "$libs" >&2
		exit 1
	fi
	output=$(env "$@" "$program") || {
		echo "$label exited with status $?: $output" >&2
		exit 1
	}
	if [ "$output" != "$expected" ]; then
		printf '%s printed\n%s\ninstead of\n%s\n' "$label" "$output" "$expected" >&2
		exit 1
	fi
	echo "$label: builds, runs and prints the expected text"
}

if find "$prefix" -path '*include*' -name '*.h' -print0 | xargs -0 grep -l 'absl' >/dev/null 2>&1; then
	echo "an installed header names Abseil" >&2
	exit 1
fi
zone=$(find "$prefix" -name 'libDorvaneZone.so.*' -type f | head -n 1)
if nm -D --defined-only "$zone" | grep -q absl; then
	echo "the zone library exports a symbol of Abseil's" >&2
	exit 1
fi
core=$(find "$prefix" -name 'libDorvaneCore.so.*' -type f | head -n 1)
if ldd "$core" | grep -q absl; then
	echo "the core library links Abseil" >&2
	exit 1
fi

# clang++ where installed, but not in an instrumented build: the libraries
# then carry the sanitizers' runtime of the compiler that built them.
compilers=(g++)
case "${CXXFLAGS:-}" in
*-fsanitize=*) ;;
*) command -v clang++ >/dev/null && compilers+=(clang++) ;;
esac
pc=$(find "$prefix" -name dorvane-zone.pc -path '*/pkgconfig/*' | head -n 1)
[ -n "$pc" ] || { echo "no dorvane-zone.pc under $prefix" >&2; exit 1; }
export PKG_CONFIG_LIBDIR
PKG_CONFIG_LIBDIR=$(dirname "$pc")${PKG_CONFIG_PATH:+:$PKG_CONFIG_PATH}:$(pkg-config --variable pc_path pkg-config)
unset PKG_CONFIG_PATH
libdir=$(pkg-config --variable=libdir dorvane-zone)
read -ra pcflags_prefixed <<<"$(pkg-config --cflags --libs dorvane-zone)"
read -ra pcflags_flat <<<"$(pkg-config --cflags --libs dorvane-zone dorvane-flat)"
read -ra cxxflags <<<"${CXXFLAGS:-}"
read -ra ldflags <<<"${LDFLAGS:-}"
for cxx in "${compilers[@]}"; do
	for std in 17 20; do
		for form in prefixed flat; do
			label="$cxx-c++$std-$form"
			run "cmake-configure-$label" cmake -S "$work/$form" -B "$work/cmake-$label" \
				-DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_CXX_STANDARD="$std" \
				-DCMAKE_CXX_STANDARD_REQUIRED=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
				-DCMAKE_CXX_FLAGS="-Wall -Wextra ${CXXFLAGS:-}" -DCMAKE_EXE_LINKER_FLAGS="${LDFLAGS:-}"
			run "cmake-build-$label" cmake --build "$work/cmake-$label"
			check_program "find_package, Dorvane::Zone, $label" "$work/cmake-$label/zone_program"
			if [ "$form" = flat ]; then pcflags=("${pcflags_flat[@]}"); else pcflags=("${pcflags_prefixed[@]}"); fi
			run "pc-$label" "$cxx" -std=c++$std -Wall -Wextra -pedantic -Werror "${cxxflags[@]}" \
				"$work/$form/zone_program.cpp" -o "$work/pc-$label" "${pcflags[@]}" "${ldflags[@]}"
			check_program "pkg-config dorvane-zone, $label" "$work/pc-$label" LD_LIBRARY_PATH="$libdir"
		done
	done
done
