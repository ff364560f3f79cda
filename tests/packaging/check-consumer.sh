#!/usr/bin/env bash
# check-consumer.sh PREFIX WORK_DIR
#
# Builds the example programs in examples/ against the Dorvane installed
# under PREFIX in every way a user may: as a CMake project with
# find_package(Dorvane) (Dorvane::Dorvane and Dorvane::Core), with the
# compiler flags of pkg-config (dorvane and dorvane-core), and with nothing
# but -I PREFIX/include -L LIBDIR -lDorvane; each with the headers included
# as <Dorvane/X.h> and as the flat <X.h>. Every build must load Dorvane from
# PREFIX and print the expected text with exit status 0 (countdown on Qt's
# offscreen platform). The flat form needs Dorvane::Flat or pkg-config's
# dorvane-flat: the default flags give only PREFIX/include, and a program
# with its own Version.h and String.h (shadow/) gets its own, built in
# every way above; the dates program, which computes with dates and
# times only, must load no library but the C and C++ runtimes and the core.
# clockform, the clock as a Qt widget, builds with find_package
# (Dorvane::Qt) and with the flags of pkg-config's dorvane-qt alone, which
# brings Qt6Widgets'. ldconfig takes the library folder without a word (the
# development name, a linker script, is marked as one).
# Where PREFIX holds the core alone (no dorvane.pc), the programs on the
# core are built, and the others left out.
# CXXFLAGS and LDFLAGS from the environment go to every build.
set -euo pipefail
prefix=$(cd "$1" && pwd)
real_prefix=$(readlink -f "$prefix")
work=$2
examples=$(cd "$(dirname "$0")/../../examples" && pwd)
shadow=$(cd "$(dirname "$0")/shadow" && pwd)
rm -rf "$work"
mkdir -p "$work"

countdown_text="Saturday, 9 November 2024
Easter Sunday was Sun 31 Mar, 223 days earlier
One shift: 7:45
Five shifts: 38:45
A third of one: 2:35:00
The clock shows 15:45:00"
dates_text="29.February.2024 14:05:09 29"
shadow_text="shadow 7.1.3, with its own strings: 29.February.2024"
form_text="The alarm is set for 06:45:00"

# What a program on the core alone may load: the dynamic loader, the C
# and C++ runtimes and the core library, and no GUI library. (An
# instrumented build adds the sanitizers' runtimes.)
core_only='^(linux-vdso\.so\.1|ld-linux-x86-64\.so\.2|libc\.so\.6|libm\.so\.6|libstdc\+\+\.so\.6|libgcc_s\.so\.1|libDorvaneCore\.so\.[0-9]+)$'
case "${CXXFLAGS:-}" in
*-fsanitize=*)
	core_only="${core_only%)\$}|lib(a|ub)san\.so\.[0-9]+)\$"
	;;
esac

run() { # label command...
	local log=$work/$1.log
	shift
	if ! "$@" >"$log" 2>&1; then
		echo "failed: $*" >&2
		cat "$log" >&2
		exit 1
	fi
}

