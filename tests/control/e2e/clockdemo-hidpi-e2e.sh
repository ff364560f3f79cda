#!/usr/bin/env bash
# clockdemo on a screen of twice the resolution (QT_SCALE_FACTOR=2), beside
# one at the ordinary resolution, on a private X display with a window
# manager, for a user with no face of their own: both find the installed
# faces through XDG_DATA_DIRS. The screenshots show that
#   - the ratio-1 window is 103 x 103 pixels and its face is default_face
#     pixel for pixel, the ratio-2 window 206 x 206 with default_face@2x
#     pixel for pixel (around the fingers);
#   - the ratio-2 face is not the ratio-1 face pixel-doubled: thousands of
#     its pixels differ from that enlargement;
#   - the fingers at ratio 2 stand where they do at ratio 1 and cross the
#     2 x 2 blocks that make up one unit (drawn at device resolution);
#   - closing each window ends its program with status 0.
#
#   clockdemo-hidpi-e2e.sh <clockdemo> <face dir> <artifact dir>
#
# <face dir> holds default_face and default_face@2x. The screenshots stay
# in the artifact dir. Exit 77 when the X tools are missing.
set -euo pipefail
clockdemo=$1 faces=$2 artifacts=$3
here=$(cd "$(dirname "$0")" && pwd)

# shellcheck source=clock.sh
. "$here/clock.sh"
clock_session 60 "$artifacts" Xvfb openbox xdotool wmctrl xwininfo import convert compare

# A user with nothing in their settings; the faces are installed in a data
# folder of the system's, laid out as share/ is.
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_DIRS="$work/share"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$work/share/Dorvane/faces"
cp "$faces/default_face" "$faces/default_face@2x" "$work/share/Dorvane/faces/"

# The window's contents as a picture of their own: shot <window> <file>.
content_size() {
	timeout 5 xwininfo -id "$1" | awk '/^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 } END { print w, h }'
}
shot() {
	local x y w h
	read -r x y < <(x_origin "$1")
	read -r w h < <(content_size "$1")
	x_shot "$work/screen.png"
	convert "$work/screen.png" -crop "${w}x${h}+$x+$y" +repage "$2"
}

# Pixels that differ between two pictures of one size, over the square of
# $4 pixels at ($5, $5) and outside the circle of radius $6 around its
# centre (where the fingers are): differing <a> <b> <mask file> ...
differing() {
	local a=$1 b=$2 mask=$3 size=$4 at=$5 radius=$6 fuzz=${7:-0} w h
	read -r w h < <(identify -format '%w %h' "$a")
	local c=$((at + size / 2))
	convert -size "${w}x${h}" xc:black -fill white -draw "rectangle $at,$at $((at + size - 1)),$((at + size - 1))" \
		-fill black -draw "circle $c,$c $((c + radius)),$c" "$mask"
	convert "$a" "$mask" -compose multiply -composite "$work/a.png"
	convert "$b" "$mask" -compose multiply -composite "$work/b.png"
	compare -fuzz "$fuzz" -metric AE "$work/a.png" "$work/b.png" null: 2>&1 || true
}

step "clockdemo at ratio 1 and at ratio 2"
clock_start "$clockdemo" QT_SCALE_FACTOR=1
clock1=$clock_pid
win1=$(x_window "$clock1" "Generic test window")
clock_start "$clockdemo" QT_SCALE_FACTOR=2
clock2=$clock_pid
win2=$(x_window "$clock2" "Generic test window")
timeout 5 xdotool windowmove "$win2" 300 60
sleep 0.8
shot "$win1" "$artifacts/ratio1.png"
shot "$win2" "$artifacts/ratio2.png"
x_shot "$artifacts/screen.png"
size1=$(identify -format '%wx%h' "$artifacts/ratio1.png")
size2=$(identify -format '%wx%h' "$artifacts/ratio2.png")
[ "$size1" = 103x103 ] || fail "the ratio-1 window is $size1, not 103x103"
[ "$size2" = 206x206 ] || fail "the ratio-2 window is $size2, not 206x206 (103 x 103 units)"

