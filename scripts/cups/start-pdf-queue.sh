#!/usr/bin/env bash
# Test fixture: makes sure a CUPS scheduler runs (starting one when none does) and adds the cups-pdf queue
# TamionPDF. Usage: start-pdf-queue.sh STATE_DIR. What it started is noted in STATE_DIR for the stop script.
set -euo pipefail
state=${1:?state directory}
queue=TamionPDF
mkdir -p "$state"
rm -f "$state/cupsd.pid"

running() { lpstat -r 2>/dev/null | grep -q "is running"; }

if ! running; then
  mkdir -p /run/cups # absent in containers without an init system
  /usr/sbin/cupsd -f </dev/null >/dev/null 2>&1 &
  echo $! >"$state/cupsd.pid"
  for _ in $(seq 1 100); do running && break; sleep 0.1; done
  running || { echo "cupsd did not start" >&2; exit 1; }
fi

lpadmin -p "$queue" -E -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd -o PageSize=A4
cupsenable "$queue"
cupsaccept "$queue"
lpstat -p "$queue" >/dev/null
