#!/usr/bin/env bash
# Whole-process speed over a pseudo-terminal: halvoric-cli read and write
# against halvoric-sim, unpaced and with --pace (9600-baud wire timing),
# beside a minimal Python client doing the same exchanges.
#
# usage: bench/run_wire.sh [PROGRAM_DIR]
#   PROGRAM_DIR  folder holding halvoric-cli and halvoric-sim
#                (default: build/VEX_Halvoric/V100 of this checkout)
#   REPEAT=N     unpaced runs of each (default 5; the paced ones run once)
#   PACED=0      skip the paced runs (they take about 80 s)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
progdir=${1:-$here/../build/VEX_Halvoric/V100}
cli=$progdir/halvoric-cli
sim=$progdir/halvoric-sim
client=$here/min_client.py
repeat=${REPEAT:-5}
paced=${PACED:-1}
for p in "$cli" "$sim"; do
    [[ -x $p ]] || { echo "run_wire: $p not found (build it first)" >&2; exit 2; }
done

# Wire limit at 10 bits per byte, 9600 baud: PROGRAM 7+3, identity 1+16 and
# END 3+1 bytes, then 1 024 reads of 4+22 or 1 012 writes of 22+1 bytes.
limit() { awk -v b="$1" 'BEGIN { printf "%.3f", (31 + b) * 10 / 9600 }'; }
read_limit=$(limit $((1024 * 26)))
write_limit=$(limit $((1012 * 23)))

work=$(mktemp -d)
sim_pid=
cleanup() {
    [[ -n $sim_pid ]] && kill -TERM "$sim_pid" 2>/dev/null && wait "$sim_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

start_sim() {
    "$sim" --save "$work/radio.img" "$@" >"$work/sim.out" &
    sim_pid=$!
    device=
    for _ in $(seq 100); do
        device=$(sed -n 's/^device: //p' "$work/sim.out")
        [[ -n $device ]] && return 0
        sleep 0.05
    done
    echo "run_wire: halvoric-sim printed no device" >&2
    exit 1
}

stop_sim() {
    kill -TERM "$sim_pid"
    wait "$sim_pid"
    sim_pid=
}

# Runs a command, prints nothing, leaves its wall time in seconds in $took.
timed() {
    local t0=$EPOCHREALTIME
    if ! "$@" >"$work/out" 2>"$work/err"; then
        echo "run_wire: failed: $*" >&2
        cat "$work/err" >&2
        exit 1
    fi
    took=$(awk -v a="$t0" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.3f", b - a }')
}

# Minimum and median of the wall times of REPEAT runs of a command.
repeated() {
    local label=$1
    shift
    local times=()
    for _ in $(seq "$repeat"); do
        timed "$@"
        times+=("$took")
    done
    printf '%s\n' "${times[@]}" | sort -n | awk -v l="$label" -v n="$repeat" \
        '{ t[NR] = $1 } END { printf "  %-26s min %.3f s  median %.3f s  (%d runs)\n", l, t[1], t[int((n + 1) / 2)], n }'
}

# One run against the paced radio, with its ratio to the wire limit.
paced_run() {
    local label=$1 wire=$2
    shift 2
    timed "$@"
    awk -v l="$label" -v t="$took" -v w="$wire" \
        'BEGIN { printf "  %-26s %.3f s  wire limit %.3f s  ratio %.4f\n", l, t, w, t / w }'
}

# Where the time of a traced run went: bytes on the wire, the radio and the
# terminal beyond that (request sent to reply taken), the tool from a reply
# to its next frame, and starting and ending the process.
split_trace() {
    awk -v wall="$took" '
        $2 != "TX" && $2 != "RX" { next }
        {
            t = $1; n = NF - 2
            if ($2 == "TX") {
                if (last == "RX") tool += t - prev
                if (first == "") first = t
                txAt = t; txBytes = n
            } else {
                wire += (txBytes + n) * 10 / 9600
                radio += t - txAt - (txBytes + n) * 10 / 9600
            }
            last = $2; prev = t
        }
        END {
            printf "    wire %.3f s, radio and terminal %.3f s, tool turnaround %.3f s, " \
                   "start and exit %.3f s\n", wire, radio, tool, wall - (prev - first)
        }' "$1"
}

# Microseconds per exchange over the terminal, from the first frame sent to
# the last reply taken in a traced run.
per_exchange() {
    awk '$2 == "TX" { if (first == "") first = $1; n++ } $2 == "RX" { last = $1 }
         END { printf "    over the terminal: %.1f us per exchange (%d exchanges)\n", (last - first) * 1e6 / n, n }' "$1"
}

"$cli" new -o "$work/doc.dat" >/dev/null
"$cli" image "$work/doc.dat" -o "$work/doc.img" >/dev/null

echo "Unpaced halvoric-sim over a pseudo-terminal (whole-process wall time):"
start_sim
repeated "halvoric-cli read" "$cli" read --port "$device" -o "$work/read.dat"
timed "$cli" read --port "$device" -o "$work/read.dat" --trace "$work/read.trace"
per_exchange "$work/read.trace"
repeated "halvoric-cli write" "$cli" write --port "$device" "$work/doc.dat"
timed "$cli" write --port "$device" "$work/doc.dat" --trace "$work/write.trace"
per_exchange "$work/write.trace"
repeated "python3 min_client.py read" python3 "$client" "$device"
echo "  min_client's own figure:   $(cat "$work/out")"
repeated "python3 min_client.py write" python3 "$client" "$device" --write
stop_sim

if [[ $paced == 1 ]]; then
    echo "halvoric-sim --pace (9600 baud):"
    start_sim --pace
    paced_run "halvoric-cli read" "$read_limit" \
        "$cli" read --port "$device" -o "$work/read.dat" --trace "$work/read.trace"
    split_trace "$work/read.trace"
    paced_run "halvoric-cli write" "$write_limit" \
        "$cli" write --port "$device" "$work/doc.dat" --trace "$work/write.trace"
    split_trace "$work/write.trace"
    paced_run "python3 min_client.py read" "$read_limit" python3 "$client" "$device"
    stop_sim
    # What the radio holds after the last write is exactly the file's image.
    cmp -n $((0x3F40)) "$work/radio.img" "$work/doc.img" >/dev/null ||
        { echo "run_wire: the radio's memory differs from the written image" >&2; exit 1; }
fi
