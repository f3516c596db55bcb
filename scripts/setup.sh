#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing the game need. Safe to run again.
#
#   scripts/setup.sh          the desktop build and its tests
#   scripts/setup.sh web      also the browser build and its tests: emscripten, the source packages
#                             of the libraries (deb-src is enabled for this Debian release), the font
#                             subsetter, Chromium and npm
set -euo pipefail
packages=(
  build-essential cmake pkg-config ninja-build
  libfmt-dev libsimdjson-dev libcli11-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libspeechd-dev
  fonts-nanum xvfb xauth librsvg2-bin sox imagemagick pngquant python3
  clang-14 libclang-rt-14-dev
)
web=0
if [ "${1:-}" = web ]; then
  web=1
  packages+=(emscripten dpkg-dev python3-fonttools python3-pil python3-numpy chromium brotli gzip)
  command -v npm >/dev/null || packages+=(npm)
fi
sudo_cmd=""
[ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"

update_needed=0
if ((web)) && ! grep -rqsE '^(Types: *deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  # The sources of the same Debian release and suites as the binary packages.
  . /etc/os-release
  printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s %s-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "$VERSION_CODENAME" "$VERSION_CODENAME" | $sudo_cmd tee /etc/apt/sources.list.d/cubiclove-deb-src.sources >/dev/null
  update_needed=1
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})) || ((update_needed)); then
  $sudo_cmd apt-get update -qq
fi
if ((${#missing[@]})); then
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}"
fi
