#!/usr/bin/env bash
# Installs the Debian 12 packages that are missing, without apt's recommended packages:
#
#     scripts/setup-debian.sh build   # what building and running the program need
#     scripts/setup-debian.sh [test]  # that, and the test tools; makes the German locale
#                                     # the tests run under
set -euo pipefail

# Building, and running on a desktop: the compiler and Qt; CUPS (opened when printing), ACLs,
# xxHash and GLib; the fonts of the forms and Qt's German texts; CA certificates for the
# web update; xdg-open for the pages it opens; the tools that refresh the desktop's
# databases when a copy that is not installed registers its file types.
build_packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libgl-dev qt6-translations-l10n
  libcups2-dev
  libacl1-dev
  libxxhash-dev
  libglib2.0-dev
  fonts-liberation2 fontconfig
  ca-certificates
  xdg-utils desktop-file-utils shared-mime-info
)

# The tests, benchmarks, sanitizer and fuzz builds, in addition.
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-format
  poppler-utils
  cups cups-client cups-bsd
  locales openssl
  python3 pyflakes3 xvfb xauth openbox xdotool x11-xkb-utils x11-utils imagemagick
  libfile-mimeinfo-perl libglib2.0-bin appstream groff-base
  python3-dbf python3-dbfread dbview
  qt6-gtk-platformtheme x11-session-utils x11-xserver-utils xfonts-base acl
)

set_name=${1:-test}
case "$set_name" in
  build) packages=("${build_packages[@]}") ;;
  test) packages=("${build_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: $0 [build|test]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [ "$set_name" = test ] && ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  "${sudo_cmd[@]}" sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen
  grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
  "${sudo_cmd[@]}" locale-gen >/dev/null
fi
