#!/usr/bin/env bash
# make web-test: builds the page, serves it on 127.0.0.1 and plays it in Debian's headless
# Chromium (tools/web/test.mjs). Skipped, saying so, only when emscripten cannot be installed.
#   tools/web/test.sh NATIVE_BUILD_DIR WEB_BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
native=${1:-build}
web=${2:-build-web}
cache_root=${TANK_WEB_CACHE:-$HOME/.cache/tankgame-web}
puppeteer_version=24.43.1

if ! "$root/tools/install-deps.sh" "$root/tools/packages-web.txt" || ! command -v emcc >/dev/null; then
    echo "web-test: skipped: emscripten could not be installed on this machine"
    exit 0
fi
"$here/build.sh" "$native" "$web"

# The DevTools client, installed once outside the clone; it drives Debian's Chromium and
# downloads no browser of its own.
driver="$cache_root/puppeteer-core-$puppeteer_version"
if [[ ! -d "$driver/node_modules/puppeteer-core" ]]; then
    command -v npm >/dev/null || "$root/tools/install-deps.sh" <(echo npm)
    mkdir -p "$driver"
    PUPPETEER_SKIP_DOWNLOAD=1 npm install --prefix "$driver" --no-audit --no-fund --silent \
        "puppeteer-core@$puppeteer_version" >/dev/null
fi

out="$web/web-test"
mkdir -p "$out"
# The desktop's own headless run of the same battle: the page's report must match it.
data=$(mktemp -d)
server_pid=
cleanup() {
    rm -rf "$data"
    if [[ -n "$server_pid" ]]; then
        kill "$server_pid" 2>/dev/null || true
    fi
}
trap cleanup EXIT
"$native/app/tankgame" --headless --lang en --battle 1 1 --seed 7 --autoplay --data-dir "$data" \
    --report "$out/desktop-report.json"
# And what it saved, as the next start reads it back.
"$native/app/tankgame" --headless --lang en --frames 30 --data-dir "$data" --report "$out/desktop-reload-report.json"

coproc SERVER { exec python3 "$here/serve.py" "$web" 0; }
server_pid=$SERVER_PID
read -r port <&"${SERVER[0]}"
# The script sits beside the driver's modules, where node looks for them.
cp "$here/test.mjs" "$here/test-webapp.mjs" "$out/"
ln -sfn "$driver/node_modules" "$out/node_modules"
# The offline case serves a copy of the page itself and stamps it again as a new version.
TANK_WEB_TOOLS="$here" TANK_ROOT="$root" TANK_ICONS="$(cd "$native" && pwd)/icons" \
    node "$out/test.mjs" "http://127.0.0.1:$port" "$out/desktop-report.json" "$out"
