#!/usr/bin/env bash
# Sets up, configures, builds and runs every test; under Xvfb when there is no display.
# Arguments go to ctest. With CI or QORV_NO_SKIP set, a test that cannot get the display,
# OpenGL or a desktop tool it needs fails instead of skipping.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/setup.sh"
dir=$(bash "$here/scripts/build.sh")
cd "$dir"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure "$@"
fi
exec ctest --output-on-failure "$@"
