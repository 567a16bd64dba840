#!/bin/sh
# Proves from the built binary that it exports exactly the functions the
# public header declares, under their plain names: for the DLL, that it is a
# 32-bit PE that imports only Windows' own DLLs; for the shared library, that
# every export sits in its one version node.
# usage: check_exports.sh dll|so BINARY DEF_FILE HEADER
set -eu
kind=$1 binary=$2 def=$3 header=$4
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

sed -n 's/^KV_API [^(]* KV_CALL \([A-Za-z_0-9]*\)(.*/\1/p' "$header" | sort >"$tmp/header"
[ -s "$tmp/header" ] || fail "no declarations found in $header"
grep -v '^KVHost_' "$tmp/header" >"$tmp/windows" || true
sed -n '/^EXPORTS/,$p' "$def" | sed '1d' | awk 'NF && $1 !~ /^;/ {sub(/@[0-9]+$/, "", $1); print $1}' | sort >"$tmp/def"
diff -u "$tmp/windows" "$tmp/def" >&2 || fail "the .def file and the header disagree"

if [ "$kind" = dll ]; then
  objdump=i686-w64-mingw32-objdump
  $objdump -f "$binary" | grep -q 'file format pei-i386' || fail "$binary is not a 32-bit PE"
  $objdump -p "$binary" >"$tmp/dump"
  # The name pointer table lists each export by name.
  sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' "$tmp/dump" |
    sed -n 's/^[[:space:]]*\[[[:space:]]*[0-9]*\][[:space:]]*\([^[:space:]]*\)$/\1/p' | sort >"$tmp/exports"
  diff -u "$tmp/def" "$tmp/exports" >&2 || fail "DLL export table differs from the .def file"
  grep -q '@' "$tmp/exports" && fail "decorated export names"
  sed -n 's/^[[:space:]]*DLL Name: //p' "$tmp/dump" | tr 'A-Z' 'a-z' | sort -u >"$tmp/imports"
  for dll in $(cat "$tmp/imports"); do
    case "$dll" in
      kernel32.dll|user32.dll|gdi32.dll|msvcrt.dll) ;;
      *) fail "imports $dll, which is not a system DLL" ;;
    esac
  done
  echo "exports: $(wc -l <"$tmp/exports"), imports: $(tr '\n' ' ' <"$tmp/imports")"
else
  # One version node (an absolute symbol), and every export in it.
  nm -D --defined-only "$binary" >"$tmp/dynamic"
  node=$(awk '$2 == "A" {printf "%s ", $3}' "$tmp/dynamic")
  node=${node% }
  case "$node" in
    "" | *" "*) fail "version nodes: ${node:-none}, not one" ;;
  esac
  awk '$2 != "A" {print $NF}' "$tmp/dynamic" >"$tmp/versioned"
  grep -v "@@$node\$" "$tmp/versioned" >&2 && fail "exports outside the version node $node"
  sed "s/@@$node\$//" "$tmp/versioned" | sort >"$tmp/exports"
  diff -u "$tmp/header" "$tmp/exports" >&2 || fail "shared library exports differ from the header"
  echo "exports: $(wc -l <"$tmp/exports"), version node: $node"
fi
