#!/usr/bin/env bash
# check-cmake-package.sh PREFIX WORK_DIR
#
# find_package(Dorvane) against the package installed under PREFIX, with
# versions and components: the targets a request promises are there, and
# a request the package cannot meet fails with a message that says which
# part and why. While the version is 0.x a minor release is incompatible
# (0.8 and 0.10 refuse 0.9.0); the components are the targets' names.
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
find_package(Dorvane ${FIND_ARGS})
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
cases=(
	"$major.$minor;REQUIRED;COMPONENTS;Core||ok Core"
	"$version;EXACT;REQUIRED||ok Core Support Platform Dorvane Qt Zone"
	"REQUIRED;COMPONENTS;Core;Support;Platform;Dorvane;Qt||ok Core Support Platform Dorvane Qt"
	"REQUIRED;COMPONENTS;Zone||ok Core Zone"
	"$major.$minor;COMPONENTS;Qt|$no_qt|ok Core !Qt"
	"$previous_minor;REQUIRED||fail compatible with requested version \"$previous_minor\""
	"$next_minor;REQUIRED||fail compatible with requested version \"$next_minor\""
	"$((major + 1)).0;REQUIRED||fail compatible with requested version \"$((major + 1)).0\""
	"REQUIRED;COMPONENTS;Core;Clock||fail Dorvane has no component Clock (its components are Core, Support, Platform, Dorvane, Qt, Zone)"
	"REQUIRED;COMPONENTS;Core;Qt|$no_qt|fail component Qt not found: it needs Qt 6 Widgets"
)
# A version older than the installed one is no test when there is none.
[ "$minor" -gt 0 ] || unset 'cases[4]'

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
