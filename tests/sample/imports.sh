#!/bin/sh
# Proves from the built program that sample.exe is a 32-bit Windows GUI
# program that imports only Windows' own DLLs.
# usage: imports.sh SAMPLE.EXE
set -eu
objdump=i686-w64-mingw32-objdump
dump=$($objdump -p "$1")
echo "$dump" | grep -q 'Subsystem[[:space:]]*00000002' || { echo "FAIL: not a GUI program" >&2; exit 1; }
imports=$(echo "$dump" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z' | sort -u)
for dll in $imports; do
  case "$dll" in
    kernel32.dll|user32.dll|gdi32.dll|comctl32.dll|comdlg32.dll|msvcrt.dll) ;;
    *) echo "FAIL: imports $dll, which is not a system DLL" >&2; exit 1 ;;
  esac
done
echo "imports:" $imports
