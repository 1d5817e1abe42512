#!/usr/bin/env bash
# Installs what building and the tests need, when it is missing, builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-debian.sh test
scripts/build.sh build -DKWB_TESTS=ON -DKWB_BENCH=ON -DKWB_WERROR=ON
ctest --test-dir build --output-on-failure -j"$(nproc)" --timeout 300
