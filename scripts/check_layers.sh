#!/usr/bin/env bash
# Checks that every include of src/ points to its own layer or a lower one. Layers, lowest first:
#   0 host      src/host: the operating system's stand-ins; includes no game code
#   1 base      src/base: log, utilities, guarded access, records, System.ini, paths, threads, globals
#   2 platform  src/platform
#   3 data      src/data
#   4 play      src/stage and src/flow (one layer: they call each other)
#   5 front end src/frontend
#   6 program   src/program: entry, main window, start-up, scene manager, frame step
# Includes that point up today are listed in scripts/layers_known.txt; the check fails on one that is not
# listed there, and on a listed one that is gone (take it off the list).
#   check_layers.sh            check
#   check_layers.sh --list     print every include that points up, as the list holds them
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
known=scripts/layers_known.txt
now="$(upward | LC_ALL=C sort)"
new="$(LC_ALL=C comm -23 <(echo "$now" | sed '/^$/d') <(grep -v '^#' "$known" | sed '/^$/d' | LC_ALL=C sort))"
gone="$(LC_ALL=C comm -13 <(echo "$now" | sed '/^$/d') <(grep -v '^#' "$known" | sed '/^$/d' | LC_ALL=C sort))"
status=0
if [ -n "$new" ]; then
  echo "includes that point up a layer (include from below, or ask the program through a function it installs):"
  echo "$new"
  status=1
fi
if [ -n "$gone" ]; then
  echo "no longer pointing up: take these off $known:"
  echo "$gone"
  status=1
fi
[ $status = 0 ] && echo "layers: no new include points up ($(echo "$now" | sed '/^$/d' | wc -l) known ones left)"
exit $status
