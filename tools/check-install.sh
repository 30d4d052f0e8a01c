#!/usr/bin/env bash
# CI: the two .debs (tankgame, tankgame-data) built twice as a packager builds them, from two
# clones in different folders (the second running the first's asset generator), and compared
# byte for byte; lintian on them; both unpacked into a temporary root, the desktop entry,
# AppStream data and manual page validated there, and the game run from there with every
# build tree away: a battle played and saved, no message and no string of the program naming
# a build folder. (The clang compile of the whole tree is the sanitizer build's, in .ci/run.)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
BUILD=${BUILD:-build}
JOBS=${JOBS:-$(nproc)}
# The packages are built from this commit, whatever is committed meanwhile.
commit=$(git rev-parse HEAD)
tools/install-deps.sh play package
version=$(sed -n 's/^project(tankgame VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "check-install: no version in CMakeLists.txt" >&2; exit 1; }
work=$(mktemp -d)
away=()
restore() {
  for tree in "${away[@]}"; do mv "$work/away/$tree" "$tree"; done
  away=()
}
trap 'restore; rm -rf "$work"' EXIT
fail() { echo "check-install: $*" >&2; exit 1; }
# The installed program must not lean on a build tree: they all go where it cannot look.
put_away() {
  mkdir -p "$work/away"
  for tree in "$@"; do
    if [ -d "$tree" ]; then mv "$tree" "$work/away/$tree"; away+=("$tree"); fi
  done
}

# The packages, twice: clones of the last commit in two folders of different depths. The
# second build runs the first one's asset generator, which holds no path of the folder it
# was built in (checked here), so it writes the same bytes wherever it was built; each build
# still compiles its own program and writes its own asset tree into its own folder.
epoch=$(git log -1 --format=%ct "$commit")
one=$work/one/tankgame/build-package
two=$work/two/deeper/tankgame/build-package
assetgen=
for copy in one two/deeper; do
  git clone -q --no-hardlinks --no-checkout "$root" "$work/$copy/tankgame"
  git -C "$work/$copy/tankgame" checkout -q "$commit"
  (cd "$work/$copy/tankgame" && SOURCE_DATE_EPOCH=$epoch TANK_PREBUILT_ASSETGEN=$assetgen \
     tools/build-package.sh build-package "$JOBS" > /dev/null)
  if [ -z "$assetgen" ]; then
    assetgen=$one/tools/assetgen/assetgen
    if strings "$assetgen" | grep -F -- "$work/one"; then fail "the asset generator holds its build path"; fi
  fi
done
debs=("$one"/tankgame_"$version"_*.deb "$one"/tankgame-data_"$version"_all.deb)
for deb in "${debs[@]}"; do
  [ -f "$deb" ] || fail "no $(basename "$deb")"
  cmp "$deb" "$two/$(basename "$deb")" || fail "$(basename "$deb") differs between two builds from two folders"
  [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "$(basename "$deb") is not version $version"
done
game=${debs[0]}
depends=$(dpkg-deb -f "$game" Depends)
for lib in "tankgame-data (= $version)" libsdl2-2.0-0 libsdl2-mixer-2.0-0 libpng16-16 libpugixml1v5; do
  [[ $depends == *"$lib"* ]] || fail "tankgame does not depend on $lib: $depends"
done

# Debian's own checks: no error, no warning; the informational tags are shown.
lintian_out=$(lintian -EvIL +pedantic --tag-display-limit 0 "${debs[@]}" 2>&1 || true)
grep '^I: ' <<< "$lintian_out" || true
if grep -E '^(E|W): ' <<< "$lintian_out"; then fail "lintian found errors or warnings"; fi

# What apt would unpack runs from wherever it lands, with no build tree anywhere to lean on.
for deb in "${debs[@]}"; do dpkg-deb -x "$deb" "$work/root"; done
program=$work/root/usr/games/tankgame
# Hardened as dpkg-buildflags asks (bind now, PIE, relro, stack protector, fortified
# calls), and without the compiler's notes.
readelf -d "$program" | grep -q 'Flags: NOW PIE' || fail "the packaged program is not PIE with bind now"
readelf -l "$program" | grep -q GNU_RELRO || fail "the packaged program has no relro"
symbols=$(readelf -W --dyn-syms "$program")
grep -q '__stack_chk_fail@' <<< "$symbols" || fail "the packaged program has no stack protector"
grep -v '__stack_chk' <<< "$symbols" | grep -q '_chk@' || fail "the packaged program calls no fortified function"
if readelf -S "$program" | grep -q '\.comment'; then fail "the packaged program keeps its .comment section"; fi
builds=("$root" "$work/one/tankgame" "$work/two/deeper/tankgame")
for path in "${builds[@]}" /build-package; do
  if strings "$program" | grep -F -- "$path"; then fail "the packaged program holds the build path $path"; fi
done
desktop-file-validate "$work"/root/usr/share/applications/*.desktop
appstreamcli validate --no-net "$work"/root/usr/share/metainfo/*.metainfo.xml
grep -q "<release version=\"$version\"" "$work"/root/usr/share/metainfo/*.metainfo.xml || fail "AppStream lacks $version"
zcat "$work/root/usr/share/man/man6/tankgame.6.gz" | grep -q '^\.SH CONTROLS' || fail "no manual page with its controls"

mv "$work/one" "$work/away-one"; mv "$work/two" "$work/away-two"
put_away "$BUILD"
run_packaged() { (cd / && HOME="$work/deb-home" XDG_DATA_HOME='' XDG_CONFIG_HOME='' "$program" "$@" 2>&1) || true; }
[ "$("$program" --version | cut -d' ' -f2)" = "$version" ] || fail "the packaged program is not version $version"
said=$(run_packaged --headless --battle 1 1 --autoplay --frames 600 --seed 3 --report "$work/deb-report.json")
grep -q '"missingResources": \[\]' "$work/deb-report.json" || fail "the packaged game missed files: $said"
grep -q "\"version\": \"$version\"" "$work/deb-report.json" || fail "the report does not carry version $version"
[ -s "$work/deb-home/.local/share/tankgame/configure.dat" ] || fail "the packaged game saved nothing"
mv "$work/root/usr/share/tankgame" "$work/root/usr/share/tankgame-moved"
said+=$(run_packaged --headless --frames 5)
[[ $said == *"no asset folder at '$work/root/usr/share/tankgame'"* ]] || fail "no asset folder, not said so: $said"
mv "$work/root/usr/share/tankgame-moved" "$work/root/usr/share/tankgame"
truncate -s 10 "$work/root/usr/share/tankgame/zh/title.txt"
said+=$(run_packaged --headless --frames 5)
[[ $said == *"install the game again"* ]] || fail "a damaged asset, not said so: $said"
restore
mv "$work/away-one" "$work/one"; mv "$work/away-two" "$work/two"
for path in "${builds[@]}" build-package; do
  if [[ $said == *"$path"* ]]; then fail "a message of the packaged game names $path: $said"; fi
done
echo "check-install: $(basename "${debs[0]}") and" \
     "$(basename "${debs[1]}") reproducible, lintian clean, desktop files valid, packaged run all good"
