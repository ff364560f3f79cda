#!/usr/bin/env bash
# check-cmake-package.sh PREFIX WORK_DIR
#
# find_package(Dorvane) against the package installed under PREFIX, with
# versions and components: the targets a request promises are there, and
# a request the package cannot meet fails with a message that says which
# part and why. While the version is 0.x a minor release is incompatible
# (0.8 and 0.10 refuse 0.9.0); the components are the targets' names, and
# one asked for loads what it needs and looks for no other package (the
# core no Qt). Where PREFIX holds the core alone, the other components are
# refused, saying so.
set -euo pipefail
prefix=$(cd "$1" && pwd)
work=$2
rm -rf "$work"
mkdir -p "$work/src"
version=$(sed -n 's/^set(PACKAGE_VERSION "\(.*\)")$/\1/p' \
	"$(find "$prefix" -name DorvaneConfigVersion.cmake | head -n 1)")
IFS=. read -r major minor _ <<<"$version"
next_minor=$major.$((minor + 1))
previous_minor=$major.$((minor > 0 ? minor - 1 : 0))

cat >"$work/src/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(dorvane_package_probe LANGUAGES CXX)
# Every package that find_package(Dorvane) looks for in its turn.
if(ONLY_DORVANE)
	macro(find_package)
		set_property(GLOBAL APPEND PROPERTY PROBE_PACKAGES ${ARGV0})
		_find_package(${ARGV})
	endmacro()
endif()
find_package(Dorvane ${FIND_ARGS})
get_property(looked GLOBAL PROPERTY PROBE_PACKAGES)
list(REMOVE_ITEM looked Dorvane)
if(looked)
	message(FATAL_ERROR "find_package(Dorvane ${FIND_ARGS}) looked for ${looked} as well")
endif()
foreach(target IN LISTS TARGETS)
	if(NOT TARGET Dorvane::${target})
		message(FATAL_ERROR "no target Dorvane::${target}")
	endif()
endforeach()
foreach(target IN LISTS NO_TARGETS)
	if(TARGET Dorvane::${target} OR Dorvane_${target}_FOUND)
		message(FATAL_ERROR "Dorvane::${target} is there, though it cannot be")
	endif()
endforeach()
message(STATUS "probe: Dorvane ${Dorvane_VERSION} from ${Dorvane_DIR}")
CMAKE

# Each case: find_package's arguments | more cmake arguments | the targets
# that must be there (ok) or the text the failure must show (fail), with
# ! before the targets that must not be there.
no_qt=-DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON
gui=yes
[ -n "$(find "$prefix" -name DorvanePlatformTargets.cmake)" ] || gui=
zone=Zone
[ -n "$(find "$prefix" -name DorvaneZoneTargets.cmake)" ] || zone=
cases=(
	"REQUIRED;COMPONENTS;Core|-DONLY_DORVANE=ON|ok Core Support !Platform !Dorvane !Qt"
	"REQUIRED;COMPONENTS;Flat|-DONLY_DORVANE=ON|ok Flat !Platform"
	"$major.$minor;REQUIRED;COMPONENTS;Core||ok Core"
	"$next_minor;REQUIRED||fail compatible with requested version \"$next_minor\""
	"$((major + 1)).0;REQUIRED||fail compatible with requested version \"$((major + 1)).0\""
	"REQUIRED;COMPONENTS;Core;Clock||fail Dorvane has no component Clock (its components are Core, Support, Flat, Platform, Dorvane, Qt, Zone)"
)
# A version older than the installed one is no test when there is none.
[ "$minor" -eq 0 ] ||
	cases+=("$previous_minor;REQUIRED||fail compatible with requested version \"$previous_minor\"")
if [ -n "$zone" ]; then
	cases+=("REQUIRED;COMPONENTS;Zone||ok Core Zone !Platform")
else
	cases+=("REQUIRED;COMPONENTS;Zone||fail component Zone not found: this Dorvane was installed without it (no DorvaneZoneTargets.cmake")
fi
if [ -n "$gui" ]; then
	cases+=(
		"$version;EXACT;REQUIRED||ok Core Support Flat Platform Dorvane Qt $zone"
		"REQUIRED;COMPONENTS;Core;Support;Platform;Dorvane;Qt||ok Core Support Platform Dorvane Qt"
		"REQUIRED;COMPONENTS;Dorvane|-DONLY_DORVANE=ON|ok Core Platform Dorvane !Qt"
		"$major.$minor;COMPONENTS;Qt|$no_qt|ok Core !Qt"
		"REQUIRED;COMPONENTS;Core;Qt|$no_qt|fail component Qt not found: it needs find_package(Qt6 COMPONENTS Widgets), which did not find it"
	)
else
	cases+=(
		"$version;EXACT;REQUIRED||ok Core Support Flat $zone !Platform !Dorvane !Qt"
		"REQUIRED;COMPONENTS;Core;Dorvane||fail component Dorvane not found: it needs Platform: this Dorvane was installed without it (no DorvanePlatformTargets.cmake"
	)
fi

failed=0
n=0
for case in "${cases[@]}"; do
	IFS='|' read -r args extra expect <<<"$case"
	n=$((n + 1))
	read -ra more <<<"$extra"
	read -r outcome rest <<<"$expect"
	targets=() none=()
	if [ "$outcome" = ok ]; then
		for t in $rest; do
			if [ "${t#!}" != "$t" ]; then none+=("${t#!}"); else targets+=("$t"); fi
		done
	fi
	log=$work/case-$n.log
	status=0
	cmake -S "$work/src" -B "$work/case-$n" -DCMAKE_PREFIX_PATH="$prefix" -UDorvane_DIR \
		"-DFIND_ARGS=$args" "-DTARGETS=$(IFS=';'; echo "${targets[*]}")" \
		"-DNO_TARGETS=$(IFS=';'; echo "${none[*]}")" "${more[@]}" >"$log" 2>&1 || status=$?
	# CMake folds long messages: compare with the lines joined.
	joined=$(tr -s ' \n' '  ' <"$log")
	label="find_package(Dorvane ${args//;/ })${extra:+ with $extra}"
	if [ "$outcome" = ok ]; then
		if [ "$status" -ne 0 ] || ! grep -qF "probe: Dorvane $version from $prefix/" "$log"; then
			echo "FAIL: $label did not find the package under $prefix:" >&2
			cat "$log" >&2
			failed=1
			continue
		fi
		echo "$label: found, with Dorvane::${targets[*]}"
	else
		if [ "$status" -eq 0 ] || ! grep -qF "$rest" <<<"$joined"; then
			echo "FAIL: $label should fail saying '$rest':" >&2
			cat "$log" >&2
			failed=1
			continue
		fi
		echo "$label: refused ($rest)"
	fi
done
exit "$failed"
