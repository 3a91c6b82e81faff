#!/usr/bin/env bash
# Starts the local services of a build (the lobby server with the web services beside it, both
# answering from one player kept for the run), runs the build's client with the switches given,
# and stops the services once the client has ended; exits with the client's status.
#
#   tools/run-with-services.sh BUILD [client switches]
#
# SIGINT and SIGTERM are handed on to the client. The services' output goes to BUILD/services/.
set -euo pipefail
# A shell started with SIGINT ignored (a background job of a script is) cannot trap it: the
# script starts again with SIGINT at its default, so that it can hand SIGINT on.
if [[ -n $(trap -p INT) ]]; then
    exec env --default-signal=INT "$0" "$@"
fi
cd "$(dirname "$0")/.."
build=$1
shift
logs="$build/services"
mkdir -p "$logs"

services=""
client=""
stop_services() {
    if [[ -n $services ]]; then
        kill -TERM "$services" 2>/dev/null || true
        wait "$services" 2>/dev/null || true
    fi
}
forward() {
    if [[ -n $client ]]; then
        kill -"$1" "$client" 2>/dev/null || true
    fi
}
trap stop_services EXIT
trap 'forward INT' INT
trap 'forward TERM' TERM

# A background job starts with SIGINT ignored, and the services keep it so: they stay until the
# client has ended.
"$build/tools/lobby-peer/lobby-peer" --web tools/web-services/routes.json \
    tools/lobby-peer/scenario.json >"$logs/lobby-peer.log" 2>&1 &
services=$!
log="$logs/lobby-peer.log"
for _ in $(seq 100); do
    if grep -q "lobby-peer: ready" "$log"; then
        break
    fi
    if ! kill -0 "$services" 2>/dev/null; then
        break
    fi
    sleep 0.1
done
if ! grep -q "lobby-peer: ready" "$log"; then
    echo "run-with-services: the local services did not start:" >&2
    cat "$log" >&2
    exit 1
fi
grep "listening on" "$log"

# The client runs in the background so that a signal's trap runs at once (the shell waits for a
# foreground command before it runs a trap), with SIGINT set back to its default, and in a
# session of its own: a Ctrl-C to the terminal's process group reaches it once, from this script.
env --default-signal=INT setsid "$build/src/app/lobby-client" "$@" &
client=$!
# A trapped signal ends a wait early: the client is waited for until it has ended.
while kill -0 "$client" 2>/dev/null; do
    wait "$client" || true
done
status=0
wait "$client" || status=$?
exit "$status"
