#!/usr/bin/env bash
# Builds the game for the browser into build/web/: index.html, cubiclove.js, cubiclove.wasm,
# cubiclove.data (the packed assets), the manifest, the icons and the service worker, each game file
# also precompressed (.br, .gz) for the server to hand out.
#
#   scripts/build-web.sh
#
# The first run on a machine installs emscripten and the library sources from Debian's packages and
# builds the libraries into ${XDG_CACHE_HOME:-~/.cache}/cubiclove-web (a few minutes, once per
# machine); later runs, from any clone, only rebuild the game.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$(pwd)
jobs=${CUBICLOVE_JOBS:-6}
log() { echo "build-web: $*" >&2; }

scripts/setup.sh web
prefix=$(CUBICLOVE_JOBS=$jobs scripts/web/build-libs.sh)
export NODE_PATH=/usr/share/nodejs  # the emscripten link steps need acorn from Debian's node modules
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig:$prefix/share/pkgconfig"
# The desktop build (its `cubiclove` cuts the fonts and plans the packs) finds the machine's own libraries,
# not the browser's: a first configure of build/release from here must not see the prefix above.
desktop_cmake() { env -u PKG_CONFIG_LIBDIR cmake "$@"; }
web_pkg_config="$PKG_CONFIG_LIBDIR"  # said again where the browser build is configured

