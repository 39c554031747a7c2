#!/usr/bin/env bash
# Builds the fuzzers with clang (build-fuzz/) and runs each for SECONDS
# (default 60), the two side by side, on its stored corpus in
# fuzz/corpus/<target>/. New inputs go to a scratch folder, so the stored
# corpus stays as it is; a crash leaves its input in build-fuzz/artifacts/
# and fails the run. Afterwards lnkinfo reads back the sample of links the
# shortcut fuzzer kept (see shell_link_fuzzer.cpp).
#
#   bash fuzz/run.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}

# libFuzzer and the sanitizers' run-time come with clang's run-time
# libraries; llvm-symbolizer puts names on a crash's stack.
bash tools/install-deps.sh clang-14 libclang-rt-14-dev llvm-14 liblnk-utils
cmake -S fuzz -B build-fuzz -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
cmake --build build-fuzz -j"$(nproc)" >/dev/null

mkdir -p build-fuzz/artifacts
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export QELVARO_LINK_SAMPLES=$scratch/links
mkdir -p "$QELVARO_LINK_SAMPLES"

targets=(drive_map shell_link)

# Side by side: each fuzzer runs on one core.
fuzz() {
    build-fuzz/${1}_fuzzer -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$PWD/build-fuzz/artifacts/$1-" \
        "$scratch/$1" "fuzz/corpus/$1" >"$scratch/$1.log" 2>&1
}
pids=()
for target in "${targets[@]}"; do
    echo "== ${target}_fuzzer: $seconds s on fuzz/corpus/$target"
    mkdir -p "$scratch/$target"
    fuzz "$target" &
    pids+=($!)
done

failed=()
for i in "${!targets[@]}"; do
    target=${targets[$i]}
    if wait "${pids[$i]}"; then
        # Only the summary: libFuzzer prints a line for every new input.
        grep -E '^Done|^stat::(average_exec_per_sec|new_units_added)|_fuzzer:' "$scratch/$target.log" |
            sed "s/^/$target: /"
    else
        grep -v '^#[0-9]' "$scratch/$target.log" | tail -n 60 >&2
        echo "${target}_fuzzer failed; its input is in build-fuzz/artifacts/" >&2
        failed+=("$target")
    fi
done

# lnkinfo must read every kept link. liblnk cannot convert a string of no
# characters and stops at empty arguments, which the writer stores all the
# same, so that one complaint is allowed. A target of plain printable ASCII
# must show as the local path.
plain_ascii() {
    local LC_ALL=C
    [[ $1 != *[^\ -~]* ]]
}
kept=0
unread=0
for link in "$QELVARO_LINK_SAMPLES"/*.lnk; do
    [ -e "$link" ] || continue
    kept=$((kept + 1))
    report=$(lnkinfo "$link" 2>&1) && status=0 || status=$?
    target=$(cat "${link%.lnk}.target")
    if [ "$status" -ne 0 ] && ! grep -q "unable to print command line arguments" <<<"$report"; then
        problem="lnkinfo cannot read it"
    elif plain_ascii "$target" && ! grep -qxF "	Local path			: $target" <<<"$report"; then
        problem="lnkinfo does not show the target $target"
    else
        continue
    fi
    unread=$((unread + 1))
    cp "$link" "${link%.lnk}.target" build-fuzz/artifacts/
    echo "shell_link: $problem: build-fuzz/artifacts/$(basename "$link")" >&2
    head -n 40 <<<"$report" >&2
done
echo "shell_link: lnkinfo read back $((kept - unread)) of $kept kept links"
if [ "$unread" -ne 0 ] && [[ " ${failed[*]} " != *" shell_link "* ]]; then
    failed+=(shell_link)
fi

echo "Fuzzers: $((${#targets[@]} - ${#failed[@]})) passed, ${#failed[@]} failed"
[ "${#failed[@]}" -eq 0 ]
