#!/usr/bin/env bash
# Builds (Release) and runs qorv-bench; arguments go to it (--benchmark_filter=..., ...).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/setup.sh"
dir=$(bash "$here/scripts/build.sh" --target qorv-bench)
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$dir/bin/qorv-bench" "$@"
fi
exec "$dir/bin/qorv-bench" "$@"
