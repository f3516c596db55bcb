#!/usr/bin/env bash
# Installs what is needed, builds the game in release and under AddressSanitizer with
# UndefinedBehaviorSanitizer, and runs every test in both builds; then the shipped story's own checks:
# the lint, and the explorer, which must reach every ending and event picture with no soft-lock and no
# line that recalls what its run never had. It stops once every target is found and searched as long
# again; the two minutes are for a loaded machine.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(nproc)
for preset in release asan; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ctest --preset "$preset" -j "$jobs"
done
build/release/cubiclove lint
build/release/cubiclove explore --require-all --budget 120
