#!/usr/bin/env bash
# check-headers.sh INCLUDE_DIR
#
# The installed headers, as a program sees them with nothing but
# -I INCLUDE_DIR: each one compiles on its own (it includes what it needs,
# and no toolkit header), twice in one unit (include guards), and all of
# them together compile without a single warning under -Wall -Wextra
# -pedantic, in C++17 and C++20, with g++ and, where installed, clang++.
# The one exception is the Qt widget's header, which alone may include Qt:
# it compiles the same ways with Qt6Widgets' flags added, also together
# with all the others.
set -euo pipefail
inc=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

compilers=(g++)
command -v clang++ >/dev/null && compilers+=(clang++)
flags=(-Wall -Wextra -pedantic -Werror -fsyntax-only -x c++ -I "$inc")

qt_header=DorvaneClockWidget.h
mapfile -t headers < <(cd "$inc" && ls -- *.h | grep -vxF "$qt_header")
[ ${#headers[@]} -gt 0 ] || { echo "no headers in $inc"; exit 1; }
[ -f "$inc/$qt_header" ] || { echo "no $qt_header in $inc"; exit 1; }
# Qt's headers as system headers: their own warnings are not ours.
read -ra qtflags <<<"$(pkg-config --cflags Qt6Widgets | sed 's/-I/-isystem /g')"

failed=0
toolkit=$(cd "$inc" && grep -lE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<Q' -- "${headers[@]}" || true)
if [ -n "$toolkit" ]; then
	printf 'headers other than %s include Qt:\n%s\n' "$qt_header" "$toolkit"
	failed=1
fi
compile() { # compiler std source-text label [extra flags...]
	if ! out=$(printf '%s' "$3" | "$1" -std="c++$2" "${flags[@]}" "${@:5}" - 2>&1); then
		printf '\n--- %s, %s, C++%s:\n%s\n' "$4" "$1" "$2" "$out"
		failed=1
	fi
}

for h in "${headers[@]}"; do
	compile g++ 17 "#include <$h>
#include <$h>
" "$h alone"
done

all=""
for h in "${headers[@]}"; do all+="#include <$h>"$'\n'; done
compile g++ 17 "#include <$qt_header>
#include <$qt_header>
" "$qt_header alone" "${qtflags[@]}"
compile g++ 17 "#include <Dorvane/$qt_header>
" "<Dorvane/$qt_header>" "${qtflags[@]}" -I "$inc/.."
for cxx in "${compilers[@]}"; do
	for std in 17 20; do
		compile "$cxx" "$std" "$all" "all headers"
		compile "$cxx" "$std" "$all#include <$qt_header>"$'\n' "all headers and $qt_header" "${qtflags[@]}"
	done
done

if [ "$failed" -ne 0 ]; then
	echo "installed headers do not compile cleanly" >&2
	exit 1
fi
echo "${#headers[@]} headers and $qt_header compile cleanly with ${compilers[*]} in C++17 and C++20"
