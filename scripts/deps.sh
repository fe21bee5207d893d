#!/usr/bin/env bash
# Installs the Debian packages that are missing (with apt-get; sudo when not root).
#   deps.sh play   what building and playing need
#   deps.sh test   that, and what the tests, benchmarks, sanitizers and fuzzers need
set -euo pipefail
mode="${1:-test}"
PLAY=(build-essential cmake ninja-build pkg-config ccache
      libsdl2-dev libfreetype-dev libfluidsynth-dev libvorbis-dev
      timgm6mb-soundfont fonts-ipafont-gothic fonts-ipafont-mincho)
TEST=(libgtest-dev libbenchmark-dev libpixman-1-dev clang lld xvfb x11-apps xdotool)

install_missing() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

case "$mode" in
  play) install_missing "${PLAY[@]}" ;;
  test)
    install_missing "${PLAY[@]}" "${TEST[@]}"
    # The fuzzer runtime comes with the installed clang's own version.
    major="$(clang -dumpversion | cut -d. -f1)"
    install_missing "libclang-rt-${major}-dev"
    ;;
  *) echo "usage: $0 play|test" >&2; exit 2 ;;
esac
