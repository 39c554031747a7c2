#!/usr/bin/env bash
# Builds everything and runs the tests; the wizard tests get a virtual
# display of their own. -noreset: the test programs come and go side by
# side, and a server that resets when its last client leaves refuses the
# one that connects meanwhile.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh --tests
cmake -S . -B build -DQELVARO_BUILD_TESTS=ON
cmake --build build -j"$(nproc)"
xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" ctest --test-dir build --output-on-failure -j"$(nproc)"
