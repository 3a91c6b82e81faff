#!/usr/bin/env bash
# Installs what is missing, builds the desktop client and the local lobby and web services,
# starts the services, runs the client with the arguments given, and stops the services when
# the client ends. The services' output goes to build/app/services/.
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
cmake --build "$build" --target lobby-client lobby-peer web-services
logs="$build/services"
mkdir -p "$logs"

pids=()
stop_services() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${pids[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
}
trap stop_services EXIT

# Starts a service and waits until it says it listens; gives up after 10 s or when it ends.
start_service() {
    local name=$1
    shift
    "$@" >"$logs/$name.log" 2>&1 &
    local pid=$!
    pids+=("$pid")
    for _ in $(seq 100); do
        if grep -q "listening on" "$logs/$name.log"; then
            echo "$(grep -m1 "listening on" "$logs/$name.log")"
            return 0
        fi
        if ! kill -0 "$pid" 2>/dev/null; then
            break
        fi
        sleep 0.1
    done
    echo "run.sh: $name did not start:" >&2
    cat "$logs/$name.log" >&2
    exit 1
}

start_service lobby-peer "$build/tools/lobby-peer/lobby-peer" tools/lobby-peer/scenario.json
start_service web-services "$build/tools/web-services/web-services" tools/web-services/routes.json
status=0
"$build/src/app/lobby-client" "$@" || status=$?
exit "$status"
