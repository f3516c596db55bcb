#!/usr/bin/env bash
# Builds the browser version and the desktop one, runs the browser build's own tests under node
# (tests/web/cpp), then plays the page in Chromium on a phone-sized
# touch screen (tests/web/web.test.mjs): the first line, taps against `run --headless`, a choice, a
# save through the menus that a reload finds, turning the phone, no page error and no E line; then a
# phone's first and repeat visits on two throttled links, with their bytes and times, a fast tapper
# through the first day on the slow link (told of every wait for a pack), and packs that fail once.
#
#   scripts/test-web.sh [SCREENSHOT_DIR]      SCREENSHOT_DIR: also keep pictures of the page
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${CUBICLOVE_JOBS:-6}
scripts/build-web.sh
# What the browser build's C++ library lacks and the project supplies, checked under node.
node --no-experimental-fetch build/web-build/cubiclove_web_tests.js
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target cubiclove
# puppeteer-core from the lock file, once per change of it.
if [ ! -f tests/web/node_modules/.package-lock.json ] ||
    ! cmp -s tests/web/package-lock.json tests/web/node_modules/.lock-installed; then
    (cd tests/web && npm ci --no-audit --no-fund --loglevel=error && cp package-lock.json node_modules/.lock-installed)
fi
# The phone figures are printed against their aims. The first visit's bytes are within theirs (about
# 1.48 MB); its time on the fast link and the repeat visit's are at their aims only on a quiet machine,
# so being over them is reported rather than failed (CUBICLOVE_WEB_AIMS=enforce fails on them).
CUBICLOVE_WEB_AIMS=${CUBICLOVE_WEB_AIMS:-report} node tests/web/web.test.mjs build/web build/release/cubiclove ${1:+"$1"}
