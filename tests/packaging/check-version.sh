#!/usr/bin/env bash
# check-version.sh CHANGELOG INCLUDE_DIR WORK_DIR
#
# <Dorvane/Version.h> under INCLUDE_DIR tells the version of the package
# that debian/changelog (CHANGELOG) names last, without its Debian
# revision: DORVANE_VERSION_STRING is that version, and DORVANE_VERSION,
# DORVANE_VERSION_MAJOR, _MINOR and _PATCH are its numbers, DORVANE_VERSION
# being major * 10000 + minor * 100 + patch. A program that includes the
# header prints what it says.
set -euo pipefail
changelog=$1 inc=$2 work=$3
rm -rf "$work"
mkdir -p "$work"
# "dorvane (1:0.9.0-1) unstable; ..." -> 0.9.0
package=$(sed -n '1s/^[^ ]* (\([^)]*\)).*/\1/p' "$changelog")
upstream=${package#*:}
upstream=${upstream%-*}
IFS=. read -r major minor patch <<<"$upstream"
[[ "$major.$minor.$patch" =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] ||
	{ echo "the changelog's version $package is not major.minor.patch-revision" >&2; exit 1; }

cat >"$work/version.cpp" <<'CPP'
#include <Dorvane/Version.h>
#include <cstdio>
int main()
{
	std::printf("%s %d %d %d %d\n", DORVANE_VERSION_STRING, DORVANE_VERSION, DORVANE_VERSION_MAJOR,
	            DORVANE_VERSION_MINOR, DORVANE_VERSION_PATCH);
#if !defined(DORVANE_VERSION) || DORVANE_VERSION != DORVANE_VERSION_MAJOR * 10000 + DORVANE_VERSION_MINOR * 100 + DORVANE_VERSION_PATCH
	return 1;
#endif
}
CPP
"${CXX:-c++}" -std=c++17 -Wall -Wundef -Werror -I "$inc" "$work/version.cpp" -o "$work/version"
said=$("$work/version") || { echo "Version.h: DORVANE_VERSION is not its parts' number" >&2; exit 1; }
want="$upstream $((major * 10000 + minor * 100 + patch)) $major $minor $patch"
if [ "$said" != "$want" ]; then
	echo "Version.h says '$said', the changelog's $package wants '$want'" >&2
	exit 1
fi
echo "Version.h: $upstream ($((major * 10000 + minor * 100 + patch))), as debian/changelog's $package"
