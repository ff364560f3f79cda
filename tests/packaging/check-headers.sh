#!/usr/bin/env bash
# check-headers.sh INCLUDE_DIR
#
# The installed headers, as a program sees them with nothing but
# -I INCLUDE_DIR: each one compiles on its own (it includes what it needs,
# and no toolkit header), twice in one unit (include guards), and all of
# them together compile without a single warning under -Wall -Wextra
# -pedantic, in C++17 and C++20, with g++ and, where installed, clang++.
set -euo pipefail
inc=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

compilers=(g++)
command -v clang++ >/dev/null && compilers+=(clang++)
flags=(-Wall -Wextra -pedantic -Werror -fsyntax-only -x c++ -I "$inc")

mapfile -t headers < <(cd "$inc" && ls -- *.h)
[ ${#headers[@]} -gt 0 ] || { echo "no headers in $inc"; exit 1; }

failed=0
compile() { # compiler std source-text label
	if ! out=$(printf '%s' "$3" | "$1" -std="c++$2" "${flags[@]}" - 2>&1); then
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
for cxx in "${compilers[@]}"; do
	for std in 17 20; do
		compile "$cxx" "$std" "$all" "all headers"
	done
done

if [ "$failed" -ne 0 ]; then
	echo "installed headers do not compile cleanly" >&2
	exit 1
fi
echo "${#headers[@]} headers compile cleanly with ${compilers[*]} in C++17 and C++20"
