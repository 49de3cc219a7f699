#!/usr/bin/env bash
# Sets up, builds (Release) the editor and the batch tool qorv-cli into build/release/bin, and
# starts the editor; arguments go to the editor.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/setup.sh"
dir=$(bash "$here/scripts/build.sh" --target QORVproto qorv-cli)
exec "$dir/bin/qorvproto" "$@"