step "each face is its own picture, pixel for pixel"
# The face lies 10 units into the window: at (10, 10), or (20, 20) at ratio 2.
# Its corners are transparent, over the control's white ground.
convert -size 103x103 xc:white "$faces/default_face" -geometry +10+10 -composite \
	"$work/want1.png"
convert -size 206x206 xc:white "$faces/default_face@2x" -geometry +20+20 -composite \
	"$work/want2.png"
# The bezel's antialiased edge, blended over the ground by Qt here and by
# ImageMagick there, may differ by a level of rounding.
n=$(differing "$artifacts/ratio1.png" "$work/want1.png" "$work/mask1.png" 83 10 28 0.5%)
[ "$n" = 0 ] || fail "$n pixels of the ratio-1 face are not default_face's"
n=$(differing "$artifacts/ratio2.png" "$work/want2.png" "$work/mask2.png" 166 20 56 0.5%)
[ "$n" = 0 ] || fail "$n pixels of the ratio-2 face are not default_face@2x's"

step "the ratio-2 face is not the ratio-1 face doubled"
convert "$artifacts/ratio1.png" -scale 200% "$artifacts/ratio1-doubled.png"
n=$(differing "$artifacts/ratio2.png" "$artifacts/ratio1-doubled.png" "$work/mask2.png" 166 20 56)
echo "pixels of the ratio-2 face that differ from the ratio-1 face doubled: $n"
[ "$n" -gt 2000 ] || fail "only $n pixels differ from the doubled ratio-1 face: pixel-doubled"
compare "$artifacts/ratio2.png" "$artifacts/ratio1-doubled.png" "$artifacts/ratio2-vs-doubled.png" 2>/dev/null || true

step "the fingers at ratio 2: in place, drawn at device resolution"
# Finger pixels (black or the second finger's red) around the centre, from
# radius 6 to 24 units, as "x y" lines of the picture.
finger_pixels() {
	local shot=$1 scale=$2
	convert "$shot" -depth 8 txt:- |
		awk -F'[ ,:()]+' -v s="$scale" 'NR > 1 {
			x = $1; y = $2; r = $3; g = $4; b = $5
			c = 51.5 * s; dx = x + 0.5 - c; dy = y + 0.5 - c; d2 = dx * dx + dy * dy
			if (d2 < 36 * s * s || d2 > 576 * s * s) next
			if (g < 60 && b < 60 && (r < 60 || r > 150)) print x, y
		}'
}
finger_pixels "$artifacts/ratio1.png" 1 >"$work/f1"
finger_pixels "$artifacts/ratio2.png" 2 >"$work/f2"
n1=$(wc -l <"$work/f1") n2=$(wc -l <"$work/f2")
echo "finger pixels: $n1 at ratio 1, $n2 at ratio 2"
# Pen 1 is a square of two device pixels: 4 device pixels per unit of an
# upright finger, up to 6 of a slanting one, in the same places (each
# ratio-1 finger pixel's unit holds a ratio-2 one).
[ "$n2" -gt $((3 * n1)) ] && [ "$n2" -lt $((7 * n1)) ] || fail "ratio 2 has $n2 finger pixels for $n1"
missing=$(awk 'NR == FNR { u[int($1 / 2) " " int($2 / 2)] = 1; next } !(($1 " " $2) in u)' \
	"$work/f2" "$work/f1" | wc -l)
[ "$missing" -le $((n1 / 10)) ] || fail "$missing finger pixels of ratio 1 have no finger at ratio 2"
split=$(awk '{ n[int($1 / 2) " " int($2 / 2)]++ } END { for (k in n) if (n[k] < 4) s++; print s + 0 }' "$work/f2")
echo "2 x 2 blocks that a finger crosses at ratio 2: $split"
[ "$split" -gt 10 ] || fail "the fingers are made of whole 2 x 2 blocks: drawn in units, then enlarged"

step "close both clocks as a user does"
clock_close "$win1" "$clock1"
clock_close "$win2" "$clock2"
echo "PASS"