check_program() { # label program core|all [environment...]
	local label=$1 program=$2 links=$3
	shift 3
	local libs foreign output expected=$countdown_text
	libs=$(env "$@" ldd "$program")
	# Every Dorvane library the program loads comes from PREFIX.
	# (Compared with the links resolved: with a merged /usr the loader
	# finds /usr/lib's files as /lib/....)
	foreign=$(grep -F libDorvane <<<"$libs" | awk '{ print $3 }' | while read -r file; do
		case "$(readlink -f "$file")" in
		"$real_prefix"/*) ;;
		*) echo "$file" ;;
		esac
	done)
	if [ -n "$foreign" ]; then
		printf '%s loads Dorvane from outside %s:\n%s\n' "$label" "$prefix" "$foreign" >&2
		exit 1
	fi
	[[ "$(basename "$program")" == dates* ]] && expected=$dates_text
	[[ "$(basename "$program")" == clockform* ]] && expected=$form_text
	[[ "$(basename "$program")" == shadow* ]] && expected=$shadow_text
	if [ "$links" = core ]; then
		foreign=$(awk '{ n = split($1, p, "/"); print p[n] }' <<<"$libs" | grep -Ev "$core_only" || true)
		if [ -n "$foreign" ]; then
			printf '%s computes with dates only but loads:\n%s\n' "$label" "$foreign" >&2
			exit 1
		fi
	fi
	output=$(env QT_QPA_PLATFORM=offscreen "$@" "$program" --quit 2>"$work/$label.stderr") || {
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

gui=yes
find "$prefix" -name dorvane.pc -path '*/pkgconfig/*' | grep -q . || gui=
[ -n "$gui" ] || echo "the core alone under $prefix: the programs on the GUI parts are left out"

# The examples once more with the flat includes, <CDate.h> for
# <Dorvane/CDate.h>, which Dorvane::Flat gives.
flat=$work/flat-src
mkdir -p "$flat"
for f in "$examples"/*; do
	sed -E 's@^#include <Dorvane/@#include <@' "$f" >"$flat/$(basename "$f")"
done
sed -i -E 's@^(find_package\(Dorvane .*\))$@\1\nlink_libraries(Dorvane::Flat)@' "$flat/CMakeLists.txt"
grep -q '^link_libraries(Dorvane::Flat)$' "$flat/CMakeLists.txt" || {
	echo "no find_package(Dorvane ...) line in $examples/CMakeLists.txt to add Dorvane::Flat to" >&2
	exit 1
}

# find_package: the package must be the one under PREFIX.
for form in prefixed flat; do
	src=$examples
	[ "$form" = flat ] && src=$flat
	run "cmake-configure-$form" cmake -S "$src" -B "$work/cmake-$form" -DCMAKE_PREFIX_PATH="$prefix" \
		-DCMAKE_BUILD_TYPE=Release -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
	found=$(sed -n 's/^Dorvane_DIR:PATH=//p' "$work/cmake-$form/CMakeCache.txt")
	case "$found" in
	"$prefix"/*) ;;
	*)
		echo "find_package(Dorvane) found $found, not the package under $prefix" >&2
		exit 1
		;;
	esac
	run "cmake-build-$form" cmake --build "$work/cmake-$form"
	check_program "find_package, Dorvane::Core, $form includes" "$work/cmake-$form/dates" core
	[ -n "$gui" ] || continue
	check_program "find_package, Dorvane::Dorvane, $form includes" "$work/cmake-$form/countdown" all
	check_program "find_package, Dorvane::Qt, $form includes" "$work/cmake-$form/clockform" all
done

# The program with headers of its own named as Dorvane's: with every
# component of the package, its own come first.
components="Core Support"
[ -n "$gui" ] && components="Core Support Platform Dorvane"
for component in $components; do
	run "cmake-configure-shadow-$component" cmake -S "$shadow" -B "$work/cmake-shadow-$component" \
		-DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_BUILD_TYPE=Release -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
		-DDORVANE_COMPONENT="$component"
	run "cmake-build-shadow-$component" cmake --build "$work/cmake-shadow-$component"
	links=all
	[ "$component" = Core ] && links=core
	check_program "find_package, Dorvane::$component, the program's own Version.h and String.h" \
		"$work/cmake-shadow-$component/shadow" "$links"
done

# pkg-config: the .pc files under PREFIX come first, before any other
# folder (those of PKG_CONFIG_PATH and the system's, for Qt's).
pc=$(find "$prefix" -name dorvane-core.pc -path '*/pkgconfig/*' | head -n 1)
[ -n "$pc" ] || { echo "no dorvane-core.pc under $prefix" >&2; exit 1; }
export PKG_CONFIG_LIBDIR
PKG_CONFIG_LIBDIR=$(dirname "$pc")${PKG_CONFIG_PATH:+:$PKG_CONFIG_PATH}:$(pkg-config --variable pc_path pkg-config)
unset PKG_CONFIG_PATH
libdir=$(pkg-config --variable=libdir dorvane-core)
read -ra cxxflags <<<"${CXXFLAGS:-}"
read -ra ldflags <<<"${LDFLAGS:-}"
build() { # label source output flags...
	local label=$1 source=$2 output=$3
	shift 3
	run "$label" "${CXX:-c++}" -std=c++17 -Wall -Wextra -pedantic -Werror "${cxxflags[@]}" \
		"$source" -o "$output" "$@" "${ldflags[@]}"
}
modules=dorvane-core
[ -n "$gui" ] && modules="dorvane dorvane-core"
for module in $modules; do
	program=countdown links=all
	[ "$module" = dorvane-core ] && program=dates links=core
	for form in prefixed flat; do
		src=$examples more=
		[ "$form" = flat ] && src=$flat more=dorvane-flat
		read -ra pcflags <<<"$(pkg-config --cflags --libs "$module" $more)"
		build "pc-$module-$form" "$src/$program.cpp" "$work/$program-pc-$form" "${pcflags[@]}"
		check_program "pkg-config $module $more, $form includes" "$work/$program-pc-$form" "$links" \
			LD_LIBRARY_PATH="$libdir"
	done
	# The program's own headers after the module's flags, as a program
	# adds its include folder.
	read -ra pcflags <<<"$(pkg-config --cflags --libs "$module")"
	build "pc-$module-shadow" "$shadow/shadow.cpp" "$work/shadow-pc-$module" "${pcflags[@]}" -I "$shadow/include"
	check_program "pkg-config $module, the program's own Version.h and String.h" \
		"$work/shadow-pc-$module" "$links" LD_LIBRARY_PATH="$libdir"
done
# The flat names come with dorvane-flat alone.
if read -ra pcflags <<<"$(pkg-config --cflags dorvane-core)" &&
	"${CXX:-c++}" -std=c++17 -fsyntax-only "$flat/dates.cpp" "${pcflags[@]}" >/dev/null 2>&1; then
	echo "dates.cpp with the flat includes compiles with dorvane-core's flags alone" >&2
	exit 1
fi
echo "pkg-config dorvane-core: the flat names only with dorvane-flat"

# A program on the core that has the C++ runtime and uses it where the
# core refers to it weakly: casts, typeid, delete, an exception.
read -ra pcflags <<<"$(pkg-config --cflags --libs dorvane-core)"
build pc-runtime-program "$(dirname "$0")/runtime_program.cpp" "$work/runtime-program" "${pcflags[@]}"
output=$(LD_LIBRARY_PATH="$libdir" "$work/runtime-program") || {
	echo "runtime_program exited with status $?: $output" >&2
	exit 1
}
if [ "$output" != '9 November! 9:05 Unknown Token: "nope"' ]; then
	echo "runtime_program printed $output" >&2
	exit 1
fi
echo "pkg-config dorvane-core, a program with the C++ runtime: casts, deletes and throws"

# dorvane-qt alone: it requires Qt6Widgets.
if [ -n "$gui" ]; then
	for form in prefixed flat; do
		src=$examples more=
		[ "$form" = flat ] && src=$flat more=dorvane-flat
		read -ra pcflags <<<"$(pkg-config --cflags --libs dorvane-qt $more)"
		build "pc-dorvane-qt-$form" "$src/clockform.cpp" "$work/clockform-pc-$form" "${pcflags[@]}"
		check_program "pkg-config dorvane-qt $more, $form includes" "$work/clockform-pc-$form" all \
			LD_LIBRARY_PATH="$libdir"
	done
fi

# The bare compiler line: -lDorvane stands for every library it needs
# (-lDorvaneCore where the core is alone).
lib=-lDorvane links=all programs="countdown dates shadow"
[ -n "$gui" ] || lib=-lDorvaneCore links=core programs="dates shadow"
for program in $programs; do
	src=$examples/$program.cpp
	[ "$program" = shadow ] && src=$shadow/shadow.cpp
	build "bare-$program" "$src" "$work/$program-bare" -I "$prefix/include" -I "$shadow/include" -L "$libdir" $lib
	check_program "$lib, $program" "$work/$program-bare" "$links" LD_LIBRARY_PATH="$libdir"
done

# The zone library where it is installed (not in a tree of the core's
# packages alone).
if find "$prefix" -name dorvane-zone.pc -path '*/pkgconfig/*' | grep -q .; then
# worldclock, moments in time zones: find_package (Dorvane::Zone) and
# pkg-config's dorvane-zone, prefixed and flat includes, g++ and clang++,
# C++17 and C++20. It loads the zone library, Abseil's (which reads the
# zone files for it) and the core, and no GUI library; its text with
# --quit is always the same.
worldclock_text="America/New_York 2024-11-09 08:05:09 EST (-05:00)
Europe/Berlin    2024-11-09 14:05:09 CET (+01:00)
Asia/Tokyo       2024-11-09 22:05:09 JST (+09:00)
Meeting compatible: 2025-03-30T03:30:00+02:00, 2025-03-30T01:30:00Z
Meeting rejected: no such time
Meeting earlier: 2025-10-26T02:30:00+02:00, 2025-10-26T00:30:00Z
Meeting later: 2025-10-26T02:30:00+01:00, 2025-10-26T01:30:00Z
Read 2024-11-09T14:05:09+01:00, in Tokyo 2024-11-09T22:05:09.250+09:00
A leap second names no instant"
zone_only="${core_only%)\$}|libDorvaneZone\.so\.[0-9]+|libabsl_[a-z0-9_]+\.so\.[0-9]+)\$"
check_worldclock() { # label program [environment...]
	local label=$1 program=$2 libs foreign output
	shift 2
	libs=$(env "$@" ldd "$program")
	foreign=$(grep -F libDorvane <<<"$libs" | grep -vF " $prefix/" || true)
	if [ -n "$foreign" ]; then
		printf '%s loads Dorvane from outside %s:\n%s\n' "$label" "$prefix" "$foreign" >&2
		exit 1
	fi
	foreign=$(awk '{ n = split($1, p, "/"); print p[n] }' <<<"$libs" | grep -Ev "$zone_only" || true)
	if [ -n "$foreign" ]; then
		printf '%s needs only the zone library and the core but loads:\n%s\n' "$label" "$foreign" >&2
		exit 1
	fi
	output=$(env "$@" "$program" --quit 2>"$work/$label.stderr") || {
		echo "$label exited with status $?" >&2
		cat "$work/$label.stderr" >&2
		exit 1
	}
	if [ "$output" != "$worldclock_text" ]; then
		printf '%s printed\n%s\ninstead of\n%s\n' "$label" "$output" "$worldclock_text" >&2
		exit 1
	fi
	echo "$label: builds, runs and prints the expected text"
}
for form in prefixed flat; do
	check_worldclock "find_package, Dorvane::Zone, $form includes" "$work/cmake-$form/worldclock"
done
read -ra zone_prefixed <<<"$(pkg-config --cflags --libs dorvane-zone)"
read -ra zone_flat <<<"$(pkg-config --cflags --libs dorvane-zone dorvane-flat)"
compilers=("${CXX:-c++}")
# clang++ beside it, but not with a sanitizer's flags, whose runtime is
# the other compiler's.
[[ "${CXXFLAGS:-}" == *-fsanitize=* ]] || ! command -v clang++ >/dev/null || compilers+=(clang++)
for compiler in "${compilers[@]}"; do
	for standard in c++17 c++20; do
		for form in prefixed flat; do
			src=$examples pcflags=("${zone_prefixed[@]}")
			[ "$form" = flat ] && src=$flat pcflags=("${zone_flat[@]}")
			label="pc-dorvane-zone-$(basename "$compiler")-$standard-$form"
			run "$label" "$compiler" -std=$standard -Wall -Wextra -pedantic -Werror "${cxxflags[@]}" \
				"$src/worldclock.cpp" -o "$work/$label" "${pcflags[@]}" "${ldflags[@]}"
			check_worldclock "pkg-config dorvane-zone, $(basename "$compiler") $standard, $form includes" \
				"$work/$label" LD_LIBRARY_PATH="$libdir"
		done
	done
done
else
	echo "no zone library under $prefix: worldclock is left out"
fi

# ldconfig on the library folder (a copy: it makes links) warns of no file.
ldconfig=$(command -v ldconfig || echo /sbin/ldconfig)
mkdir -p "$work/ldconfig"
cp -a "$libdir"/libDorvane* "$work/ldconfig/"
warnings=$("$ldconfig" -n -v "$work/ldconfig" 2>&1 | grep -v '^	' | grep -vF "$work/ldconfig:" || true)
if [ -n "$warnings" ]; then
	printf 'ldconfig on the library folder says\n%s\n' "$warnings" >&2
	exit 1
fi
echo "ldconfig: no warning on the library folder"
