#!/usr/bin/env bash
# Builds the game (optimised) and starts it. Arguments go to the game, e.g. ./play.sh --help
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target horde-arena
exec build/release/horde-arena "$@"
