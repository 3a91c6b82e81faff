#!/usr/bin/env bash
# Installs what is missing, builds the desktop client and runs it.
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh
build=build/app
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target lobby-client
exec "$build/src/app/lobby-client" "$@"
