#!/usr/bin/env bash
# Compiles the Java test host and runs the game inside a JVM with each host variant.
# Arguments: javac, java, the folder of libtankgame.so, a work folder, the asset tree.
set -euo pipefail
javac=$1 java=$2 lib=$3 out=$4 assets=$5
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$out" && mkdir -p "$out/base"
"$javac" -encoding UTF-8 -d "$out/base" $(find "$here/src" -name '*.java')
for variant in missing throwing; do
  mkdir -p "$out/$variant"
  "$javac" -encoding UTF-8 -cp "$out/base" -d "$out/$variant" $(find "$here/variants/$variant" -name '*.java')
done
status=0
for host in standard missing throwing; do
  cp="$out/base"
  [[ $host != standard ]] && cp="$out/$host:$out/base"
  # -Xcheck:jni reports calls made with an exception pending and other misuse.
  if ! "$java" -Xcheck:jni -Djava.library.path="$lib" -cp "$cp" HostTest "$host" "$assets" >"$out/$host.log" 2>&1; then
    status=1
  fi
  grep -v '^tankgame: \|^share: ' "$out/$host.log" | grep -v '^\s*$' || true
  if grep -q 'WARNING in native method\|FATAL ERROR in native method' "$out/$host.log"; then
    echo "FAIL $host host: the JVM reported JNI misuse (see $out/$host.log)"
    status=1
  fi
done
[[ $status == 0 ]] && echo "jvm-test: all host cases passed"
exit $status
