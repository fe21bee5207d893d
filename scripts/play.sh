#!/usr/bin/env bash
# Installs what is missing, builds Quillmarsh, writes the demo project and plays it.
# With a folder argument it plays that game's project folder instead of the demo.
set -euo pipefail
game=""
if [ $# -ge 1 ]; then
  # Taken from where the command was given, before moving to the source folder.
  game="$(cd "$1" && pwd)"
fi
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target quillmarsh make_demo
if [ -z "$game" ]; then
  game="$root/demo"
  "$root/build/make_demo" "$game"
fi
cd "$game"
exec "$root/build/quillmarsh"
