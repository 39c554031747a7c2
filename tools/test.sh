#!/usr/bin/env bash
# Builds everything and runs the tests; the wizard tests get a virtual
# display of their own.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh --tests
cmake -S . -B build -DQELVARO_BUILD_TESTS=ON
cmake --build build -j"$(nproc)"
bash tools/on-display.sh ctest --test-dir build --output-on-failure -j"$(nproc)"
