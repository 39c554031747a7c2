#!/usr/bin/env bash
# run_gtest.sh must go by the lines GoogleTest prints, exactly as it prints
# them, whatever the program's status 0 says. A fake program prints crafted
# output; a real GoogleTest program of the build gives the real forms.
#
#   run_gtest_check.sh RUN_GTEST GTEST_PROGRAM
set -u
guard=$1
program=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/fake" <<'EOF'
#!/bin/sh
printf '%b' "$FAKE_OUTPUT"
EOF
chmod +x "$work/fake"

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# judge accept|reject WHAT COMMAND...: the guard, given COMMAND, must end
# with status 0 (accept) or not (reject).
judge() {
    local expect=$1 what=$2 did=accept
    shift 2
    "$guard" "$@" >"$work/out" 2>&1 || did=reject
    if [ "$did" = "$expect" ]; then
        echo "ok: ${expect}s $what"
    else
        fail "should $expect $what:"
        sed 's/^/    /' "$work/out"
    fi
}

# What to do | the program's argument | what the fake program prints
# (printf's escapes) | what that is.
while IFS='|' read -r expect argument output what; do
    FAKE_OUTPUT=$output judge "$expect" "$what" "$work/fake" "$argument"
done <<'EOF'
accept|--gtest_filter=Suite.Test|[  PASSED  ] 1 test.\n|the pass line
reject|--gtest_filter=Suite.Test|[  PASSED  ] 1 test.x\n|the pass line with more after it
reject|--gtest_filter=Suite.Test|Note: expected [  PASSED  ] 1 test.\n|the pass line with text before it
accept|--gtest_filter=Suite.Test|[  PASSED  ] 1 test.\r\n|the pass line of a Windows program
accept|--gtest_filter=Suite.Test|[  PASSED  ] 0 tests.\n[  SKIPPED ] 1 test, listed below:\n[  SKIPPED ] Suite.Test\n|a skip
reject|--gtest_filter=Suite.Test|[  PASSED  ] 0 tests.\n[  SKIPPED ] 1 test, listed below: 0 more\n|the skip line with more after it
accept|--gtest_list_tests|Typed/0.  # TypeParam = int\n  Works\nValues/Param.\n  Holds/0  # GetParam() = 1\n|a list with GoogleTest's type and value comments
accept|--gtest_list_tests|Suite.\r\n  Test\r\n|the list of a Windows program
reject|--gtest_list_tests|Running main() from gtest_main.cc\n  an indented line under no suite\n|an indented line without a suite
reject|--gtest_list_tests|Suite.\n|a suite without a test
EOF

test=$("$program" --gtest_list_tests | awk '/^[^ ]/ { suite = $1 } /^  / { print suite $1; exit }')
[ -n "$test" ] || fail "$program listed no test"
judge accept "the list of $program" "$program" --gtest_list_tests
GTEST_COLOR=yes judge accept "$test run with GTEST_COLOR=yes" "$program" --gtest_filter="$test"
grep -q $'\e\\[' "$work/out" || fail "GTEST_COLOR=yes gave $test no colours to read through"
judge reject "a filter that matches no test of $program" "$program" --gtest_filter=NoSuchSuite.NoSuchTest

[ "$failures" -eq 0 ] || exit 1
