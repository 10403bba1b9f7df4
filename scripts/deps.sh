#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need; a quick no-op when all are present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-odbc libqt6opengl6-dev libqt6svg6 qt6-translations-l10n
  libsqlcipher-dev sqlcipher libwmf-dev
  mdbtools-dev mdbtools libglib2.0-dev
  libfreexl-dev libquazip1-qt6-dev libxlsxwriter-dev
  libshp-dev pxlib-dev libcsv-dev
  libcups2-dev cups cups-client cups-bsd printer-driver-cups-pdf
  libsane-dev sane-utils
  unixodbc-dev unixodbc odbc-postgresql postgresql-15 libsqliteodbc
  fonts-unfonts-core fonts-nanum
  python3-xlwt python3-openpyxl python3-xlsxwriter poppler-utils
  libzint-dev zbar-tools python3-zxing-cpp python3-numpy
  xvfb xauth
)
# The fuzzing build (scripts/fuzz.sh) alone needs clang and its libFuzzer.
if [ "${1:-}" = fuzz ]; then packages+=(clang-15 libfuzzer-15-dev); fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
