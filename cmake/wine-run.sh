#!/bin/sh
# Runs a Windows program of the cross build under Wine, without Wine's add-on
# installers (there is no network, and their prompt would hang a test).
: "${WINEPREFIX:=${TMPDIR:-/tmp}/kavrel-wine-$(id -u)}"
export WINEPREFIX
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
exec wine "$@"
