#!/usr/bin/env bash
# Builds (Release) the Debian package of the editor and qorv-cli, then tries it: unpacked into a
# scratch root, its qorv-cli reports its version and checks the shipped default project, its
# desktop entry is valid, and the desktop's tools name the editor for project files. Progress
# goes to standard error; standard output is the package's path.
set -euo pipefail
exec 3>&1 1>&2  # everything to standard error; the package's path alone to standard output
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/setup.sh"
dir=$(bash "$here/scripts/build.sh" --target QORVproto qorv-cli)
rm -f "$dir"/qorvane_*.deb
(cd "$dir" && cpack -G DEB)
deb=$(ls "$dir"/qorvane_*.deb)
echo "package.sh: $deb depends on: $(dpkg-deb -f "$deb" Depends)"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"
# The unpacked programs must find the installed data on their own.
unset QORV_HOME
"$root/usr/bin/qorv-cli" --version
"$root/usr/bin/qorv-cli" check "$root/usr/share/qorvane/default.qorv"
desktop-file-validate "$root/usr/share/applications/qorvproto.desktop"
# What the desktop packages' triggers do on a real installation; then a user with no settings of
# their own must get the editor as the project files' application.
XDG_DATA_DIRS="$root/usr/share" update-mime-database "$root/usr/share/mime"
update-desktop-database "$root/usr/share/applications"
grep -q ':application/x-qorv-project:\*\.qorv$' "$root/usr/share/mime/globs2"
answer=$(env -i PATH="$PATH" HOME="$root/home" XDG_DATA_DIRS="$root/usr/share" XDG_CONFIG_DIRS="$root/etc/xdg" \
  xdg-mime query default application/x-qorv-project)
if [ "$answer" != qorvproto.desktop ]; then
  echo "package.sh: xdg-mime names \"$answer\" for project files, not qorvproto.desktop"
  exit 1
fi
echo "$deb" >&3
