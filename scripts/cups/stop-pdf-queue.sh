#!/usr/bin/env bash
# Test fixture cleanup: removes the TamionPDF queue and stops the scheduler if the start script started it.
set -uo pipefail
state=${1:?state directory}
lpadmin -x TamionPDF 2>/dev/null
if [ -f "$state/cupsd.pid" ]; then
  pid=$(cat "$state/cupsd.pid")
  kill "$pid" 2>/dev/null
  for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  rm -f "$state/cupsd.pid"
fi
exit 0
