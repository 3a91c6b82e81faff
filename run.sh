#!/usr/bin/env bash
# Installs what is missing, builds the desktop client and the local lobby and web services,
# starts the services, runs the client with the arguments given, and stops the services when
# the client ends (tools/run-with-services.sh, which hands SIGINT and SIGTERM on to the client).
# The services' output goes to build/app/services/.
set -euo pipefail
cd "$(dirname "$0")"

usage() {
    cat <<'EOF'
usage: ./run.sh [switches]    (the switches are handed to the client)
  --help                 print these switches and end
  --headless             run the frame loop in the console, without a window
  --exit-when-in-lobby   end with 0 once the lobby is reached, or with 1 after 60 s
  --updater              start through the updater, as a phone does
  --settings=FILE        read the settings (servers, keys) from FILE; also QOR_SETTINGS=FILE
EOF
}

# The switches are checked before anything is built or started.
for argument in "$@"; do
    case "$argument" in
    --help | -h)
        usage
        exit 0
        ;;
    --headless | --exit-when-in-lobby | --updater | --settings=?*) ;;
    *)
        echo "run.sh: unknown switch: $argument" >&2
        usage >&2
        exit 2
        ;;
    esac
done

tools/setup.sh
build=build/app
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target lobby-client lobby-peer
exec tools/run-with-services.sh "$build" "$@"
