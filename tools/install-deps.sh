#!/bin/sh
# Installs the Debian packages of the lists given that are not installed yet. A list is a
# purpose (play, test, sanitize, package, jvm, web, fuzz: tools/packages-<purpose>.txt) or a file.
#   tools/install-deps.sh play test
# Plain sh, so that it runs on a bare system. As root it calls apt-get, else sudo when there
# is one; without either it names the packages to ask an administrator for and fails.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
[ $# -gt 0 ] || set -- play
missing=""
for list in "$@"; do
  file=$list
  [ -r "$file" ] || file="$here/packages-$list.txt"
  [ -r "$file" ] || { echo "install-deps: no package list '$list'" >&2; exit 2; }
  for pkg in $(grep -v '^#' "$file"); do
    case " $missing " in *" $pkg "*) continue ;; esac
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing="$missing $pkg"
    fi
  done
done
[ -n "$missing" ] || exit 0
missing=${missing# }
if [ "$(id -u)" -eq 0 ]; then
  sudo=""
elif command -v sudo >/dev/null 2>&1; then
  sudo="sudo"
else
  echo "install-deps: these Debian packages are missing, and installing them needs root:" >&2
  echo "  $missing" >&2
  echo "install-deps: ask an administrator to run: apt-get install --no-install-recommends $missing" >&2
  exit 1
fi
echo "Installing missing packages: $missing"
export DEBIAN_FRONTEND=noninteractive
# shellcheck disable=SC2086 # the lists are words
$sudo apt-get update
# shellcheck disable=SC2086
$sudo apt-get install -y --no-install-recommends $missing
