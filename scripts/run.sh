#!/usr/bin/env bash
# Sets up, builds (Release) and starts the editor; arguments go to the editor.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/setup.sh"
dir=$(bash "$here/scripts/build.sh" --target QORVproto | tail -n 1)
exec "$dir/bin/qorvproto" "$@"
