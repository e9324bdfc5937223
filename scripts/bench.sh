#!/usr/bin/env bash
# Builds the program and runs the benchmark on a generated diary of ten years.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
exec build/bin/vantelo_bench --benchmark_min_time=0.2 "$@"
