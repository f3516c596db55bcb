#!/usr/bin/env bash
# Installs what is needed, builds the game in release and under AddressSanitizer with
# UndefinedBehaviorSanitizer, and runs every test in both builds; then the shipped story's own checks:
# the scene helpers' tests, that story.json and its pinned keys are what tools/story gives, the lint, and the explorer, which must reach every ending and event picture with no soft-lock and no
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
python3 -m unittest discover -s tools/story -p 'test_*.py'
story_check=$(mktemp -d)
trap 'rm -rf "$story_check"' EXIT
cp tools/story/pinned_keys.txt "$story_check/pins"
CUBICLOVE=build/release/cubiclove python3 tools/story/build.py "$story_check/story.json" >/dev/null
if ! cmp -s "$story_check/story.json" assets/Resources/Dialogue/story.json ||
   ! cmp -s "$story_check/pins" tools/story/pinned_keys.txt; then
  cp "$story_check/pins" tools/story/pinned_keys.txt
  echo "story.json or tools/story/pinned_keys.txt is not what tools/story gives:" \
       "run python3 tools/story/build.py assets/Resources/Dialogue/story.json and commit both" >&2
  exit 1
fi
build/release/cubiclove lint
build/release/cubiclove explore --require-all --budget 120
