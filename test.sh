#!/usr/bin/env bash
# Installs what is missing, builds the client and its tests with the sanitizers, runs every test
# (among them the layer check, tools/check-layers.sh, which refuses an include in src/ that runs
# upward), checks the layout documents and fuzzes the packet decoder.
set -euo pipefail
cd "$(dirname "$0")"
root=$PWD
tools/setup.sh
build=build/test
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQOR_SANITIZE=ON >/dev/null
cmake --build "$build"
(cd "$build" && ctest --output-on-failure -j "$(nproc)" "$@") | tee "$build/ctest.log"
"$build/tools/layout-check/layout-check" "$root/res"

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

# The tests' tally once more, last, where a reader of the run looks for it.
summary=$(grep -E 'tests passed, [0-9]+ tests failed out of [0-9]+' "$build/ctest.log" | tail -n 1)
total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$summary")
failed=$(sed -E 's/.* ([0-9]+) tests failed.*/\1/' <<<"$summary")
echo "$((total - failed)) passed, $failed failed"
