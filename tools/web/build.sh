#!/usr/bin/env bash
# make web: the browser build in BUILD_DIR (build-web), after the native build made the assets.
#   tools/web/build.sh NATIVE_BUILD_DIR WEB_BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
# shellcheck source=env.sh
source "$here/env.sh"
native=${1:-build}
web=${2:-build-web}
jobs=${JOBS:-4}

"$root/tools/install-deps.sh" "$root/tools/packages-web.txt"
command -v emcc >/dev/null || { echo "web: emscripten is not installed" >&2; exit 1; }

# The asset tree (and the desktop program the web test compares with) come from the native build.
cmake --build "$native" -j "$jobs" --target assets tankgame

prefix=$("$here/build-deps.sh" "$web")
toolchain="$(em-config EMSCRIPTEN_ROOT)/cmake/Modules/Platform/Emscripten.cmake"
# Only the libraries built for the browser: none of the machine's own.
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig:$prefix/share/pkgconfig"
unset PKG_CONFIG_PATH
# Found library paths are cached: a new set of libraries needs a fresh configuration.
if [[ "$(cat "$web/deps-prefix.txt" 2>/dev/null)" != "$prefix" ]]; then
    rm -f "$web/CMakeCache.txt"
    echo "$prefix" >"$web/deps-prefix.txt"
fi
# Headers precompiled as in a development build: the package build is the one that compiles
# every file on its own.
cmake -S "$root" -B "$web" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTANK_PRECOMPILED_HEADERS=ON \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node);--no-experimental-fetch" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DTANK_WEB_ASSETS="$(cd "$native" && pwd)/assets" >/dev/null
cmake --build "$web" -j "$jobs"
echo "web: the page is $web/index.html (serve the folder, e.g. tools/web/serve.py $web)"
