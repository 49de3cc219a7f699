#!/usr/bin/env bash
# Installs every Debian package that building, running and testing the editor needs.
# Idempotent: packages already present are skipped, so a second run takes seconds.
set -euo pipefail

packages=(
  # build; ccache keeps rebuilds short (scripts/build.sh uses it when present)
  cmake ninja-build g++ pkg-config clang-format ccache
  # window toolkit, 3D view, help browser
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libqt6opengl6-dev qt6-webengine-dev libgl-dev
  # sound
  libopenal-dev libsndfile1-dev
  # other model formats to ours, and the TGA, TIFF and WEBP readers for their textures
  libassimp-dev qt6-image-formats-plugins
  # the shortest text of a float, quickly
  libfmt-dev
  # exact geometry: mesh booleans that join the level's objects to its ground
  libcgal-dev
  # tests and benchmarks; fuzzing (libFuzzer and the sanitizer runtimes)
  libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev
  # headless display for the tests
  xvfb xauth libgl1-mesa-dri
  # driving the real program in its test; the designed Arial look; looking at it by hand under
  # Xvfb (a window manager, screenshots)
  xdotool fonts-liberation openbox imagemagick
  # desktop association tools
  shared-mime-info desktop-file-utils xdg-utils
  # the Debian package: its library dependencies (dpkg-shlibdeps, which needs file)
  dpkg-dev file
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

cmd="apt-get install -y --no-install-recommends ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  $cmd
else
  echo "setup: these packages are missing; install them with:" >&2
  echo "  sudo apt-get update && sudo $cmd" >&2
  exit 1
fi
