# ensure_packages PKG...: installs the Debian packages that are missing, and
# nothing when all are there. Packages of the i386 architecture (name:i386)
# add that architecture first.
ensure_packages() {
  local missing=() pkg
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' ||
      missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "installing: ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then
    echo "missing Debian packages: ${missing[*]} (run as root to install them)" >&2
    return 1
  fi
  if printf '%s\n' "${missing[@]}" | grep -q ':i386$' &&
     ! dpkg --print-foreign-architectures | grep -qx i386; then
    dpkg --add-architecture i386
  fi
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
}

# ensure_locale NAME: makes the locale NAME (as de_DE.UTF-8) when the system
# has not got it, from the definitions of Debian's locales package.
ensure_locale() {
  local name=$1 language=${1%%.*} codeset=${1#*.}
  local listed
  listed="$language.$(printf '%s' "$codeset" | tr 'A-Z' 'a-z' | tr -d -)"
  locale -a 2>/dev/null | grep -qx "$listed" && return 0
  echo "generating the locale $name"
  if [ "$(id -u)" -ne 0 ]; then
    echo "missing locale: $name (run as root to generate it)" >&2
    return 1
  fi
  localedef -i "$language" -f "$codeset" "$name"
}
