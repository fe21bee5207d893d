#!/usr/bin/env bash
# Installs what building and playing need, builds Quillmarsh and plays the demo project in demo/.
# The demo is written only when demo/ does not exist yet, so changes made to it are kept;
# --fresh writes it again (the player's files in demo/user_data stay).
# With a folder argument it plays that game's project folder instead of the demo.
set -euo pipefail
game=""
fresh=0
for arg in "$@"; do
  case "$arg" in
    --fresh) fresh=1 ;;
    # Taken from where the command was given, before moving to the source folder.
    *) game="$(cd "$arg" && pwd)" ;;
  esac
done
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
bash scripts/deps.sh play
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target quillmarsh make_demo
if [ -z "$game" ]; then
  game="$root/demo"
  if [ "$fresh" = 1 ] || [ ! -d "$game" ]; then
    "$root/build/make_demo" "$game"
  else
    echo "playing the demo in $game as it is (--fresh writes it again)"
  fi
fi
cd "$game"
exec "$root/build/quillmarsh"
