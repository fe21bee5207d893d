#!/usr/bin/env bash
# Builds Quillmarsh and runs every test: the plain build, the game in a real window on a virtual
# X server (scripts/window_check.sh), the same tests under
# AddressSanitizer and UndefinedBehaviorSanitizer, each fuzzer for a bounded time, and the
# thread, message, sound and dialog tests under ThreadSanitizer.
# QM_QUICK=1 runs only the plain build's tests; QM_FUZZ_SECONDS sets each fuzzer's time;
# QM_TSAN=0 leaves the ThreadSanitizer build out.
# Each step prints its time ("== step NAME: SECONDS s"), and the last line the whole time.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
# The cores this process may use: nproc follows taskset and the CPU affinity.
JOBS=$(nproc)
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# The compiler cache keeps its usual folder, so a second run on the same machine mostly hits it.
# In depend mode a miss costs no extra preprocessor run: the compiler's own dependency list
# serves as the manifest.
export CCACHE_DEPEND=${CCACHE_DEPEND:-1}

# The processor time the finished child processes took so far, in whole seconds, into CPU
# (times must run in this shell, not in a pipe's or a substitution's).
TIMES=$(mktemp)
trap 'rm -f "$TIMES"' EXIT
cpu_seconds() {
  times >"$TIMES"
  CPU=$(awk 'NR == 2 {
    for (i = 1; i <= 2; i++) { split($i, t, /[ms]/); s += t[1] * 60 + t[2] }
    printf "%d", s }' "$TIMES")
}
# Runs one step and prints its time; the processor time beside it shows what a busy machine hid.
START=$SECONDS
step() {
  local name=$1 t0=$SECONDS c0
  cpu_seconds
  c0=$CPU
  shift
  echo "== $name"
  "$@"
  cpu_seconds
  echo "== step $name: $((SECONDS - t0)) s (processor $((CPU - c0)) s)"
}

# Every build is a unity build (batches of one folder's files, see CMakeLists.txt), linked with
# lld, and keeps only line tables for its stack traces (the code is the same as with full debug
# information). The test program's own files are compiled with less optimisation: the library
# does the work they test.
CONFIG=(-G Ninja -DQM_TESTS=ON -DQM_UNITY=ON -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld)
PLAIN=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" -DQM_TEST_OPTIONS=-O1)
CLANG=(-DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DCMAKE_BUILD_TYPE=Debug
       -DCMAKE_CXX_FLAGS_DEBUG=-gline-tables-only -DCMAKE_C_FLAGS_DEBUG=-gline-tables-only -DQM_BENCH=OFF
       -DQM_TEST_OPTIONS=-O0)

# Runs commands side by side, as many at a time as there are cores: pool_start, then pool_run CMD
# ARGS... for each, then pool_wait, which fails if any of them failed.
pool_start() { POOL_RUNNING=0 POOL_FAILED=0; }
pool_run() {
  "$@" &
  POOL_RUNNING=$((POOL_RUNNING + 1))
  if [ "$POOL_RUNNING" -ge "$JOBS" ]; then
    wait -n || POOL_FAILED=1
    POOL_RUNNING=$((POOL_RUNNING - 1))
  fi
}
pool_wait() {
  while [ "$POOL_RUNNING" -gt 0 ]; do
    wait -n || POOL_FAILED=1
    POOL_RUNNING=$((POOL_RUNNING - 1))
  done
  [ "$POOL_FAILED" = 0 ]
}

