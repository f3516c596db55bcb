#!/usr/bin/env bash
# Draws the game's icons for the installed browser game from tools/placeholders/icon/icon.svg
# (rsvg-convert): 192 and 512 pixels, and a 512 pixel one with room around it for round masks.
#
#   tools/make_icons.sh OUT_DIR
set -euo pipefail
tools=$(cd "$(dirname "$0")" && pwd)
out=${1:?give the folder for the icons}
command -v rsvg-convert >/dev/null || { echo "make_icons: rsvg-convert is needed" >&2; exit 1; }
mkdir -p "$out"
svg="$tools/placeholders/icon/icon.svg"
rsvg-convert -w 192 -h 192 "$svg" -o "$out/icon-192.png"
rsvg-convert -w 512 -h 512 "$svg" -o "$out/icon-512.png"
# Maskable: the drawing inside the middle 80 %, on the icon's own background colour.
{
    echo '<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" viewBox="0 0 512 512">'
    echo '<rect width="512" height="512" fill="#1d2540"/><g transform="translate(51.2,51.2) scale(0.8)">'
    sed '1d;$d' "$svg"
    echo '</g></svg>'
} >"$out/.maskable.svg"
rsvg-convert -w 512 -h 512 "$out/.maskable.svg" -o "$out/icon-maskable-512.png"
rm -f "$out/.maskable.svg"
