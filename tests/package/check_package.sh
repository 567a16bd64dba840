#!/usr/bin/env bash
# Takes the packages as their users do and proves each works: the installed
# prefix through pkg-config, find_package and plain -I/-L; the Debian
# packages unpacked into a scratch root; a static build; the sources as a
# subproject; the Windows .zip with its import library and one made from
# its .def. Each way builds examples/host.c and runs it.
# usage: check_package.sh SOURCE_DIR RELEASE_BUILD_DIR WIN32_BUILD_DIR
# (both builds with their packages made; Wine runs in the WINEPREFIX given)
set -euo pipefail
src=$(realpath "$1") release=$(realpath "$2") win32=$(realpath "$3")
work=$(mktemp -d "${TMPDIR:-/tmp}/kavrel-package.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
consumer=$src/tests/package/consumer
version=$(sed -n 's/^#define KAVREL_VERSION_STRING "\(.*\)"$/\1/p' "$src/include/kavrel.h")
major=${version%%.*}
[ -n "$version" ] || fail "no version in kavrel.h"

# Runs a host program that should use the library at where, and prints how.
run_host() {
  local how=$1 host=$2 where=$3
  "$host" >"$work/out" || fail "$how: the host failed: $(cat "$work/out")"
  if [ -n "$where" ]; then
    ldd "$host" | grep -q "libkavrel.so.$major => $where/" ||
      fail "$how: the host does not load $where/libkavrel.so.$major: $(ldd "$host")"
  else
    ldd "$host" | grep -q libkavrel && fail "$how: a static host loads libkavrel"
  fi
  echo "ok   $how: $(cat "$work/out")"
}

# A consumer project built against kavrel; extra arguments configure it.
build_consumer() {
  local dir=$1
  shift
  cmake -S "$consumer" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_EXPORT_COMPILE_COMMANDS=ON "$@" >"$dir.log" 2>&1 &&
    cmake --build "$dir" >>"$dir.log" 2>&1 || { cat "$dir.log" >&2; fail "consumer $dir"; }
}

# The installed shared library: its name and links, its exports in their
# version node, and nothing it needs beyond the C and C++ runtimes and expat.
check_shared_library() {
  local dir=$1 name
  [ "$(readlink "$dir/libkavrel.so")" = "libkavrel.so.$major" ] || fail "$dir/libkavrel.so link"
  [ "$(readlink "$dir/libkavrel.so.$major")" = "libkavrel.so.$version" ] ||
    fail "$dir/libkavrel.so.$major link"
  objdump -p "$dir/libkavrel.so.$version" >"$work/dump"
  grep -q "SONAME *libkavrel.so.$major\$" "$work/dump" || fail "SONAME is not libkavrel.so.$major"
  for name in $(awk '$1 == "NEEDED" {print $2}' "$work/dump"); do
    case "$name" in
      libc.so.* | libm.so.* | libstdc++.so.* | libgcc_s.so.* | libexpat.so.*) ;;
      *) fail "libkavrel.so needs $name" ;;
    esac
  done
  ldd "$dir/libkavrel.so.$version" | grep -q 'not found' && fail "ldd: $(ldd "$dir/libkavrel.so")"
  sh "$src/tests/binary/check_exports.sh" so "$dir/libkavrel.so.$version" \
    "$src/lib/interface/kavrel.def" "$src/include/kavrel.h" >/dev/null
}

echo "-- installed into a prefix"
prefix=$work/prefix
cmake --install "$release" --prefix "$prefix" >/dev/null
libdir=$(dirname "$(find "$prefix" -name "libkavrel.so.$major")")
example=$prefix/share/doc/kavrel/examples/host.c
[ -f "$example" ] || fail "no example in the prefix"
[ -f "$prefix/share/doc/kavrel/LICENSE" ] || fail "no licence in the prefix"
check_shared_library "$libdir"
export PKG_CONFIG_PATH=$libdir/pkgconfig
[ "$(pkg-config --modversion kavrel)" = "$version" ] || fail "kavrel.pc's version"
cc -std=c99 -o "$work/host_pc" "$example" $(pkg-config --cflags --libs kavrel) -Wl,-rpath,"$libdir"
run_host pkg-config "$work/host_pc" "$libdir"
build_consumer "$work/find" -DCMAKE_PREFIX_PATH="$prefix" -DHOST_SOURCE="$example"
run_host find_package "$work/find/host" "$libdir"
cc -std=c99 -o "$work/host_plain" "$example" -I"$prefix/include" -L"$libdir" -lkavrel \
  -Wl,-rpath,"$libdir"
run_host "plain -I/-L" "$work/host_plain" "$libdir"

