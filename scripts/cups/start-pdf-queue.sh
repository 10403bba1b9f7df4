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

# One small job first, so that the tests' jobs do not meet a cold scheduler, backend and converter.
out=$(sed -n 's/^Out[[:space:]]\+//p' /etc/cups/cups-pdf.conf 2>/dev/null)
out=${out:-\${HOME\}/PDF}
out=${out//\$\{HOME\}/$HOME}
printf '%%!PS\nshowpage\n' | lp -d "$queue" -t tamion-warmup >/dev/null
for _ in $(seq 1 1200); do
  [ -z "$(lpstat -o "$queue" 2>/dev/null)" ] && compgen -G "$out/tamion-warmup*.pdf" >/dev/null && break
  sleep 0.1
done
if ! compgen -G "$out/tamion-warmup*.pdf" >/dev/null; then
  echo "the warm-up job did not arrive in $out" >&2
  lpstat -W all -o "$queue" >&2
  tail -n 40 /var/log/cups/error_log >&2 2>/dev/null
  exit 1
fi
rm -f "$out"/tamion-warmup*.pdf
