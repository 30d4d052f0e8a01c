#!/usr/bin/env bash
# CI: a packager's plain Release build with clang, installed into a throwaway prefix and run
# from there with the build trees moved out of reach; the desktop entry and AppStream data
# validated; the .deb made from the development build and its control file and contents checked.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
RELEASE=${RELEASE:-build-clang}
JOBS=${JOBS:-$(nproc)}
work=$(mktemp -d)
away=()
restore() {
  for tree in "${away[@]}"; do mv "$work/away/$tree" "$tree"; done
  rm -rf "$work"
}
trap restore EXIT
fail() { # What apt would unpack runs too, from wherever it lands.
dpkg-deb -x "$deb" "$work/deb"
"$work/deb/usr/bin/tankgame" --headless --frames 60 --data-dir "$work/deb-data" --report "$work/deb-report.json"
grep -q '"missingResources": \[\]' "$work/deb-report.json" || fail "the packaged game missed files"
echo "check-install: $*" >&2; exit 1; }

CC=clang CXX=clang++ cmake -S . -B "$RELEASE" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTANK_WERROR=ON > /dev/null
cmake --build "$RELEASE" -j "$JOBS" --target tankgame assets manpage
cmake --install "$RELEASE" --prefix "$work/prefix" > /dev/null

# The installed program must not lean on a build tree: both go where it cannot look.
mkdir "$work/away"
for tree in "$RELEASE" "$BUILD"; do
  if [ -d "$tree" ]; then mv "$tree" "$work/away/$tree"; away+=("$tree"); fi
done
(cd / && HOME="$work/home" XDG_DATA_HOME= "$work/prefix/bin/tankgame" --headless --battle 1 1 --autoplay \
   --frames 600 --seed 3 --report "$work/report.json")
version=$("$work/prefix/bin/tankgame" --version | cut -d' ' -f2)
for tree in "${away[@]}"; do mv "$work/away/$tree" "$tree"; done
away=()
grep -q '"missingResources": \[\]' "$work/report.json" || fail "the installed game missed files: $(cat "$work/report.json")"
grep -q "\"version\": \"$version\"" "$work/report.json" || fail "the report does not carry version $version"
[ -s "$work/home/.local/share/tankgame/configure.dat" ] || fail "the installed game saved nothing"

desktop-file-validate "$work"/prefix/share/applications/*.desktop
appstreamcli validate --no-net "$work"/prefix/share/metainfo/*.metainfo.xml
grep -q "<release version=\"$version\"" "$work"/prefix/share/metainfo/*.metainfo.xml || fail "AppStream lacks $version"
[ -s "$work/prefix/share/man/man6/tankgame.6" ] || fail "no manual page"

make package BUILD="$BUILD" > /dev/null
deb=$(ls "$BUILD"/tankgame_"$version"_*.deb)
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the .deb is not version $version"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libpng16-16 libpugixml1v5; do
  [[ $depends == *"$lib"* ]] || fail "the .deb does not depend on $lib: $depends"
done
cmake --install "$BUILD" --prefix "$work/tree" > /dev/null
diff <(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./usr/||' | sort) \
     <(cd "$work/tree" && find . ! -type d | sed 's|^\./||' | sort) || fail "the .deb's files differ from the install tree"
# What apt would unpack runs too, from wherever it lands.
dpkg-deb -x "$deb" "$work/deb"
"$work/deb/usr/bin/tankgame" --headless --frames 60 --data-dir "$work/deb-data" --report "$work/deb-report.json"
grep -q '"missingResources": \[\]' "$work/deb-report.json" || fail "the packaged game missed files"
echo "check-install: clang Release build, installed run, desktop files and $deb all good"
