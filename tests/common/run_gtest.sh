#!/usr/bin/env bash
# CTest's command for a GoogleTest program: runs it, and fails when the
# program ends well without having done what it was asked. A filter that
# matches nothing, or a start-up that returns before the tests, ends with
# status 0 too; only GoogleTest's own output tells.
#   - One test (--gtest_filter=...): the summary must hold the whole line
#     "[  PASSED  ] 1 test." or, for a skip, "[  SKIPPED ] 1 test, listed
#     below:", which CTest then shows as skipped.
#   - The list of tests that CTest asks for (--gtest_list_tests): it must
#     hold a suite ("Suite." or "Suite.  # TypeParam = ...") with a test
#     under it ("  Test" or "  Test  # GetParam() = ..."), or the program's
#     tests would silently go missing.
# The lines are read without GoogleTest's colours (GTEST_COLOR=yes) and
# without the carriage returns a Windows program writes under wine.
# Any other command runs unchanged.
#
#   run_gtest.sh [EMULATOR...] PROGRAM ARGUMENTS...

mode=""
for argument in "$@"; do
    case $argument in
    --gtest_filter=*) mode=test ;;
    --gtest_list_tests) mode=list ;;
    esac
done
[ -n "$mode" ] || exec "$@"

# Through a file, not a pipe: processes the program leaves behind (wine's)
# would hold a pipe, and this script with it, open. Only the standard
# output: CTest reads the list from it.
output=$(mktemp)
trap 'rm -f "$output"' EXIT
status=0
"$@" >"$output" || status=$?
cat "$output"
((status == 0)) || exit "$status"
plain() { sed -e 's/\x1b\[[0-9;]*m//g' -e 's/\r$//' "$output"; }
if [ "$mode" = list ]; then
    plain | awk '
        suite && /^  [^ ]+(  # GetParam[(][)] = .*)?$/ { found = 1; exit }
        { suite = /^[^ ]+\.(  # TypeParam = .*)?$/ }
        END { exit !found }' && exit 0
    echo "run_gtest.sh: the program ended with status 0 but listed no test" >&2
else
    plain | grep -qxF -e '[  PASSED  ] 1 test.' -e '[  SKIPPED ] 1 test, listed below:' && exit 0
    echo "run_gtest.sh: the program ended with status 0, but GoogleTest did not say that the test passed or was skipped" >&2
fi
exit 1
