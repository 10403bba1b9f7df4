#!/usr/bin/env bash
# Configures (once) and builds the whole tree in build/ with every core.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build -G Ninja ${TAMION_CMAKE_ARGS:-}
fi
cmake --build build -j"$(nproc)"
