#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need, when any is missing.
set -euo pipefail
PACKAGES=(
  cmake ninja-build g++ pkg-config clang-format-14
  sqlite3 libsdl2-dev libsdl2-ttf-dev libepoxy-dev libstb-dev libglm-dev libbullet-dev
  libcurl4-openssl-dev libcpp-httplib-dev libsqlite3-dev nlohmann-json3-dev libssl-dev
  libpcre2-dev libfmt-dev libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core
  fonts-droid-fallback fonts-tlwg-loma-ttf
  libx11-dev libegl-dev libegl-mesa0 libgl1-mesa-dri xvfb xauth
  sox
)
# The fuzz targets build with clang and its libFuzzer runtime.
[ "${1:-}" = fuzz ] && PACKAGES+=(clang libclang-rt-14-dev)
# The thread-sanitizer tests build with g++ and its ThreadSanitizer runtime.
[ "${1:-}" = tsan ] && PACKAGES+=(libtsan2)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
line="apt-get install -y --no-install-recommends ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages. Run as root:" >&2
  echo "  apt-get update && $line" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
$line
