#!/usr/bin/env bash
# Configures and builds into build/<type> (Release unless BUILD_TYPE says otherwise); arguments
# go to `cmake --build` (--target ...). The build's progress and errors go to standard error, so
# they reach the terminal even when a caller takes standard output, whose one line is the build
# folder. A failed build fails this script.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
type=${BUILD_TYPE:-Release}
dir=${BUILD_DIR:-$here/build/$(echo "$type" | tr 'A-Z' 'a-z')}
options=(-G Ninja -DCMAKE_BUILD_TYPE="$type")
# ccache, when installed, keeps rebuilds of a fresh clone short; the build works without it.
# Paths inside the clone are hashed relative to it, so every clone on the machine shares it.
if command -v ccache >/dev/null 2>&1; then
  options+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="$here"
fi
if ! { cmake -S "$here" -B "$dir" "${options[@]}" && cmake --build "$dir" "$@"; } >&2; then
  echo "build.sh: the build in $dir failed; the messages above say why" >&2
  exit 1
fi
echo "$dir"
