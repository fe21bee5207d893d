#!/usr/bin/env bash
# Checks that every include of src/ points to its own layer or a lower one. Layers, lowest first:
#   0 host      src/host: the operating system's stand-ins; includes no game code
#   1 base      src/base: log, utilities, guarded access, records, System.ini, paths, threads, globals
#   2 platform  src/platform
#   3 data      src/data
#   4 play      src/stage and src/flow (one layer: they call each other)
#   5 front end src/frontend
#   6 program   src/program: entry, main window, start-up, scene manager, frame step
# The check fails on an include that points up, and on a file of src/ outside these folders.
#   check_layers.sh            check
#   check_layers.sh --list     print every include that points up
set -euo pipefail
cd "$(dirname "$0")/.."
# Every include of src/ that names a file of src/ and points up, as "file -> included (layer -> layer)".
upward() {
  find src -name '*.cpp' -o -name '*.h' | LC_ALL=C sort | xargs grep -H '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' |
    LC_ALL=C awk '
      function layer(p) {
        if (p ~ /^host\//) return 0
        if (p ~ /^base\//) return 1
        if (p ~ /^platform\//) return 2
        if (p ~ /^data\//) return 3
        if (p ~ /^(stage|flow)\//) return 4
        if (p ~ /^frontend\//) return 5
        if (p ~ /^program\//) return 6
        return -1
      }
      BEGIN { split("host base platform data play frontend program", name, " ") }
      {
        file = $0; sub(/:.*/, "", file); sub(/^src\//, "", file)
        inc = $0; sub(/^[^"]*"/, "", inc); sub(/".*/, "", inc)
        from = layer(file); to = layer(inc)
        if (to > from && (getline junk < ("src/" inc)) >= 0) print file " -> " inc " (" name[from + 1] " -> " name[to + 1] ")"
        close("src/" inc)
      }'
}

if [ "${1:-}" = --list ]; then
  upward
  exit 0
fi
now="$(upward | LC_ALL=C sort)"
stray="$(find src -mindepth 1 -maxdepth 1 | sed 's#^src/##' | grep -Ev '^(host|base|platform|data|stage|flow|frontend|program)$' || true)"
status=0
if [ -n "$now" ]; then
  echo "includes that point up a layer (include from below, or ask the program through a function it installs):"
  echo "$now"
  status=1
fi
if [ -n "$stray" ]; then
  echo "in src/ but in no layer (give it a layer's folder, and a line in docs/layers.md):"
  echo "$stray"
  status=1
fi
[ $status = 0 ] && echo "layers: every include points to its own layer or a lower one"
exit $status
