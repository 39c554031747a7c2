#!/usr/bin/env bash
# Builds the setup wizard and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build -DQELVARO_BUILD_TESTS=OFF
cmake --build build -j"$(nproc)" --target insQELVARO
exec ./build/insQELVARO
