#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR and uses the installed tree as a user and a host would:
# drenvik prints a shipped template and starts with no TAMION_HOME or TAMION_DATA_DIR, kestal-host starts,
# and a host project outside the tree builds against the control through find_package(Kestal).
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

DESTDIR="$work/root" cmake --install "$build" >/dev/null
prefix="$work/root$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")"
unset TAMION_HOME TAMION_DATA_DIR KESTAL_HOME
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=offscreen

fail() { echo "FAIL: $*" >&2; exit 1; }

# The printed labels of a shipped template, from the installed data.
"$prefix/bin/drenvik" --print "$prefix/share/tamion/Template/주소용 기본.ald" --pdf "$work/labels.pdf" \
  || fail "the installed drenvik did not print"
pages=$(pdfinfo "$work/labels.pdf" | sed -n 's/^Pages: *//p')
[ "${pages:-0}" -ge 1 ] || fail "the PDF has no pages"

# Printing loads no library only the windows use: those come with the windows' own library.
unneeded=$(ldd "$prefix/bin/drenvik" | grep -oE 'lib(Qt6Network|Qt6Svg|sane)[.]so[^ ]*' || true)
[ -z "$unneeded" ] || fail "the batch printer loads $unneeded"

# The help pages are installed with the program, where it looks for them.
[ -f "$prefix/share/tamion/help/index.html" ] || fail "the help pages are not installed"

# Started without arguments, the designer installs its data into the program folder and keeps running. A
# template only the installed tree has shows that the data came from there, not from the build folder.
cp "$prefix/share/tamion/Template/주소용 기본.ald" "$prefix/share/tamion/Template/설치본.ald"
status=0
timeout 5 "$prefix/bin/drenvik" >"$work/drenvik.log" 2>&1 || status=$?
[ "$status" -eq 124 ] || { cat "$work/drenvik.log" >&2; fail "drenvik ended at start ($status)"; }
for file in System/WL.MDB System/ZIP.MDB Template/설치본.ald; do
  [ -f "$XDG_DATA_HOME/Tamion/$file" ] || fail "the program folder lacks $file"
done

status=0
timeout 5 "$prefix/bin/kestal-host" >"$work/kestal.log" 2>&1 || status=$?
[ "$status" -eq 124 ] || { cat "$work/kestal.log" >&2; fail "kestal-host ended at start ($status)"; }

# Each program's help states its options, and its installed manual page carries every one of them.
for program in drenvik kestal-host; do
  "$prefix/bin/$program" --help >"$work/$program.help" || fail "$program --help failed"
  options=$(grep -o -- '--[a-z][a-z-]*' "$work/$program.help" | sort -u)
  [ -n "$options" ] || fail "$program --help names no option"
  manual="$prefix/share/man/man1/$program.1.gz"
  [ -f "$manual" ] || fail "the manual page of $program is not installed"
  zcat "$manual" >"$work/$program.1"
  for option in $options; do
    grep -qF -- "${option//-/\\-}" "$work/$program.1" || fail "the manual page of $program lacks $option"
  done
done

# A control built with the sanitizers needs a host built with them too: their runtime must load first.
host_flags=()
if grep -q '^TAMION_SANITIZE:BOOL=ON$' "$build/CMakeCache.txt"; then
  host_flags=(-DCMAKE_CXX_FLAGS="-fsanitize=address,undefined")
fi
cmake -S "$here/host" -B "$work/host" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" "${host_flags[@]}" >"$work/host.log" 2>&1 \
  || { cat "$work/host.log" >&2; fail "find_package(Kestal) failed"; }
cmake --build "$work/host" >>"$work/host.log" 2>&1 || { cat "$work/host.log" >&2; fail "the host did not build"; }
"$work/host/host" || fail "the host's control answered wrongly"
echo "installed tree: printed $pages page(s), both programs start, the host builds against Kestal"
