#!/usr/bin/env bash
# Records the golden replays of the demo's stages again (tests/golden: the replay and the state
# hash of every play frame), with the plain build. Run it only after a change that is meant to
# alter play, and commit what it writes.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQM_TESTS=ON >/dev/null
cmake --build build --target quill_tests
QM_GOLDEN_WRITE=1 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ./build/quill_tests \
  --gtest_filter='GoldenReplay.*' --gtest_brief=1
git status --short tests/golden
