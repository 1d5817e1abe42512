#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-debian.sh
scripts/build.sh build
if [ -x build/shell/Tarvola-Dozave ]; then
  exec build/shell/Tarvola-Dozave "$@"
fi
echo "Built. The program has no window yet: this build holds the document layer only."