echo "-- the Debian packages, unpacked into a scratch root"
root=$work/root
shopt -s nullglob
debs=("$release"/packages/*.deb)
[ ${#debs[@]} -eq 2 ] || fail "expected the runtime and development packages: ${debs[*]}"
for deb in "${debs[@]}"; do dpkg -x "$deb" "$root"; done
runtime=$(printf '%s\n' "${debs[@]}" | grep "/libkavrel${major}_")
dpkg-deb -f "$runtime" Depends | grep -q 'libstdc++6' || fail "$runtime: no dependencies found"
dpkg-deb -f "$release"/packages/libkavrel-dev_*.deb Depends |
  grep -qx "libkavrel$major (= $version)" || fail "libkavrel-dev does not depend on its library"
check_shared_library "$root/usr/lib"
PKG_CONFIG_PATH=$root/usr/lib/pkgconfig
cc -std=c99 -o "$work/host_deb" "$root/usr/share/doc/kavrel/examples/host.c" \
  $(pkg-config --cflags --libs kavrel) -Wl,-rpath,"$root/usr/lib"
run_host ".deb, pkg-config" "$work/host_deb" "$root/usr/lib"
tar -xzf "$release"/packages/kavrel-"$version"-*.tar.gz -C "$work"
cmp "$work"/kavrel-"$version"-*/lib/libkavrel.so.$version "$root/usr/lib/libkavrel.so.$version" ||
  fail "the .tar.gz and the .deb hold different libraries"

echo "-- static library"
cmake -S "$src" -B "$work/static" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
  -DKAV_TESTS=OFF -DKAV_SAMPLE=OFF >"$work/static.log" 2>&1 &&
  cmake --build "$work/static" >>"$work/static.log" 2>&1 &&
  cmake --install "$work/static" --prefix "$work/static-prefix" >>"$work/static.log" 2>&1 ||
  { cat "$work/static.log" >&2; fail "static build"; }
[ -f "$work/static-prefix/lib/libkavrel.a" ] || fail "no libkavrel.a installed"
build_consumer "$work/find-static" -DCMAKE_PREFIX_PATH="$work/static-prefix" \
  -DHOST_SOURCE="$example"
run_host "find_package, static" "$work/find-static/host" ""
PKG_CONFIG_PATH=$work/static-prefix/lib/pkgconfig
cc -std=c99 -o "$work/host_static_pc" "$example" $(pkg-config --static --cflags --libs kavrel)
run_host "pkg-config --static" "$work/host_static_pc" ""

echo "-- the sources as a subproject"
# Only the library is built, without -Werror, and it offers kavrel::kavrel.
check_subproject() {
  local dir=$1
  grep -q -- '-Werror' "$dir/compile_commands.json" && fail "$dir: a subproject builds with -Werror"
  cmake --build "$dir" --target help | grep -E '^(docs|sample|[a-z_]+_tests):' &&
    fail "$dir: a subproject has targets beyond the library"
  grep -o '"file": "[^"]*"' "$dir/compile_commands.json" | grep -v "\"$src/\(lib\|platform\)/" |
    grep -v "\"$example\"" && fail "$dir: a subproject builds more than the library"
  true
}
build_consumer "$work/subdirectory" -DKAVREL_FROM=subdirectory -DKAVREL_SOURCE_DIR="$src" \
  -DHOST_SOURCE="$example"
check_subproject "$work/subdirectory"
run_host add_subdirectory "$work/subdirectory/host" "$work/subdirectory"
build_consumer "$work/fetch" -DKAVREL_FROM=fetch -DKAVREL_SOURCE_DIR="$src" \
  -DHOST_SOURCE="$example" -DBUILD_SHARED_LIBS=OFF
check_subproject "$work/fetch"
run_host "FetchContent, static" "$work/fetch/host" ""

echo "-- the Windows .zip"
zips=("$win32"/packages/kavrel-"$version"-win32.zip)
[ ${#zips[@]} -eq 1 ] || fail "no kavrel-$version-win32.zip in $win32/packages"
unzip -q "${zips[0]}" -d "$work"
zip=$work/kavrel-$version-win32
for file in bin/kavrel.dll bin/kavrel.dll.debug bin/sample.exe bin/sample.exe.debug \
  lib/libkavrel.dll.a lib/kavrel.def include/kavrel.h share/doc/kavrel/LICENSE; do
  [ -f "$zip/$file" ] || fail "the .zip has no $file"
done
for binary in kavrel.dll sample.exe; do
  i686-w64-mingw32-objdump -h "$zip/bin/$binary" >"$work/sections"
  grep -q ' \.debug_' "$work/sections" && fail "$binary carries debug information"
  grep -q ' \.gnu_debuglink' "$work/sections" || fail "$binary has no link to its .debug file"
  i686-w64-mingw32-objdump -h "$zip/bin/$binary.debug" | grep -q ' \.debug_info' ||
    fail "$binary.debug holds no debug information"
done
sh "$src/tests/binary/check_exports.sh" dll "$zip/bin/kavrel.dll" "$zip/lib/kavrel.def" \
  "$zip/include/kavrel.h" >/dev/null
# Another toolchain's way: an import library made from the .def (with -k,
# since the DLL exports the names without their decoration).
i686-w64-mingw32-dlltool -k -d "$zip/lib/kavrel.def" -D kavrel.dll -l "$work/kavrel_def.a"
for import in "$zip/lib/libkavrel.dll.a" "$work/kavrel_def.a"; do
  i686-w64-mingw32-gcc -std=c99 -o "$zip/bin/host.exe" "$example" -I"$zip/include" "$import"
  wine "$zip/bin/host.exe" >"$work/out" 2>&1 || fail "host.exe with $import: $(cat "$work/out")"
  echo "ok   host.exe with $(basename "$import"): $(tr -d '\r' <"$work/out")"
done
