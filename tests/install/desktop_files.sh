#!/usr/bin/env bash
# The desktop entries and the AppStream metadata pass the ecosystem's own validators.
set -euo pipefail
desktop=$1/data/desktop
for tool in desktop-file-validate appstream-util; do
  command -v $tool >/dev/null || { echo "$tool is not installed"; exit 77; }
done
desktop-file-validate "$desktop"/*.desktop
appstream-util validate-relax --nonet "$desktop"/*.metainfo.xml
echo "desktop entries and metadata valid"
