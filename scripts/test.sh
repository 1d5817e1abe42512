#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-debian.sh
scripts/build.sh build -DKWB_WERROR=ON
ctest --test-dir build --output-on-failure -j"$(nproc)" --timeout 300