# --- The fonts: a first cut for the first download, the full set for later -----------------------------
# The first cut holds the characters of the game's own texts (the title, the menus, the settings, the
# panels) and of everything the story can show before DAY 2 (found by the game's own walk of the story,
# `cubiclove font-check --characters`); the full set holds every character the game can show. The game
# starts on the first cut and takes the full set when it arrives (platform/FontArrival.hpp): the full set
# goes to build/web-later/Fonts/Full/ for a later pack, and beside the page as Fonts/Full/*.ttf, which the
# page fetches once its first frame is up. The build fails when a line the story can reach before DAY 2
# needs a character the first cut lacks.
full_font_files=(Fonts/Full/NanumGothic.ttf Fonts/Full/NanumGothicBold.ttf)
desktop_cmake --preset release >/dev/null
desktop_cmake --build --preset release -j "$jobs" --target cubiclove >/dev/null
first_font_text="$(tools/font_characters.py src)$(build/release/cubiclove font-check --characters --before-day 2 --assets assets)"
# cut_fonts FROM INTO TEXT_FILE: each font of FROM cut to plain ASCII and the characters of TEXT_FILE.
# Debian's python3-fonttools cuts them, hence /usr/bin/python3; the TSI tables are font tools' own.
cut_fonts() {
    mkdir -p "$2"
    for font in "$1"/*.ttf; do
        /usr/bin/python3 -m fontTools.subset "$font" --text-file="$3" --unicodes="U+0020-007E" \
            --layout-features='*' --no-hinting --desubroutinize --drop-tables+=TSI0,TSI1,TSI2,TSI3,TSI5 \
            --output-file="$2/$(basename "$font")"
    done
}
# prepare_fonts ASSETS LATER: the first cut into ASSETS/Fonts, the full set into LATER/Fonts/Full.
prepare_fonts() {
    printf '%s' "$font_text" >"$build_text"
    printf '%s' "$first_font_text" >"$build_text.first"
    local whole=build/web-fonts-whole
    rm -rf "$whole"
    mkdir -p "$whole"
    mv "$1"/Fonts/*.ttf "$whole/"
    cut_fonts "$whole" "$2/Fonts/Full" "$build_text"
    cut_fonts "$whole" "$1/Fonts" "$build_text.first"
    rm -rf "$whole"
    if ! build/release/cubiclove font-check --before-day 2 --assets assets --font "$1/Fonts/NanumGothic.ttf" \
        --font "$1/Fonts/NanumGothicBold.ttf" >build/web-font-check.txt; then
        grep '^E ' build/web-font-check.txt >&2
        log "the fonts' first cut lacks characters the story shows before DAY 2"
        exit 1
    fi
}
# place_full_fonts FOLDER: the full set beside the page, where the page fetches it.
place_full_fonts() {
    for f in "${full_font_files[@]}"; do
        mkdir -p "$1/$(dirname "$f")"
        cp "$later/$f" "$1/$f"
    done
}

# --- The assets as the page carries them -------------------------------------------------------------
# Fonts cut down to the characters the game can show, opaque pictures as JPEG (the resource store
# tries .png, then .jpg); everything else as it is. Rebuilt only when the assets or this recipe change.
mkdir -p build
build_text=build/web-font-text.txt
assets=build/web-assets
font_text=$(tools/font_characters.py assets src)
later=build/web-later
key=$( { find assets -type f -print0 | sort -z | xargs -0 sha256sum; sha256sum scripts/build-web.sh tools/web_patches.py;
         echo "$font_text"; echo "$first_font_text"; } | sha256sum | cut -c1-16)
# The stamp sits beside the folder, so that it is not packed with it.
if [ ! -d "$assets" ] || [ "$(cat "$assets.stamp" 2>/dev/null)" != "$key" ]; then
    log "preparing the packed assets"
    rm -rf "$assets.partial"
    mkdir -p "$assets.partial"
    cp -a assets/. "$assets.partial/"
    for folder in Backgrounds CG Title; do
        for png in "$assets.partial/Resources/$folder"/*.png; do
            [ -e "$png" ] || continue
            if [ "$(identify -format '%[opaque]' "$png")" = true ]; then
                convert "$png" -strip -sampling-factor 4:2:0 -quality 80 "${png%.png}.jpg"
                rm "$png"
            fi
        done
    done
    # The heroines' pictures and face parts with transparency as 256-colour palettes: their flat
    # colours come through unchanged to the eye (PSNR about 54 dB) at half the bytes. Pictures already
    # in a palette stay as they are; the warp weights are data, not pictures, and stay too.
    find "$assets.partial/Resources/Characters" "$assets.partial/Resources/Parts" -name '*.png' -print0 |
        while IFS= read -r -d '' png; do
            case "$(identify -format '%[type]' "$png")" in Palette*) continue ;; esac
            pngquant --quality 80-98 --speed 1 --strip --skip-if-larger -f -o "$png.quant" "$png" && mv "$png.quant" "$png" ||
                rm -f "$png.quant"
        done
    # Each expression as the rectangle where it differs from the outfit's neutral picture, which the game
    # lays over the neutral picture when it loads it (platform/PicturePatch.hpp): the faces of an outfit
    # cost one picture and a few small ones.
    /usr/bin/python3 tools/web_patches.py assets/Resources/Characters "$assets.partial/Resources/Characters"
    # Plain ASCII and whatever else the story and the game's texts hold (the game takes no typed text).
    rm -rf "$later.partial"
    prepare_fonts "$assets.partial" "$later.partial"
    rm -rf "$assets" "$later"
    if [ -d "$later.partial" ]; then mv "$later.partial" "$later"; fi
    mv "$assets.partial" "$assets"
    echo "$key" >"$assets.stamp"
fi

# --- The packs ---------------------------------------------------------------------------------------
# The first pack (what the title and the first day show, the fonts, the texts) goes into cubiclove.data;
# everything else into packs of the story's days, fetched after the first line in the story's order.
# `cubiclove packs plan` plans them from the story, tools/web_packs.py writes them with packs.json, and
# `cubiclove packs check` fails the build when a node's picture comes in a later pack or in none.
first=build/web-first
packs=build/web-packs
pack_days=${CUBICLOVE_PACK_DAYS:-2-3,4-5,6-7,8-14,15-21,22-28}
desktop_cmake --preset release >/dev/null
desktop_cmake --build --preset release -j "$jobs" --target cubiclove
tool=build/release/cubiclove
pack_key=$( { cat "$assets.stamp"; sha256sum "$tool" tools/web_packs.py scripts/build-web.sh; echo "$pack_days"; } |
            sha256sum | cut -c1-16)
# The key says what the packs were cut from; the stamp, which the game's link follows, changes only with them.
if [ ! -d "$first" ] || [ "$(cat "$first.key" 2>/dev/null)" != "$pack_key" ]; then
    log "cutting the packs (days $pack_days)"
    rm -rf "$first.partial" "$packs.partial"
    "$tool" packs plan --assets "$assets" --days "$pack_days" >build/web-packs.plan
    python3 tools/web_packs.py build/web-packs.plan "$assets" "$first.partial" "$packs.partial"
    if ! "$tool" packs check --assets "$first.partial" --manifest "$first.partial/packs.json" >build/web-packs.check; then
        cat build/web-packs.check >&2
        log "the packs leave story nodes without their pictures (above)"
        exit 1
    fi
    # The same packs as before keep their files (and the game its link).
    if [ -d "$first" ] && diff -rq "$first" "$first.partial" >/dev/null && diff -rq "$packs" "$packs.partial" >/dev/null; then
        rm -rf "$first.partial" "$packs.partial"
    else
        rm -rf "$first" "$packs"
        mv "$first.partial" "$first"
        mv "$packs.partial" "$packs"
        echo "$pack_key" >"$first.stamp"
    fi
    echo "$pack_key" >"$first.key"
fi

# --- The game ----------------------------------------------------------------------------------------
build=build/web-build
# Configured once per library prefix; after that the build itself notices every change.
if [ "$(cat "$build/.prefix" 2>/dev/null)" != "$prefix" ]; then
    rm -rf "$build"
    mkdir -p "$build"
    PKG_CONFIG_LIBDIR="$web_pkg_config" emcmake cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCUBICLOVE_TESTS=OFF \
        -DCUBICLOVE_BENCH=OFF -DCUBICLOVE_WEB_TESTS=ON -DCUBICLOVE_WERROR=ON -DCMAKE_PREFIX_PATH="$prefix" \
        -DCMAKE_FIND_ROOT_PATH="$prefix" >"$build/configure.log" 2>&1 ||
        { cat "$build/configure.log" >&2; exit 1; }
    echo "$prefix" >"$build/.prefix"
fi
cmake --build "$build" -j "$jobs" --target cubiclove_web cubiclove_web_tests

# pack_first_data DATA FILES: the first pack into one file, DATA, laid out by emscripten's file packager,
# and where each of its files lies in it into FILES, as the page reads it: [["path", start, end], ...]
# with paths under /assets. The page writes them into its file system as they are, the game's code
# starting meanwhile.
pack_first_data() {
    local files="$2.packager.js"
    python3 /usr/share/emscripten/tools/file_packager.py "$1" --preload "$first@/assets" --separate-metadata \
        --js-output="$files" >/dev/null 2>"$files.log" || { cat "$files.log" >&2; exit 1; }
    python3 -c 'import json, sys
files = json.load(open(sys.argv[1]))["files"]
print(json.dumps([[f["filename"], f["start"], f["end"]] for f in files], ensure_ascii=False, separators=(",", ":")))' \
        "$files.metadata" >"$2"
    rm -f "$files" "$files.metadata" "$files.log"
}

# --- The page ----------------------------------------------------------------------------------------
out=build/web
rm -rf "$out.partial"
mkdir -p "$out.partial/icons"
cp "$build"/cubiclove.{js,wasm} web/manifest.webmanifest "$out.partial/"
pack_first_data "$out.partial/cubiclove.data" "$build/cubiclove.data.files"
# The page fetches the code and the data itself and checks them: their sizes and SHA-256 go in, and
# where each file of the data lies in it.
sed -e "s|__WASM_SIZE__|$(stat -c %s "$build/cubiclove.wasm")|" \
    -e "s|__WASM_SHA256__|$(sha256sum "$build/cubiclove.wasm" | cut -c1-64)|" \
    -e "s|__DATA_SIZE__|$(stat -c %s "$out.partial/cubiclove.data")|" \
    -e "s|__DATA_SHA256__|$(sha256sum "$out.partial/cubiclove.data" | cut -c1-64)|" \
    -e "s|__DATA_FILES__|$(cat "$build/cubiclove.data.files")|" web/index.html >"$out.partial/index.html"
tools/make_icons.sh "$out.partial/icons"
place_full_fonts "$out.partial"
# The title art the page shows before the game's first frame: half size, light JPEG.
convert assets/Resources/Title/keyart.png -resize 540x960 -strip -sampling-factor 4:2:0 -quality 70 \
    -interlace JPEG "$out.partial/title.jpg"
files=(./ index.html title.jpg cubiclove.js cubiclove.wasm cubiclove.data manifest.webmanifest
       icons/icon-192.png icons/icon-512.png icons/icon-maskable-512.png "${full_font_files[@]}")
# The later packs beside the game's files: the service worker keeps them with the build, checked alike.
mkdir -p "$out.partial/packs"
pack_files=()
for pack in "$packs"/*.pack; do
    [ -e "$pack" ] || continue
    cp "$pack" "$out.partial/packs/"
    files+=("packs/$(basename "$pack")")
    pack_files+=("packs/$(basename "$pack")")
done
version=$(cd "$out.partial" && cat "${files[@]:1}" | sha256sum | cut -c1-12)
# Each file with its SHA-256: the service worker takes a new build only when every file matches.
list=""
for f in "${files[@]}"; do
    [ "$f" = ./ ] && source_file=index.html || source_file=$f
    list+=$(printf '{"url":"%s","sha256":"%s"},' "$f" "$(sha256sum "$out.partial/$source_file" | cut -c1-64)")
done
sed -e "s|__VERSION__|$version|" -e "s|__FILES__|[${list%,}]|" web/sw.js >"$out.partial/sw.js"
# The packs and the title art too: JPEG and PNG still lose some bytes to brotli.
for f in index.html cubiclove.js cubiclove.wasm cubiclove.data manifest.webmanifest sw.js title.jpg \
    "${full_font_files[@]}" "${pack_files[@]}"; do
    # A file that did not change keeps its compressed forms from the last build.
    if cmp -s "$out/$f" "$out.partial/$f" && [ -f "$out/$f.br" ] && [ -f "$out/$f.gz" ]; then
        cp "$out/$f.br" "$out.partial/$f.br"
        cp "$out/$f.gz" "$out.partial/$f.gz"
    else
        gzip -9 -n -k "$out.partial/$f"
        brotli -q 11 -k "$out.partial/$f"
    fi
done
rm -rf "$out"
mv "$out.partial" "$out"
log "ready in $out (version $version):"
(cd "$out" && for f in cubiclove.wasm cubiclove.js cubiclove.data index.html title.jpg "${full_font_files[@]}" \
    "${pack_files[@]}"; do
    printf '  %-32s %8d bytes, %8d brotli, %8d gzip\n' "$f" "$(stat -c %s "$f")" "$(stat -c %s "$f.br")" "$(stat -c %s "$f.gz")"
done) >&2
