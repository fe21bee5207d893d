#!/usr/bin/env bash
# Installs what is missing, builds Quillmarsh, writes the demo project and plays it.
# With a folder argument it plays that game's project folder instead of the demo.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target quillmarsh make_demo
if [ $# -ge 1 ]; then
  game="$(cd "$1" && pwd)"
else
  game="$root/demo"
  "$root/build/make_demo" "$game"
fi
cd "$game"
exec "$root/build/quillmarsh"
