#!/usr/bin/env bash
# Builds Quillmarsh and runs every test: the plain build, the game in a real window on a virtual
# X server (scripts/window_check.sh), the same tests under
# AddressSanitizer and UndefinedBehaviorSanitizer, each fuzzer for a bounded time, and the
# thread, message, sound and dialog tests under ThreadSanitizer.
# QM_QUICK=1 runs only the plain build's tests; QM_FUZZ_SECONDS sets each fuzzer's time;
# QM_TSAN=0 leaves the ThreadSanitizer build out.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh test
JOBS=$(nproc)
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

echo "== build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQM_TESTS=ON >/dev/null
cmake --build build -j "$JOBS"
# The smoke tests start whole programs that must answer a close request within half a second:
# they run one at a time, after the rest, so a busy machine does not starve them.
(cd build && ctest -j "$JOBS" -E '^SmokeTest\.' --output-on-failure --timeout 300 &&
  ctest -R '^SmokeTest\.' --output-on-failure --timeout 300)
echo "== the game in a real window"
bash scripts/window_check.sh build
[ "${QM_QUICK:-0}" = 1 ] && exit 0

echo "== sanitizers and fuzzers"
# Headless, as ctest runs the plain build: no display, and sound into the dummy device.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# One clang build runs the tests under AddressSanitizer and UndefinedBehaviorSanitizer and
# gives the fuzzers their coverage.
cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQM_SANITIZE=ON -DQM_FUZZ=ON -DQM_BENCH=OFF -DQM_TESTS=ON \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang >/dev/null
cmake --build build-san -j "$JOBS"
# The whole suite in one process: sanitizer start-up per test would cost more than the tests.
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ./build-san/quill_tests --gtest_brief=1

SECS=${QM_FUZZ_SECONDS:-20}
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
ROOT=$PWD
failed=0
running=0
for f in fuzz/*.cpp; do
  run_fuzzer "$(basename "$f" .cpp)" &
  running=$((running + 1))
  if [ "$running" -ge "$JOBS" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
[ "$failed" = 0 ] || { echo "a fuzzer failed"; exit 1; }
if [ "${QM_TSAN:-1}" = 1 ]; then
  echo "== thread sanitizer"
  # A build of its own: ThreadSanitizer cannot share a process with AddressSanitizer.
  cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQM_TSAN=ON -DQM_BENCH=OFF -DQM_TESTS=ON \
    -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang >/dev/null
  cmake --build build-tsan -j "$JOBS" --target quill_tests
  TSAN_FILTER='Threads.*:Messages.*:Clock.*:SingleInstanceTest.*:MainWndTest.*:HostDirectSound.*:HostMidiStream.*'
  TSAN_FILTER+=':HostMidiSynth.*:HostOgg.*:MidiPlayer.*:Bgm.*:SoundEffect*:DlgToolkitTest.*:GameDialogsTest.*'
  TSAN_FILTER+=':FrameworkTest.*'
  # Starting threads in a child forked from a threaded process is outside what it supports.
  TSAN_FILTER+=':-SingleInstanceTest.CloseSignalsArePostedToTheInstallingThread'
  TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/scripts/tsan.supp" \
    ./build-tsan/quill_tests --gtest_brief=1 --gtest_filter="$TSAN_FILTER"
fi
echo "all tests passed"
