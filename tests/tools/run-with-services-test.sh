#!/usr/bin/env bash
# The desktop run's script hands SIGINT and SIGTERM on to the client and ends the services after
# it, also when it was started with SIGINT ignored and a Ctrl-C goes to its whole process group.
# It runs stand-ins of the build's programs that write what happens to them to one file.
#
#   run-with-services-test.sh tools/run-with-services.sh
set -uo pipefail
script=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
events="$work/events"
failures=0

mkdir -p "$work/build/tools/lobby-peer" "$work/build/src/app"
cat >"$work/build/tools/lobby-peer/lobby-peer" <<STUB
#!/usr/bin/env bash
trap 'echo services interrupted >>"$events"; exit 130' INT
trap 'echo services ended >>"$events"; exit 0' TERM
echo "lobby-peer: listening on 127.0.0.1:7200"
echo "web-services: listening on 127.0.0.1:9090 with 1 routes"
echo "lobby-peer: ready"
while :; do sleep 0.05; done
STUB
cat >"$work/build/src/app/lobby-client" <<STUB
#!/usr/bin/env bash
ending() { echo "client got \$1" >>"$events"; sleep 0.3; echo client ended >>"$events"; exit \$2; }
trap 'ending INT 130' INT
trap 'ending TERM 143' TERM
echo client started >>"$events"
while :; do sleep 0.05; done
STUB
chmod +x "$work/build/tools/lobby-peer/lobby-peer" "$work/build/src/app/lobby-client"

# Waits up to 20 s for the events file to hold `count` lines.
wait_for_events() {
    for _ in $(seq 200); do
        if [[ -f $events && $(wc -l <"$events") -ge $1 ]]; then
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# One case: how the script is started, which signal goes where, and the status it must end with.
check() {
    local name=$1 start=$2 signal=$3 target=$4 expected_status=$5
    rm -f "$events"
    setsid $start "$script" "$work/build" --headless >"$work/out" 2>&1 &
    local pid=$!
    if ! wait_for_events 1; then
        echo "FAIL $name: the client did not start"
        kill -KILL -- -"$pid" 2>/dev/null
        failures=$((failures + 1))
        return
    fi
    if [[ $target == group ]]; then
        kill -"$signal" -- -"$pid"
    else
        kill -"$signal" "$pid"
    fi
    local status=timeout
    for _ in $(seq 200); do
        if ! kill -0 "$pid" 2>/dev/null; then
            wait "$pid"
            status=$?
            break
        fi
        sleep 0.1
    done
    local expected
    expected=$(printf '%s\n' "client started" "client got $signal" "client ended" "services ended")
    local seen
    seen=$(cat "$events")
    if [[ $status == timeout ]]; then
        kill -KILL -- -"$pid" 2>/dev/null
    fi
    if [[ $seen != "$expected" || $status != "$expected_status" ]]; then
        echo "FAIL $name: status $status (expected $expected_status), events:"
        echo "$seen"
        echo "output:"
        cat "$work/out"
        failures=$((failures + 1))
    else
        echo "ok   $name"
    fi
}

check "SIGTERM to the script" "env --default-signal=INT" TERM script 143
check "SIGINT to the script" "env --default-signal=INT" INT script 130
check "Ctrl-C to the script's process group" "env --default-signal=INT" INT group 130
check "SIGINT to a script started with SIGINT ignored" "env --ignore-signal=INT" INT script 130
check "Ctrl-C to a script started with SIGINT ignored" "env --ignore-signal=INT" INT group 130
exit $((failures > 0))
