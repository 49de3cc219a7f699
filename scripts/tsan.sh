#!/usr/bin/env bash
# Builds the test programs that run work on worker threads with ThreadSanitizer (into build/tsan)
# and runs each whole program once, under Xvfb when there is no display. Reports that come from
# Qt's own libraries, which are not instrumented, are listed with their reason in tests/tsan.supp;
# any other report fails the run. Arguments replace the list of programs.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" bash "$0" "$@"
fi
dir=${BUILD_DIR:-$here/build/tsan}
programs=("$@")
[ ${#programs[@]} -gt 0 ] || programs=(test_project test_app_document test_app_tools test_app_window test_import test_import_ui test_terrain)

options=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS=-fsanitize=thread)
if command -v ccache >/dev/null 2>&1; then
  options+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="$here"
fi
cmake -S "$here" -B "$dir" "${options[@]}" >&2
cmake --build "$dir" --target "${programs[@]}" >&2

# A report does not stop the program, so one run shows every race; any report fails it (status 66).
# die_after_fork=0: tests start desktop tools through QProcess, which forks with Qt's threads up;
# the child only calls exec.
# ignore_noninstrumented_modules=1: memory calls (malloc, free, memcpy, ...) made from inside the
# libraries that are not built with the checker (Qt, glib, Mesa) are not checked. Those libraries'
# own loads and stores are never seen, so the checker cannot know how they order their threads
# (Qt's D-Bus connection thread, Qt Gui's painting pool, the software rasterizer's workers) and
# reports their hand-overs as races. Every access our own code makes is still checked.
export TSAN_OPTIONS="suppressions=$here/tests/tsan.supp halt_on_error=0 second_deadlock_stack=1 history_size=7 die_after_fork=0 ignore_noninstrumented_modules=1 ${TSAN_OPTIONS:-}"
export QORV_HOME=$dir/bin  # as ctest sets it
failed=0
for program in "${programs[@]}"; do
  echo "== $program" >&2
  "$dir/bin/$program" || { echo "tsan.sh: $program failed (status $?)" >&2; failed=1; }
done
exit $failed
