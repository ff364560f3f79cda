#!/usr/bin/env bash
# check-installed-face.sh PREFIX WORK_DIR PROBE_SOURCE BUILT_FOR_DATADIR
#
# The clock faces installed under PREFIX/share/Dorvane/faces (the face and
# its @2x and @3x variants, PNG pictures of 83, 166 and 249 pixels square),
# and the face a user without one of their own gets from a moved copy of
# the installed tree: a probe built against the copy (with pkg-config) and
# run with empty settings and data folders must read the face beside the
# copy's library, and, once that face is gone, show the blank face (unless
# the prefix the library was built for, BUILT_FOR_DATADIR, holds a face on
# this machine, which the library would then read instead). The probe tells
# through its exit status: 0 blank face, 1 a face read from a file.
# CXXFLAGS and LDFLAGS from the environment go to the probe's build.
set -euo pipefail
prefix=$(cd "$1" && pwd)
work=$2 probe_source=$3 built_for=$4
rm -rf "$work"
mkdir -p "$work"

fail() {
	echo "FAIL: $*" >&2
	exit 1
}

# The PNG signature and the IHDR chunk of a square picture of $2 pixels.
png_head() { printf '89504e470d0a1a0a0000000d49484452%08x%08x' "$1" "$1"; }
for row in "default_face 83" "default_face@2x 166" "default_face@3x 249"; do
	set -- $row
	file=$prefix/share/Dorvane/faces/$1
	[ -f "$file" ] || fail "$file is not installed"
	head=$(od -An -tx1 -N24 "$file" | tr -d ' \n')
	[ "$head" = "$(png_head "$2")" ] || fail "$file is not a $2 x $2 PNG picture ($head)"
done
echo "installed: default_face, default_face@2x, default_face@3x"

# A copy of the tree at a place the library was not built for.
moved=$work/moved
cp -a "$prefix" "$moved"
pc=$(find "$moved" -name dorvane.pc -path '*/pkgconfig/*' | head -n 1)
[ -n "$pc" ] || fail "no dorvane.pc under $moved"
export PKG_CONFIG_LIBDIR
PKG_CONFIG_LIBDIR=$(dirname "$pc")${PKG_CONFIG_PATH:+:$PKG_CONFIG_PATH}:$(pkg-config --variable pc_path pkg-config)
unset PKG_CONFIG_PATH
read -ra pcflags <<<"$(pkg-config --cflags --libs dorvane)"
libdir=$(pkg-config --variable=libdir dorvane)
read -ra cxxflags <<<"${CXXFLAGS:-}"
read -ra ldflags <<<"${LDFLAGS:-}"
"${CXX:-c++}" -std=c++17 "${cxxflags[@]}" "$probe_source" -o "$work/probe" "${pcflags[@]}" \
	-Wl,-rpath,"$libdir" "${ldflags[@]}" >"$work/build.log" 2>&1 || {
	cat "$work/build.log" >&2
	fail "the probe does not build against the moved tree"
}
foreign=$(ldd "$work/probe" | grep -F libDorvane | grep -vF " $moved/" || true)
[ -z "$foreign" ] || fail "the probe loads Dorvane from outside the moved tree: $foreign"

# A user with nothing: empty settings, no data folders of their own.
mkdir -p "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
probe() {
	local status=0
	env HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_DIRS="$work/no-data" \
		XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=offscreen "$work/probe" || status=$?
	echo "$status"
}
[ "$(probe)" = 1 ] || fail "the moved tree's face was not read"
echo "moved tree: the face beside the library is read"

rm "$moved/share/Dorvane/faces/default_face"
if [ -e "$built_for/Dorvane/faces/default_face" ]; then
	echo "skipped the check without a face: $built_for/Dorvane/faces/default_face exists here"
else
	[ "$(probe)" = 0 ] || fail "without the moved tree's face the probe still read one"
	echo "moved tree without its face: the blank face"
fi
