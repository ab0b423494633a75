#!/usr/bin/env bash
# Runs every fuzz harness for SECONDS each, in parallel (one process, so one core, per harness, at the
# lowest priority), on a copy of its committed corpus. Builds the clang "fuzz" preset first.
#
#   tools/fuzz.sh SECONDS [HARNESS...]     e.g. tools/fuzz.sh 60, tools/fuzz.sh 600 scene tiled_map
#
# Findings (crashing, leaking or hanging inputs) land in build/fuzz/findings/HARNESS/; add each one to
# tests/fuzz/corpus/HARNESS/ with the fix so that ./test replays it. Exits 1 when anything was found.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

if [ $# -lt 1 ] || ! [[ "$1" =~ ^[0-9]+$ ]] || [ "$1" -lt 1 ]; then
    echo "usage: tools/fuzz.sh SECONDS [HARNESS...]" >&2
    exit 2
fi
seconds=$1
shift
if ! command -v clang++ >/dev/null || [ -z "$(ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a 2>/dev/null)" ]; then
    echo "fuzz.sh needs clang with libFuzzer: apt-get install clang libclang-rt-14-dev" >&2
    exit 2
fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"${FUZZ_BUILD_JOBS:-6}"

harnesses=("$@")
if [ ${#harnesses[@]} -eq 0 ]; then
    mapfile -t harnesses < <(ls tests/fuzz/corpus)
fi

out=build/fuzz/runs
rm -rf "$out"
mkdir -p "$out"
pids=()
for h in "${harnesses[@]}"; do
    bin=build/fuzz/tests/fuzz/fuzz_$h
    [ -x "$bin" ] || { echo "no harness $h" >&2; exit 2; }
    rm -rf "build/fuzz/findings/$h"
    mkdir -p "$out/$h/corpus" "build/fuzz/findings/$h"
    cp -r "tests/fuzz/corpus/$h/." "$out/$h/corpus/"
    # Scenes and maps are the largest inputs; 200 KB leaves room to grow them.
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        nice -n 19 "$bin" "$out/$h/corpus" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2560 \
        -max_len=200000 -artifact_prefix="build/fuzz/findings/$h/" -print_final_stats=1 \
        >"$out/$h/log" 2>&1 &
    pids+=($!)
done

status=0
for i in "${!harnesses[@]}"; do
    h=${harnesses[$i]}
    if ! wait "${pids[$i]}"; then
        status=1
    fi
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/$h/log" | grep -o '[0-9]*$' || echo "?")
    # Crashes, leaks, hangs and out-of-memory inputs are findings; a slow unit (over 10 s, which a
    # loaded machine can cause) is listed for a look but fails nothing.
    found=$(find "build/fuzz/findings/$h" -type f ! -name 'slow-unit-*' | wc -l)
    slow=$(find "build/fuzz/findings/$h" -type f -name 'slow-unit-*' | wc -l)
    printf '%-14s %12s executions  %s findings  %s slow units\n' "$h" "$runs" "$found" "$slow"
    [ "$found" -eq 0 ] || status=1
done
[ $status -eq 0 ] || echo "something was found: see build/fuzz/runs/*/log and build/fuzz/findings/" >&2
exit $status
