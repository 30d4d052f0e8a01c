#!/usr/bin/env bash
# Builds the browser build's libraries with emscripten from Debian's own source packages,
# the same versions the desktop build links, and prints the install prefix.
#
#   tools/web/build-deps.sh BUILD_DIR
#
# Sources come through a private apt configuration under BUILD_DIR/deps/apt (its own
# sources list of deb-src entries and its own state), so the machine's apt set-up is left
# as it is. The result is cached outside the clone, keyed by the versions, and reused:
#   ${TANK_WEB_CACHE:-$HOME/.cache/tankgame-web}/<key>
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=env.sh
source "$here/env.sh"
build=$(mkdir -p "$1" && cd "$1" && pwd)
deps="$build/deps"
cache_root=${TANK_WEB_CACHE:-$HOME/.cache/tankgame-web}
jobs=${JOBS:-4}

log() { echo "web deps: $*" >&2; }

# The source package and version behind each -dev package of the desktop build.
dev_packages=(zlib1g-dev libpng-dev libjpeg62-turbo-dev libpugixml-dev libsdl2-dev libsdl2-mixer-dev
              nlohmann-json3-dev)
# Header-only and architecture-independent: the installed package's own files are used.
header_packages=(libfast-float-dev)
declare -A src_version
sources=()
for dev in "${dev_packages[@]}"; do
    line=$(dpkg-query -W -f='${source:Package} ${source:Version}' "$dev" 2>/dev/null) || {
        log "$dev is not installed (run make deps first)"
        exit 1
    }
    read -r name version <<<"$line"
    src_version[$name]=$version
    sources+=("$name")
done

# Keyed by what the desktop build links, so a cached build needs no network at all.
em_version=$(emcc -dumpversion)
recipe=$(sha256sum "$0" | cut -c1-12)
versions="emscripten=$em_version recipe=$recipe"
for name in "${sources[@]}"; do
    versions+=" $name=${src_version[$name]}"
done
for pkg in "${header_packages[@]}"; do
    version=$(dpkg-query -W -f='${Version}' "$pkg" 2>/dev/null) || {
        log "$pkg is not installed (run make deps first)"
        exit 1
    }
    versions+=" $pkg=$version"
done
key="em$em_version-$(echo "$versions" | sha256sum | cut -c1-16)"
prefix="$cache_root/$key"
if [[ -f "$prefix/versions.txt" ]]; then
    echo "$prefix"
    exit 0
fi

# --- Private apt: deb-src twins of the machine's own Debian entries. -------------------
apt_dir="$deps/apt"
mkdir -p "$apt_dir"/{state/lists/partial,cache/archives/partial,etc/sources.list.d,etc/preferences.d}
: >"$apt_dir/etc/sources.list"
while read -r uri suite component; do
    echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $uri $suite $component" \
        >>"$apt_dir/etc/sources.list"
# The main archive first: a version found there too is fetched from there.
done < <(apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' 'Origin: Debian' | sort -u |
    awk '/-security/ { late = late $0 "\n"; next } { print } END { printf "%s", late }')
if [[ ! -s "$apt_dir/etc/sources.list" ]]; then
    log "the machine's apt set-up names no Debian archive to take sources from"
    exit 1
fi
: >"$apt_dir/state/status"
cat >"$apt_dir/apt.conf" <<EOF
Dir::Etc::SourceList "$apt_dir/etc/sources.list";
Dir::Etc::SourceParts "$apt_dir/etc/sources.list.d";
Dir::Etc::Preferences "$apt_dir/etc/preferences";
Dir::Etc::PreferencesParts "$apt_dir/etc/preferences.d";
Dir::State "$apt_dir/state";
Dir::State::Lists "$apt_dir/state/lists";
Dir::State::status "$apt_dir/state/status";
Dir::Cache "$apt_dir/cache";
Debug::NoLocking "true";
APT::Sandbox::User "root";
EOF
apt_private() { APT_CONFIG="$apt_dir/apt.conf" apt-get -q "$@"; }
apt_private update >"$apt_dir/update.log" 2>&1 || {
    cat "$apt_dir/update.log" >&2
    exit 1
}

