#!/usr/bin/env bash
# Sets up, configures, builds and runs every test, two at a time (QORV_TEST_JOBS sets how many).
# Arguments go to ctest. With CI or QORV_NO_SKIP set, a test that cannot get the display,
# OpenGL or a desktop tool it needs fails instead of skipping.
#
# Each test runs alone on an X display: one private Xvfb server per parallel slot, handed to the
# tests by ctest's resource allocation (tests/CMakeLists.txt asks every test for one "display",
# the test main takes it). So no test's window takes the keyboard focus from another's, which
# a shared display allows (with no window manager, the last window to ask has it). The servers
# run with -noreset: by default an X server resets when its last client leaves and drops any
# connection still being set up at that moment, which aborts a test starting just then.
# Without Xvfb the tests run one at a time on the display there is.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/setup.sh"
dir=$(bash "$here/scripts/build.sh")
cd "$dir"
if ! command -v Xvfb >/dev/null 2>&1; then
  exec ctest --output-on-failure "$@"
fi

jobs=${QORV_TEST_JOBS:-2}
scratch=$(mktemp -d -t qorv-test-displays.XXXXXX)
servers=()
trap 'kill "${servers[@]}" 2>/dev/null || true; rm -rf "$scratch"' EXIT
# The server takes every cookie of its file whatever display the entry names, a client only the
# entry of its display: the file is seeded before the server picks its number, then completed.
export XAUTHORITY=$scratch/Xauthority
cookie=$(mcookie)
xauth -q -f "$XAUTHORITY" add :65535 . "$cookie" 2>/dev/null
displays=()
for slot in $(seq "$jobs"); do
  number_file=$scratch/display$slot
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset -auth "$XAUTHORITY" \
    3>"$number_file" >"$scratch/xvfb$slot.log" 2>&1 &
  servers+=($!)
  # -displayfd writes the number (a whole line) once the server takes connections.
  until [ "$(wc -l <"$number_file")" -ge 1 ]; do
    if ! kill -0 "${servers[-1]}" 2>/dev/null; then
      echo "test.sh: Xvfb did not start:" >&2
      cat "$scratch/xvfb$slot.log" >&2
      exit 1
    fi
    sleep 0.05
  done
  number=$(head -n 1 "$number_file")
  xauth -q -f "$XAUTHORITY" add ":$number" . "$cookie"
  displays+=("{\"id\": \"$number\", \"slots\": 1}")
done
(
  IFS=,
  echo "{\"version\": {\"major\": 1, \"minor\": 0}, \"local\": [{\"display\": [${displays[*]}]}]}"
) >"$scratch/displays.json"
unset WAYLAND_DISPLAY
export DISPLAY=:$(head -n 1 "$scratch/display1")  # for anything run outside the allocation
ctest --output-on-failure -j "$jobs" --resource-spec-file "$scratch/displays.json" "$@"
