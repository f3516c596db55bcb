#!/usr/bin/env bash
# Contact sheets of the game's pictures for a reader of the repository, in docs/art/: every outfit of
# each heroine in every emotion (with the eye overlay laid on at its parts.json box, as the game shows
# her between blinks), every event picture, and every background.
#
#   tools/make_contact_sheets.sh [RESOURCES_DIR [OUT_DIR]]   default: assets/Resources, docs/art
set -euo pipefail

tools=$(cd "$(dirname "$0")" && pwd)
repo=$(dirname "$tools")
res="${1:-$repo/assets/Resources}"
out="${2:-$repo/docs/art}"
for tool in montage convert pngquant python3; do
    command -v "$tool" >/dev/null || { echo "make_contact_sheets: $tool is needed" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
font=$(fc-match -f '%{file}' 'NanumGothic' 2>/dev/null || true)
label=(-pointsize 22)
[[ -n $font ]] && label+=(-font "$font")

# The eye box of a parts row in picture pixels: "x y w h".
eye_box() {
    python3 - "$res/Parts/parts.json" "$1" "$2" "$3" <<'PY'
import json, sys
rows = {r["key"]: r for r in json.load(open(sys.argv[1]))["rows"]}
l, t, r, b = rows[sys.argv[2]]["eye"][:4]
w, h = int(sys.argv[3]), int(sys.argv[4])
print(round(l * w), round(t * h), round((r - l) * w), round((b - t) * h))
PY
}

emotions=(neutral happy sad angry shy surprise)
outfits=(office weekend coat travel)
for heroine in 세라 초아; do
    cells=()
    for outfit in "${outfits[@]}"; do
        for emotion in "${emotions[@]}"; do
            key="${heroine}_${emotion}"
            picture="$res/Characters/$key.png"
            [[ $outfit != office ]] && picture="$res/Characters/$outfit/$key.png"
            read -r x y w h <<<"$(eye_box "$key" 800 1200)"
            cell="$work/$heroine-$outfit-$emotion.png"
            convert "$picture" \( "$res/Parts/${key}_eye.png" -resize "${w}x${h}!" \) -geometry "+$x+$y" -composite \
                -resize 200x300 -background '#D8DCE6' -flatten "$cell"
            cells+=(-label "$outfit · $emotion" "$cell")
        done
    done
    montage "${label[@]}" "${cells[@]}" -tile 6x -geometry 200x300+6+6 -background '#F4F5F8' "$work/sheet.png"
    pngquant --force --strip --speed 1 256 --output "$out/outfits-$heroine.png" "$work/sheet.png"
done

cells=()
for picture in "$res"/CG/*.png; do
    cells+=(-label "$(basename "$picture" .png)" "$picture")
done
montage "${label[@]}" "${cells[@]}" -tile 6x -geometry 180x320+6+6 -background '#F4F5F8' "$work/sheet.png"
pngquant --force --strip --speed 1 256 --output "$out/event-pictures.png" "$work/sheet.png"

cells=()
for picture in "$res"/Backgrounds/*.png; do
    cells+=(-label "$(basename "$picture" .png)" "$picture")
done
montage "${label[@]}" "${cells[@]}" -tile 8x -geometry 135x240+5+5 -background '#F4F5F8' "$work/sheet.png"
pngquant --force --strip --speed 1 256 --output "$out/backgrounds.png" "$work/sheet.png"
echo "make_contact_sheets: wrote $out"
