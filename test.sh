#!/usr/bin/env bash
# Installs what is missing, builds the client and its tests with the sanitizers, runs every test.
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh
build=build/test
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQOR_SANITIZE=ON >/dev/null
cmake --build "$build"
cd "$build"
ctest --output-on-failure -j "$(nproc)" "$@"
tools/layout-check/layout-check "$OLDPWD/res"
cd "$OLDPWD"

# Fuzzes the lobby packet reassembly and decoder for 60 s: clang and libFuzzer, own build folder.
if command -v clang++-14 >/dev/null; then
    fuzz=build/fuzz
    cmake -S fuzz -B "$fuzz" -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$fuzz"
    mkdir -p "$fuzz/corpus"
    ASAN_OPTIONS=quarantine_size_mb=64 "$fuzz/codec_fuzz" -max_total_time=60 -max_len=4096 \
        -artifact_prefix="$fuzz/" "$fuzz/corpus" fuzz/seeds
fi
