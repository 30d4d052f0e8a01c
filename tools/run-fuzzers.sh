#!/usr/bin/env bash
# Runs every fuzz target for a while, seeded from the generated assets and the committed
# regressions, and sums up executions and findings per target.
# usage: tools/run-fuzzers.sh BUILD_DIR SECONDS [TARGET...]
set -uo pipefail
build=${1:?build folder}
seconds=${2:?seconds per target}
shift 2
root=$(cd "$(dirname "$0")/.." && pwd)
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(plist layout skeleton tmx fnt png jpeg record replay commandline controls settings manifest)

# Which generated files seed which target.
seed_pattern() {
    case $1 in
        plist) echo '*.plist' ;;
        layout) echo '*.csb' ;;
        skeleton) echo '*.ExportJson' ;;
        tmx) echo '*.tmx' ;;
        fnt) echo '*.fnt' ;;
        png) echo '*.png' ;;
        jpeg) echo '*.jpg' ;;
        replay) echo '*.json' ;;
        manifest) echo 'manifest.txt' ;;
        *) echo '' ;;
    esac
}

seed() {
    local target=$1 corpus=$2
    local pattern
    pattern=$(seed_pattern "$target")
    mkdir -p "$corpus"
    if [ -n "$pattern" ]; then
        find "$build/assets" "$root/tests/app/ReplayData" -name "$pattern" -size -256k 2>/dev/null |
            head -n 200 | while read -r f; do cp -n "$f" "$corpus/" 2>/dev/null; done
    fi
    case $target in
        record)
            local d
            d=$(mktemp -d)
            "$build/app/tankgame" --headless --frames 1 --data-dir "$d" >/dev/null 2>&1
            [ -f "$d/configure.dat" ] && cp "$d/configure.dat" "$corpus/default.dat"
            rm -rf "$d"
            ;;
        controls)
            printf '# keys\nleft = Left, A\npad.left = dpleft\nconfirm = Space, Return, Keypad Enter\nfullscreen = F11, Alt+Return\nnothing = Q\n' >"$corpus/small.txt"
            ;;
        settings)
            printf '# mine\nmusic-volume = 40\nwindow = fullscreen\nshake = reduced\nhud-size = 125\nwobble = 1\n' >"$corpus/small.txt"
            ;;
        commandline)
            printf -- '--headless\0--frames\0005\0--battle\0001\0002\0--lang\0zh' >"$corpus/battle"
            printf -- '--window\00001024x600\0--seed\00018446744073709551615' >"$corpus/window"
            ;;
    esac
    if [ -d "$root/tests/fuzz/regressions/$target" ]; then
        cp -n "$root/tests/fuzz/regressions/$target/"* "$corpus/" 2>/dev/null
    fi
}

status=0
summary=""
for t in "${targets[@]}"; do
    exe="$build/tests/fuzz/fuzz_$t"
    if [ ! -x "$exe" ]; then
        echo "no fuzz target $exe" >&2
        status=1
        continue
    fi
    corpus="$build/fuzz-corpus/$t"
    artifacts="$build/fuzz-artifacts/$t"
    mkdir -p "$artifacts"
    seed "$t" "$corpus"
    log="$build/fuzz-$t.log"
    echo "fuzzing $t for ${seconds}s (log: $log)"
    # The game's own warnings go to the log; libFuzzer and the sanitizers report there too.
    "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
        -artifact_prefix="$artifacts/" -print_final_stats=1 "$corpus" >"$log" 2>&1
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -n 1)
    findings=$(find "$artifacts" -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | wc -l)
    summary+=$(printf '%-12s %12s runs  %3d findings' "$t" "${runs:-?}" "$findings")$'\n'
    [ "$findings" -gt 0 ] && status=1
done
printf '\n%s' "$summary"
if [ $status -ne 0 ]; then
    echo "findings are under $build/fuzz-artifacts/: fix each at its cause, then commit the input under tests/fuzz/regressions/<target>/"
fi
exit $status
