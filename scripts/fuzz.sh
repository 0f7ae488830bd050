#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer, in
# build-fuzz/) and runs each one for a while on a copy of its seed corpus in fuzz/corpus/.
#
#   scripts/fuzz.sh [seconds per target, default 20] [target names...]
#
# Inputs that crash are written to build-fuzz/findings/<target>/ and the script fails. New
# inputs the fuzzer found stay in build-fuzz/corpus/<target>/ for the next run; they are not
# written back into the repository.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh
seconds=${1:-20}
shift || true
targets=("$@")
((${#targets[@]})) || targets=(fuzz_level fuzz_profile fuzz_artlib fuzz_png)

build build-fuzz -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++ -DGR_FUZZ=ON
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export GR_ROOT=$PWD
status=0
for t in "${targets[@]}"; do
    seeds=fuzz/corpus/${t#fuzz_}
    work=build-fuzz/corpus/$t
    findings=build-fuzz/findings/$t
    mkdir -p "$work" "$findings"
    echo "== $t: $seconds s"
    if ! "build-fuzz/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 \
        -artifact_prefix="$findings/" "$work" "$seeds" 2>"build-fuzz/$t.log"; then
        status=1
        echo "$t failed: see build-fuzz/$t.log and $findings/" >&2
    fi
    grep -E "^stat::(number_of_executed_units|average_exec_per_sec|new_units_added)|^(INFO|==[0-9]+==ERROR|SUMMARY)" \
        "build-fuzz/$t.log" | grep -v "^INFO: Seed\|^INFO: Loaded\|^INFO: -max_len\|^INFO: A corpus" | tail -8 || true
done
exit $status
