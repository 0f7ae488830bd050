#!/usr/bin/env bash
# Builds and runs every test: the whole suite on a Release build (build/), the window tests
# included; each fuzz target for a short while (build-fuzz/, clang; GR_FUZZ_SECONDS a target,
# 20 by default); then the suite again under AddressSanitizer and UndefinedBehaviorSanitizer
# (build-asan/). Installs the Debian packages it needs first, when any is missing. Benchmarks are
# built, not run.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/common.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"

build build -DCMAKE_BUILD_TYPE=Release -DGR_SANITIZE=OFF
(cd build && ctest --output-on-failure -j "$JOBS")

scripts/fuzz.sh "${GR_FUZZ_SECONDS:-20}"

build build-asan -DCMAKE_BUILD_TYPE=Debug -DGR_SANITIZE=ON -DGR_BENCH=OFF
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd build-asan && ctest --output-on-failure -j "$JOBS" -LE window)
