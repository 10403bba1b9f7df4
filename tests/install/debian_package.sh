#!/usr/bin/env bash
# Builds the Debian package from the build and checks it as Debian would: lintian finds no error, its
# dependencies name the libraries the programs link, and apt could install it here.
set -euo pipefail
build=$1
command -v lintian >/dev/null || { echo "lintian is not installed"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$work" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; fail "cpack failed"; }
deb=$(ls "$work"/tamion_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for library in libqt6widgets6 libqt6printsupport6 libsqlcipher0 libmdb3 libc6; do
  grep -q "$library" <<<"$depends" || fail "Depends lacks $library"
done
dpkg-deb -c "$deb" >"$work/contents"
for path in ./usr/bin/drenvik ./usr/bin/tamion-list-reader ./usr/bin/kestal-host ./usr/lib/tamion/drenvik-windows.so \
            ./usr/share/man/man1/drenvik.1.gz \
            ./usr/share/man/man1/kestal-host.1.gz \
            ./usr/share/applications/org.example.tamion.Drenvik.desktop ./usr/share/mime/packages/tamion.xml \
            ./usr/share/tamion/System/WL.MDB ./usr/lib/cmake/Kestal/KestalConfig.cmake; do
  grep -q " $path\$" "$work/contents" || fail "the package lacks $path"
done
lintian --fail-on error --suppress-tags package-name-doesnt-match-sonames "$deb" || fail "lintian found errors"
apt-get install --simulate -qq "$deb" >"$work/apt.log" 2>&1 || { cat "$work/apt.log" >&2; fail "apt could not install it"; }
echo "package $(basename "$deb") built, lintian clean of errors, installable"