# Runs one shard ($3 of $4) of a test program's suite (gtest filter $2) into the log $5.
run_shard() {
  GTEST_TOTAL_SHARDS=$4 GTEST_SHARD_INDEX=$3 "$1" --gtest_brief=1 --gtest_filter="$2" >"$5" 2>&1 ||
    { echo "shard $3 failed" >>"$5"; return 1; }
}
# Runs a test program's suite (gtest filter $2) split into four shards per core, as many side by
# side as there are cores (a shard that holds the long tests does not keep the others waiting),
# each into a log of its own that is shown when it ends.
run_sharded() {
  local program=$1 filter=$2 logs i shards=$((JOBS * 4)) status=0
  logs=$(mktemp -d)
  pool_start
  for ((i = 0; i < shards; i++)); do
    pool_run run_shard "$program" "$filter" "$i" "$shards" "$logs/$i.log"
  done
  pool_wait || status=1
  cat "$logs"/*.log
  rm -rf "$logs"
  [ "$status" = 0 ] || { echo "tests failed in $program"; return 1; }
}

build_plain() {
  cmake -S . -B build "${PLAIN[@]}" "${CONFIG[@]}" >/dev/null
  cmake --build build -j "$JOBS"
}
test_plain() {
  # The smoke tests start whole programs that must answer a close request within half a second:
  # they run one at a time, after the rest, so a busy machine does not starve them.
  (cd build && ctest -j "$JOBS" -E '^SmokeTest\.' --output-on-failure --timeout 300 &&
    ctest -R '^SmokeTest\.' --output-on-failure --timeout 300)
}

# One clang build runs the tests under AddressSanitizer and UndefinedBehaviorSanitizer and
# gives the fuzzers their coverage.
build_san() {
  cmake -S . -B build-san -DQM_SANITIZE=ON -DQM_FUZZ=ON "${CONFIG[@]}" "${CLANG[@]}" >/dev/null
  # The test program (with the game it starts) and the fuzzers; the tools run from the plain build.
  local -a fuzzers=()
  local f
  for f in fuzz/*.cpp; do fuzzers+=("$(basename "$f" .cpp)"); done
  cmake --build build-san -j "$JOBS" --target quill_tests "${fuzzers[@]}"
}
test_san() {
  # The suite in one process per core (sanitizer start-up per test would cost more than the
  # tests), the smoke tests alone after it.
  local -x ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
  run_sharded ./build-san/quill_tests '-SmokeTest.*'
  ./build-san/quill_tests --gtest_brief=1 --gtest_filter='SmokeTest.*'
}

SECS=${QM_FUZZ_SECONDS:-10}
# Each fuzzer starts from its seed corpus in a folder of its own; as many run side by side as
# there are cores.
run_fuzzer() {
  local name=$1 corpus="fuzz/corpus/$1" work
  work=$(mktemp -d)
  [ -d "$corpus" ] && cp -r "$corpus"/. "$work"/
  if (cd "$work" && "$ROOT/build-san/$name" -max_total_time="$SECS" -max_len=65536 \
        -rss_limit_mb=2048 -print_final_stats=0 . >fuzz.log 2>&1); then
    echo "-- $name (${SECS}s) passed"
    rm -rf "$work"
  else
    tail -50 "$work/fuzz.log"
    echo "fuzzer $name failed"
    return 1
  fi
}
fuzz() {
  local f
  pool_start
  for f in fuzz/*.cpp; do
    pool_run run_fuzzer "$(basename "$f" .cpp)"
  done
  pool_wait || { echo "a fuzzer failed"; return 1; }
}

TSAN_FILTER='Threads.*:Messages.*:Clock.*:SingleInstanceTest.*:MainWndTest.*:HostDirectSound.*:HostMidiStream.*'
TSAN_FILTER+=':HostMidiSynth.*:HostOgg.*:MidiPlayer.*:Bgm.*:SoundEffect*:DlgToolkitTest.*:GameDialogsTest.*'
TSAN_FILTER+=':FrameworkTest.*'
# Starting threads in a child forked from a threaded process is outside what it supports.
TSAN_FILTER+=':-SingleInstanceTest.CloseSignalsArePostedToTheInstallingThread'
# A build of its own: ThreadSanitizer cannot share a process with AddressSanitizer. Its test
# program holds only the files of the suites it runs.
build_tsan() {
  cmake -S . -B build-tsan -DQM_TSAN=ON -DQM_TEST_FILTER="$TSAN_FILTER" "${CONFIG[@]}" "${CLANG[@]}" >/dev/null
  cmake --build build-tsan -j "$JOBS" --target quill_tests
}
test_tsan() {
  TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$ROOT/scripts/tsan.supp" \
    ./build-tsan/quill_tests --gtest_brief=1 --gtest_filter="$TSAN_FILTER"
}

step deps bash scripts/deps.sh test
step build build_plain
step tests test_plain
step window bash scripts/window_check.sh build
if [ "${QM_QUICK:-0}" != 1 ]; then
  step build-san build_san
  step tests-san test_san
  step fuzzers fuzz
  if [ "${QM_TSAN:-1}" = 1 ]; then
    step build-tsan build_tsan
    step tests-tsan test_tsan
  fi
fi
cpu_seconds
echo "all tests passed in $((SECONDS - START)) s on $JOBS cores (processor $CPU s)"
