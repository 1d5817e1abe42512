#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program (arguments: a document to open).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-debian.sh
scripts/build.sh build
exec build/shell/Tarvola-Dozave "$@"
