#!/usr/bin/env bash
# Makes the Wine prefix that each test session on a virtual display copies
# (see wine_display.sh), afresh.
#   wine_prefix.sh FOLDER
set -euo pipefail
wd_name=wine_prefix
. "$(dirname "$0")/wine_display.sh"
wd_on_display "$0" "$@"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
rm -rf "$1" "$1".*
mkdir -p "$1"
wd_make_prefix "$1"
[ -f "$1/system.reg" ] || { echo "wine_prefix: wineboot made no registry in $1" >&2; exit 1; }
