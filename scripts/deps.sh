#!/usr/bin/env bash
# Installs the Debian packages that building, testing and playing need, when they are missing.
set -euo pipefail
PKGS=(build-essential cmake ninja-build pkg-config ccache clang libclang-rt-14-dev
      libsdl2-dev libfreetype-dev libfluidsynth-dev libvorbis-dev
      libgtest-dev libbenchmark-dev libpixman-1-dev
      timgm6mb-soundfont fonts-ipafont-gothic fonts-ipafont-mincho)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
