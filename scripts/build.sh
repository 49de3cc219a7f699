#!/usr/bin/env bash
# Configures and builds into build/<type> (Release unless BUILD_TYPE says otherwise).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
type=${BUILD_TYPE:-Release}
dir=${BUILD_DIR:-$here/build/$(echo "$type" | tr 'A-Z' 'a-z')}
cmake -S "$here" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" >/dev/null
cmake --build "$dir" "$@"
echo "$dir"
