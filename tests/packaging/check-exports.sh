#!/usr/bin/env bash
# check-exports.sh INCLUDE_DIR LIBRARY_DIR
#
# Every symbol that a library in LIBRARY_DIR (each lib*.so.X.Y.Z file)
# exports belongs to its public interface: to
# a class, function or variable that an installed header declares with
# DV_API (members, vtables, typeinfo and thunks of such a class included).
# Anything else in the dynamic symbol table is an internal name that
# escaped the hidden visibility, and fails the check. Vague-linkage copies
# of the standard library's and Qt's inline code (weak or unique std:: and
# Q... symbols) cannot be hidden by visibility and are listed without
# failing; the symbols that the linker defines itself (_edata, _end, ...)
# and the ones that the sanitizers add to an instrumented build are passed
# over. Nothing internal is let through, the platform's hooks for the
# tests (platform_internal::) included: the tests link the libraries' static internal
# forms instead. The one exception is the list internal-entry-points.txt
# beside this script: functions of one library that its sibling libraries
# call, each named there with its library; they are listed apart.
set -euo pipefail
inc=$1
mapfile -t libraries < <(find "$2" -maxdepth 1 -type f -name 'lib*.so.*.*.*' | sort)
[ ${#libraries[@]} -gt 0 ] || { echo "no libraries in $2" >&2; exit 1; }

# The public names: classes and structs marked DV_API, and the name in front
# of the first parenthesis, or before ';', '[' or '=', of every other
# DV_API declaration.
public=$(
	cat "$inc"/Dorvane/*.h | sed 's://.*$::' | grep -w DV_API | sed -E '
		s/.*\b(class|struct)[[:space:]]+DV_API[[:space:]]+([A-Za-z_][A-Za-z0-9_]*).*/\2/; t
		s/.*DV_API[^(;=[]*\boperator.*/operator/; t
		s/^([^(;=[]*[^A-Za-z0-9_(;=[])?([A-Za-z_][A-Za-z0-9_]*)[[:space:]]*[(;=[].*/\2/; t
		d' | sort -u
)
[ -n "$public" ] || { echo "no DV_API declarations found in $inc" >&2; exit 1; }

# "library name" of each internal entry point.
internal=$(grep -v '^#' "$(dirname "$0")/internal-entry-points.txt" | sed '/^$/d')

failed=0
for lib in "${libraries[@]}"; do
	bad=()
	tolerated=()
	entries=()
	soname=$(basename "$lib")
	soname=${soname#lib}
	soname=lib${soname%%.so*}
	while read -r _ kind name; do
		top=$(sed -E '
			s/^(vtable|typeinfo|typeinfo name|VTT|construction vtable|guard variable) for //
			s/^((non-virtual|virtual|covariant return) thunk to )+//
			/^operator/ { s/^(operator).*/\1/; b; }
			s/^[^<(]* ([^ <(]+[<(])/\1/
			s/^([A-Za-z_][A-Za-z0-9_]*).*/\1/' <<<"$name")
		if grep -qxF -- "$top" <<<"$public"; then
			continue
		elif [[ "$kind" == T ]] && grep -qxF -- "$soname $name" <<<"$internal"; then
			entries+=("$name")
		elif [[ "$top" == std || "$top" == __gnu_cxx || "$top" == Q* ]] && [[ "$kind" == [WVu] ]]; then
			tolerated+=("$name")
		elif [[ "$name" == __bss_start || "$name" == _edata || "$name" == _end ||
			"$name" == _init || "$name" == _fini || "$name" == __asan* || "$name" == ___asan* || "$name" == __odr_asan* ||
			"$name" == __ubsan* || "$name" == __sancov* ]]; then
			continue
		else
			bad+=("$kind $name")
		fi
	done < <(nm -D --defined-only -C "$lib")

	if [ ${#tolerated[@]} -gt 0 ]; then
		echo "$(basename "$lib"): copies of standard-library and Qt inline code (tolerated):"
		printf '    %s\n' "${tolerated[@]}"
	fi
	if [ ${#entries[@]} -gt 0 ]; then
		echo "$(basename "$lib"): internal entry points for its sibling libraries (internal-entry-points.txt):"
		printf '    %s\n' "${entries[@]}"
	fi
	if [ ${#bad[@]} -gt 0 ]; then
		echo "$(basename "$lib"): exports names that no installed header declares with DV_API:" >&2
		printf '    %s\n' "${bad[@]}" >&2
		failed=1
	else
		echo "$(basename "$lib"): $(nm -D --defined-only "$lib" | wc -l) exported symbols, all public"
	fi
done
exit "$failed"
