#!/usr/bin/env bash
# Memory and undefined-behaviour checks of our code:
#   asan      the in-process tests (setup_tests, wizard_tests) built with
#             AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer
#             (build-asan/, Debug), run by ctest on a virtual display;
#   valgrind  one installation and one removal in a single process
#             (tests/e2e/install_remove_run.cpp) under memcheck
#             (build-valgrind/, Debug, no sanitizers).
# The toolkit's and the C library's own reports are suppressed, each for a
# stated reason, in tools/lsan.supp and tools/valgrind.supp.
#
#   bash tools/sanitize.sh [asan|valgrind]      (both without an argument)
set -euo pipefail
cd "$(dirname "$0")/.."
part=${1:-all}
case $part in
    all | asan | valgrind) ;;
    *) echo "usage: $0 [asan|valgrind]" >&2; exit 2 ;;
esac
bash tools/install-deps.sh --tests valgrind

export GSETTINGS_BACKEND=memory
# GTK's accessibility bridge looks for a D-Bus session that a test display
# does not have; it is no part of what is checked here.
export NO_AT_BRIDGE=1

if [ "$part" != valgrind ]; then
    sanitizers="-fsanitize=address,undefined"
    cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug \
        -DCMAKE_CXX_FLAGS="$sanitizers -fno-omit-frame-pointer" \
        -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" >/dev/null
    cmake --build build-asan -j"$(nproc)" --target setup_tests wizard_tests
    ASAN_OPTIONS=detect_leaks=1 \
        LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp" \
        UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
        bash tools/on-display.sh ctest --test-dir build-asan --label-exclude e2e -j"$(nproc)" \
        --output-on-failure
fi

if [ "$part" != asan ]; then
    cmake -S . -B build-valgrind -DCMAKE_BUILD_TYPE=Debug >/dev/null
    cmake --build build-valgrind -j"$(nproc)" --target install_remove_run
    bash tools/on-display.sh valgrind --tool=memcheck --error-exitcode=99 --num-callers=40 \
        --leak-check=full --show-leak-kinds=definite --errors-for-leak-kinds=definite \
        --suppressions=tools/valgrind.supp \
        build-valgrind/tests/e2e/install_remove_run
fi
