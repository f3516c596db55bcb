#!/usr/bin/env bash
# Builds the libraries of the browser build (SDL2 and its image, font and sound libraries, freetype,
# simdjson, fmt, CLI11, and GoogleTest for the browser build's own tests) from Debian's sources with emscripten into one prefix, and prints the prefix.
#
#   scripts/web/build-libs.sh        prints the prefix; builds it first when it is not there yet
#
# The prefix lives in the user's cache folder, named after this recipe and the compiler, so every
# clone on the machine shares it and a changed recipe builds a new one. A half-built prefix is never
# used: the build goes to a temporary folder that is renamed when everything is installed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
jobs=${CUBICLOVE_JOBS:-6}

cache_root="${XDG_CACHE_HOME:-$HOME/.cache}/cubiclove-web"
mkdir -p "$cache_root"
key=$( { cat "$here/build-libs.sh"; emcc --version 2>/dev/null | head -n1; } | sha256sum | cut -c1-16)
prefix="$cache_root/prefix-$key"
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

# One builder at a time per machine; a second one waits and then finds the prefix built.
exec 9>"$cache_root/lock"
flock 9
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

log() { echo "build-libs: $*" >&2; }
work="$cache_root/work-$key"
rm -rf "$work" "$prefix.partial"
mkdir -p "$work/src" "$prefix.partial"
stage="$prefix.partial"

log "fetching Debian sources into $work/src"
(cd "$work/src" &&
    apt-get source -qq libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype simdjson fmtlib cli11 googletest \
        >"$work/apt-source.log" 2>&1) || { cat "$work/apt-source.log" >&2; exit 1; }

# source_dir NAME: the unpacked folder of a source package (NAME-VERSION).
source_dir() {
    local d
    d=$(find "$work/src" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | head -n1)
    [ -n "$d" ] || { log "no unpacked source for $1"; exit 1; }
    echo "$d"
}

# build NAME SOURCE [CMAKE OPTIONS...]: configures, builds and installs one library into the stage.
build() {
    local name=$1 src=$2
    shift 2
    log "building $name"
    local b="$work/build-$name"
    local started=$SECONDS
    if ! { emcmake cmake -S "$src" -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$stage" -DCMAKE_PREFIX_PATH="$stage" -DCMAKE_FIND_ROOT_PATH="$stage" \
        -DBUILD_SHARED_LIBS=OFF "$@" &&
        cmake --build "$b" -j "$jobs" &&
        cmake --install "$b"; } >"$work/$name.log" 2>&1; then
        tail -n 40 "$work/$name.log" >&2
        log "$name failed; the whole log is $work/$name.log"
        exit 1
    fi
    log "built $name in $((SECONDS - started)) s"
}

build fmt "$(source_dir fmtlib)" -DFMT_TEST=OFF -DFMT_DOC=OFF -DFMT_INSTALL=ON
build cli11 "$(source_dir cli11)" -DCLI11_BUILD_TESTS=OFF -DCLI11_BUILD_EXAMPLES=OFF \
    -DCLI11_BUILD_DOCS=OFF -DCLI11_INSTALL=ON
build googletest "$(source_dir googletest)" -Dgtest_disable_pthreads=ON -DINSTALL_GTEST=ON \
    -DBUILD_GMOCK=OFF
build simdjson "$(source_dir simdjson)" -DSIMDJSON_DEVELOPER_MODE=OFF -DSIMDJSON_ENABLE_THREADS=OFF \
    -DSIMDJSON_BUILD_STATIC=ON
# The game's fonts are TrueType outlines drawn with light hinting (the auto-hinter) and anti-aliasing:
# freetype registers only those modules, so the linker leaves out its other font formats (-85 KB brotli).
cat >"$(source_dir freetype)/include/freetype/config/ftmodule.h" <<'MODULES'
/* The modules the game's TrueType fonts need (scripts/web/build-libs.sh). */
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
MODULES
build freetype "$(source_dir freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_HARFBUZZ=ON
# Without the subsystems the page never uses (game controllers, haptics, sensors, power, locale, URLs,
# shared objects): -12 KB brotli.
build sdl2 "$(source_dir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF \
    -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF \
    -DSDL_POWER=OFF -DSDL_SENSOR=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF -DSDL_LOADSO=OFF
# Only PNG and JPEG, the formats the game's pictures come in (-28 KB brotli).
build sdl2-image "$(source_dir libsdl2-image)" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF \
    -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
    -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF \
    -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
build sdl2-ttf "$(source_dir libsdl2-ttf)" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
    -DSDL2TTF_HARFBUZZ=OFF
build sdl2-mixer "$(source_dir libsdl2-mixer)" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_DEPS_SHARED=OFF

# The static SDL2_image, SDL2_ttf and SDL2_mixer install no pkg-config file; the game finds the
# family with pkg-config, so each gets one.
for lib in SDL2_image SDL2_ttf SDL2_mixer; do
    [ -f "$stage/lib/pkgconfig/$lib.pc" ] && continue
    requires=sdl2
    [ "$lib" = SDL2_ttf ] && requires="sdl2 freetype2"
    cat >"$stage/lib/pkgconfig/$lib.pc" <<PC
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: $lib
Description: $lib built for the browser
Version: 2
Requires: $requires
Libs: -L\${libdir} -l$lib
Cflags: -I\${includedir}/SDL2
PC
done
[ "$lib" ] # keeps set -e quiet about the loop's last test
# pkg-config files and CMake packages name the stage; point them at the final prefix.
grep -rlF "$stage" "$stage" 2>/dev/null | while read -r f; do
    case "$f" in *.a | *.o) continue ;; esac
    sed -i "s|$stage|$prefix|g" "$f"
done
touch "$stage/.complete"
rm -rf "$prefix"
mv "$stage" "$prefix"
rm -rf "$work"
log "libraries ready in $prefix"
echo "$prefix"