# Candidate source versions, best first: the installed one, then the others of the same
# upstream release, newest first (the archive moves on with security fixes, and a mirror
# may list a version whose files it does not serve).
candidates() {
    local name=$1 wanted=$2 upstream
    upstream=${wanted#*:}
    upstream=${upstream%-*}
    APT_CONFIG="$apt_dir/apt.conf" apt-cache showsrc "$name" 2>/dev/null |
        awk -v p="$name" '/^Package: / { ok = ($2 == p) } ok && /^Version: / { print $2 }' | sort -u |
        while read -r v; do
            local u=${v#*:}
            u=${u%-*}
            [[ "$u" == "$upstream" ]] || continue
            if [[ "$v" == "$wanted" ]]; then echo "0 $v"; else echo "1 $v"; fi
        done | sort -k1,1n -k2,2Vr | cut -d' ' -f2
}

src_dir="$deps/src"
mkdir -p "$src_dir"
declare -A built_version
# Fetches and unpacks one source package; sets its tree in src_tree[name].
declare -A src_tree
fetch() {
    local name=$1 v dir
    for v in $(candidates "$name" "${src_version[$name]}"); do
        dir="$src_dir/$name-${v#*:}"
        if [[ ! -d "$dir" ]]; then
            rm -rf "$src_dir/fetch" && mkdir -p "$src_dir/fetch"
            if ! (cd "$src_dir/fetch" && apt_private source --download-only "$name=$v" >"$src_dir/$name.log" 2>&1) &&
               grep '^E: Failed to fetch [a-z]*://' "$src_dir/$name.log" | grep -qv '\.asc '; then
                log "$name $v: not served here, trying the next version"
                continue
            fi
            # apt checked every file it fetched against the signed index; only a detached
            # upstream signature may be missing, which unpacking does not need.
            (cd "$src_dir/fetch" && dpkg-source --no-check -x ./*.dsc >>"$src_dir/$name.log" 2>&1) || {
                log "$name $v: cannot unpack (see $src_dir/$name.log)"
                continue
            }
            local tree
            tree=$(find "$src_dir/fetch" -mindepth 1 -maxdepth 1 -type d | head -1)
            [[ -n "$tree" ]] || continue
            mv "$tree" "$dir"
        fi
        [[ "$v" == "${src_version[$name]}" ]] || log "$name ${src_version[$name]} is no longer served; using $v"
        built_version[$name]=$v
        src_tree[$name]=$dir
        return 0
    done
    log "no source of $name like ${src_version[$name]} could be fetched (see $src_dir/$name.log)"
    exit 1
}

for name in "${sources[@]}"; do
    fetch "$name"
done
log "building into $prefix"
log "$versions"

# Build trees and the staging prefix stay between attempts: configuring with emscripten is
# slow, and a second run over a configured tree takes seconds.
stage="$cache_root/.stage"
mkdir -p "$stage"
work="$deps/work"
mkdir -p "$work"

# Not through emcmake: it runs configure checks under node with a flag today's node refuses.
# This emscripten's loader also takes node's built-in fetch for a browser's and cannot load
# its own .wasm file unless that fetch is turned off.
toolchain="$(em-config EMSCRIPTEN_ROOT)/cmake/Modules/Platform/Emscripten.cmake"
emulator="$(command -v node);--no-experimental-fetch"

# One CMake project, configured with emscripten's toolchain and installed into the stage.
cmake_build() {
    local name=$1 dir=$2
    shift 2
    log "$name"
    cmake -S "$dir" -B "$work/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_CROSSCOMPILING_EMULATOR="$emulator" \
        -DCMAKE_INSTALL_PREFIX="$stage" -DCMAKE_PREFIX_PATH="$stage" -DCMAKE_FIND_ROOT_PATH="$stage" \
        -DBUILD_SHARED_LIBS=OFF "$@" >"$work/$name.configure.log" 2>&1 || {
        tail -40 "$work/$name.configure.log" >&2
        exit 1
    }
    cmake --build "$work/$name" -j "$jobs" >"$work/$name.build.log" 2>&1 || {
        tail -40 "$work/$name.build.log" >&2
        exit 1
    }
    cmake --install "$work/$name" >"$work/$name.install.log" 2>&1 || {
        tail -40 "$work/$name.install.log" >&2
        exit 1
    }
}

zlib_dir=${src_tree[zlib]}
png_dir=${src_tree[libpng1.6]}
jpeg_dir=${src_tree[libjpeg-turbo]}
pugixml_dir=${src_tree[pugixml]}
sdl_dir=${src_tree[libsdl2]}
mixer_dir=${src_tree[libsdl2-mixer]}
json_dir=${src_tree[nlohmann-json3]}

build_zlib() {
    log zlib
    (cd "$zlib_dir" && emconfigure ./configure --static --prefix="$stage" >"$work/zlib.configure.log" 2>&1 &&
        emmake make -j "$jobs" libz.a >"$work/zlib.build.log" 2>&1 &&
        emmake make install >"$work/zlib.install.log" 2>&1) || {
        tail -40 "$work"/zlib.*.log >&2
        exit 1
    }
}
build_png() {
    cmake_build libpng "$png_dir" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
        -DPNG_EXECUTABLES=OFF -DSKIP_INSTALL_PROGRAMS=ON -DZLIB_ROOT="$stage"
}
build_jpeg() {
    cmake_build libjpeg-turbo "$jpeg_dir" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON \
        -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF
}
build_sdl() {
    cmake_build sdl2 "$sdl_dir" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
        -DSDL_TESTS=OFF -DSDL_THREADS=OFF
}
# MP3 through the decoder bundled in SDL2_mixer's own source, which Debian's repacking
# keeps (it drops only the external/ folder), so no decoder library is needed.
build_mixer() {
    cmake_build sdl2-mixer "$mixer_dir" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
        -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF \
        -DSDL2MIXER_WAVE=ON -DSDL2MIXER_OGG=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
        -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_CMD=OFF
    # Its CMake build installs no pkg-config file, which the backend's build looks for.
    local mixer_upstream=${built_version[libsdl2-mixer]#*:}
    cat >"$stage/lib/pkgconfig/SDL2_mixer.pc" <<PC
prefix=\${pcfiledir}/../..
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: SDL2_mixer
Description: mixer library for SDL2, built for the browser
Version: ${mixer_upstream%%+*}
Requires: sdl2
Libs: -L\${libdir} -lSDL2_mixer
Cflags: -I\${includedir}/SDL2
PC
}
build_pugixml() { cmake_build pugixml "$pugixml_dir" -DPUGIXML_BUILD_TESTS=OFF; }
build_json() { cmake_build nlohmann-json "$json_dir" -DJSON_BuildTests=OFF; }

# Three chains side by side, each library after the ones it links: most of the time goes
# to configure runs, which use one core each.
chains=()
(build_zlib && build_png) &
chains+=($!)
(build_sdl && build_mixer) &
chains+=($!)
(build_jpeg && build_pugixml && build_json) &
chains+=($!)
failed=0
for pid in "${chains[@]}"; do
    wait "$pid" || failed=1
done
if ((failed)); then
    log "a library did not build (its log's end is above)"
    exit 1
fi
for pkg in "${header_packages[@]}"; do
    log "$pkg"
    dpkg-query -L "$pkg" | grep -E '^/usr/(include|lib/cmake)/.' | while read -r f; do
        [[ -f "$f" ]] || continue
        mkdir -p "$stage/$(dirname "${f#/usr/}")"
        cp "$f" "$stage/${f#/usr/}"
    done
done

# The prefix moves from the stage to the cache: pkg-config files name it relative to themselves.
sed -i 's|^prefix=.*|prefix=${pcfiledir}/../..|' "$stage"/lib/pkgconfig/*.pc "$stage"/share/pkgconfig/*.pc
{
    echo "$versions" | tr ' ' '\n'
    echo "# sources built"
    for name in "${sources[@]}"; do
        echo "$name=${built_version[$name]}"
    done
} >"$stage/versions.txt"
rm -rf "$prefix" "$prefix.new"
cp -a "$stage" "$prefix.new"
mv "$prefix.new" "$prefix"
echo "$prefix"
