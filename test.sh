#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
# The optimised program and benchmarks are built too, so that ./play.sh and bench/ stay sound,
# and each fuzz target has a short run with a fixed seed, so that a regression fails here.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake --preset debug >/dev/null
cmake --build --preset debug
cmake --preset release >/dev/null
cmake --build --preset release --target horde-arena horde_bench
ctest --preset debug -j "$(nproc)"
scripts/fuzz.sh
