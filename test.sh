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
