#!/usr/bin/env bash
# Installs what building and running need, when it is missing, builds the program without
# the tests and benchmarks, and starts it (arguments: a document to open).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-debian.sh build
scripts/build.sh build -DKWB_TESTS=OFF -DKWB_BENCH=OFF
exec build/shell/Tarvola-Dozave "$@"
