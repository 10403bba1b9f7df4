#!/usr/bin/env bash
# Long fuzzing runs, on demand only (never in CTest or CI): builds the targets of fuzz/ with clang's libFuzzer,
# AddressSanitizer and UBSan in build-fuzz/ and runs each for RUNS executions (default 10 million) from its
# seeds. Findings land in fuzz/crashes/NAME/; add each, once mended, to fuzz/corpus/NAME/ so CTest replays it.
#   scripts/fuzz.sh [RUNS [NAME...]]     NAME: condition markup execute template_file page design_file xls mdb dbf
#                                        paradox avery
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh fuzz
if [ ! -f build-fuzz/CMakeCache.txt ]; then
  CC=clang-15 CXX=clang++-15 cmake -S . -B build-fuzz -G Ninja -DTAMION_SANITIZE=ON -DTAMION_FUZZ=ON
fi
runs=${1:-10000000}
[ $# -gt 0 ] && shift
targets=("$@")
[ ${#targets[@]} -gt 0 ] ||
  targets=(condition markup execute template_file page design_file xls mdb dbf paradox avery)
programs=()
for target in "${targets[@]}"; do programs+=(--target "fuzz_$target"); done
cmake --build build-fuzz -j"$(nproc)" --target seed_corpora --target kestal_template "${programs[@]}"
build-fuzz/fuzz/seed_corpora build-fuzz/fuzz/seeds
supp="$PWD/scripts/sanitizer"
export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$supp/ubsan.supp"
export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0"
for target in "${targets[@]}"; do
  work="build-fuzz/fuzz/work/$target"
  mkdir -p "$work" "fuzz/crashes/$target"
  seeds=()
  while read -r folder; do
    [ -d "$folder" ] && seeds+=("$folder")
  done < "build-fuzz/fuzz/corpora/$target"
  echo "== $target: $runs runs"
  # -close_fd_mask=3: the C libraries' own complaints about every damaged input (mdbtools writes megabytes of
  # them) go nowhere; libFuzzer's lines and the sanitizers' reports still reach the log.
  "build-fuzz/fuzz/fuzz_$target" -runs="$runs" -timeout=30 -rss_limit_mb=4096 -close_fd_mask=3 \
    -artifact_prefix="fuzz/crashes/$target/" -print_final_stats=1 "$work" "${seeds[@]}" \
    2>&1 | tee "build-fuzz/fuzz/$target.log" | tail -n 15
done
