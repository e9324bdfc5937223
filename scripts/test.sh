#!/usr/bin/env bash
# Builds the program and runs every test, offscreen.
#   scripts/test.sh             with the release build in build/
#   scripts/test.sh --sanitize  with clang, AddressSanitizer and UndefinedBehaviorSanitizer
#                               in build-sanitize/ (also the home of the fuzz targets)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --tests
export QT_QPA_PLATFORM=offscreen

if [ "${1:-}" != "--sanitize" ]; then
  scripts/build.sh
  exec ctest --test-dir build --output-on-failure -j "$(nproc)"
fi

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++-14 -DVANTELO_SANITIZE=ON >/dev/null
cmake --build build-sanitize
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$PWD/tests/sanitizer/lsan.supp:print_suppressions=0
export ASAN_SYMBOLIZER_PATH=/usr/bin/llvm-symbolizer-14
# Instrumented code runs a few times slower: each test gets more time.
exec ctest --test-dir build-sanitize --output-on-failure -j "$(nproc)" --timeout 1200
