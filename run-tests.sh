#!/usr/bin/env bash
# Installs what the tests need, builds everything from scratch with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test: unit and whole-game tests (headless and
# in a real window under Xvfb), the fuzzers for a bounded time, and a build of the benchmarks.
set -euo pipefail
cd "$(dirname "$0")"
ROOT=$(pwd)
JOBS=${JOBS:-$(nproc)}

tools/install-deps.sh

rm -rf build/asan build/fuzz build/bench
cmake --preset asan >/dev/null
cmake --build --preset asan -- -j"$JOBS"

# A display for the window tests: start a virtual one when there is none.
XVFB_PID=""
cleanup() { [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true; }
trap cleanup EXIT
source tools/virtual_display.sh
start_virtual_display 90 140

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$ROOT/tests/lsan.supp:print_suppressions=0"
# Headless tests side by side; then the tests that open real windows, one at a time on a
# quiet machine, since they drive the game with real input and wait on what it shows.
ctest --preset asan -j"$JOBS" -LE 'window|e2e'
ctest --preset asan -j1 -L 'window|e2e'

# Fuzzers (clang, libFuzzer), each for a bounded time over its committed seed corpus.
if [ -d tests/fuzz ] && ls tests/fuzz/*.cpp >/dev/null 2>&1; then
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz -- -j"$JOBS"
  for src in tests/fuzz/*.cpp; do
    name=$(basename "$src" .cpp)
    corpus="tests/fuzz/corpus/$name"
    work=$(mktemp -d)
    cp -r "$corpus/." "$work/" 2>/dev/null || true
    echo "fuzzing $name for ${FUZZ_SECONDS:-20} s"
    "build/fuzz/$name" -max_total_time="${FUZZ_SECONDS:-20}" -print_final_stats=0 \
      -artifact_prefix="$work/" "$work" >"build/fuzz/$name.log" 2>&1 \
      || { tail -n 40 "build/fuzz/$name.log"; exit 1; }
    rm -rf "$work"
  done
fi

# The benchmarks must keep building (they are run by hand, not here).
cmake --preset bench >/dev/null
cmake --build --preset bench -- -j"$JOBS"
echo "all tests passed"
