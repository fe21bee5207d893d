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
# Quoted and angle includes count alike; a quoted one is looked for beside its file first; "." and
# ".." in a path are resolved.
upward() {
  find src -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.cc' -o -name '*.hpp' -o -name '*.inl' \
       -o -name '*.inc' -o -name '*.ipp' \) | LC_ALL=C sort |
    xargs grep -H '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]' |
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
      # The path with "." and ".." taken out; "" when it leaves src/.
      function norm(p,   n, a, i, k, st, out) {
        n = split(p, a, "/"); k = 0
        for (i = 1; i <= n; i++) {
          if (a[i] == "" || a[i] == ".") continue
          if (a[i] == "..") { if (k == 0) return ""; k--; continue }
          st[++k] = a[i]
        }
        out = ""
        for (i = 1; i <= k; i++) out = out (i > 1 ? "/" : "") st[i]
        return out
      }
      function exists(p,   r, junk) { r = (getline junk < ("src/" p)) >= 0; close("src/" p); return r }
      BEGIN { split("host base platform data play frontend program", name, " ") }
      {
        file = $0; sub(/:.*/, "", file)
        line = substr($0, length(file) + 2); sub(/^src\//, "", file)
        inc = line; sub(/^[^"<]*include[ \t]*["<]/, "", inc); sub(/[">].*/, "", inc)
        dir = file; sub(/[^\/]*$/, "", dir)
        p = ""
        if (line ~ /include[ \t]*"/) { p = norm(dir inc); if (p != "" && !exists(p)) p = "" }
        if (p == "") { p = norm(inc); if (p == "" || !exists(p)) next }
        from = layer(file); to = layer(p)
        if (to > from) print file " -> " p " (" name[from + 1] " -> " name[to + 1] ")"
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
