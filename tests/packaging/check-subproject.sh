#!/usr/bin/env bash
# check-subproject.sh SOURCE_DIR WORK_DIR
#
# Dorvane as a parent project takes it, through FetchContent (from
# SOURCE_DIR, as from a download): with no option set, the build makes
# the core and the parent's program and nothing else (no platform layer,
# no Qt parts, no programs, no tests), and `cmake --install` of the parent
# installs none of Dorvane's files; with DORVANE_INSTALL=ON it installs the
# core's library, headers and packages; with DORVANE_BUILD_GUI=ON the
# parent can link the clock control too.
set -euo pipefail
source=$(cd "$1" && pwd)
work=$2
rm -rf "$work"
mkdir -p "$work/parent"
cat >"$work/parent/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(parent LANGUAGES CXX)
include(FetchContent)
FetchContent_Declare(Dorvane SOURCE_DIR "$source")
FetchContent_MakeAvailable(Dorvane)
add_executable(parent main.cpp)
target_link_libraries(parent PRIVATE Dorvane::Core)
install(TARGETS parent)
if(TARGET Dorvane::Dorvane)
	add_executable(parent_clock clock.cpp)
	target_link_libraries(parent_clock PRIVATE Dorvane::Dorvane)
endif()
CMAKE
cat >"$work/parent/main.cpp" <<'CPP'
#include <Dorvane/CDate.h>
#include <Dorvane/CDateString.h>

#include <cstdio>

int main()
{
	CDateString s;
	s.Format(CDate(9, 11, 2024), nullptr);
	std::puts(s.String());
	return 0;
}
CPP
cat >"$work/parent/clock.cpp" <<'CPP'
#include <Dorvane/CClockControl.h>

int main() { return sizeof(CClockControl) > 0 ? 0 : 1; }
CPP

run() { # label command...
	local log=$work/$1.log
	shift
	"$@" >"$log" 2>&1 || { echo "failed: $*" >&2; tail -n 40 "$log" >&2; exit 1; }
}
failed=0

# With no option: the core alone, installed by nobody.
build=$work/build
run configure cmake -S "$work/parent" -B "$build" -DCMAKE_BUILD_TYPE=Release
run build cmake --build "$build" -j 2
output=$("$build/parent")
[ "$output" = "9.November.2024" ] || { echo "the parent's program printed $output" >&2; failed=1; }
built=$(find "$build" -name 'libDorvane*.so*' -printf '%f\n' | sed 's/\.so.*//' | sort -u | paste -sd' ')
if [ "$built" != libDorvaneCore ]; then
	echo "the subproject built $built, not libDorvaneCore alone" >&2
	failed=1
fi
for unwanted in clockdemo clockdemo-quick dorvane-resinfo dorvane-rc make-face values_test; do
	if [ -n "$(find "$build" -name "$unwanted" -type f)" ]; then
		echo "the subproject built $unwanted, which the parent did not ask for" >&2
		failed=1
	fi
done
run install cmake --install "$build" --prefix "$work/prefix"
installed=$(cd "$work/prefix" && find . -type f | sort | paste -sd' ')
if [ "$installed" != "./bin/parent" ]; then
	echo "installing the parent installed $installed, not ./bin/parent alone" >&2
	failed=1
fi
[ "$failed" -ne 0 ] || echo "FetchContent: the core alone built, nothing of Dorvane installed"

# Asked to install: the core's files.
run configure-install cmake -S "$work/parent" -B "$work/build-install" -DCMAKE_BUILD_TYPE=Release -DDORVANE_INSTALL=ON
run build-install cmake --build "$work/build-install" -j 2
run install-install cmake --install "$work/build-install" --prefix "$work/prefix-install"
for file in include/Dorvane/CDate.h lib/cmake/Dorvane/DorvaneConfig.cmake lib/pkgconfig/dorvane-core.pc; do
	[ -e "$work/prefix-install/$file" ] ||
		{ echo "DORVANE_INSTALL=ON did not install $file" >&2; failed=1; }
done
[ -n "$(find "$work/prefix-install" -name 'libDorvaneCore.so.*')" ] ||
	{ echo "DORVANE_INSTALL=ON did not install the core library" >&2; failed=1; }
[ "$failed" -ne 0 ] || echo "FetchContent with DORVANE_INSTALL=ON: the core installed"
exit "$failed"
