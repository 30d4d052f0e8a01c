#!/bin/sh
# make package: a packager's build of the .debs in BUILD_DIR (build-package), as Debian
# builds: dpkg-buildflags' flags with every hardening feature (fortify, stack protector,
# relro, bind now, PIE), no build-tree fallback, no tests, the program in /usr/games.
# Reproducible: file times come from SOURCE_DATE_EPOCH, the last commit's time when unset,
# and the build folder's path does not reach the program.
#   tools/build-package.sh [BUILD_DIR] [JOBS]
# TANK_PREBUILT_ASSETGEN=PATH runs that asset generator instead of building one.
set -eu
cd "$(dirname "$0")/.."
build=${1:-build-package}
jobs=${2:-4}
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null || date +%s)
fi
export SOURCE_DATE_EPOCH
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
# dpkg-buildflags maps the folder it runs in (this one) to '.', the build folder with it.
CFLAGS="$(dpkg-buildflags --get CFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
LDFLAGS=$(dpkg-buildflags --get LDFLAGS)
export CFLAGS CXXFLAGS LDFLAGS
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DTANK_INSTALL_BINDIR=games -DTANK_DEV_TREE=OFF -DTANK_TESTS=OFF -DTANK_WERROR=OFF \
  ${TANK_PREBUILT_ASSETGEN:+"-DTANK_PREBUILT_ASSETGEN=$TANK_PREBUILT_ASSETGEN"} > /dev/null
cmake --build "$build" -j "$jobs"
(cd "$build" && cpack -G DEB > /dev/null)
ls "$build"/*.deb
